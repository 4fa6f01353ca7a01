/*
 * Plays the idle room in the game scene: a chest that fills over a wait, items bought with
 * hammers, and the hero and enemy who fight meanwhile. The end of the wait is stored as wall-clock
 * ticks, beside the length of the running cycle and that of the next ones. Bought items shorten
 * the wait and raise the gains, a rewarded video ends it, and a claim pays gems and stores a new
 * end. Tests open the room through UIManager and then move the clock, press buttons or deliver ad
 * events, comparing saved keys with shown texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/anim/Animator.h"
#include "eng/render/ParticleSystem.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/meta/IdleRoomBonusPanel.h"
#include "game/meta/IdleRoomWithAnimations.h"
#include "game/meta/SpeedUpRVIdle.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "meta/idleroom/IdleRoom.h"
#include "meta/wallets/CurrencyData.h"
#include "meta/wallets/WalletManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

constexpr int64_t kSecond = eng::DateTime::TicksPerSecond;
// 21600 seconds times the ticks of a second, the 216000000000 that the first test spells out.
constexpr int64_t kSixHours = 21600 * kSecond;
const sdk::AdInfo kRewardedAd("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default);

// Gives the tests short ways to the room, its gauge, its stored keys and its spend buttons. Most
// of them need Start first, and the ones that read the room's state are used after Open.
struct IdleRoomTest : support::GameSceneTest {
    static IdleRoomWithAnimations& Room() { return *world_->Get<IdleRoomWithAnimations>(); }
    // The static helpers have no fixture object to ask for the world, so its address is kept in a
    // static pointer. It is set again for each test, because each has a world of its own.
    void SetUp() override { world_ = &world; }
    void Open() { UIManager::Instance()->OpenIdleBox(); }
    static int64_t Now() { return eng::Clock::Now().Ticks(); }
    std::string Stored(std::string_view key) { return world.Prefs().GetString(key); }
    static meta::IdleRoomClaimGauge& Gauge() { return *Room().claimGauge.Get(); }
    static std::string GaugeText() { return Gauge().remainingTime.Get()->text(); }
    static bool ClaimShown() { return Gauge().claimButton.Get()->activeSelf(); }
    static int Gems() { return PlayerCurrency::Instance()->ModifyGems(); }
    // Looks for the currency by its key and adds through it. If no currency has that key, nothing
    // is added and nothing is reported.
    static void GiveHammers(int amount) {
        for (const auto& c : meta::WalletManager::Instance()->currencies)
            if (c->Key == "IdleRoom_Hammers") c->Add(amount, "Get");
    }
    // The spend buttons in item order (cheapest first).
    static std::vector<meta::IdleRoomItemCurrencySpendButton*> Buttons() {
        std::vector<meta::IdleRoomItemCurrencySpendButton*> list;
        for (const auto& entry : Room().ItemEntries()) list.push_back(entry.Button.Get());
        return list;
    }
    // Visibility in the same order as Buttons, so the first entry belongs to the cheapest item.
    static std::vector<bool> ButtonsShown() {
        std::vector<bool> shown;
        for (auto* b : Buttons()) shown.push_back(b->gameObject()->activeSelf());
        return shown;
    }
    // Delivers just the ad's events, in the order started, rewarded, closed. Whoever should profit
    // from the video must have asked for it before, by a click or a call.
    void WatchVideo() {
        sdk::QuorlBridge::DeliverRewardedVideoAdStarted(kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(sdk::VideoAdReward("SpeedUpIdle", "Gems", 1), kRewardedAd);
        sdk::QuorlBridge::DeliverRewardedVideoAdClosed(kRewardedAd);
    }
    static inline support::GameWorld* world_ = nullptr;
};

TEST_F(IdleRoomTest, AFreshRoomStartsSixHoursFromItsFirstOpeningAndCountsDown) {
    Start();
    // The wait must not begin with the scene: the key appears when the room is first opened.
    EXPECT_FALSE(world.Prefs().HasKey(meta::IdleRoom::NextClaimTicksKey)) << "nothing runs before the room opens";
    world.Run(0.5f);
    Open();
    const int64_t opened = Now();
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), std::to_string(opened + 216000000000));
    // Two lengths are stored: that of the cycles to come and that of the running one. They are
    // equal until an item's bonus shortens the first.
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::ClaimDurationKey), 21600);
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::CurrentClaimDurationKey), 21600);
    EXPECT_EQ(GaugeText(), "6h");
    EXPECT_FALSE(ClaimShown());
    // One frame more than a second, so that the full second has surely passed when the text is
    // read.
    world.Run(1.0f + support::kFrame);
    EXPECT_EQ(GaugeText(), "5h 59min 59s");
    EXPECT_FALSE(ClaimShown());
    // The gauge shows the part already waited: one second of 21600.
    EXPECT_NEAR(Gauge().gauge.Get()->fillAmount(), 1.0f / 21600, 1e-5);
}

TEST_F(IdleRoomTest, SixHoursLaterTheChestIsClaimedForThreeHundredGemsAndANewWaitStarts) {
    Start();
    Open();
    // The wait is measured against the wall clock, so moving it by 21600 seconds ends the wait
    // without playing six hours of frames. The run after it gives the gauge time to refresh.
    world.AdvanceWallClock(21600);
    world.Run(1.05f);
    ASSERT_TRUE(ClaimShown());
    EXPECT_EQ(GaugeText(), "READY!");
    EXPECT_TRUE(Room().canClaimNotif.Get()->activeSelf());
    EXPECT_FLOAT_EQ(Room().playerTransform.Get()->anchoredPosition.x, 275);
    EXPECT_FLOAT_EQ(Room().arrowTransform.Get()->anchoredPosition.x, 340);
    const int gems = Gems();
    ASSERT_TRUE(Gauge().claimButton.Get()->GetComponent<eng::ui::Button>()->Click());
    // Taken right after the click, because the new wait counts from the claim and not from the end
    // of the four seconds run before the gems are checked.
    const int64_t claimed = Now();
    world.Run(4.0f);
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), std::to_string(claimed + kSixHours));
    EXPECT_FALSE(ClaimShown());
    // A second press of a hidden button, or a claim called while waiting, pays nothing.
    Room().OnClaimedGauge();
    world.Run(4.0f);
    EXPECT_EQ(Gems(), gems + 300);
}

// The video does not remove the stored end but moves it to now, which makes the chest ready. The
// claim then stores a whole wait of six hours, so the shortcut does not carry over into the next
// cycle.
TEST_F(IdleRoomTest, AWatchedSpeedUpVideoMakesTheChestReadyAndTheNextCycleIsWhole) {
    Start();
    auto bridge = support::FakeAds(*AdManager::Instance());
    // Makes the fake bridge report a rewarded video as ready; the click would otherwise show none.
    bridge->rewarded = true;
    Open();
    world.Run(0.2f);
    eng::ui::Button* speedUp = world.Find("SpeedUpButton")->GetComponent<eng::ui::Button>();
    ASSERT_TRUE(speedUp->Click());
    EXPECT_EQ(bridge->calls.back(), "ShowRewardedVideoAd:SpeedUpIdle");
    WatchVideo();
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), std::to_string(Now()));
    Gauge().OnClaimClicked();
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), std::to_string(Now() + kSixHours));
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::CurrentClaimDurationKey), 21600);
}

// Of the three items only the two cheapest still locked offer a button. One that cannot be paid is
// shown at half opacity and cannot be pressed.
TEST_F(IdleRoomTest, SpendButtonsShowForTheTwoCheapestLockedItemsAtHalfOpacityWithoutCurrency) {
    Start();
    Open();
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, false}));
    for (auto* b : {buttons[0], buttons[1]}) {
        EXPECT_FALSE(b->button.Get()->interactable);
        EXPECT_FLOAT_EQ(b->canvasGroup.Get()->alpha, 0.5f);
    }
    EXPECT_EQ(buttons[0]->progressionText.Get()->text(), "0/5");
    // Six hammers are five for the first item, at one per click, and one left over to put into the
    // second.
    GiveHammers(6);
    // The buttons take up the new amount within about a second, so they are checked after a run
    // and not at once.
    world.Run(1.05f);
    EXPECT_TRUE(buttons[0]->button.Get()->interactable);
    EXPECT_FLOAT_EQ(buttons[0]->canvasGroup.Get()->alpha, 1.0f);

    const int64_t next = std::stoll(Stored(meta::IdleRoom::NextClaimTicksKey));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(buttons[0]->button.Get()->Click());
    // Buying the first item hides its button and brings up the third, which keeps two on offer.
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(Room().ItemEntries()[0].Item.Get()->gameObject()->activeSelf()) << "the bought item shows";
    // Its bonus shortens the next cycles and the running wait, not the running cycle's length.
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::ClaimDurationKey), 21600 - 600);
    // The first item's bonus of 600 seconds is taken off the stored end of the running wait as
    // well as off the next cycles.
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), std::to_string(next - 600 * kSecond));
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::CurrentClaimDurationKey), 21600);
    EXPECT_EQ(buttons[1]->progressionText.Get()->text(), "0/10");
    ASSERT_TRUE(buttons[1]->button.Get()->Click());
    EXPECT_EQ(buttons[1]->progressionText.Get()->text(), "1/10");
    EXPECT_FALSE(buttons[1]->button.Get()->interactable) << "the last hammer is spent";
    EXPECT_FLOAT_EQ(buttons[1]->canvasGroup.Get()->alpha, 0.5f);
}

// 21600 - 30000 would be -8400 seconds. The duration is held at 1, so a cycle never gets a length
// of zero or less.
TEST_F(IdleRoomTest, AReductionLongerThanTheDurationLeavesOneSecond) {
    Start();
    Open();
    IdleRoomItemBonus bonus;
    bonus.claimDurationReduction = 30000;
    bonus.Apply(Room(), *Room().ItemEntries()[0].Item.Get()->itemData);
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::ClaimDurationKey), 1);
}

// A stored wait given as the seconds still left, with the text the gauge must show and whether the
// chest can be claimed. Negative seconds mean that the end has already passed.
struct RemainingCase {
    const char* name;
    int64_t seconds;
    const char* text;
    bool ready;
};

// Whole days count in the hours and keep the chest closed.
const RemainingCase kRemaining[] = {
    {"ExactlyADay", 86400, "24h", false},
    {"ADayAndThreeHours", 27 * 3600, "27h", false},
    {"TwoDaysAndASecond", 2 * 86400 + 1, "48h 0min 1s", false},
    {"OneSecond", 1, "1s", false},
    {"NoneLeft", 0, "READY!", true},
    {"OverdueByADay", -86400, "READY!", true},
};

class IdleRoomRemaining : public IdleRoomTest, public ::testing::WithParamInterface<RemainingCase> {};

TEST_P(IdleRoomRemaining, TheChestIsReadyOnlyWhenNothingIsLeft) {
    const RemainingCase& c = GetParam();
    Start();
    // Three days is longer than the longest case, two days and a second, so the time left never
    // exceeds the cycle it belongs to.
    world.Prefs().SetInt(meta::IdleRoom::CurrentClaimDurationKey, 3 * 86400);
    // Written after the start but before the opening, since the room takes up the stored end when
    // it opens.
    world.Prefs().SetString(meta::IdleRoom::NextClaimTicksKey, std::to_string(Now() + c.seconds * kSecond));
    Open();
    EXPECT_EQ(GaugeText(), c.text);
    EXPECT_EQ(ClaimShown(), c.ready);
    const int gems = Gems();
    // The claim is called in every case, whether or not its button is shown. The room itself has
    // to refuse it while time is left, and then the balance stays the same.
    Room().OnClaimedGauge();
    world.Run(4.0f);
    EXPECT_EQ(Gems(), gems + (c.ready ? 300 : 0));
}

// Names each case after its row, so a failure shows which wait it was.
INSTANTIATE_TEST_SUITE_P(Table, IdleRoomRemaining, ::testing::ValuesIn(kRemaining),
                         [](const auto& param) { return std::string(param.param.name); });

class IdleRoomDamagedTicks : public IdleRoomTest, public ::testing::WithParamInterface<const char*> {};

// The stored end is text, so it can hold things that are no date. The room must log an error
// naming the key and store a fresh end six hours from now, leaving the player neither a ready
// chest nor an endless wait.
TEST_P(IdleRoomDamagedTicks, AStoredWaitThatIsNoDateIsLoggedAndStartsAfreshFromNow) {
    Start();
    world.Prefs().SetString(meta::IdleRoom::NextClaimTicksKey, GetParam());
    Open();
    EXPECT_TRUE(world.LoggedErrorContaining({"IdleRoom_NextClaimTicks", "no date"}));
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), std::to_string(Now() + kSixHours));
    EXPECT_EQ(GaugeText(), "6h");
}

// "12x" begins with digits, so a reader that stops at the first letter would wrongly accept it.
// The number of twenty nines is too large for 64 bits, while the last one fits and is still
// refused as a date.
INSTANTIATE_TEST_SUITE_P(Table, IdleRoomDamagedTicks,
                         ::testing::Values("", "abc", "12x", "-5", "99999999999999999999", "3155378976000000000"));

}  // namespace
}  // namespace game

namespace game {
namespace {

// Follows one purchase through both displays: the short-lived info with the item's own bonus, and
// the panel with the gains of a claim. The hammer gain goes from +1 to +2 as the item's +1 is
// added.
TEST_F(IdleRoomTest, ABoughtItemShowsItsBonusWhereItsButtonWasThenShrinksAwayAndTheGainsFollow) {
    Start();
    Open();
    world.Run(0.1f);
    auto* panel = world.Get<IdleRoomBonusPanel>();
    EXPECT_EQ(panel->hammerGain.Get()->text(), "+1");
    EXPECT_EQ(panel->gemsGain.Get()->text(), "+300");
    GiveHammers(5);
    // The buttons have to notice the hammers before they accept a click.
    world.Run(1.05f);
    auto* button = Buttons()[0];
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(button->button.Get()->Click());
    auto* info = world.Get<IdleRoomItemBonusInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->hammerCount.Get()->text(), "+1");
    EXPECT_EQ(info->gemsBonus.Get()->text(), "+5%");
    EXPECT_EQ(info->claimDurationReduction.Get()->text(), "-10min");
    EXPECT_EQ(panel->hammerGain.Get()->text(), "+2") << "the hammer bonus is added";
    world.Run(2.5f);
    // The search includes inactive objects, so finding none later means that the info is destroyed
    // and not merely hidden. It is still there 2.5 seconds after the purchase and gone by about
    // 3.1.
    EXPECT_NE(world.FindObjectOfType<IdleRoomItemBonusInfo>(true), nullptr) << "still shrinking";
    world.Run(0.6f);
    EXPECT_EQ(world.FindObjectOfType<IdleRoomItemBonusInfo>(true), nullptr);
}

// The gems bonus is a fraction shown as a rounded percent: 0.125 is 12.5 and becomes 13. In the
// time, zero units at the end are dropped but those in between stay: 3600 seconds give "1h", while
// 3605 give "1h 0min 5s".
TEST(IdleRoomItemBonusInfoText, TheGemsBonusIsAWholePercentAndTheTimeADurationText) {
    struct Case {
        float gems;
        int seconds;
        const char* gemsText;
        const char* timeText;
    };
    // A bare world without the game scene, so the labels that Fill writes to are made and assigned
    // by hand below.
    eng::testing::World world;
    for (const Case c : {Case{0.0f, 3600, "+%", "-1h"}, Case{0.125f, 3605, "+13%", "-1h 0min 5s"},
                         Case{0.5f, 90, "+50%", "-1min 30s"}}) {
        SCOPED_TRACE(c.gemsText);
        eng::GameObject* object = world.CreateObject("Info");
        auto* info = object->AddComponent<IdleRoomItemBonusInfo>();
        info->hammerCount = object->AddComponent<eng::ui::Label>();
        eng::GameObject* gems = world.CreateObject("Gems");
        info->gemsBonus = gems->AddComponent<eng::ui::Label>();
        eng::GameObject* time = world.CreateObject("Time");
        info->claimDurationReduction = time->AddComponent<eng::ui::Label>();
        IdleRoomItemBonus bonus;
        bonus.gemsMultiplierAmount = c.gems;
        bonus.claimDurationReduction = c.seconds;
        bonus.hammerBonusAmount = 3;
        // Fill needs the three labels in place and turns the bonus into their texts.
        info->Fill(bonus);
        EXPECT_EQ(info->hammerCount.Get()->text(), "+3");
        EXPECT_EQ(info->gemsBonus.Get()->text(), c.gemsText);
        EXPECT_EQ(info->claimDurationReduction.Get()->text(), c.timeText);
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// With no hero picked in the gallery, the room shows the hero of the current level. A picked one
// takes over at the next opening.
TEST_F(IdleRoomTest, TheRoomsHeroWearsTheLevelHerosIdlePicturesUntilTheGalleryPicksOne) {
    Start();
    Open();
    auto* look = world.Get<IdleHero>();
    const auto& level = Levels().currentLevelHero;
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(look->head.Get()->sprite, level->idleHead);
    EXPECT_EQ(look->legFar.Get()->sprite, level->idleLegFar);
    // The room is closed before the hero changes and opened again after, because the pictures are
    // put on when it opens.
    UIManager::Instance()->CloseIdleBox();
    // A copy with a different head alone, so the check below can tell the picked hero from the
    // level's.
    HeroData other = *level;
    other.idleHead = "Idle/OtherHead";
    Room().currentHeroData = other;
    Open();
    EXPECT_EQ(look->head.Get()->sprite, "Idle/OtherHead");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(IdleRoomTest, TheEnemyWalksToTheHeroFightsDiesAndComesBackAndStaysAwayNearTheEnd) {
    Start();
    Open();
    auto* enemy = world.Get<IdleEnemyBehaviour>();
    // Fast enough to make the whole walk fit into the two seconds allowed for it.
    enemy->speed = 1000;
    // Read before any frame has run after the opening, so it is the place the enemy sets out from
    // and must return to at the end.
    const float start = enemy->rect.Get()->anchoredPosition.x;
    ASSERT_TRUE(world.RunUntil([&] { return enemy->IsFighting(); }, 2.0f));
    EXPECT_TRUE(Room().fighting);
    // The enemy comes from the right and its fight begins once it has reached the hero's x.
    EXPECT_LE(enemy->rect.Get()->anchoredPosition.x, Room().playerTransform.Get()->anchoredPosition.x);
    world.Run(1.7f);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(Room().fighting);
    world.Run(4.0f);
    EXPECT_FALSE(enemy->IsDead());
    // Close to the end of the wait it stays where it is.
    world.AdvanceWallClock(21600 * 0.9);
    world.Run(1.1f);
    EXPECT_FALSE(Room().makeEnemyMove);
    // Puts the enemy back to its start. With movement off it must still stand there a second
    // later, in spite of its high speed.
    enemy->ResetEnemy();
    world.Run(1.0f);
    EXPECT_FLOAT_EQ(enemy->rect.Get()->anchoredPosition.x, start);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Where a spend button of `entry` belongs now: its item's point seen through the room's camera, on the buttons'
// canvas.
eng::Vector3 ButtonPlace(const meta::IdleRoom& room, const meta::IdleRoom::ItemEntry& entry) {
    // The point is kept in the item's own space, so TransformPoint carries it along when the item
    // moves. The room's camera and the buttons' canvas then turn it into the place on the screen.
    const meta::IdleRoomItem* item = entry.Item.Get();
    return meta::WorldToCanvasPoint(room.camera.Get(), item->transform()->TransformPoint(item->spendButtonPosition),
                                    room.itemSpendButtonsRoot.Get()->GetComponentInParent<eng::ui::Canvas>());
}

// Compares each button with a place worked out afresh from item, camera and canvas, first at rest,
// then after moving the camera, then after moving one item.
TEST_F(IdleRoomTest, SpendButtonsFollowTheirItemsThroughTheRoomsCameraEveryFrame) {
    Start();
    Open();
    // The buttons are placed during a frame, so one has to pass after the opening and after each
    // later move.
    world.StepFrame(support::kFrame);
    ASSERT_NE(Room().camera.Get(), nullptr);
    const auto& entries = Room().ItemEntries();
    std::vector<eng::Vector3> before;
    for (const auto& entry : entries) {
        const eng::Vector3 at = entry.Button.Get()->transform()->position();
        EXPECT_NEAR(at.x, ButtonPlace(Room(), entry).x, 1e-3);
        EXPECT_NEAR(at.y, ButtonPlace(Room(), entry).y, 1e-3);
        before.push_back(at);
    }
    // The items lie side by side, and so do their buttons.
    EXPECT_LT(before[0].x, before[1].x);
    EXPECT_LT(before[1].x, before[2].x);

    // The camera moves right: every button slides left on the screen, in the next frame.
    eng::Transform* camera = Room().camera.Get()->transform();
    camera->SetPosition(camera->position() + eng::Vector3{0.5f, 0, 0});
    world.StepFrame(support::kFrame);
    for (size_t i = 0; i < entries.size(); ++i) {
        const eng::Vector3 at = entries[i].Button.Get()->transform()->position();
        // A shift of more than one unit is asked for, so rounding alone cannot pass for following
        // the camera.
        EXPECT_LT(at.x, before[i].x - 1);
        EXPECT_NEAR(at.x, ButtonPlace(Room(), entries[i]).x, 1e-3);
    }
    // An item raised in the room takes its button up with it; the others stay.
    eng::Transform* first = entries[0].Item.Get()->transform();
    const eng::Vector3 second = entries[1].Button.Get()->transform()->position();
    const float y = entries[0].Button.Get()->transform()->position().y;
    // Only the first item is raised, so the second button's unchanged height shows that each one
    // follows its own item.
    first->SetPosition(first->position() + eng::Vector3{0, 0.5f, 0});
    world.StepFrame(support::kFrame);
    EXPECT_GT(entries[0].Button.Get()->transform()->position().y, y + 1);
    EXPECT_NEAR(entries[1].Button.Get()->transform()->position().y, second.y, 1e-3);
}

// Each change of an item's amount sends Updated, and the change that reaches the cost sends
// Unlocked after it. Five hammers on the cheapest item thus tell five updates and then one unlock.
TEST_F(IdleRoomTest, ItemDataTellsEachChangeAndTheUnlockAndTheRoomAppliesAnUnlockFromAnywhere) {
    Start();
    Open();
    std::vector<std::string> told;
    // The events belong to the type and outlive this test, while the handlers write to a local
    // list. Both tokens are therefore removed at the end; a handler left behind would write to a
    // list that is gone.
    const eng::EventToken updated = meta::IdleRoomItemData::Updated.Add(
        [&](const meta::IdleRoomItemData& data) { told.push_back("Updated:" + data.itemName); });
    const eng::EventToken unlocked = meta::IdleRoomItemData::Unlocked.Add(
        [&](const meta::IdleRoomItemData& data) { told.push_back("Unlocked:" + data.itemName); });
    GiveHammers(5);
    world.Run(1.05f);
    const meta::IdleRoomItemData& cheapest = *Room().ItemEntries()[0].Item.Get()->itemData;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Buttons()[0]->button.Get()->Click());
    std::vector<std::string> expected(5, "Updated:" + cheapest.itemName);
    expected.push_back("Unlocked:" + cheapest.itemName);
    EXPECT_EQ(told, expected);

    // The second item's amount reaches its cost outside the room (as a reward may pay it): the room applies the
    // bonus and shows the item and the next buttons all the same.
    told.clear();
    const meta::IdleRoomItemData& second = *Room().ItemEntries()[1].Item.Get()->itemData;
    const int duration = world.Prefs().GetInt(meta::IdleRoom::ClaimDurationKey);
    // Fills the whole cost in one step, so one Updated and one Unlocked are told, with no button
    // pressed and no hammer spent.
    second.SetCurrentAmount(second.unlockCost);
    EXPECT_EQ(told, (std::vector<std::string>{"Updated:" + second.itemName, "Unlocked:" + second.itemName}));
    // The second item takes 1200 seconds off, on top of the first one's 600: 21000 becomes 19800.
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::ClaimDurationKey), duration - 1200);
    EXPECT_TRUE(Room().ItemEntries()[1].Item.Get()->gameObject()->activeSelf());
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, true}));
    // A later change of a bought item is told, but buys nothing again.
    told.clear();
    // One above the cost is a change, but the item was unlocked before. A second unlock would take
    // another 1200 seconds off the duration.
    second.SetCurrentAmount(second.unlockCost + 1);
    EXPECT_EQ(told, (std::vector<std::string>{"Updated:" + second.itemName}));
    EXPECT_EQ(world.Prefs().GetInt(meta::IdleRoom::ClaimDurationKey), duration - 1200);
    meta::IdleRoomItemData::Updated.Remove(updated);
    meta::IdleRoomItemData::Unlocked.Remove(unlocked);
}

// A watched video of the direct speed-up ends the wait, sends the enemy back and pops the button; without a video
// ready a tap asks nothing, so a later video of another placement cannot end the wait.
TEST_F(IdleRoomTest, TheDirectSpeedUpEndsTheWaitOnlyForItsOwnWatchedVideo) {
    Start();
    auto bridge = support::FakeAds(*AdManager::Instance());
    Open();
    world.Run(0.2f);
    // The button is put together by hand under the room, with the references it needs: the room,
    // an animator and the particle effect.
    eng::GameObject* object = world.CreateObject("SpeedUpRVIdle", Room().transform());
    auto* speedUp = object->AddComponent<SpeedUpRVIdle>();
    speedUp->idleRoom = &Room();
    auto* animator = object->AddComponent<eng::Animator>();
    speedUp->rvButtonAnimator = animator;
    speedUp->buttonRvFx = object->AddComponent<eng::ParticleSystem>();
    // The end of the wait before any video, which another placement's video must leave as it is.
    const std::string waiting = Stored(meta::IdleRoom::NextClaimTicksKey);

    // With no video ready the tap must not leave the button waiting. A waiting button would take
    // the next video, here the one for GetCurrency, as its own.
    bridge->rewarded = false;
    speedUp->OnClick();
    EXPECT_FALSE(speedUp->IsWaitingForVideo());
    bridge->rewarded = true;
    AdManager::Instance()->ShowRewarded("GetCurrency");
    WatchVideo();
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), waiting) << "another placement's video";
    EXPECT_FALSE(ClaimShown());

    auto* enemy = world.Get<IdleEnemyBehaviour>();
    enemy->speed = 1000;
    // Brings the enemy into a fight first, so that the end of the fight below can be put down to
    // the video.
    ASSERT_TRUE(world.RunUntil([&] { return enemy->IsFighting(); }, 2.0f));
    // The first tap shows the video and leaves the button waiting for it; the second comes during
    // that wait and must not ask again.
    speedUp->OnClick();
    speedUp->OnClick();
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "ShowRewardedVideoAd:SpeedUpIdle"), 1)
        << "one video for two taps";
    WatchVideo();
    EXPECT_FALSE(speedUp->IsWaitingForVideo());
    EXPECT_TRUE(ClaimShown());
    // The end of the wait is moved to now, so the chest is ready at once.
    EXPECT_EQ(Stored(meta::IdleRoom::NextClaimTicksKey), std::to_string(Now()));
    EXPECT_FALSE(enemy->IsFighting());
    EXPECT_TRUE(speedUp->buttonRvFx.Get()->isPlaying());
}

// Checks the growth at set moments: an icon takes half a second and starts a quarter after the one
// before it, so two of them grow at the same time.
TEST(IdleRoomItemBonusInfoGrowth, ItsThreeIconsGrowInTurnOverHalfASecondEachOvershootingOnTheWay) {
    eng::testing::World world;
    eng::GameObject* object = world.CreateObject("Info");
    // Kept inactive until the three icons are assigned. Activating it is what starts the growth,
    // and that needs them in place.
    object->SetActive(false);
    auto* info = object->AddComponent<IdleRoomItemBonusInfo>();
    std::vector<eng::Transform*> icons;
    for (const char* name : {"Hammer", "Gems", "Time"}) {
        eng::GameObject* icon = world.CreateObject(name, object->transform());
        icons.push_back(icon->transform());
    }
    info->hammer = icons[0]->gameObject();
    info->gems = icons[1]->gameObject();
    info->time = icons[2]->gameObject();
    object->SetActive(true);
    for (eng::Transform* icon : icons) EXPECT_FLOAT_EQ(icon->localScale().x, 0) << "each starts at nothing";
    // Back-out easing peaks above 1 halfway: (t - 1)^2 ((s + 1)(t - 1) + s) + 1 at t = 0.5 is about 1.088.
    struct Sample {
        float at;
        float hammer, gems, time;
    };
    float elapsed = 0;
    // The first three moments fall in the middle of one icon's growth. The hammer grows from 0 to
    // 0.5 seconds, the gems from 0.25 to 0.75 and the time from 0.5 to 1, so at 0.5 the hammer is
    // done, the gems overshoot and the time is still at 0. By 1.1 all rest at 1.
    for (const Sample s : {Sample{0.25f, 1.088f, 0, 0}, Sample{0.5f, 1, 1.088f, 0}, Sample{0.75f, 1, 1, 1.088f},
                           Sample{1.1f, 1, 1, 1}}) {
        SCOPED_TRACE(s.at);
        // Steps of a sixtieth of a second reach 0.25 after 15 frames. The small margin keeps the
        // rounding of the summed floats from adding a sixteenth.
        while (elapsed + 1e-4f < s.at) {
            world.StepFrame(1.0f / 60);
            elapsed += 1.0f / 60;
        }
        EXPECT_NEAR(icons[0]->localScale().x, s.hammer, 0.03);
        EXPECT_NEAR(icons[1]->localScale().x, s.gems, 0.03);
        EXPECT_NEAR(icons[2]->localScale().x, s.time, 0.03);
        // Width and height grow alike, so the icon is not stretched on the way.
        EXPECT_FLOAT_EQ(icons[2]->localScale().y, icons[2]->localScale().x);
    }
}

}  // namespace
}  // namespace game
