/*
 * Opens the success and failure screens in a running game scene and checks which panel, offer and
 * buttons appear and what ends up in the wallet and the unlock lists. Success tests set the level
 * and its gems, open the screen, then either trigger the reward decision directly or let time run
 * through the bar's fill. Video results come from a fake ad bridge and are reported by hand,
 * offers are read back from the analytics trace, and wallet totals are compared after the gems
 * have landed. Two table tests check static functions with no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/ui/Localization.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonsLevelEnd.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ItemShopBase.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/ShopItem.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/LevelFailedUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIManager.h"
#include "game/screens/UnlockedEndModel.h"
#include "game/screens/WheelOfFortune.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/RateGamePrompt.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

// The game scene at its menu, with the level-end screens at hand.
struct LevelEndScreens : support::GameSceneTest {
    void SetUp() override {
        // Comes first because the pointers below are read from the running scene. The tests use
        // both screens without checks, so a missing one fails here, and gtest then skips the test
        // body.
        Start();
        ui = UIManager::Instance();
        success = ui->refs.levelSuccessUI.Get();
        failed = ui->refs.levelFailedUI.Get();
        wallet = PlayerCurrency::Instance();
        ads = AdManager::Instance();
        ab = ABManager::Instance();
        item = RandomItemReward::Instance();
        ASSERT_NE(success, nullptr);
        ASSERT_NE(failed, nullptr);
    }
    // Asks for activity in the hierarchy, so a panel under a hidden parent counts as not shown. A
    // handle that leads to nothing also reads as not shown.
    bool Shown(const eng::Handle<eng::GameObject>& panel) const {
        const eng::GameObject* object = panel.Get();
        return object && object->activeInHierarchy();
    }
    // The placements reported as offers since `mark` analytics records.
    std::vector<std::string> Suggested(size_t mark = 0) {
        // The mark is a record count taken earlier, used as the first index to read. With a mark
        // of 12 and 15 records, records 12, 13 and 14 are looked at, and what the setup reported
        // is left out.
        std::vector<std::string> placements;
        const auto records = world.Trace().OfKind("analytics");
        for (size_t i = mark; i < records.size(); ++i)
            if (records[i]["event"] == "rewarded_ad_suggested") placements.push_back(records[i]["placement_name"]);
        return placements;
    }
    size_t AnalyticsMark() { return world.Trace().OfKind("analytics").size(); }
    // The success screen opened for a level with `gems` level gems, the flow's level index at `levelIndex`.
    void OpenSuccess(int levelIndex, int gems) {
        // Level and gems are set by hand instead of being played for, and must be in place before
        // Display, which shows the gem count as it opens.
        Levels().SetCurrentLevelIndex(levelIndex);
        wallet->collectedCurrentLevel = gems;
        success->Display();
    }
    // Lands every gem in flight.
    void Land() { world.Run(4); }
    // The shown wheel's video button, and the plain panel's x3 button.
    eng::ui::Button* WheelButton() const {
        // Found by name on each call with no null checks on the way, so it needs a wheel panel
        // that has this child.
        return success->wheelMultyUI->transform()
            ->Find("MultiplyButton")
            ->gameObject()
            ->GetComponent<eng::ui::Button>();
    }
    eng::ui::Button* TimesThreeButton() const { return success->timesThreeButton.Get(); }

    // Filled by SetUp and owned by the scene, so they are good for as long as the fixture's world
    // is.
    UIManager* ui = nullptr;
    LevelSuccessUI* success = nullptr;
    LevelFailedUI* failed = nullptr;
    PlayerCurrency* wallet = nullptr;
    AdManager* ads = nullptr;
    ABManager* ab = nullptr;
    RandomItemReward* item = nullptr;
};

// ---------------------------------------------------------------- the reward panel decision

enum class Panel { Plain, Wheel, Item };

// One row of the decision table: the inputs set before the decision, then the one panel and the
// offer expected from it.
struct RewardCase {
    // Also becomes the test's name suffix, so it must be unique and hold nothing but letters,
    // digits or underscores.
    const char* name;
    int levelIndex;
    int gems;
    bool itemHeld;
    bool itemForVideoDuringLevel;
    Panel shown;
    const char* suggested;  // the offer reported with it, or nullptr
};

// The rows fit one order of checks. Level 3 and a level without gems stay plain; odd levels and
// multiples of three, such as 5 and 6, get the wheel; the remaining even levels, such as 4 and 10,
// offer the item. The wheel steps in on those when no item is held or the item could be had for a
// video during the level.
const RewardCase kRewardCases[] = {
    {"EarlyLevelWithGemsIsPlain", 3, 40, true, false, Panel::Plain, nullptr},
    {"NoGemsIsPlain", 4, 0, true, false, Panel::Plain, nullptr},
    {"OddLevelSpinsTheWheel", 5, 40, true, false, Panel::Wheel, "MultiplyDynamic"},
    {"MultipleOfThreeSpinsTheWheel", 6, 40, true, false, Panel::Wheel, "MultiplyDynamic"},
    {"ItemLevelOffersTheItem", 4, 40, true, false, Panel::Item, "RandomItem"},
    {"ItemLevelOffersTheItemAgainAtTen", 10, 40, true, false, Panel::Item, "RandomItem"},
    {"ItemTakenDuringTheLevelSpinsTheWheel", 4, 40, true, true, Panel::Wheel, "MultiplyDynamic"},
    {"NoItemLeftSpinsTheWheel", 8, 40, false, false, Panel::Wheel, "MultiplyDynamic"},
};

// gtest builds the fixture anew for each row, so every row decides in a freshly started scene.
struct RewardDecision : LevelEndScreens, ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardDecision, ShowsOnePanelAndReportsItsOffer) {
    const RewardCase& c = GetParam();
    ab->itemCollectableForRVDuringLevel = c.itemForVideoDuringLevel;
    item->randomItem = c.itemHeld ? ItemID::Head_Fire : ItemID::None;
    OpenSuccess(c.levelIndex, c.gems);
    // Taken after the opening, so the list compared below holds just what the decision itself
    // reports.
    const size_t mark = AnalyticsMark();

    // Makes the decision at once instead of waiting about three seconds for the bar to fill and
    // the panel to follow.
    success->ToggleCrystalMultyUI(true);

    // Each panel is checked against the expected one, so a second panel left open fails as surely
    // as a missing one.
    EXPECT_EQ(Shown(success->noMultyUI), c.shown == Panel::Plain);
    EXPECT_EQ(Shown(success->wheelMultyUI), c.shown == Panel::Wheel);
    EXPECT_EQ(Shown(item->panel), c.shown == Panel::Item);
    EXPECT_FALSE(Shown(success->heroPercentUI));
    EXPECT_EQ(Suggested(mark), c.suggested ? std::vector<std::string>{c.suggested} : std::vector<std::string>{});
    if (c.shown == Panel::Item) {
        EXPECT_TRUE(item->unlockButton->CanClick());
        EXPECT_TRUE(item->noThanksButton->CanClick());
    }
    // The rate prompt is asked once, with one custom event.
    EXPECT_EQ(RateGamePrompt::Instance()->promptRequests, 1);
    EXPECT_EQ(RateGamePrompt::Instance()->customEvents, 1);

    // A second decision in the same opening changes nothing.
    success->ToggleCrystalMultyUI(true);
    EXPECT_EQ(Shown(success->noMultyUI), c.shown == Panel::Plain);
    EXPECT_EQ(Shown(success->wheelMultyUI), c.shown == Panel::Wheel);
}

INSTANTIATE_TEST_SUITE_P(Table, RewardDecision, ::testing::ValuesIn(kRewardCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelEndScreens, TheOpeningFillsTheBarThenShowsThePanelOnItsOwn) {
    // Set before the screen opens, because the opening animates the bar to this value. Level 5
    // with gems then leads to the wheel.
    success->fillAmount = 0.5f;
    success->heroToUnlock = Characters::Granock;
    OpenSuccess(5, 40);
    EXPECT_TRUE(Shown(success->heroPercentUI));
    EXPECT_EQ(success->currentLevelCollected->text(), "40");
    world.Run(2.05f);  // 1 s of delay, 1 s of tween
    EXPECT_FLOAT_EQ(success->defaultFillBar->fillAmount(), 0.5f);
    EXPECT_EQ(success->defaultPercentText->text(), "50%");
    EXPECT_FALSE(Shown(success->wheelMultyUI));
    // The panel waits one more second once the bar has stopped: still hidden at 2.05 s, shown by
    // 3.05 s.
    world.Run(1.0f);
    EXPECT_TRUE(Shown(success->wheelMultyUI));
    EXPECT_FALSE(Shown(success->heroPercentUI));
}

// ---------------------------------------------------------------- the wheel

TEST(WheelOfFortuneZones, TheArrowSetsTheMultiplier) {
    // An edge belongs to the outer, lower zone: 49.9 gives 5 but 50 gives 3, and 144.9 gives 3 but
    // 145 gives 2, the same on both sides. Beyond 235 the second argument comes back; 7 is no
    // zone's multiplier, so that result can't be mistaken for one.
    const struct {
        float x;
        int multi;
    } cases[] = {{-235, 2}, {-145, 2},   {-144.9f, 3}, {-50, 3}, {-49.9f, 5}, {0, 5},   {49.9f, 5},
                 {50, 3},   {144.9f, 3}, {145, 2},     {235, 2}, {235.1f, 7}, {-300, 7}};
    for (const auto& c : cases) EXPECT_EQ(WheelOfFortune::MultiFor(c.x, 7), c.multi) << "x = " << c.x;
}

TEST_F(LevelEndScreens, TheWheelsButtonReadsTheAmountTranslatedOrNot) {
    // Both languages have to give the same text, so the amount must reach the button with or
    // without a translation.
    for (const char* language : {"English", "Untranslated"}) {
        SCOPED_TRACE(language);
        eng::ui::Localization::SetCurrentLanguage(language);
        WheelOfFortune* wheel = success->wheel.Get();
        wallet->collectedCurrentLevel = 120;
        wheel->StartPingPongArrow(true);
        world.Run(0.5f);  // half a sweep from -235: the middle
        // Stopped before the multiplier is taken, so that it comes from a fixed position. The
        // middle gives 5, and 120 * 5 = 600.
        wheel->StopArrow();
        wheel->SetMulti();
        EXPECT_EQ(wallet->multi, 5);
        EXPECT_EQ(wheel->crystalMultiButtonDefault->text(), "GET 600");
        EXPECT_EQ(wheel->finalRewardAmountDefault->text(), "600");
    }
}

TEST_F(LevelEndScreens, AWheelPayoutPaysOnceAndAnX3ResultAfterItPaysNothing) {
    auto bridge = support::FakeAds(*ads);
    // Makes the bridge answer that a rewarded video is ready; with false, a press asks for none.
    bridge->rewarded = true;
    OpenSuccess(5, 120);
    success->ToggleCrystalMultyUI(true);
    ASSERT_TRUE(Shown(success->wheelMultyUI));
    eng::ui::RectTransform* arrow = success->wheel->arrowDefault.Get();
    const int start = wallet->gemsAmount;
    // Counted before the click, so the check after the results shows that the button's own
    // listener has gone again.
    const size_t listeners = ads->RewardedVideoCompleted.Count();

    ASSERT_TRUE(WheelButton()->Click());
    // No frame runs between this and the result, so the arrow is still in the middle when the
    // multiplier is taken.
    arrow->anchoredPosition.x = 0;  // the middle: x5
    ads->ReportRewardedVideoResult(true);
    ads->ReportRewardedVideoResult(false);  // the close after the reward
    EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners) << "the button stopped listening at its result";
    // Both grants are called directly, past the buttons, so the screen itself has to remember that
    // this level end has paid.
    success->MultiplyAfterRV();         // a second grant of the same level end
    success->MultiplyByThreeAfterRV();  // a late x3 video result of the same level end
    // Once the payout started, neither video button asks for another video.
    WheelButton()->Click();
    world.Run(0.75f);
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"ShowRewardedVideoAd:MultiplyDynamic"});
    EXPECT_TRUE(success->isProcessingClick) << "continue follows the payout";
    Land();
    // 120 * 5 = 600. A repeated wheel grant would have made it 1200, and an added x3 grant 960.
    EXPECT_EQ(wallet->gemsAmount, start + 600);
}

TEST_F(LevelEndScreens, AnX3PayoutPaysThreeTimesTheLevelsGemsOnce) {
    auto bridge = support::FakeAds(*ads);
    bridge->rewarded = true;
    // Level 3 gets the plain panel, which is the one with the x3 button.
    OpenSuccess(3, 120);
    success->ToggleCrystalMultyUI(true);
    ASSERT_TRUE(Shown(success->noMultyUI));
    const int start = wallet->gemsAmount;
    const size_t listeners = ads->RewardedVideoCompleted.Count();
    ASSERT_TRUE(TimesThreeButton()->Click());
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"ShowRewardedVideoAd:MultiplyX3"});
    success->ContinueOnClick();  // a tap on continue while the video plays
    EXPECT_FALSE(success->isProcessingClick) << "the level end waits for the video";
    ads->ReportRewardedVideoResult(true);
    // A second grant after the reported one; it must neither pay again nor start another payout.
    success->MultiplyByThreeAfterRV();
    // The checks at 0.65 s and 0.75 s bracket the 0.7 s between the payout and the continue.
    world.Run(0.65f);
    EXPECT_FALSE(success->isProcessingClick);
    world.Run(0.1f);
    EXPECT_TRUE(success->isProcessingClick) << "continue 0.7 s after the payout";
    Land();
    // 120 * 3 = 360, and 720 if the second grant had paid as well.
    EXPECT_EQ(wallet->gemsAmount, start + 360);
    EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners);
}

TEST_F(LevelEndScreens, AChosenWheelVideoHoldsTheScreenUntilItsResult) {
    auto bridge = support::FakeAds(*ads);
    bridge->rewarded = true;
    OpenSuccess(5, 120);
    success->ToggleCrystalMultyUI(true);
    const int start = wallet->gemsAmount;
    // Set before the click, unlike in the payout test. More than a second passes until the result,
    // so the x5 total also shows that the arrow stands still from the press on.
    success->wheel->arrowDefault->anchoredPosition.x = 0;  // x5

    ASSERT_TRUE(WheelButton()->Click());
    success->ContinueOnClick();  // a tap on continue before the video comes up
    world.Run(1.05f);
    // The early tap on continue must not cancel the video, and one request is expected from the
    // one press.
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"ShowRewardedVideoAd:MultiplyDynamic"});
    EXPECT_FALSE(success->isProcessingClick) << "the level end waits for the video";
    success->ContinueOnClick();  // and a tap while it plays
    EXPECT_FALSE(success->isProcessingClick);

    // The reward is reported before the close, and the close must not take it back.
    ads->ReportRewardedVideoResult(true);
    ads->ReportRewardedVideoResult(false);  // the close after the reward
    world.Run(0.75f);
    EXPECT_TRUE(success->isProcessingClick) << "continue follows the payout";
    Land();
    EXPECT_EQ(wallet->gemsAmount, start + 600);
}

TEST_F(LevelEndScreens, AWheelPressWithNoVideoReadyLeavesTheArrowTurningAndTheScreenFree) {
    auto bridge = support::FakeAds(*ads);
    bridge->rewarded = false;
    OpenSuccess(5, 120);
    success->ToggleCrystalMultyUI(true);
    // Read before the press: a different position 0.2 s later proves that the press did not stop
    // the arrow.
    const float before = success->wheel->arrowDefault->anchoredPosition.x;
    WheelButton()->Click();
    world.Run(0.2f);
    EXPECT_NE(success->wheel->arrowDefault->anchoredPosition.x, before) << "the arrow keeps turning";
    EXPECT_TRUE(bridge->calls.empty());
    // No video is pending after the refused press, so continue is taken at once, where the tests
    // with a chosen video expect it to be held back.
    success->ContinueOnClick();
    EXPECT_TRUE(success->isProcessingClick);
}

// ---------------------------------------------------------------- the next-hero bar

TEST(LevelSuccessLoadBar, TheFillStaysWithinZeroAndOne) {
    // The rows fit (level + 1 - previous) / (unlock - previous), clamped to 0..1, with levels
    // counted from 0: "half way" is (1 + 1 - 1) / (3 - 1) = 0.5, and "behind" is -1, clamped to 0.
    // When unlock equals previous there is no span to divide by, so the bar is 0 until level + 1
    // reaches it and 1 from then on. An unlock level of 0 stands for no hero and leaves the bar
    // empty.
    const struct {
        const char* name;
        int level, unlock, previous;
        float fill;
    } cases[] = {
        {"half way", 1, 3, 1, 0.5f},
        {"reached", 2, 3, 1, 1.0f},
        {"first hero", 0, 1, 0, 1.0f},
        {"passed", 9, 3, 1, 1.0f},
        {"no hero", 5, 0, 1, 0.0f},
        {"same level, before", 1, 3, 3, 0.0f},
        {"same level, played", 2, 3, 3, 1.0f},
        {"behind", 0, 5, 3, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LevelSuccessUI::LoadBarFill(c.level, c.unlock, c.previous), c.fill) << c.name;
}

TEST_F(LevelEndScreens, AnAnnouncementReadiesTheNextOpeningButNeverTheOpenScreen) {
    Flow().TapCallback();  // in play, the screen hidden
    Levels().SetCurrentLevelIndex(1);
    // Differs from what the announcement works out, so the change shows: level 1 on the way from 1
    // to 3 gives 0.5.
    success->fillAmount = 0.25f;
    HeroUnlocker::Instance()->AnnounceNextHero(Characters::Granock, 3, 1);
    EXPECT_FLOAT_EQ(success->fillAmount, 0.5f);
    EXPECT_EQ(success->heroToUnlock, Characters::Granock);

    OpenSuccess(2, 0);
    // Taken in, this would swap the hero and drop the fill to (2 + 1 - 3) / (7 - 3) = 0 under the
    // player's eyes. Both have to stay as the screen opened with them.
    HeroUnlocker::Instance()->AnnounceNextHero(Characters::Brakka, 7, 3);
    EXPECT_FLOAT_EQ(success->fillAmount, 0.5f);
    EXPECT_EQ(success->heroToUnlock, Characters::Granock);
}

// ---------------------------------------------------------------- the new-hero reveal

TEST_F(LevelEndScreens, AFullBarRevealsAFreeHeroWithAClaimAndNoClose) {
    UnlockedEndModel* reveal = UnlockedEndModel::Instance();
    success->heroToUnlock = Characters::Vexmoor;
    // A full bar is what leads to the reveal; a half-full one goes straight on to the reward
    // panel.
    success->fillAmount = 1.0f;
    OpenSuccess(1, 0);
    const size_t mark = AnalyticsMark();
    world.Run(3.05f);  // delay, tween, and the 1 s after the bar is full
    ASSERT_TRUE(Shown(reveal->unlockAssets));
    EXPECT_EQ(Suggested(mark), std::vector<std::string>{"ClaimNewHero"});
    // The models are keyed by hero, and just the revealed hero's may be active.
    EXPECT_TRUE(reveal->models[Characters::Vexmoor]->activeSelf());
    EXPECT_FALSE(reveal->models[Characters::Granock]->activeSelf());
    // Continue is locked while the reveal is up, so the player has to deal with the hero first.
    EXPECT_FALSE(success->continueButton->CanClick());
    ASSERT_TRUE(reveal->crystalButton->CanClick());
    EXPECT_EQ(reveal->crystalButton->gameObject()->GetComponentInChildren<eng::ui::Label>()->text(), "CLAIM");
    EXPECT_FALSE(reveal->videoButton->CanClick());
    // Runs past the moment at which a priced hero gets its close button, since checking earlier
    // would prove nothing.
    world.Run(GameConfiguration::Instance()->newHeroUnlockScreenTime + 0.1f);
    EXPECT_FALSE(reveal->closeButton->CanClick()) << "a free hero keeps only its claim";

    EXPECT_TRUE(reveal->crystalButton->Click());
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    // Unlocked and owned are separate states, and a claim has to set both.
    EXPECT_TRUE(heroes->IsCharacterUnlocked(Characters::Vexmoor));
    EXPECT_TRUE(heroes->IsCharacterOwned(Characters::Vexmoor));
    // Through the menu's gallery card, so the card shows the hero owned for the rest of the session.
    const game::HeroUIModule* card = reveal->heroUIRef.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->hero, Characters::Vexmoor);
    EXPECT_TRUE(card->isUnlocked);
    EXPECT_FALSE(card->refs.unlockButton->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(reveal->unlockAssets));
    // The reward decision follows once the reveal closes; the level was opened with 0 gems, so it
    // comes out plain.
    EXPECT_TRUE(Shown(success->noMultyUI));
    EXPECT_TRUE(success->continueButton->CanClick()) << "the player can go on";

    // The next opening starts full, at 0 %.
    success->SetNextLevelValues();
    // Fill and percentage run against each other here: a full bar image goes with 0 %. At half way
    // both read the same, as in the opening test.
    EXPECT_FLOAT_EQ(success->defaultFillBar->fillAmount(), 1.0f);
    EXPECT_EQ(success->defaultPercentText->text(), "0%");
}

TEST_F(LevelEndScreens, APricedHeroOffersTheVideoThenAClose) {
    UnlockedEndModel* reveal = UnlockedEndModel::Instance();
    success->heroToUnlock = Characters::Granock;
    success->fillAmount = 1.0f;
    OpenSuccess(3, 0);
    world.Run(3.05f);
    ASSERT_TRUE(Shown(reveal->unlockAssets));
    EXPECT_TRUE(reveal->videoButton->CanClick());
    EXPECT_FALSE(reveal->crystalButton->CanClick());
    // Closing is held back at first and allowed after the configured time, so the offer stays up
    // for at least that long.
    EXPECT_FALSE(reveal->closeButton->CanClick());
    world.Run(GameConfiguration::Instance()->newHeroUnlockScreenTime + 0.05f);
    ASSERT_TRUE(reveal->closeButton->CanClick());

    reveal->closeButton->Click();
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    // Closing turns the offer down: the hero is not owned, yet the level end goes on.
    EXPECT_FALSE(heroes->IsCharacterOwned(Characters::Granock));
    EXPECT_FALSE(Shown(reveal->unlockAssets));
    EXPECT_TRUE(success->continueButton->CanClick());
}

// ---------------------------------------------------------------- the first free item

TEST_F(LevelEndScreens, TheFirstFreeItemIsGivenAtOnceWithOnlyContinue) {
    ab->firstItemUnlockFree = true;
    ItemShop* shop = ui->CurrentItemShop();
    // Drawn from the shop instead of named here, so the test does not depend on what the shop
    // stocks. The draw is checked for null before its id is read.
    const ShopItem* drawn = shop->GetRandomItem();
    ASSERT_NE(drawn, nullptr);
    const ItemID id = drawn->id;
    item->randomItem = id;
    const size_t before = shop->unlockedItems.size();
    // Level 4 with gems is an item level in the decision table, so the item's panel comes up.
    OpenSuccess(4, 40);
    const size_t mark = AnalyticsMark();

    success->ToggleCrystalMultyUI(true);

    ASSERT_TRUE(Shown(item->panel));
    // Nothing is left to accept or refuse, as the item is given before the player presses
    // anything.
    EXPECT_FALSE(item->unlockButton->CanClick());
    EXPECT_FALSE(item->noThanksButton->CanClick());
    EXPECT_TRUE(item->continueButton->CanClick());
    EXPECT_EQ(AchievementManager::Instance()->Progress("UnlkItm"), 1);
    ASSERT_EQ(shop->unlockedItems.size(), before + 1);
    EXPECT_EQ(shop->unlockedItems.back(), (UnlockedItem{id, true}));
    const game::MainMenuUI* menu = ui->CurrentMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->refs.itemShopNotif->activeSelf()) << "the menu's shop badge points at the new item";
    const auto records = world.Trace().OfKind("analytics");
    // Giving the item may write several records, so the unlock event is looked for among them and
    // not expected at a fixed place.
    bool unlocked = false;
    for (size_t i = mark; i < records.size(); ++i)
        unlocked = unlocked || records[i]["event_name"] == "Items:Unlocked:" + std::string(ItemIDName(id));
    EXPECT_TRUE(unlocked);
    world.StepFrame(support::kFrame);  // the save lands at the end of its frame or at once
    EXPECT_GE(world.Prefs().GetInt(game::ItemShopBase::kOwnedItemsCountKey, 0), 1);
    EXPECT_TRUE(Suggested(mark).empty()) << "a free item is no video offer";

    // The panel's own continue also carries on the level end, with no second tap on the success
    // screen.
    item->continueButton->Click();
    EXPECT_FALSE(Shown(item->panel));
    EXPECT_TRUE(success->isProcessingClick);
}

// ---------------------------------------------------------------- the failure screen

TEST_F(LevelEndScreens, TheFirstLossSuggestsItsOwnOfferAndTheSkipGoesToTheNextLevel) {
    Flow().TapCallback();  // the level starts
    Levels().SetCurrentLevelIndex(6);
    const size_t mark = AnalyticsMark();
    // The screen opens inside the loss's report, then the loss chooses its offer.
    Levels().OnLevelEnded(false);
    ASSERT_TRUE(failed->gameObject()->activeSelf());
    EXPECT_TRUE(Suggested(mark).empty());
    failed->EnableSkip();

    // The placement name carries the level index, 6 here, so it has to be set when the skip is
    // chosen.
    EXPECT_EQ(failed->skipVideo->rvPlacementName, "LevelSkip:6");
    EXPECT_EQ(failed->reviveVideo->rvPlacementName, "Revive");
    // The screen was already open, so choosing the offer reports it. In the revive test the choice
    // comes first and the opening reports it instead.
    EXPECT_EQ(Suggested(mark), std::vector<std::string>{"LevelSkip:6"});
    // One offer at a time: the skip can be clicked, the revive can't, and the plain restart stays
    // available.
    EXPECT_TRUE(failed->skipButton->CanClick());
    EXPECT_FALSE(failed->reviveButton->CanClick());
    EXPECT_TRUE(failed->restartButton->CanClick());

    failed->SkipToNextLevel();
    // The index moves from 6 to 7 at once, while the menu comes later. It is checked again after
    // the wait, so that the return to the menu doesn't advance it a second time.
    EXPECT_EQ(Levels().CurrentLevelIndex(), 7);
    EXPECT_FALSE(failed->gameObject()->activeSelf());
    world.Run(1.1f);
    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
    EXPECT_EQ(Levels().CurrentLevelIndex(), 7);
}

TEST_F(LevelEndScreens, ARevivingLossOffersTheReviveAndReportsItOnce) {
    Flow().TapCallback();
    const size_t mark = AnalyticsMark();
    failed->EnableRevive();  // an interstitial came first: the offer is chosen before the screen opens
    // The screen is still hidden, and an offer the player can't see must not be reported yet.
    EXPECT_TRUE(Suggested(mark).empty());
    Levels().OnLevelEnded(false);
    EXPECT_EQ(Suggested(mark), std::vector<std::string>{"Revive"});
    EXPECT_TRUE(failed->reviveButton->CanClick());
    EXPECT_FALSE(failed->skipButton->CanClick());

    // A watched revive, asked for by its button, puts the runner back in the level.
    auto bridge = support::FakeAds(*ads);
    bridge->rewarded = true;
    ASSERT_TRUE(failed->reviveButton->Click());
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"ShowRewardedVideoAd:Revive"});
    ads->ReportRewardedVideoResult(true);
    // The result puts the runner back inside its own call; no frame is run before these checks.
    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    EXPECT_FALSE(failed->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
