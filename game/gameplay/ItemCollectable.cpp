#include "game/gameplay/ItemCollectable.h"

namespace game {

void ItemCollectable::Init() {}

}  // namespace game
