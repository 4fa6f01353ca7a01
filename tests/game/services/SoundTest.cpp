/*
 * Checks how game sounds are looked up, switched, played and traced. A fixture builds a small
 * scene in a test world, with a sound manager, its audio sources and a short clip table; `Start`
 * writes the two remote switches, loads the scene and initialises the managers. Tests then call
 * the manager or the area, trigger and button components, and read the result from the sources,
 * the stored preference, the log or the trace. Anything the managers read during `Init` has to be
 * in place before `Start`. The last test leaves the fixture aside and runs the game's own world to
 * check its real table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "eng/physics/Physics.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Widgets.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ButtonClickSound.h"
#include "game/services/ButtonIntroSound.h"
#include "game/services/SoundArea.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundResourceGroup.h"
#include "game/services/SoundResources.h"
#include "game/services/SoundTrigger.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace gametest {
namespace {

using game::SoundContext;
using game::SoundData;
using game::SoundManager;
using game::SoundType;

eng::AudioClip Clip(const char* name) { return eng::AudioClip{name}; }

/// The sound manager with its five sources and a small table; the remote switches are read by `Init`.
struct SoundFixture {
    SoundFixture() {
        // The builder stores pointers through the captured `this`, so the fixture has to stay
        // where it was constructed. `ab` and `sound` remain null until `Start` loads the scene.
        world.RegisterScene("Sound", [this](eng::Scene& scene) {
            ab = scene.CreateObject("ABManager")->AddComponent<game::ABManager>();
            scene.CreateObject("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
            sound = scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
            // The object name given here becomes the left half of the strings from `Played`, as in
            // "OneShot:click_new", so renaming a source breaks those expectations. The sources
            // hang below the sound manager's transform.
            auto source = [&](const char* name) {
                return scene.CreateObject(name, sound->transform())->AddComponent<eng::AudioSource>();
            };
            sound->sfxOneShotSource = source("OneShot");
            sound->sfxLoopSource = source("Loop");
            sound->sfxLoopSource->loop = true;
            sound->ambienceLoopSource = source("Ambience");
            sound->ambienceLoopSource->loop = true;
            sound->bodyPartColSource = source("BodyPart");
            sound->tapSource = source("Tap");
            auto* table = scene.CreateObject("SoundResources")->AddComponent<game::SoundResources>();
            // The gaps and repeats are deliberate. `Game_CollectGem` appears twice to test which
            // entry wins, entries with an empty second clip test the fallback to the old one, and
            // `Game_LevelSuccess` is left out so that a failed lookup can be tested.
            table->Sounds = {
                {SoundContext::UI, SoundType::UI_ClickButton, Clip("click"), Clip("click_new")},
                {SoundContext::Music, SoundType::Music_Menu, Clip("menu"), Clip("menu_new")},
                {SoundContext::Ambience, SoundType::Ambience_City, Clip("city"), Clip("city_new")},
                {SoundContext::Gameplay, SoundType::Game_CollectGem, Clip("gem"), {}},
                {SoundContext::Gameplay, SoundType::Game_CollectGem, Clip("gem_second"), {}},
                {SoundContext::Gameplay, SoundType::Game_CollectGood, Clip("good"), {}},
                {SoundContext::UI, SoundType::UI_Tap, Clip("tap"), {}},
                {SoundContext::ObstacleLaser, SoundType::Obstacle_Idle, Clip("laser"), {}},
            };
        });
    }
    // The switches are stored before either `Init` runs, because a value written later would not
    // be seen by it. The defaults mix the sets, with new effects and old music, so a lookup that
    // follows the wrong switch returns a visibly different clip.
    void Start(bool newSfx = true, bool newMusic = false) {
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("NEW_SFX", newSfx);
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("NEW_MUSIC", newMusic);
        world.LoadSceneNow(0);
        ab->Init();
        sound->Init();
    }
    /// What the sources started since the start, as "source:clip".
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        // Stops are recorded under the same kind as plays and are filtered out here. The list is
        // cumulative, so later checks in a test still contain the earlier plays.
        for (const auto& r : world.Trace().OfKind("sound"))
            if (r["op"] != "stop") out.push_back(r["source"].get<std::string>() + ":" + r["clip"].get<std::string>());
        return out;
    }

    eng::testing::World world;
    // Plain pointers to components created by the scene; the fixture does not delete them.
    game::ABManager* ab = nullptr;
    SoundManager* sound = nullptr;
};

struct SwitchCase {
    const char* name;
    // An empty optional means that nothing is written to the store, which is different from a
    // stored 0.
    std::optional<int> stored;
    bool on;
};

// Of the stored values here just 1 means on: 7 reads as off, while a missing value counts as on.
const SwitchCase kSwitches[] = {
    {"FirstStart", std::nullopt, true},
    {"StoredOn", 1, true},
    {"StoredOff", 0, false},
    {"AnyOtherValueIsOff", 7, false},
};

class SoundSwitch : public ::testing::TestWithParam<SwitchCase> {};

// `Init` also writes the state back in normal form. With 7 stored, the switch is off, the listener
// volume is 0 and the store then holds 0; with nothing stored it ends up holding 1.
TEST_P(SoundSwitch, IsReadFromTheStoreAndSetsTheListenerVolume) {
    const SwitchCase& c = GetParam();
    SoundFixture f;
    // The preference has to be stored before `Start`, since `Init` reads it there.
    if (c.stored) f.world.Prefs().SetInt(game::SoundManager::kSoundSwitchKey, *c.stored);
    f.Start();
    EXPECT_EQ(f.sound->SfxOn(), c.on);
    EXPECT_EQ(eng::AudioListener::volume(), c.on ? 1.0f : 0.0f);
    // The fallback of -1 matches neither expected value, so a key that was not written fails the
    // check.
    EXPECT_EQ(f.world.Prefs().GetInt(game::SoundManager::kSoundSwitchKey, -1), c.on ? 1 : 0);
}

// GoogleTest accepts just letters, digits and underscores in these generated names, and they must
// be unique, so the `name` fields have no spaces.
INSTANTIATE_TEST_SUITE_P(Table, SoundSwitch, ::testing::ValuesIn(kSwitches),
                         [](const auto& param) { return std::string(param.param.name); });

struct LookupCase {
    const char* name;
    bool newSfx;
    bool newMusic;
    SoundContext context;
    SoundType type;
    const char* clip;
};

// The ambience of the city follows "NEW_MUSIC"; everything else, music included, follows "NEW_SFX".
const LookupCase kLookups[] = {
    {.name = "EffectsOfTheNewSet",
     .newSfx = true,
     .newMusic = false,
     .context = SoundContext::UI,
     .type = SoundType::UI_ClickButton,
     .clip = "click_new"},
    {.name = "EffectsOfTheOldSet",
     .newSfx = false,
     .newMusic = true,
     .context = SoundContext::UI,
     .type = SoundType::UI_ClickButton,
     .clip = "click"},
    {.name = "MusicFollowsTheEffectsSwitch",
     .newSfx = true,
     .newMusic = false,
     .context = SoundContext::Music,
     .type = SoundType::Music_Menu,
     .clip = "menu_new"},
    {.name = "CityAmbienceFollowsTheMusicSwitch",
     .newSfx = true,
     .newMusic = false,
     .context = SoundContext::Ambience,
     .type = SoundType::Ambience_City,
     .clip = "city"},
    {.name = "CityAmbienceOfTheNewMusic",
     .newSfx = false,
     .newMusic = true,
     .context = SoundContext::Ambience,
     .type = SoundType::Ambience_City,
     .clip = "city_new"},
    {.name = "WithoutANewClipTheOldOne",
     .newSfx = true,
     .newMusic = true,
     .context = SoundContext::Gameplay,
     .type = SoundType::Game_CollectGood,
     .clip = "good"},
    {.name = "TheFirstOfTwoEntriesWins",
     .newSfx = true,
     .newMusic = false,
     .context = SoundContext::Gameplay,
     .type = SoundType::Game_CollectGem,
     .clip = "gem"},
};

class SoundLookup : public ::testing::TestWithParam<LookupCase> {};

// The table instance exists once `Start` has loaded the scene, so the lookup comes after it. For
// example, with new effects and old music the menu music gives "menu_new" but the city ambience
// gives "city".
TEST_P(SoundLookup, PicksTheClipOfTheFirstEntryFromTheSetInUse) {
    const LookupCase& c = GetParam();
    SoundFixture f;
    f.Start(c.newSfx, c.newMusic);
    EXPECT_EQ(game::SoundResources::Instance()->GetClip(c.context, c.type).name, c.clip);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundLookup, ::testing::ValuesIn(kLookups),
                         [](const auto& param) { return std::string(param.param.name); });

// A missing pair logs one warning naming the context and type, and no source starts. The second
// half shows that `GetDatas` returns both gem entries in table order, while `GetClip` settles for
// the first.
TEST(Sound, APairWithoutAnEntryIsReportedAndPlaysNothing) {
    SoundFixture f;
    f.Start();
    f.sound->PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_LevelSuccess);
    EXPECT_EQ(f.world.CountLogs(eng::LogLevel::Warning,
                                "SoundResources : no sound resource for [Gameplay-Game_LevelSuccess]"),
              1);
    EXPECT_TRUE(f.Played().empty());
    const auto gems = game::SoundResources::Instance()->GetDatas(SoundContext::Gameplay, SoundType::Game_CollectGem);
    // Asserted rather than expected, because the next line indexes the second element.
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[1].Clip.name, "gem_second");
}

// Five play calls are dropped while the switch is off, but the ambience starts at volume 0 so that
// it is already running when sound returns. Calls dropped in that time are not replayed later.
TEST(Sound, WithTheSwitchOffOnlyTheAmbienceStartsSilencedUntilTheSwitchIsOnAgain) {
    SoundFixture f;
    f.Start();
    f.sound->SetSfxOn(false);
    f.sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ClickButton);
    f.sound->PlaySFXOneShot(Clip("click"));
    f.sound->PlaySfxLoop(SoundContext::Gameplay, SoundType::Game_CollectGood);
    f.sound->PlayBodyPartSfx(SoundContext::Gameplay, SoundType::Game_CollectGood);
    f.sound->PlayTapSfx(SoundContext::UI, SoundType::UI_Tap);
    f.sound->PlayAmbienceLoop(SoundContext::ObstacleLaser, SoundType::Obstacle_Idle);
    EXPECT_EQ(f.Played(), (std::vector<std::string>{"Ambience:laser"}));
    // The ambience was the last call made, so the last record is its own.
    EXPECT_EQ(f.world.Trace().OfKind("sound").back()["volume"], 0.0);
    EXPECT_EQ(f.world.Prefs().GetInt(game::SoundManager::kSoundSwitchKey), 0);

    f.sound->SetSfxOn(true);
    // The loop requested while the switch was off was not remembered, so turning the switch on
    // does not start it.
    EXPECT_TRUE(f.sound->sfxLoopSource->isPlaying() == false);
    EXPECT_TRUE(f.sound->ambienceLoopSource->isPlaying());
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    f.sound->PlayTapSfx(SoundContext::UI, SoundType::UI_Tap);
    f.sound->PlayBodyPartSfx(SoundContext::Gameplay, SoundType::Game_CollectGood);
    // "Ambience:laser" appears once, which shows that the ambience carried on instead of being
    // started again.
    EXPECT_EQ(f.Played(), (std::vector<std::string>{"Ambience:laser", "Tap:tap", "BodyPart:good"}));
}

// "good" has no new clip, yet its body part play is still expected at 0.2: the volume does not
// depend on the clip having a new version. The one-shot is expected at 0.6 and the tap source
// stays at 1.
TEST(Sound, APlayIsTracedWithItsPairAndTheVolumesOfTheNewSetApply) {
    SoundFixture f;
    f.Start(true, true);
    // Set before the play, because the trace holds the pitch in force when the sound started.
    f.sound->SetBodyPartSfxPitch(1.3f);
    f.sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ClickButton);
    f.sound->PlayBodyPartSfx(SoundContext::Gameplay, SoundType::Game_CollectGood);
    const auto plays = f.world.Trace().OfKind("sound");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]["context"], "UI");
    EXPECT_EQ(plays[0]["type"], "UI_ClickButton");
    EXPECT_EQ(plays[0]["clip"], "click_new");
    EXPECT_FLOAT_EQ(plays[0]["volume"].get<float>(), 0.6f);
    EXPECT_FLOAT_EQ(plays[1]["volume"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(plays[1]["pitch"].get<float>(), 1.3f);
    EXPECT_FLOAT_EQ(f.sound->ambienceLoopSource->volume, 0.2f);
    EXPECT_FLOAT_EQ(f.sound->tapSource->volume, 1.0f);
}

// The second call passes a clip directly, one that is not in the table, and it replaces the first
// on the same source.
TEST(Sound, ALoopHoldsOneClipAndStoppingClearsIt) {
    SoundFixture f;
    f.Start();
    f.sound->PlaySfxLoop(SoundContext::Gameplay, SoundType::Game_CollectGood);
    f.sound->PlaySfxLoop(Clip("booster"));
    EXPECT_EQ(f.sound->sfxLoopSource->clip.name, "booster");
    EXPECT_TRUE(f.sound->sfxLoopSource->isPlaying());
    f.sound->StopLoopedSfx();
    EXPECT_FALSE(f.sound->sfxLoopSource->isPlaying());
    EXPECT_FALSE(f.sound->sfxLoopSource->clip);
    f.sound->StopLoopedAmbience();  // nothing playing: nothing to stop
    // Two plays and one stop make three records; stopping the idle ambience adds none.
    EXPECT_EQ(f.world.Trace().OfKind("sound").size(), 3u);
}

// ---------------------------------------------------------------- areas, triggers, buttons

struct AreaCase {
    const char* name;
    const char* areaTag;
    // The area under test senses layer 8 alone, so an object on layer 9 is ignored whatever its
    // tag.
    int otherLayer;
    const char* otherTag;
    bool plays;
};

const AreaCase kAreas[] = {
    {.name = "AnyTagOnTheLayers", .areaTag = "", .otherLayer = 8, .otherTag = "Obstacle", .plays = true},
    {.name = "OtherLayersAreIgnored", .areaTag = "", .otherLayer = 9, .otherTag = "Player", .plays = false},
    {.name = "TheTagMustMatch", .areaTag = "Player", .otherLayer = 8, .otherTag = "Player", .plays = true},
    {.name = "OtherTagsOnTheLayersAreIgnored",
     .areaTag = "Player",
     .otherLayer = 8,
     .otherTag = "Obstacle",
     .plays = false},
};

class SoundAreas : public ::testing::TestWithParam<AreaCase> {};

// The enter and exit handlers are called directly, so no physics step or overlap is needed. The
// exit is sent in the silent cases too, and must leave the source stopped there as well.
TEST_P(SoundAreas, PlayWhileASensedObjectIsInside) {
    const AreaCase& c = GetParam();
    SoundFixture f;
    f.Start();
    eng::GameObject* object = f.world.CreateObject("LaserArea");
    auto* area = object->AddComponent<game::SoundArea>();
    auto* source = f.world.CreateObject("LaserSource", object->transform())->AddComponent<eng::AudioSource>();
    area->SensorMask = eng::LayerMask::Of(8);
    area->Tag = c.areaTag;
    area->SoundContext = SoundContext::ObstacleLaser;
    area->SoundType = SoundType::Obstacle_Idle;
    // The fields are set before this frame because the area prepares its source during it: the
    // child source has the "laser" clip before anything has entered.
    f.world.StepFrame(1.0f / 60);
    EXPECT_EQ(source->clip.name, "laser");

    eng::GameObject* other = f.world.CreateObject("Other");
    other->SetLayer(c.otherLayer);
    other->SetTag(c.otherTag);
    auto* collider = other->AddComponent<eng::BoxCollider>();
    area->OnTriggerEnter(collider);
    EXPECT_EQ(source->isPlaying(), c.plays);
    area->OnTriggerExit(collider);
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Table, SoundAreas, ::testing::ValuesIn(kAreas),
                         [](const auto& param) { return std::string(param.param.name); });

// No frame is stepped between creating the trigger and the contact, so the source receives its
// clip during the contact itself.
TEST(Sound, ATriggerWhoseSourceWasNeverPreparedPlaysOnItsFirstContact) {
    SoundFixture f;
    f.Start();
    eng::GameObject* object = f.world.CreateObject("Trigger");
    auto* trigger = object->AddComponent<game::SoundTrigger>();
    auto* source = object->AddComponent<eng::AudioSource>();
    trigger->SensorMask = eng::LayerMask::Of(3);
    trigger->SoundContext = SoundContext::ObstacleLaser;
    trigger->SoundType = SoundType::Obstacle_Idle;
    eng::GameObject* runner = f.world.CreateObject("Runner");
    runner->SetLayer(3);
    trigger->OnTriggerEnter(runner->AddComponent<eng::BoxCollider>());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.name, "laser");

    // Without any source to play, a contact does nothing.
    auto* silent = f.world.CreateObject("Silent")->AddComponent<game::SoundTrigger>();
    silent->SensorMask = eng::LayerMask::Of(3);
    silent->OnTriggerEnter(runner->GetComponent<eng::Collider>());
    // Still a single play: the second trigger, which has no source, added nothing.
    EXPECT_EQ(f.Played(), (std::vector<std::string>{"Trigger:laser"}));
}

// The click component is left at its defaults, which resolve to the `UI_ClickButton` clip.
// Disabling it silences the second click although the button itself is still clicked.
TEST(Sound, ButtonsPlayWhenClickedWhileEnabledAndWhenTheyAppear) {
    SoundFixture f;
    f.Start();
    eng::GameObject* object = f.world.CreateObject("Claim");
    auto* button = object->AddComponent<eng::ui::Button>();
    auto* click = object->AddComponent<game::ButtonClickSound>();
    button->Click();
    click->SetEnabled(false);
    button->Click();
    EXPECT_EQ(f.Played(), (std::vector<std::string>{"OneShot:click_new"}));

    eng::GameObject* popup = f.world.CreateObject("Popup");
    // Kept inactive while the component is added and configured, so that the sound type and delay
    // are already set when the popup appears.
    popup->SetActive(false);
    auto* intro = popup->AddComponent<game::ButtonIntroSound>();
    intro->SoundType = SoundType::UI_Tap;
    intro->delay = true;
    intro->delayAmount = 0.5f;
    popup->SetActive(true);
    // 0.4 seconds is short of the 0.5 delay, so the count stays at the one earlier click; another
    // 0.2 brings the total to 0.6 and the tap has played.
    f.world.StepSeconds(0.4);
    EXPECT_EQ(f.Played().size(), 1u);
    f.world.StepSeconds(0.2);
    EXPECT_EQ(f.Played().back(), "OneShot:tap");
}

// ---------------------------------------------------------------- the game's own table

TEST(Sound, TheGameSceneLoadsTheTableFromTheDataFolderAndPlaysTheLevelEndSounds) {
    support::GameWorld world;
    world.Start();
    // `rfind` with position 0 is a prefix test: it gives `npos` unless the message begins with
    // that text.
    for (const auto& entry : world.Log().Entries())
        EXPECT_EQ(entry.message.rfind("Asset Sounds", 0), std::string::npos) << entry.message;
    auto* table = game::SoundResources::Instance();
    // A lower bound, so adding entries to the game's table does not break the test.
    EXPECT_GE(table->Sounds.size(), 58u);
    for (SoundType type : {SoundType::Game_LevelSuccess, SoundType::Game_LevelFail, SoundType::Game_CollectGem})
        EXPECT_TRUE(table->GetClip(SoundContext::Gameplay, type)) << game::SoundTypeName(type);
    // Confirms that the instance used above was found in the scene without the missing singleton
    // warning.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Could not find [SoundResources] Singleton! Make sure one "
                              "is present in your game before using it!"),
              0);
}

}  // namespace
}  // namespace gametest
