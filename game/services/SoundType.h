/*
 * Numbers the kinds of sound that, together with a SoundContext, form the key of the sound table.
 * Every value is written out, so adding a member to one group shifts none of the others. Table
 * files may give a type by name or by number, so changing either affects the files that use it.
 */
#pragma once

#include <span>
#include <string_view>

#include "game/kit/NamedValue.h"

namespace game {

/// What happens in a sound, in groups by value.
enum class SoundType {
    Generic = 0,
    UI_ClickButton = 1,
    UI_LogoAppear = 2,
    UI_ClickHeroSwap = 3,
    UI_ClickPlay = 4,
    UI_ClickClaimBuy = 5,
    UI_ClickUpgrade = 6,
    UI_HeroUnlock = 7,
    UI_ButtonSlide = 8,
    UI_ButtonPop = 9,
    UI_PercentGrow = 10,
    UI_PercentFinish = 11,
    UI_ScreenFadeIn = 12,
    UI_ScreenFadeOut = 13,
    UI_Tap = 14,
    // Later groups each start at a multiple of 500 and count up from there. This one ends at 511,
    // so a new member can take 512 without touching the group at 1000.
    Game_LevelSuccess = 500,
    Game_LevelFail = 501,
    Game_OpenTreasure = 502,
    Game_CollectGem = 503,
    Game_CollectKey = 504,
    Game_CollectGood = 505,
    Game_CollectBad = 506,
    Game_TransformationComplete = 507,
    Game_FlyKey = 508,
    Game_CollectLetter = 509,
    Game_FillLetterInWord = 510,
    Game_FillWord = 511,
    Foot_Walk = 1000,
    Foot_Limping = 1001,
    Foot_Crawl = 1002,
    Foot_SideStep = 1003,
    Foot_TurnCorner = 1004,
    Foot_StartFly = 1005,
    Foot_Fly = 1006,
    Obstacle_Idle = 1500,
    Obstacle_Damage = 1501,
    Obstacle_Appear = 1502,
    Obstacle_FlyBy = 1503,
    Obstacle_Laser_Hit = 1504,
    Obstacle_Rocket_Hit = 1505,
    Hero_Move = 2000,
    Hero_AttackHitPunch = 2001,
    Hero_AttackHitKick = 2002,
    Hero_Jump = 2003,
    Hero_Land = 2004,
    Hero_JumpHorz = 2005,
    End_WallBreak = 2500,
    End_SlowMo = 2501,
    End_EnemyHeadButt = 2502,
    End_LastWall = 2503,
    Enemy_Punch = 3000,
    Enemy_Grunt_Hit = 3001,
    // The one type whose new clip depends on NewMusic; SoundResources tests for it by name.
    Ambience_City = 3500,
    Ambience_Water = 3501,
    Music_Menu = 4000,
    Music_Gameplay = 4001,
    Music_Transformed = 4002,
    Music_Transition = 4003,
};

/// The member's name; empty for a value outside the enumeration.
std::string_view SoundTypeName(SoundType type);
/// Every member with its name, in declaration order.
std::span<const NamedValue<SoundType>> NamesOf(SoundType);

}  // namespace game
