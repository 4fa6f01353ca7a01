/*
 * Tests the word hunt at three depths: in the whole game scene behind its remote switch, as a
 * single letter pickup, and as a panel on its own. The scene tests write the save and the switch
 * first and start the scene afterwards; the hunt then comes up about a second later and stores its
 * word in the preferences. The pickup and panel tests build just the objects they need and call
 * them directly, so collecting and slot filling can be checked without the scene's own timing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "eng/physics/BoxCollider.h"
#include "eng/prefs/Prefs.h"
#include "eng/render/MeshFilter.h"
#include "eng/scene/Transform.h"
#include "eng/testing/TestWorld.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/SaveGameManager.h"
#include "game/kit/TransformTweener.h"
#include "game/meta/LetterCollectable.h"
#include "game/meta/UI_WordHuntLetter.h"
#include "game/meta/UI_WordHuntPanel.h"
#include "game/meta/WordHuntRewardData.h"
#include "game/meta/ZorvakWordHuntManager.h"
#include "game/services/ABManager.h"
#include "meta/wordhunt/WordHuntManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

// The word hunt of the game scene, its remote switch as each test sets it.
struct WordHuntGame : support::GameSceneTest {
    // The level index, the hero counts and the switch must be in place before Start, since the
    // scene comes up with the values it finds then. The index decides the word: index 1 gives
    // "HERO" in the tests below.
    void StartAtLevelIndex(int index, bool active) {
        world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, index);
        world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
        world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
        Remote().Booleans.AddOrSet("WORD_HUNT_IS_ACTIVE", active);
        Start();
    }
    // The expected text includes the word, so a hunt that started with another word does not
    // count.
    int InitializedLogs(const std::string& word) {
        return world.CountLogs(eng::LogLevel::Trace,
                               "ZorvakWordHuntManager initialized. Current word: \"" + word + "\"");
    }
};

TEST_F(WordHuntGame, TheAdapterInitialisesASecondAfterStartWithTheLevelsWord) {
    StartAtLevelIndex(1, true);
    // The checks sit at 0.9 s and 1.1 s, a tenth of a second on either side of the delay.
    world.Run(0.9f);
    EXPECT_FALSE(game::ZorvakWordHuntManager::Instance()->IsInitialized);
    world.Run(0.2f);
    EXPECT_TRUE(game::ZorvakWordHuntManager::Instance()->IsInitialized);
    EXPECT_EQ(InitializedLogs("HERO"), 1);
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "HERO");
}

// The game's panel: a colour slot per letter of the word from its template, every letter still hidden, and the
// panel out of view until a letter is touched.
TEST_F(WordHuntGame, TheGamesPanelMakesAColourSlotPerLetterAndWaitsOutOfView) {
    StartAtLevelIndex(1, true);
    world.Run(1.1f);
    const game::UI_WordHuntPanel* panel = game::ZorvakWordHuntManager::Instance()->progressUI.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->characters.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The cast gives null for the other slot variant, so it checks the kind of slot the panel
        // made as well as its presence.
        const auto* slot = dynamic_cast<const game::UI_WordHuntLetter_Color*>(panel->characters[i].Get());
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->name(), "Letter" + std::to_string(i));
        EXPECT_EQ(slot->Letter, std::string("HERO")[i]);
        EXPECT_EQ(panel->SlotText(i), "_");
    }
    EXPECT_FALSE(panel->PoppedUp());
    ASSERT_NE(panel->popUpAnimation.Get(), nullptr);
    // The panel hides above its resting height of zero. The exact offset belongs to the scene, so
    // any positive height passes.
    EXPECT_GT(panel->transform()->localPosition().y, 0.0f);
}

TEST_F(WordHuntGame, ASwitchThatTurnsOnLaterInTheRunStartsTheHuntThen) {
    StartAtLevelIndex(1, false);
    // Three seconds is well past the one-second delay, so a hunt that ignored the switch would
    // have started and stored a word by now.
    world.Run(3.0f);
    EXPECT_FALSE(game::ZorvakWordHuntManager::Instance()->IsInitialized);
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "");
    Remote().Booleans.AddOrSet("WORD_HUNT_IS_ACTIVE", true);
    // Init follows the change of value so that the A/B manager takes it in; the hunt then gets the
    // same 1.1 s as after a normal start.
    game::ABManager::Instance()->Init();
    world.Run(1.1f);
    EXPECT_TRUE(game::ZorvakWordHuntManager::Instance()->IsInitialized);
    EXPECT_EQ(InitializedLogs("HERO"), 1);
}

TEST_F(WordHuntGame, AGemRewardLogsAndPaysExactlyItsAmount) {
    StartAtLevelIndex(0, false);
    // The reward is made and claimed by hand with the hunt switched off, so the payment does not
    // depend on a word being filled.
    game::WordHuntRewardGems gems;
    gems.amount = 30;
    const int before = game::PlayerCurrency::Instance()->ModifyGems();
    gems.Claim();
    // Leaves a second for the payment to arrive before the balance is compared with the one read
    // earlier.
    world.Run(1.0f);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Claiming 30 gems."), 1);
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() - before, 30);
}

// A letter pickup alone, with a mesh for A only; contacts are handed to it as the physics step would.
class TouchableLetter : public game::LetterCollectable {
public:
    using game::LetterCollectable::OnTriggerEnter;
};

TEST(LetterCollectable, TakesItsLettersMeshLogsAMissingOneAndIsCollectedOnceByItsLayerOnly) {
    eng::testing::World world;
    auto meshA = std::make_shared<eng::Mesh>(eng::Mesh{"Letter_A", {}});
    TouchableLetter* letter = nullptr;
    eng::Collider* runner = nullptr;
    eng::Collider* other = nullptr;
    world.Instantiate([&] {
        eng::GameObject* object = world.CreateObject("LetterCollectable");
        letter = object->AddComponent<TouchableLetter>();
        letter->meshFilter = object->AddComponent<eng::MeshFilter>();
        letter->collider = object->AddComponent<eng::BoxCollider>();
        letter->meshes = {{'A', meshA}};
        // Layer 3 alone may collect. The runner's body is put on it below, while the other body
        // keeps its default layer and must be ignored.
        letter->triggerLayer = eng::LayerMask::Of(3);
        // A collected letter stays active for this long, which leaves time for the second contact
        // further down to reach it.
        letter->collectStrategyDelay = 0.5f;
        eng::GameObject* body = world.CreateObject("Runner");
        body->SetLayer(3);
        runner = body->AddComponent<eng::BoxCollider>();
        other = world.CreateObject("Other")->AddComponent<eng::BoxCollider>();
        return object;
    });
    // Hidden until given a letter.
    EXPECT_FALSE(letter->gameObject()->activeSelf());

    int collected = 0;
    char got = 0;
    // There is no mesh for B: the pickup still appears, but with an empty mesh filter and an error
    // in the log.
    letter->Init('B', [&](char c) {
        ++collected;
        got = c;
    });
    EXPECT_TRUE(letter->gameObject()->activeSelf());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "WORD HUNT ERROR: missing mesh for letter B"), 1);
    EXPECT_EQ(letter->meshFilter->sharedMesh, nullptr);
    // A second Init replaces both the letter and the callback. Both lambdas raise the same
    // counter, so a final count of one also shows that the first callback was dropped.
    letter->Init('A', [&](char c) {
        ++collected;
        got = c;
    });
    EXPECT_EQ(letter->meshFilter->sharedMesh, meshA);

    letter->OnTriggerEnter(other);
    EXPECT_EQ(collected, 0);
    letter->OnTriggerEnter(runner);
    // The object is still active here, as the 0.5 s delay has not passed, so the pickup itself has
    // to refuse a second collection.
    letter->OnTriggerEnter(runner);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(got, 'A');
    world.StepSeconds(0.6, 1.0f / 60);
    EXPECT_FALSE(letter->gameObject()->activeSelf());
}

// The word "LEVEL" with only an "L" missing: the first "L" slot waits, every other slot is claimed; collecting
// the "L" fills the word after the claim delay, once.
TEST(WordHuntPanel, MissingLettersAreMatchedFromTheLeftAndTheLastOneFillsTheWord) {
    eng::testing::World world;
    game::UI_WordHuntPanel* panel = nullptr;
    // No slot template and no pop-up animation are set, so this also covers a panel that has to
    // make its own slots and do without the movement.
    world.Instantiate([&] {
        eng::GameObject* object = world.CreateObject("UI_WordHuntPanel");
        panel = object->AddComponent<game::UI_WordHuntPanel>();
        panel->charactersContainer = world.CreateObject("CharactersContainer", object->transform());
        panel->fillVFX = world.CreateObject("FillVFX", object->transform());
        return object;
    });
    int onlyLetter = 0;
    int word = 0;
    panel->FilledCharacterOnly.Add([&] { ++onlyLetter; });
    panel->FilledCharacterAndWord.Add([&] { ++word; });

    // The second argument holds the letters still missing. Its one L is used up by slot 0, so the
    // L in slot 4 counts as claimed already.
    panel->Initialize("LEVEL", "L");
    ASSERT_EQ(panel->characters.size(), 5u);
    EXPECT_FALSE(panel->characters[0]->Claimed);
    for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(panel->characters[i]->Claimed) << i;
    EXPECT_EQ(panel->SlotText(0), "_");
    EXPECT_FALSE(panel->fillVFX->activeSelf());

    panel->Fill('X');  // no slot: nothing
    panel->Fill('L');
    // A fill is reported after the claim delay and not at once; the 0.6 s step below goes past it.
    EXPECT_EQ(word, 0);
    world.StepSeconds(0.6, 1.0f / 60);
    EXPECT_EQ(word, 1);
    // The two events exclude each other: the letter that completes the word raises the word event
    // alone.
    EXPECT_EQ(onlyLetter, 0);
    EXPECT_EQ(panel->SlotText(0), "L");
    EXPECT_TRUE(panel->fillVFX->activeSelf());

    // A shorter word hides the slots past it.
    panel->Initialize("HI", "HI");
    // The panel keeps its five slots for a two-letter word and hides the spare ones, so index 4
    // can still be read.
    EXPECT_FALSE(panel->characters[4]->gameObject()->activeSelf());
    panel->Fill('H');
    world.StepSeconds(0.6, 1.0f / 60);
    EXPECT_EQ(onlyLetter, 1);
}

}  // namespace
}  // namespace gametest
