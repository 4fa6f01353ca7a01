#pragma once

#include <span>
#include <string_view>

#include "game/kit/NamedValue.h"

namespace game {

/// Where a sound belongs.
enum class SoundContext {
    Music = 1,
    Sfx = 2,
    UI = 3,
    Gameplay = 4,
    ObstacleWall = 500,
    ObstacleLaser = 501,
    ObstacleTurningHammer = 502,
    ObstacleSmashingHammer = 503,
    EndLevel = 504,
    ObstacleGeneral = 505,
    ObstacleRocket = 506,
    HeroGranock = 1000,
    HeroTendrix = 1001,
    HeroQuillon = 1002,
    HeroBrakka = 1003,
    HeroVexmoor = 1004,
    Ambience = 1005,
};

/// The member's name; empty for a value outside the enumeration.
std::string_view SoundContextName(SoundContext context);
/// Every member with its name, in declaration order.
std::span<const NamedValue<SoundContext>> NamesOf(SoundContext);

}  // namespace game
