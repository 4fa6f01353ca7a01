/*
 * Pairs the 58 SoundType members with their spelling and offers the pairs in two ways: the name of
 * one value, or a view of the whole table. The strings are kept by hand beside the enumeration and
 * have to follow it. They show up where a sound must be readable, in the trace notes of
 * SoundManager and in the warning SoundResources logs for a pair it cannot find. The table is a
 * compile-time constant, so no set-up call is needed before using it.
 */
#include "game/services/SoundType.h"

#include <array>

namespace game {

namespace {
// Rows follow the declaration order of the enumeration, which NamesOf promises to its callers, so
// a new member belongs at the same place in both. The size has to grow with it: a 59th row does
// not compile while the size says 58. A member left out here still compiles, but then has no name
// to be found.
constexpr std::array<NamedValue<SoundType>, 58> kNames{{
    {SoundType::Generic, "Generic"},
    {SoundType::UI_ClickButton, "UI_ClickButton"},
    {SoundType::UI_LogoAppear, "UI_LogoAppear"},
    {SoundType::UI_ClickHeroSwap, "UI_ClickHeroSwap"},
    {SoundType::UI_ClickPlay, "UI_ClickPlay"},
    {SoundType::UI_ClickClaimBuy, "UI_ClickClaimBuy"},
    {SoundType::UI_ClickUpgrade, "UI_ClickUpgrade"},
    {SoundType::UI_HeroUnlock, "UI_HeroUnlock"},
    {SoundType::UI_ButtonSlide, "UI_ButtonSlide"},
    {SoundType::UI_ButtonPop, "UI_ButtonPop"},
    {SoundType::UI_PercentGrow, "UI_PercentGrow"},
    {SoundType::UI_PercentFinish, "UI_PercentFinish"},
    {SoundType::UI_ScreenFadeIn, "UI_ScreenFadeIn"},
    {SoundType::UI_ScreenFadeOut, "UI_ScreenFadeOut"},
    {SoundType::UI_Tap, "UI_Tap"},
    {SoundType::Game_LevelSuccess, "Game_LevelSuccess"},
    {SoundType::Game_LevelFail, "Game_LevelFail"},
    {SoundType::Game_OpenTreasure, "Game_OpenTreasure"},
    {SoundType::Game_CollectGem, "Game_CollectGem"},
    {SoundType::Game_CollectKey, "Game_CollectKey"},
    {SoundType::Game_CollectGood, "Game_CollectGood"},
    {SoundType::Game_CollectBad, "Game_CollectBad"},
    {SoundType::Game_TransformationComplete, "Game_TransformationComplete"},
    {SoundType::Game_FlyKey, "Game_FlyKey"},
    {SoundType::Game_CollectLetter, "Game_CollectLetter"},
    {SoundType::Game_FillLetterInWord, "Game_FillLetterInWord"},
    {SoundType::Game_FillWord, "Game_FillWord"},
    {SoundType::Foot_Walk, "Foot_Walk"},
    {SoundType::Foot_Limping, "Foot_Limping"},
    {SoundType::Foot_Crawl, "Foot_Crawl"},
    {SoundType::Foot_SideStep, "Foot_SideStep"},
    {SoundType::Foot_TurnCorner, "Foot_TurnCorner"},
    {SoundType::Foot_StartFly, "Foot_StartFly"},
    {SoundType::Foot_Fly, "Foot_Fly"},
    {SoundType::Obstacle_Idle, "Obstacle_Idle"},
    {SoundType::Obstacle_Damage, "Obstacle_Damage"},
    {SoundType::Obstacle_Appear, "Obstacle_Appear"},
    {SoundType::Obstacle_FlyBy, "Obstacle_FlyBy"},
    {SoundType::Obstacle_Laser_Hit, "Obstacle_Laser_Hit"},
    {SoundType::Obstacle_Rocket_Hit, "Obstacle_Rocket_Hit"},
    {SoundType::Hero_Move, "Hero_Move"},
    {SoundType::Hero_AttackHitPunch, "Hero_AttackHitPunch"},
    {SoundType::Hero_AttackHitKick, "Hero_AttackHitKick"},
    {SoundType::Hero_Jump, "Hero_Jump"},
    {SoundType::Hero_Land, "Hero_Land"},
    {SoundType::Hero_JumpHorz, "Hero_JumpHorz"},
    {SoundType::End_WallBreak, "End_WallBreak"},
    {SoundType::End_SlowMo, "End_SlowMo"},
    {SoundType::End_EnemyHeadButt, "End_EnemyHeadButt"},
    {SoundType::End_LastWall, "End_LastWall"},
    {SoundType::Enemy_Punch, "Enemy_Punch"},
    {SoundType::Enemy_Grunt_Hit, "Enemy_Grunt_Hit"},
    {SoundType::Ambience_City, "Ambience_City"},
    {SoundType::Ambience_Water, "Ambience_Water"},
    {SoundType::Music_Menu, "Music_Menu"},
    {SoundType::Music_Gameplay, "Music_Gameplay"},
    {SoundType::Music_Transformed, "Music_Transformed"},
    {SoundType::Music_Transition, "Music_Transition"},
}};
}  // namespace

// Returns a view and not a new string, so naming a type allocates nothing by itself.
std::string_view SoundTypeName(SoundType type) { return NameIn<SoundType>(kNames, type); }

// The unnamed parameter serves only to select the overload by type, so generic code can pass any
// SoundType value. The span points at the static table and stays valid for the whole run.
std::span<const NamedValue<SoundType>> NamesOf(SoundType) { return kNames; }

}  // namespace game
