/*
 * Keeps the tag texts in one place so that comparisons share one spelling. The constants are bare
 * C strings: `==` between two of them compares addresses, so one side has to be a string type.
 */
#pragma once

namespace game {

/// The tags of scene objects that trigger handling compares against.
struct TagManager {
    static constexpr const char* PLAYER_TAG = "Player";
    /// The city builder's avatar.
    static constexpr const char* PLAYER_CITY_TAG = "PlayerCity";
    static constexpr const char* MID_LEVEL_BOSS = "MidLevelBoss";
    // The finish tags differ only by their ending, so they must be compared whole; a prefix test
    // for "FinishLine" would match all three.
    static constexpr const char* FINISH_TAG = "FinishLine";
    static constexpr const char* FINISH_FIGHT_TAG = "FinishLine2";
    static constexpr const char* FINISH_VICTORY_TAG = "FinishLine3";
    static constexpr const char* FINISH_BONUS = "FinishBonus";
    static constexpr const char* FINISH_NO_HERO = "FinishNoHero";
    static constexpr const char* WALL_TAG = "Wall";
    static constexpr const char* BODYPART_TAG = "Bodypart";
    static constexpr const char* VERTICAL_JUMP_TAG = "VerticalJump";
    static constexpr const char* FALL_JUMP_TAG = "FallJump";
    static constexpr const char* FALL_DONE_TAG = "FallDone";
    static constexpr const char* GO_UP_TAG = "GoUp";
    static constexpr const char* OBSTACLE_TAG = "Obstacle";
    static constexpr const char* LASER_TAG = "Laser";
    static constexpr const char* ROCKET_TAG = "Rocket";
    // The text differs from the constant's name here and below, so search scenes for "FallOff" and
    // "StartFall".
    static constexpr const char* FALLINGTODEATH_TAG = "FallOff";
    static constexpr const char* STARTFALLINGTODEATH_TAG = "StartFall";
    static constexpr const char* KEY_TAG = "KEY";
    static constexpr const char* GRUNT_TAG = "Grunt";
    static constexpr const char* WALL_GAMEPLAY_TAG = "WallGameplay";
};

}  // namespace game
