#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "eng/physics/BoxCollider.h"
#include "game/economy/PlayerKeys.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/GameplayUI.h"
#include "game/services/ABManager.h"
#include "scenes/ConnectGameplay.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;
constexpr Characters kLevelHero = Characters::Granock;

// What a contact did, read a few frames after it.
struct Outcome {
    bool keysBanked = false;
    bool midBossFight = false;
    bool charging = false;
    bool fighting = false;
    bool flashed = false;
    bool slowedDown = false;
    bool touchedHidden = false;
    bool jumping = false;
    bool inputOn = true;
    std::vector<std::string> cameras{};  // shown
    std::vector<std::string> sounds{};   // one-shot types
    std::vector<bool> results{};

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "{keysBanked " << o.keysBanked << ", midBossFight " << o.midBossFight << ", charging " << o.charging
        << ", fighting " << o.fighting << ", flashed " << o.flashed << ", slowedDown " << o.slowedDown
        << ", touchedHidden " << o.touchedHidden << ", jumping " << o.jumping << ", inputOn " << o.inputOn
        << ", cameras";
    for (const auto& c : o.cameras) *os << ' ' << c;
    *os << ", sounds";
    for (const auto& s : o.sounds) *os << ' ' << s;
    *os << ", results";
    for (bool won : o.results) *os << ' ' << (won ? "won" : "lost");
    *os << '}';
}

// The runner as the game builds it with its camera rig, the finish tap and the level's keys, screens and sounds
// its contacts reach, running on the start platform. The level offers plain records of three heroes, Granock the
// level hero's.
struct Track {
    support::GameWorld w;
    support::RunnerScene scene{w,
                               {.heroes = {Characters::Vexmoor, Characters::Granock, Characters::Quillon},
                                .levelHero = kLevelHero,
                                .cameras = true}};
    GameplayUI* hud = scene.hud;
    PlayerKeys* keys = scene.keys;
    PlayerFinishTap* tap = nullptr;
    // The cameras a contact may show, by the names the cases use.
    std::vector<std::pair<eng::GameObject*, std::string>> cameras;
    Player* player = scene.player;
    PlayerInput* input = scene.input;
    std::vector<bool> results;

    Track() {
        GameConfiguration* config = scene.config;
        config->normalSpeed = config->forwardSpeed = 500;
        config->forwardFlySpeed = 700;
        config->wrongBodyPartSpeedDecay = 50;
        // A finish reports at once, so that the frames after a contact show the level's result.
        config->winScreenDelay = config->loseScreenDelay = 0;
        // The live speeds start from the tuning above, as the scene's start from the shipped record.
        scene.speeds->TakeDesignerValues(*config);
        scene.ab->newSfx = true;
        scene.level->LevelCompleted.Add([this](bool won) { results.push_back(won); });
        tap = scene.finishTap;

        const std::pair<eng::Handle<eng::GameObject> Cameras::*, const char*> shownByContacts[] = {
            {&Cameras::jumpDownCamera, "JumpDown"},
            {&Cameras::jumpUpCamera, "JumpUp"},
            {&Cameras::finishCamera, "Finish"},
            {&Cameras::fightCamera, "Fight"},
            {&Cameras::failCamera, "Fail"}};
        for (auto [camera, name] : shownByContacts) cameras.emplace_back((scene.cameras->*camera).Get(), name);

        // Past the wrong-hero list's build, into the run.
        for (int frame = 0; frame < 6; ++frame) w.StepFrame(kStep);
        player->ChangeState(EPlayerPhase::Running);
    }

