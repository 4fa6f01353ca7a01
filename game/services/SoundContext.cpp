/*
 * Ties each SoundContext value to its spelling and serves the pairs one at a time or as a whole
 * view.
 */
#include "game/services/SoundContext.h"

#include <array>

namespace game {

namespace {
// The size is written by hand: a new member needs its own row and a size one higher, as an 18th
// row does not compile with 17.
constexpr std::array<NamedValue<SoundContext>, 17> kNames{{
    {SoundContext::Music, "Music"},
    {SoundContext::Sfx, "Sfx"},
    {SoundContext::UI, "UI"},
    {SoundContext::Gameplay, "Gameplay"},
    {SoundContext::ObstacleWall, "ObstacleWall"},
    {SoundContext::ObstacleLaser, "ObstacleLaser"},
    {SoundContext::ObstacleTurningHammer, "ObstacleTurningHammer"},
    {SoundContext::ObstacleSmashingHammer, "ObstacleSmashingHammer"},
    {SoundContext::EndLevel, "EndLevel"},
    {SoundContext::ObstacleGeneral, "ObstacleGeneral"},
    {SoundContext::ObstacleRocket, "ObstacleRocket"},
    {SoundContext::HeroGranock, "HeroGranock"},
    {SoundContext::HeroTendrix, "HeroTendrix"},
    {SoundContext::HeroQuillon, "HeroQuillon"},
    {SoundContext::HeroBrakka, "HeroBrakka"},
    {SoundContext::HeroVexmoor, "HeroVexmoor"},
    {SoundContext::Ambience, "Ambience"},
}};
}  // namespace

std::string_view SoundContextName(SoundContext context) { return NameIn<SoundContext>(kNames, context); }

// The argument's value is ignored; its type alone picks this overload over the one for SoundType.
std::span<const NamedValue<SoundContext>> NamesOf(SoundContext) { return kNames; }

}  // namespace game
