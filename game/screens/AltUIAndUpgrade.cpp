/*
 * Defines the static handle that each construction points at the new object.
 */
#include "game/screens/AltUIAndUpgrade.h"

namespace game {

eng::Handle<AltUIAndUpgrade> AltUIAndUpgrade::instance;

}  // namespace game