    // A trigger tagged `tag` dropped on the runner; the contact comes with the next physics step.
    eng::GameObject* Touch(const char* tag) {
        eng::GameObject* go = w.CreateObject(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(player->transform()->position());
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        for (int frame = 0; frame < 5; ++frame) w.StepFrame(kStep);
        return go;
    }

    Outcome Read(const eng::GameObject* touched, size_t soundsBefore) {
        Outcome o;
        o.keysBanked = keys->CollectedCurrentLevel() == 0;
        o.midBossFight = player->fightingMidLevelBoss;
        o.charging = tap->isCharging;
        o.fighting = player->StateMachine().CurrentPhase() == EPlayerPhase::Fighting;
        o.flashed = hud->flashes > 0;
        o.slowedDown = player->IsSpeedLerping();
        o.touchedHidden = !touched->activeSelf();
        o.jumping = player->IsJumping();
        o.inputOn = input->IsEnabled;
        for (const auto& [camera, name] : cameras)
            if (camera->activeSelf()) o.cameras.push_back(name);
        const auto sounds = w.Trace().OfKind("sound");
        for (size_t i = soundsBefore; i < sounds.size(); ++i) o.sounds.push_back(sounds[i].value("type", ""));
        o.results = results;
        return o;
    }
};

struct ContactCase {
    const char* tag;
    int levelHeroSlots;  // six: transformed earlier in the run
    Outcome outcome;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.tag; }

const ContactCase kContacts[] = {
    {"MidLevelBoss", 0, {.midBossFight = true, .inputOn = false}},
    {"FinishLine", 6, {.keysBanked = true, .charging = true, .cameras = {"Finish"}, .sounds = {"End_SlowMo"}}},
    {"FinishLine2", 6, {.keysBanked = true, .fighting = true, .inputOn = false, .cameras = {"Fight"}}},
    {"FinishLine3", 6, {.keysBanked = true, .inputOn = false, .cameras = {"Finish"}, .results = {true}}},
    {"FinishBonus", 0, {.keysBanked = true, .fighting = true, .inputOn = false, .cameras = {"Fight"}}},
    {"FinishNoHero", 0, {.keysBanked = true, .fighting = true, .inputOn = false, .cameras = {"Fight"}}},
    {"Rocket", 0, {.flashed = true, .slowedDown = true, .touchedHidden = true, .sounds = {"Obstacle_Rocket_Hit"}}},
    {"Wall", 0, {.keysBanked = true}},
    {"WallGameplay", 0, {.sounds = {"End_WallBreak"}}},
    {"Obstacle", 0, {.flashed = true, .slowedDown = true, .sounds = {"Obstacle_Damage"}}},
    {"Laser", 0, {.flashed = true, .slowedDown = true, .sounds = {"Obstacle_Laser_Hit"}}},
    // Without a spawner on it, a pickup is only put away.
    {"Bodypart", 0, {.touchedHidden = true}},
    {"VerticalJump", 0, {.jumping = true, .sounds = {"Hero_JumpHorz"}}},
    {"FallJump", 0, {.cameras = {"JumpDown"}, .sounds = {"Hero_Jump"}}},
    {"StartFall", 0, {.jumping = true, .inputOn = false}},
    {"FallOff", 0, {.results = {false}}},
    {"FallDone", 0, {.sounds = {"Hero_Land"}}},
    {"GoUp", 0, {.inputOn = false, .cameras = {"JumpUp"}, .sounds = {"Hero_Jump"}}},
    // Tags the runner leaves to the other side.
    {"KEY", 0, {}},
    {"Grunt", 0, {}},
};

class PlayerContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(PlayerContact, EachTagReachesItsOwnHandler) {
    const ContactCase& c = GetParam();
    Track t;
    for (int s = 0; s < c.levelHeroSlots; ++s)
        t.player->enabledBodyParts[kLevelHero].push_back(static_cast<BodyPart>(s));
    t.player->isHero = c.levelHeroSlots == 6;
    t.keys->AddKeysLevel(1, false);
    const size_t soundsBefore = t.w.Trace().OfKind("sound").size();

    const eng::GameObject* touched = t.Touch(c.tag);

    EXPECT_EQ(t.Read(touched, soundsBefore), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerContact, ::testing::ValuesIn(kContacts),
                         [](const auto& param) { return std::string(param.param.tag); });

}  // namespace
}  // namespace game
