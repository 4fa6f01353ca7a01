/*
 * Presses the buttons placed on the game's screens and checks what they ask for, grant and change.
 * Rewarded videos run through a table: a case opens its screen, the test clicks the button,
 * reports results through the ad manager over a faked bridge, and the case checks its grant. The
 * remaining fixtures run twice over a bool, covering the missions button, the banner layout, the
 * side buttons and the worn track item. Where that bool is a remote value, it is set before Start,
 * since the scene reads it while starting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerItems.h"
#include "game/economy/ShopItem.h"
#include "game/gameplay/ItemCollectable.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelFailedUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIAchievement.h"
#include "game/screens/UIManager.h"
#include "game/screens/UnlockedEndModel.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

// Gives null for a null parent or a missing child, so a renamed object ends in a failed assert in
// the calling test rather than in a crash here.
eng::ui::Button* ButtonUnder(const eng::Transform* under, const char* name) {
    eng::Transform* found = under ? under->Find(name) : nullptr;
    return found ? found->gameObject()->GetComponent<eng::ui::Button>() : nullptr;
}

// Same null handling as ButtonUnder; used for the controls that the banner moves and for their
// counterparts in the layout.
eng::ui::RectTransform* RectUnder(const eng::Transform* under, const char* name) {
    eng::Transform* found = under ? under->Find(name) : nullptr;
    return found ? found->gameObject()->GetComponent<eng::ui::RectTransform>() : nullptr;
}

// ---------------------------------------------------------------- the screens' video buttons

// The game scene at its menu, with the ads' bridge faked and a rewarded video ready.
struct PlacedVideoButtons : support::GameSceneTest {
    void SetUp() override {
        // The ad manager belongs to the scene, so the bridge can be faked only after Start.
        // Marking a rewarded video as ready lets the buttons be clicked.
        Start();
        ui = UIManager::Instance();
        ads = AdManager::Instance();
        bridge = support::FakeAds(*ads);
        bridge->rewarded = true;
    }
    std::vector<std::string> VideosAsked() const {
        std::vector<std::string> asked;
        // The bridge logs each call as text. The prefix "ShowRewardedVideoAd:" is 20 characters
        // long, so cutting there leaves the placement: "ShowRewardedVideoAd:RandomItem" gives
        // "RandomItem". Other calls are skipped.
        for (const std::string& call : bridge->calls)
            if (call.starts_with("ShowRewardedVideoAd:")) asked.push_back(call.substr(20));
        return asked;
    }
    // The first listed mission row.
    static UIAchievement* FirstRow() {
        // Children of the container without a mission component are passed over; null means that
        // no mission is listed, which the callers have to handle.
        const AchievenmentListIngame* panel = AchievenmentListIngame::Instance();
        for (eng::Transform* child : panel->itemsContainer->transform()->children())
            if (auto* row = child->gameObject()->GetComponent<UIAchievement>()) return row;
        return nullptr;
    }
    void OpenMissions() {
        // Index 1 is set first because there are no missions at the first level.
        Levels().SetCurrentLevelIndex(1);
        AchievenmentListIngame::Instance()->OpenWindow();
    }

    UIManager* ui = nullptr;
    AdManager* ads = nullptr;
    // Shared with the code that set up the fake, so the fixture can read the logged calls and
    // clear them during a test.
    std::shared_ptr<support::FakeAdBridge> bridge;
    // What a case remembers between opening its screen and checking its grant.
    std::string key;
    ItemID item = ItemID::None;
    int gems = 0;
};

// One row of the video table. The name becomes part of the test's name, so it has to be unique in
// the table and made of letters and digits. What `open` learns and `granted` needs goes through
// the fixture's fields, since the two functions share nothing else.
struct VideoCase {
    const char* name;
    std::string placement;
    // Opens the button's screen as play would and gives the button.
    std::function<eng::ui::Button*(PlacedVideoButtons&)> open;
    // Checks the grant of a watched video.
    std::function<void(PlacedVideoButtons&)> granted;
};

const VideoCase kVideoCases[] = {
    {"SkipLevel", "LevelSkip:6",
     [](PlacedVideoButtons& t) {
         // The index is set to 6 before the level ends as failed, so the request carries 6 in its
         // placement, "LevelSkip:6", and a granted skip leads to index 7.
         t.Flow().TapCallback();
         t.Levels().SetCurrentLevelIndex(6);
         t.Levels().OnLevelEnded(false);
         t.ui->refs.levelFailedUI->EnableSkip();
         return t.ui->refs.levelFailedUI->skipButton.Get();
     },
     [](PlacedVideoButtons& t) { EXPECT_EQ(t.Levels().CurrentLevelIndex(), 7); }},
    {"RandomItem", "RandomItem",
     [](PlacedVideoButtons& t) {
         const ShopItem* drawn = t.ui->CurrentItemShop()->GetRandomItem();
         // An expectation rather than an assert, because the fatal form returns without a value
         // and this function has to return a button. The next line therefore copes with null
         // itself.
         EXPECT_NE(drawn, nullptr);
         t.item = drawn ? drawn->id : ItemID::None;
         // The reward is set to the drawn item before the success screen displays, so the video is
         // offered for an item that the check can recognise.
         RandomItemReward::Instance()->randomItem = t.item;
         t.Levels().SetCurrentLevelIndex(4);
         PlayerCurrency::Instance()->collectedCurrentLevel = 40;
         t.ui->refs.levelSuccessUI->Display();
         t.ui->refs.levelSuccessUI->ToggleCrystalMultyUI(true);
         return RandomItemReward::Instance()->unlockButton.Get();
     },
     [](PlacedVideoButtons& t) {
         // Searches the shop's list of unlocked items for the remembered one; the grant must also
         // have closed the reward panel.
         bool unlocked = false;
         for (const UnlockedItem& u : t.ui->CurrentItemShop()->unlockedItems) unlocked = unlocked || u.id == t.item;
         EXPECT_TRUE(unlocked);
         EXPECT_FALSE(RandomItemReward::Instance()->panel->activeSelf());
     }},
    {"NewHero", "ClaimNewHero",
     [](PlacedVideoButtons& t) {
         LevelSuccessUI* success = t.ui->refs.levelSuccessUI.Get();
         // Hero and full bar are set before Display, so that this one showing of the success
         // screen ends with the reveal of that hero and its video button.
         success->heroToUnlock = Characters::Granock;
         success->fillAmount = 1.0f;
         t.Levels().SetCurrentLevelIndex(3);
         PlayerCurrency::Instance()->collectedCurrentLevel = 0;
         success->Display();
         t.world.Run(3.05f);  // the bar fills, then the reveal
         return UnlockedEndModel::Instance()->videoButton.Get();
     },
     [](PlacedVideoButtons&) {
         EXPECT_TRUE(HeroUnlocker::Instance()->IsCharacterOwned(Characters::Granock));
         EXPECT_FALSE(UnlockedEndModel::Instance()->unlockAssets->activeSelf());
     }},
    {"SkipMission", "SkipMission",
     [](PlacedVideoButtons& t) -> eng::ui::Button* {
         t.OpenMissions();
         UIAchievement* row = PlacedVideoButtons::FirstRow();
         // The two returns, null and a button, have different types, which is why this function
         // spells out its return type. A null makes the test stop at its assert.
         if (!row) return nullptr;
         t.key = row->key;
         return row->skipMissionButton->GetComponent<eng::ui::Button>();
     },
     [](PlacedVideoButtons& t) {
         // The mission is looked up again by its remembered key rather than through the row; the
         // index found that way also fits the manager's `States`.
         const AchievementManager* m = AchievementManager::Instance();
         EXPECT_TRUE(m->States[static_cast<size_t>(m->FindAchievementIndex(t.key))].Achieved) << t.key;
     }},
    {"SkipTimer", "SkipTimerMission",
     [](PlacedVideoButtons& t) -> eng::ui::Button* {
         t.OpenMissions();
         UIAchievement* row = PlacedVideoButtons::FirstRow();
         if (!row) return nullptr;
         t.key = row->key;
         // Starts the wait that this video is meant to skip; without it there would be no running
         // timer for the button to end.
         row->ActivateTimer();
         return row->skipTimerButton->GetComponent<eng::ui::Button>();
     },
     [](PlacedVideoButtons& t) {
         // The default of -1 keeps a missing entry from passing as 0: the timer state has to be
         // stored, and stored as 0.
         EXPECT_EQ(eng::Prefs::GetInt(game::MissionKeys::TimerState(t.key), -1), 0) << t.key;
         const AchievementManager* m = AchievementManager::Instance();
         EXPECT_TRUE(m->AchievementList[static_cast<size_t>(m->FindAchievementIndex(t.key))].isActive);
     }},
    {"ShortOfGemsOffer", "GetCurrency",
     [](PlacedVideoButtons& t) {
         MainMenuUI* menu = MainMenuUI::Current();
         // The offer is switched on directly instead of through a refused purchase, and the gems
         // are noted before the video so that the gain of 250 can be measured.
         menu->refs.rvProposal->SetActive(true);
         t.gems = PlayerCurrency::Instance()->gemsAmount;
         return ButtonUnder(menu->refs.rvProposal->transform(), "RvProposalGemsButton");
     },
     [](PlacedVideoButtons& t) {
         t.world.Run(4);  // the icons land
         EXPECT_EQ(PlayerCurrency::Instance()->gemsAmount, t.gems + 250);
         EXPECT_FALSE(MainMenuUI::Current()->refs.rvProposal->activeSelf()) << "the offer closes";
     }},
};

// Joins the fixture with a table row as parameter; the fixture is built anew for each row, so
// nothing carries over between the cases.
struct ScreenVideo : PlacedVideoButtons, ::testing::WithParamInterface<VideoCase> {};

// Each screen's video button asks once, under its placement, through its own component (a screen that still ran
// its own request beside it would ask twice), stops listening at the first result, and grants what its screen gives.
TEST_P(ScreenVideo, TheButtonAsksOnceAndItsScreenGrantsTheWatchedVideo) {
    const VideoCase& c = GetParam();
    eng::ui::Button* button = c.open(*this);
    ASSERT_NE(button, nullptr);
    // Counted after the screen is open and before the click. Listeners that were there already
    // belong to the number, so the later comparison shows whether the click's own listener has
    // gone.
    const size_t listeners = ads->RewardedVideoCompleted.Count();
    // Drops what opening the screen may have logged, so that the list compared below holds the
    // click's request alone.
    bridge->calls.clear();

    ASSERT_TRUE(button->Click());
    EXPECT_EQ(VideosAsked(), std::vector<std::string>{c.placement});
    // A watched video reports twice, first the reward and then the close. The button must have
    // stopped listening after the first, or the false that follows could be taken for a failure.
    ads->ReportRewardedVideoResult(true);
    ads->ReportRewardedVideoResult(false);  // the close after the reward
    EXPECT_EQ(ads->RewardedVideoCompleted.Count(), listeners);
    // Leaves a moment for grants that are not applied within the report itself; cases that need
    // longer run more time in their own check.
    world.Run(0.1f);
    c.granted(*this);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenVideo, ::testing::ValuesIn(kVideoCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A failed video grants nothing and leaves the screen's offer open.
TEST_F(PlacedVideoButtons, AFailedSkipVideoLeavesTheLevelAndTheScreenAsTheyWere) {
    Flow().TapCallback();
    // The same road to the skip button as in the table's SkipLevel row, but the result reported is
    // a single false with no reward before it. The index has to stay at 6 and the button has to
    // remain clickable for another try.
    Levels().SetCurrentLevelIndex(6);
    Levels().OnLevelEnded(false);
    ui->refs.levelFailedUI->EnableSkip();
    ASSERT_TRUE(ui->refs.levelFailedUI->skipButton->Click());
    ads->ReportRewardedVideoResult(false);
    world.Run(0.1f);
    EXPECT_EQ(Levels().CurrentLevelIndex(), 6);
    EXPECT_TRUE(ui->refs.levelFailedUI->skipButton->CanClick());
}

// ---------------------------------------------------------------- the menu's missions button

struct MenuMissions : support::GameSceneTest, ::testing::WithParamInterface<bool> {};

// The menu's own button is the one way into the missions: hidden at the first level, it opens and closes the
// panel, and the mission toasts light its badge (the reworked menu's own badge under the reworked menu).
TEST_P(MenuMissions, TheMenusButtonOpensThePanelAndCarriesTheToastsBadge) {
    // The remote value goes in before Start because the menu variant is chosen while the scene
    // starts.
    const bool rework = GetParam();
    Remote().Booleans.AddOrSet("DEFAULT_MENU_REWORK", rework);
    Start();
    MainMenuUI* menu = MainMenuUI::Current();
    ASSERT_NE(menu, nullptr);
    size_t buttons = 0;
    // The argument true takes in inactive objects; the buttons are expected to be hidden here and
    // would otherwise not be found. Both variants exist in the scene, which gives the count of
    // two.
    for (eng::ui::Button* b : world.FindObjectsOfType<eng::ui::Button>(true))
        if (b->name() == "MissionsButton") {
            ++buttons;
            EXPECT_FALSE(b->gameObject()->activeInHierarchy()) << "no missions at the first level";
        }
    EXPECT_EQ(buttons, 2u) << "one per menu variant";

    Levels().SetCurrentLevelIndex(1);
    // The new level index reaches the button's visibility through Display; without it the button
    // would stay hidden as at the first level.
    menu->Display();
    AchievenmentListIngame* panel = AchievenmentListIngame::Instance();
    // Fills the list without opening the panel, so a row can be read while the first click below
    // still has to do the opening.
    panel->RefreshWindow();
    // Called on the spot to give the key of the first listed mission. An empty string stands for
    // no row, and the assert after it stops the test there.
    const std::string key = [&] {
        for (eng::Transform* child : panel->itemsContainer->transform()->children())
            if (auto* row = child->gameObject()->GetComponent<UIAchievement>()) return row->key;
        return std::string();
    }();
    ASSERT_FALSE(key.empty());
    AchievementManager::Instance()->Unlock(AchievementManager::Instance()->FindAchievementIndex(key));
    // Each variant lights its own badge. Checking the other one as well catches a toast that
    // lights both.
    const eng::GameObject* lit = rework ? menu->refs.missionsNotifMenu.Get() : menu->refs.missionsNotif.Get();
    const eng::GameObject* other = rework ? menu->refs.missionsNotif.Get() : menu->refs.missionsNotifMenu.Get();
    EXPECT_TRUE(lit->activeSelf());
    EXPECT_FALSE(other->activeSelf());

    // The first click opens the panel and clears the badge; the second click on the same button
    // closes the panel again.
    ASSERT_TRUE(menu->refs.missionsButton->Click());
    EXPECT_FALSE(lit->activeSelf());
    EXPECT_TRUE(panel->MenuOpen);
    EXPECT_TRUE(panel->Menu->activeSelf());
    ASSERT_TRUE(menu->refs.missionsButton->Click());
    EXPECT_FALSE(panel->MenuOpen);
    EXPECT_FALSE(panel->Menu->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(MenuVariants, MenuMissions, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Reworked" : "Default"; });

// ---------------------------------------------------------------- the banner at the top

struct BannerAtTheTop : support::GameSceneTest, ::testing::WithParamInterface<bool> {};

// A quarter second after the start, with the banner at the top, the top controls of the menu, the level bar, the
// HUD and the item shop stand where their "Alt" places are; without it nothing moves.
TEST_P(BannerAtTheTop, MovesTheTopControlsBelowTheBannerAQuarterSecondAfterTheStart) {
    const bool top = GetParam();
    Remote().Booleans.AddOrSet("BANNER_AT_THE_TOP", top);
    Start();
    UIManager* ui = UIManager::Instance();
    // Parent of the target places. A control and its target are matched by name: "SettingsButton"
    // goes with "SettingsButtonAlt".
    const eng::Transform* layout = world.Find("BannerLayout")->transform();
    // Controls of both menu variants are listed, whichever is in use, so the move has to reach the
    // hidden variant too. A new control needs a row here and an "Alt" place of that name in the
    // layout.
    const struct {
        const char* name;
        eng::ui::RectTransform* rect;
    } moved[] = {
        {"SettingsButton", RectUnder(ui->refs.defaultMainMenuUI->transform(), "SettingsButton")},
        {"SettingsExtraButtons", RectUnder(ui->refs.defaultMainMenuReworkUI->transform(), "SettingsExtraButtons")},
        {"LevelProgressUI", ui->refs.defaultLevelProgressUI->GetComponent<eng::ui::RectTransform>()},
        {"RestartLevelButton", RectUnder(ui->refs.gameplayUI->transform(), "RestartLevelButton")},
        {"ArmorWindow", RectUnder(ui->refs.gameplayUI->transform(), "ArmorWindow")},
        {"BackButton", RectUnder(ui->refs.itemShopV2->transform(), "BackButton")},
        {"RoomWallets", RectUnder(world.Find("Canvas")->transform(), "RoomWallets")},
    };
    // The starting places, taken before the test runs any scene time; the later checks compare
    // against them by index.
    std::vector<eng::Vector2> before;
    for (const auto& m : moved) {
        ASSERT_NE(m.rect, nullptr) << m.name;
        before.push_back(m.rect->anchoredPosition);
    }
    // 0.2 seconds is still short of the quarter second, so nothing may have moved yet. The further
    // 0.1 brings the total to 0.3, just past it.
    world.Run(0.2f);
    for (size_t i = 0; i < std::size(moved); ++i)
        EXPECT_EQ(moved[i].rect->anchoredPosition.y, before[i].y) << moved[i].name << " waits for the layout";
    world.Run(0.1f);
    for (size_t i = 0; i < std::size(moved); ++i) {
        const eng::ui::RectTransform* alt = RectUnder(layout, (std::string(moved[i].name) + "Alt").c_str());
        ASSERT_NE(alt, nullptr) << moved[i].name;
        // With the switch on, the control stands at its "Alt" place; with it off, at the place
        // noted at the start. Both coordinates are compared.
        const eng::Vector2 expected = top ? alt->anchoredPosition : before[i];
        EXPECT_EQ(moved[i].rect->anchoredPosition.x, expected.x) << moved[i].name;
        EXPECT_EQ(moved[i].rect->anchoredPosition.y, expected.y) << moved[i].name;
        // Holds for the layout itself and so is checked in both runs. The vertical coordinate
        // grows upwards, so a smaller value lies lower.
        EXPECT_LT(alt->anchoredPosition.y, before[i].y) << "below the banner";
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, BannerAtTheTop, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "On" : "Off"; });

struct SideButtons : support::GameSceneTest, ::testing::WithParamInterface<bool> {};

// The reworked menu raises its side buttons at its set-up, once: the next menu visit leaves them there. The default
// menu keeps them.
TEST_P(SideButtons, TheReworkedMenuRaisesItsSideButtonsOnce) {
    const bool rework = GetParam();
    Remote().Booleans.AddOrSet("DEFAULT_MENU_REWORK", rework);
    Start();
    const MainMenuUI* menu = MainMenuUI::Current();
    ASSERT_NE(menu, nullptr);
    const auto* rect = menu->refs.missionsButton->GetComponent<eng::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The expected height is an absolute position: 120 in the reworked menu, 0 in the default one.
    const float raised = rework ? 120.0f : 0.0f;
    EXPECT_EQ(rect->anchoredPosition.y, raised);
    // If the set-up raised the buttons again, the second visit would put them at 240 instead of
    // 120.
    Flow().ChangeState(EGamePhase::Menu);  // the next visit sets the menu up again
    EXPECT_EQ(rect->anchoredPosition.y, raised);
}

INSTANTIATE_TEST_SUITE_P(MenuVariants, SideButtons, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Reworked" : "Default"; });

// ---------------------------------------------------------------- the worn track item

struct WornTrackItem : support::GameSceneTest, ::testing::WithParamInterface<bool> {};

// The track's item pickup, once worn, takes its slot's other items off in the shop too (their toggles off); with
// the rewarded pickup, which gave the item, its own toggle goes on; the free pickup only lends it for the level.
TEST_P(WornTrackItem, SwitchesItsSlotsToggles) {
    const bool rewarded = GetParam();
    Start();
    // Set on the manager directly after Start rather than as a remote value, and before the
    // pickup's Init and EquipItem run.
    ABManager::Instance()->itemCollectableForRVDuringLevel = rewarded;
    ItemShop* shop = UIManager::Instance()->CurrentItemShop();
    ShopItem* drawn = shop->GetRandomItem();
    ASSERT_NE(drawn, nullptr);
    // Copied as the common thread of the test: the reward, the pickup's model and the runner's
    // equipment are all matched through this id.
    const ItemID id = drawn->id;
    ShopItem* worn = nullptr;
    // Looks for the tile that must lose its place: not the drawn one, in the same slot, and with
    // its toggle on. Empty entries are skipped.
    for (const auto& tile : shop->allItems)
        if (tile && tile.Get() != drawn && ItemSlotKey(tile->id) == ItemSlotKey(id) && tile->toggleIsActive->isOn())
            worn = tile.Get();
    ASSERT_NE(worn, nullptr) << "the slot's free item is equipped";
    RandomItemReward* reward = RandomItemReward::Instance();
    reward->randomItem = id;

    eng::GameObject* object = world.CreateObject("ItemCollectable");
    auto* pickup = object->AddComponent<ItemCollectable>();
    // The pickup is built by hand, so its list needs a model for the drawn item before Init is
    // called.
    pickup->itemsModel.push_back({id, world.CreateObject("Model", object->transform())});
    pickup->Init();
    pickup->EquipItem();
    if (rewarded) reward->UnlockItem();  // what the watched video gives beside the pickup
    world.Run(0.4f);

    EXPECT_FALSE(worn->toggleIsActive->isOn());
    // The two runs differ here: the rewarded pickup leaves the drawn item's toggle on, while the
    // free one leaves it off although the runner wears the item.
    EXPECT_EQ(drawn->toggleIsActive->isOn(), rewarded);
    for (const Equipment& e : PlayerItems::Instance()->allItems)
        if (e.id == id) {
            // Expected in both runs, since a lent item is worn for the level just as an owned one
            // is.
            EXPECT_TRUE(e.itemReference->activeSelf()) << "the runner wears it";
        }
}

INSTANTIATE_TEST_SUITE_P(Pickup, WornTrackItem, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Rewarded" : "Free"; });

}  // namespace
}  // namespace game
