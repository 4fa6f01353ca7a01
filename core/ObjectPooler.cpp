#include "core/ObjectPooler.h"

namespace game {

void ObjectPooler::Init() {}

}  // namespace game
