#include "economy/ItemShop.h"

namespace game {

void ItemShop::LoadActiveItems() {}

}  // namespace game
