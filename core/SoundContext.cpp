/*
 * Turns a sound context into the text of its enumerator, which SoundManager writes into its trace
 * records. The views point at string literals, so they stay valid for the whole run and callers
 * need not copy them.
 */
#include "core/SoundContext.h"

namespace game {

std::string_view SoundContextName(SoundContext context) {
    // Without a default label, compilers that check enum switches can warn when a new enumerator
    // has no case.
    switch (context) {
        case SoundContext::Music:
            return "Music";
        case SoundContext::Sfx:
            return "Sfx";
        case SoundContext::UI:
            return "UI";
        case SoundContext::Gameplay:
            return "Gameplay";
        case SoundContext::ObstacleWall:
            return "ObstacleWall";
        case SoundContext::ObstacleLaser:
            return "ObstacleLaser";
        case SoundContext::ObstacleTurningHammer:
            return "ObstacleTurningHammer";
        case SoundContext::ObstacleSmashingHammer:
            return "ObstacleSmashingHammer";
        case SoundContext::EndLevel:
            return "EndLevel";
        case SoundContext::ObstacleGeneral:
            return "ObstacleGeneral";
        case SoundContext::ObstacleRocket:
            return "ObstacleRocket";
        case SoundContext::HeroGranock:
            return "HeroGranock";
        case SoundContext::HeroTendrix:
            return "HeroTendrix";
        case SoundContext::HeroQuillon:
            return "HeroQuillon";
        case SoundContext::HeroBrakka:
            return "HeroBrakka";
        case SoundContext::HeroVexmoor:
            return "HeroVexmoor";
        case SoundContext::Ambience:
            return "Ambience";
    }
    // Reached only by a value that matches no case, such as one cast from an integer; the result
    // is an empty view.
    return {};
}

}  // namespace game
