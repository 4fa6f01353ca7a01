#pragma once

#include "meta/afktimer/PlayerAFKParameters.h"

namespace game {

/// The AFK timer's settings from the game's remote values ("AFK_TIMER_ENABLED", "AFK_TIMER", "AFK_IS_TIMER").
meta::PlayerAFKParameters AfkTimerSettings();

}  // namespace game
