#pragma once

#include <vector>

#include "game/kit/Characters.h"
#include "support/GameWorld.h"

namespace eng {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace eng

namespace game {
class ABManager;
class AchievementManager;
class BattleManager;
class BodyPartHandler;
class Cameras;
class GameConfiguration;
class GameplayUI;
class HapticManager;
class Level;
class LevelFailedUI;
class LevelManager;
class ObjectPooler;
class Player;
class PlayerAnimation;
class PlayerArmorSwitcher;
class PlayerCurrency;
class PlayerFinishTap;
class PlayerInput;
class PlayerKeys;
class RunnerSpeeds;
class SoundManager;
class UIManager;
class UpgradesManager;
}  // namespace game

namespace support {

/// A small scene of the runner and the collaborators it calls, made by the builders the game scene uses: the
/// designer's tuning and the live speeds taken from it, the remote values (unread, so at their defaults), the
/// haptics, the analytics, the sound, the object templates with the pools and shared resources, the boosted start, the
/// wallet and keys, the part handler, the shared pickup spin and the effects, the missions, the fights' manager, the
/// upgrades (bare), the finish's tap charge, the runner on the empty start platform, the level manager with its level,
/// and the HUD and failure screen the runner reports to. No start-up runs: the test sets what it needs, and steps the
/// frames.
class RunnerScene {
public:
    struct Def {
        /// The level manager's hero catalogue, plain records in this order; empty: the shipped records.
        std::vector<game::Characters> heroes = {};
        game::Characters levelHero = game::Characters::Vexmoor;
        /// Without it only the runner's collaborators are built, as a track needs them.
        bool runner = true;
        /// The camera rig following the runner, and the scene light, which the runner's parts require as in the game
        /// scene (without the runner: a rig without views); off for a test that makes its own rig.
        bool cameras = true;
        /// The start-up's set-up of the runner (`Player::Init`), before any frame.
        bool initialised = true;
    };

    explicit RunnerScene(GameWorld& w) : RunnerScene(w, Def{}) {}
    RunnerScene(GameWorld& w, Def def);
    RunnerScene(const RunnerScene&) = delete;
    RunnerScene& operator=(const RunnerScene&) = delete;

    GameWorld& world;
    game::ABManager* ab = nullptr;
    game::GameConfiguration* config = nullptr;
    /// The runner's live speeds, filled from `config` as the game scene fills them.
    game::RunnerSpeeds* speeds = nullptr;
    game::HapticManager* haptics = nullptr;
    game::SoundManager* sound = nullptr;
    game::ObjectPooler* pooler = nullptr;
    game::PlayerCurrency* wallet = nullptr;
    game::PlayerKeys* keys = nullptr;
    game::BodyPartHandler* handler = nullptr;
    game::AchievementManager* missions = nullptr;
    game::BattleManager* battle = nullptr;
    /// Without upgrades of its own; a test sets those it plays with.
    game::UpgradesManager* upgrades = nullptr;
    /// The finish's tap charge, connected to the HUD.
    game::PlayerFinishTap* finishTap = nullptr;
    game::LevelManager* levels = nullptr;
    game::Level* level = nullptr;
    game::UIManager* ui = nullptr;
    game::GameplayUI* hud = nullptr;
    game::LevelFailedUI* failed = nullptr;
    /// The runner and its parts; none without `Def::runner`.
    game::Player* player = nullptr;
    game::PlayerInput* input = nullptr;
    game::PlayerAnimation* anim = nullptr;
    game::PlayerArmorSwitcher* armor = nullptr;
    eng::Rigidbody* rb = nullptr;
    /// The base model a run starts in, and the animator the facade drives then.
    eng::GameObject* baseModel = nullptr;
    eng::Animator* animator = nullptr;
    game::Cameras* cameras = nullptr;
};

}  // namespace support
