/*
 * Plays the key-and-box minigame in the game scene: keys are set, the hunt is opened through the
 * UI manager, and boxes are tapped by calling LootboxSelected directly. The tests follow a hunt
 * from the shuffle that places the prizes, through spending keys on boxes, to the buttons for
 * continuing or for earning three more keys with a video. Prizes and boxes are numbered
 * separately, and a prize entry's lootboxId says which box holds it. A fake ad bridge plays the
 * videos, and the last test builds whole worlds from seeds to check that the shuffle can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/RewardVideoButtonKeys.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/flow/SaveGameManager.h"
#include "game/meta/GameController.h"
#include "game/meta/Lootbox.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::Characters;
using game::GameController;
using game::RewardEnum;

/// The treasure hunt of the game scene (nine boxes), opened as a won level with three keys opens it.
struct TreasureHunt : support::GameSceneTest {
    std::shared_ptr<support::FakeAdBridge> ads;

    // The keys are granted here but the hunt stays closed, so a test can still change the prize
    // list before it calls Open.
    void SetUp() override {
        Start();
        ads = support::FakeAds(*game::AdManager::Instance());
        game::PlayerKeys::Instance()->SetCollectedKeys(3);
    }
    GameController& Hunt() { return *world.Get<GameController>(); }
    void Open() {
        game::UIManager::Instance()->ToggleMiniGame();
        world.Run(support::kFrame);
    }
    int Keys() { return game::PlayerKeys::Instance()->CollectedKeys(); }
    // Called without an amount, ModifyGems serves to read the balance.
    int Gems() { return game::PlayerCurrency::Instance()->ModifyGems(); }
    // An empty handle counts as not shown. The object's own active flag decides, so a hidden
    // parent screen does not change the answer.
    bool Shown(const eng::Handle<eng::GameObject>& o) { return o.Get() && o->activeSelf(); }
    // Counts how often the offer for one placement was reported as suggested. The trace covers the
    // whole run, so the count adds up over rounds and over hunts.
    int Suggested(const std::string& placement) {
        int count = 0;
        for (const auto& record : world.Trace().OfKind("analytics"))
            if (record["event"] == "rewarded_ad_suggested" && record["placement_name"] == placement) ++count;
        return count;
    }
    // The box holding prize `entry`.
    int BoxOf(int entry) { return Hunt().LootboxRewards[static_cast<size_t>(entry)].lootboxId; }
    // The boxes in tap order 0, 1, 2, ...
    std::vector<int> Layout() { return Hunt().LootboxIndex; }
};

TEST_F(TreasureHunt, ThreeKeysOpenThreeBoxesThenContinueAndTheOfferShow) {
    Open();
    GameController& hunt = Hunt();
    ASSERT_EQ(hunt.LootboxRewards.size(), 9u);
    // Progress may already be above zero at this point, so the test compares the difference.
    const int useKeyBefore = game::AchievementManager::Instance()->Progress("UseKey");
    EXPECT_FALSE(Shown(hunt.continueButton));
    EXPECT_FALSE(Shown(hunt.add3KeysButton));

    // The offer count is checked before each tap: it must stay at zero while a key is left and
    // rise only with the third box. The keys go 2, 1, 0 for boxes 0, 1 and 2.
    for (int box = 0; box < 3; ++box) {
        EXPECT_EQ(Suggested("Get3Keys"), 0);
        hunt.LootboxSelected(box);
        EXPECT_EQ(Keys(), 2 - box);
        EXPECT_TRUE(hunt.IsOpened(box));
    }
    EXPECT_EQ(hunt.openedLootboxCount, 3);
    EXPECT_EQ(game::AchievementManager::Instance()->Progress("UseKey") - useKeyBefore, 3);
    EXPECT_TRUE(Shown(hunt.continueButton));
    EXPECT_TRUE(Shown(hunt.add3KeysButton));
    EXPECT_FALSE(hunt.tapToOpenText->gameObject()->activeSelf());
    EXPECT_EQ(Suggested("Get3Keys"), 1);
    EXPECT_EQ(hunt.keyCountText->text(), "0");
    // A tap without a key opens nothing.
    hunt.LootboxSelected(3);
    EXPECT_FALSE(hunt.IsOpened(3));
}

TEST_F(TreasureHunt, EachPrizeIsInTheBoxTheShuffleGaveItAndTheLayoutIsAPermutation) {
    Open();
    // Layout returns a copy, so sorting it later leaves the hunt alone. The first loop must run
    // before the sort, because it compares by position. Once sorted, the values must be 0 to 8,
    // which proves that no box got two prizes and none was left out.
    std::vector<int> layout = Layout();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(BoxOf(i), layout[static_cast<size_t>(i)]);
    std::sort(layout.begin(), layout.end());
    for (int i = 0; i < 9; ++i) EXPECT_EQ(layout[static_cast<size_t>(i)], i);
}

TEST_F(TreasureHunt, AGemBoxPaysExactlyItsAmountAndASecondTapOnItNothing) {
    Open();
    GameController& hunt = Hunt();
    // Entry 3 is expected to be a gem prize; the assertion below stops the test if the scene's
    // prize list changes that.
    const int entry = 3;
    const int box = BoxOf(entry);
    const int amount = hunt.LootboxRewards[entry].rewardAmount;
    ASSERT_EQ(hunt.LootboxRewards[entry].rewardType, RewardEnum::Collectable);
    const int before = Gems();

    hunt.LootboxSelected(box);
    EXPECT_EQ(Gems() - before, amount);
    EXPECT_EQ(hunt.Box(box)->rewardText->text(), std::to_string(amount));
    EXPECT_TRUE(hunt.Box(box)->rewardText->gameObject()->activeSelf());

    // The second tap must cost nothing either: the first took the keys from 3 to 2, and both the
    // keys and the opened count stay there.
    hunt.LootboxSelected(box);
    EXPECT_EQ(Gems() - before, amount);
    EXPECT_EQ(Keys(), 2);
    EXPECT_EQ(hunt.openedLootboxCount, 1);
}

TEST_F(TreasureHunt, TheHeroBoxUnlocksOwnsAndSavesTheHeroAtOnce) {
    Open();
    GameController& hunt = Hunt();
    const game::MultiDimensionalRewards& best = hunt.LootboxRewards[0];
    ASSERT_EQ(best.rewardType, RewardEnum::Hero);
    // Copied out before the tap, because best refers to the hunt's live prize list.
    const Characters hero = best.hero;
    ASSERT_NE(hero, Characters::None);

    hunt.LootboxSelected(BoxOf(0));
    world.Run(support::kFrame);

    // Unlocked and owned heroes are kept in separate lists, and the prize must land in both.
    const game::HeroUnlocker& heroes = *game::HeroUnlocker::Instance();
    EXPECT_NE(std::find(heroes.unlockedCharacters.begin(), heroes.unlockedCharacters.end(), hero),
              heroes.unlockedCharacters.end());
    EXPECT_NE(std::find(heroes.ownedCharacters.begin(), heroes.ownedCharacters.end(), hero),
              heroes.ownedCharacters.end());
    // Saved within the frame, without waiting for a pause.
    const int saved = world.Prefs().GetInt(game::SaveGameManager::kUnlockedHeroesCountKey);
    bool found = false;
    // The save is a count plus one numbered slot per hero, so slots 0 to count - 1 are searched
    // instead of assuming a position.
    for (int i = 0; i < saved; ++i)
        found = found || world.Prefs().GetInt(game::SaveGameManager::HeroSlotKey(
                             game::SaveGameManager::kUnlockedHeroesPrefix, i)) == static_cast<int>(hero);
    EXPECT_TRUE(found);
}

TEST_F(TreasureHunt, TheKeysVideoGivesThreeKeysOnlyWhenWatchedAndNoOfferOnceEveryBoxIsOpen) {
    Open();
    GameController& hunt = Hunt();
    auto* button = hunt.add3KeysButton->GetComponent<game::RewardVideoButtonKeys>();
    ASSERT_NE(button, nullptr);
    // Runs on across the rounds (0 to 2, 3 to 5, 6 to 8), so that each tap meets a box that is
    // still closed.
    int box = 0;
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 3; ++k) hunt.LootboxSelected(box++);
        ASSERT_EQ(Keys(), 0);
        // The ninth box ends the hunt with no offer to take up, so the last round leaves before
        // the video part.
        if (round == 2) break;
        EXPECT_TRUE(Shown(hunt.add3KeysButton));
        ads->rewarded = true;
        // A failed video gives nothing and leaves continue up.
        button->OnButtonClick();
        game::AdManager::Instance()->ReportRewardedVideoResult(false);
        EXPECT_EQ(Keys(), 0);
        EXPECT_TRUE(Shown(hunt.continueButton));
        // A watched one: true then false, three keys once.
        button->OnButtonClick();
        game::AdManager::Instance()->ReportRewardedVideoResult(true);
        game::AdManager::Instance()->ReportRewardedVideoResult(false);
        EXPECT_EQ(Keys(), 3);
        EXPECT_FALSE(Shown(hunt.continueButton));
        EXPECT_FALSE(Shown(hunt.add3KeysButton));
    }
    EXPECT_EQ(hunt.openedLootboxCount, 9);
    EXPECT_TRUE(Shown(hunt.continueButton));
    EXPECT_FALSE(Shown(hunt.add3KeysButton));
    // The offer came up after the third and the sixth box, and the failed video in between did not
    // count as a new suggestion. Two rounds with two clicks each make the four video calls below.
    EXPECT_EQ(Suggested("Get3Keys"), 2);
    EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "ShowRewardedVideoAd:Get3Keys"), 4);
}

TEST_F(TreasureHunt, WithFewerBoxesThanNineTheLastKeyOnTheLastBoxOffersOnlyContinue) {
    // Cut down before Open, so that the hunt is laid out with four boxes from the start.
    Hunt().LootboxRewards.resize(4);
    Open();
    GameController& hunt = Hunt();
    for (int box = 0; box < 3; ++box) hunt.LootboxSelected(box);
    ASSERT_TRUE(Shown(hunt.add3KeysButton));
    // Grants the three keys directly, without a video. One opens the last box and two remain
    // unused.
    hunt.Add3KeysAfterRV();
    hunt.LootboxSelected(3);
    EXPECT_EQ(hunt.openedLootboxCount, 4);
    // Keys are left, but no box: the player is not held on the hunt.
    EXPECT_FALSE(Shown(hunt.add3KeysButton));
    EXPECT_TRUE(Shown(hunt.continueButton));
    EXPECT_EQ(Suggested("Get3Keys"), 1);
    for (int box = 0; box < 4; ++box) EXPECT_TRUE(hunt.IsOpened(box));
}

TEST_F(TreasureHunt, ContinueEndsInSuccessAndASecondHuntStartsAfreshWithItsOwnOffer) {
    Open();
    for (int box = 0; box < 3; ++box) Hunt().LootboxSelected(box);
    // Marks the phases passed so far, so that the comparison sees just those that follow the
    // click.
    const size_t mark = Phases().size();
    Hunt().ContinueOnClick();
    world.Run(support::kFrame);
    EXPECT_EQ(PhasesSince(mark), (std::vector<std::string>{"LevelSuccess"}));
    EXPECT_FALSE(Hunt().gameObject()->activeInHierarchy());
    // The count is already reset on leaving, before another hunt is opened.
    EXPECT_EQ(Hunt().openedLootboxCount, 0);

    // The first hunt spent its three keys, so the second needs new ones.
    game::PlayerKeys::Instance()->SetCollectedKeys(3);
    Open();
    GameController& hunt = Hunt();
    EXPECT_FALSE(Shown(hunt.continueButton));
    EXPECT_TRUE(hunt.tapToOpenText->gameObject()->activeSelf());
    for (int box = 0; box < 9; ++box) EXPECT_FALSE(hunt.IsOpened(box));
    for (int box = 0; box < 3; ++box) hunt.LootboxSelected(box);
    // The first hunt's suggestion is still in the trace, so a total of two means this hunt made
    // one of its own.
    EXPECT_EQ(Suggested("Get3Keys"), 2);
    EXPECT_TRUE(Shown(hunt.add3KeysButton));
}

/// The same run seed lays out the same boxes; another seed, in these worlds, another layout.
std::vector<int> LayoutWithSeed(int32_t seed) {
    // The seed has to be in the settings before the world is built from them. Each call makes its
    // own world and destroys it on return, so the layout is handed back as a copy.
    eng::WorldSettings settings = eng::testing::TestSettings();
    settings.seed = seed;
    support::GameWorld world(settings);
    world.Start(support::kGameScene);
    game::UIManager::Instance()->ToggleMiniGame();
    world.Run(support::kFrame);
    return world.Get<GameController>()->LootboxIndex;
}

TEST(TreasureHuntSeed, TheSameRunSeedGivesTheSameLayout) {
    const std::vector<int> first = LayoutWithSeed(11);
    EXPECT_EQ(LayoutWithSeed(11), first);
    // Different seeds do not guarantee different layouts, they only make a match unlikely among
    // the 362,880 orders of nine boxes. A change to the shuffle, or to random draws made before
    // it, could call for another pair of seeds.
    EXPECT_NE(LayoutWithSeed(12), first);
}

}  // namespace
}  // namespace gametest
