/*
 * Starts the game scene, drives the main menu and the screens around it by clicks and direct
 * calls, and checks what shows, what is charged and what is saved. The fixture brings the scene up
 * and holds the menu in use, the hero unlocker and the wallet. A case then sets a level index,
 * gems or switches, refreshes the menu, acts, and runs a little scene time where the result needs
 * it. Remote values take two steps: the AB manager's Init, then that of the menu or the UI
 * manager. The cost and level editor cases stand outside the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/ui/ScrollSnap.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/meta/NotificationManager.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/MenuUIHero.h"
#include "game/screens/RandomHeroUnlock.h"
#include "game/screens/TestToolsUI.h"
#include "game/screens/ToggleSFX.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::Characters;
using game::HeroUIModule;
using game::MainMenuUI;

// The game scene in the menu of a new player, the menu in use at hand.
struct MainMenuStage : support::GameSceneTest {
    // Borrowed pointers into the running scene, filled by SetUp; the fixture does not own or
    // delete them.
    MainMenuUI* menu = nullptr;
    game::HeroUnlocker* heroes = nullptr;
    game::PlayerCurrency* wallet = nullptr;

    void SetUp() override {
        // The scene has to be up before the lookups below can find its instances. The fatal assert
        // on the menu keeps the test body from running at all, so the cases use `menu` without a
        // check of their own.
        Start();
        menu = MainMenuUI::Current();
        heroes = game::HeroUnlocker::Instance();
        wallet = game::PlayerCurrency::Instance();
        ASSERT_NE(menu, nullptr);
    }
    // Goes by the whole parent chain, so a button that is switched on under a hidden panel counts
    // as not shown. Null counts as not shown too, which lets the cases pass references straight
    // in.
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }
    // Selects the card at `index` as a swipe would and lets the menu's frame follow.
    void Select(int index) {
        // The scroll alone does not bring the card and the start button up to date; the short run
        // gives the menu the frames in which it follows the selection.
        menu->refs.scrollSnap->ScrollToItem(index);
        world.Run(0.05f);
    }
    // Position of the hero's card in the scroller, found by a walk over its items, or -1 when no
    // card carries the hero. The result is what Select expects, as both count in the scroller's
    // own order.
    int IndexOf(Characters hero) const {
        for (int i = 0; i < menu->refs.scrollSnap->ItemCount(); ++i)
            if (menu->refs.scrollSnap->items[static_cast<size_t>(i)]
                    ->gameObject()
                    ->GetComponent<HeroUIModule>()
                    ->hero == hero)
                return i;
        return -1;
    }
    // Sets the index alone and redraws nothing; a case that checks the level's effect on the
    // buttons calls Display or Init afterwards.
    void AtLevel(int index) { Levels().SetCurrentLevelIndex(index); }
};

// ---------------------------------------------------------------- the gallery

TEST_F(MainMenuStage, GalleryHoldsEveryHeroOnceInUnlockOrderAndOnlyTheStartingHeroShowsAtFirst) {
    ASSERT_EQ(menu->heroUI.size(), heroes->allHeroData.size());
    EXPECT_EQ(menu->refs.scrollSnap->ItemCount(), static_cast<int>(menu->heroUI.size()));
    EXPECT_EQ(menu->heroUI.front()->hero, heroes->startingHero);
    // Starts at 1 because the front card was just checked to be the starting hero; finding it
    // again further back would mean a duplicate card.
    for (size_t i = 1; i < menu->heroUI.size(); ++i) EXPECT_NE(menu->heroUI[i]->hero, heroes->startingHero);
    int shown = 0;
    // Counts the cards whose hero image is not locked. The sum of 1 and the check on the front
    // card together pin the one revealed hero to the starting one.
    for (const auto& card : menu->heroUI) shown += card->refs.activeHero->IsLocked() ? 0 : 1;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(menu->heroUI.front()->refs.activeHero->IsLocked());
    // A second menu entry refreshes the gallery without building it again.
    menu->Init();
    EXPECT_EQ(menu->heroUI.size(), heroes->allHeroData.size());
}

TEST_F(MainMenuStage, LockedCardShowsItsLevelAndAFreeClaimShowsPlayAtOnce) {
    const int vexmoor = IndexOf(Characters::Vexmoor);
    const int granock = IndexOf(Characters::Granock);
    Select(granock);
    HeroUIModule* locked = menu->refs.scrollSnap->SelectedItem()->gameObject()->GetComponent<HeroUIModule>();
    EXPECT_TRUE(Shown(locked->refs.lockText.Get()));
    // The hero's level is a zero-based index while the label counts from one, so an index of 4
    // would read "LVL 5".
    EXPECT_EQ(locked->refs.lockText->text(), "LVL " + std::to_string(heroes->GetHeroLevel(Characters::Granock) + 1));
    EXPECT_FALSE(Shown(menu->refs.startButton.Get()));

    // Unlocking makes the hero claimable but not yet owned. The selected card therefore offers its
    // unlock button while the start button stays hidden, and it takes the click to turn the one
    // into the other.
    heroes->UnlockHero(Characters::Vexmoor);
    Select(vexmoor);
    HeroUIModule* card = menu->CardOf(Characters::Vexmoor);
    EXPECT_FALSE(Shown(menu->refs.startButton.Get()));
    ASSERT_TRUE(Shown(card->refs.unlockButton.Get()));
    const int before = wallet->ModifyGems();
    card->refs.unlockButton->Click();
    // Checked before any further scene time runs: the click itself has to bring the start button
    // up. The lock image is checked after a short run.
    EXPECT_TRUE(Shown(menu->refs.startButton.Get()));
    EXPECT_TRUE(heroes->IsCharacterOwned(Characters::Vexmoor));
    EXPECT_EQ(wallet->ModifyGems(), before);
    world.Run(0.05f);
    EXPECT_FALSE(Shown(card->refs.lockImage.Get()));
}

// One row of the table: the level index and the idle box switch go in, the five remaining flags
// are the expected visibility. In the table, missions, gems and the random hero appear from index
// 1, the idle box at index 2 with its switch on, and the shop is still locked at 2 and open at 4.
struct VisibilityCase {
    int level;
    bool idleBox;
    bool shop, missions, idle, gems, random;
};

TEST_F(MainMenuStage, ButtonsFollowTheLevelIndex) {
    const VisibilityCase cases[] = {
        {.level = 0, .idleBox = true, .shop = false, .missions = false, .idle = false, .gems = false, .random = false},
        {.level = 1, .idleBox = true, .shop = false, .missions = true, .idle = false, .gems = true, .random = true},
        {.level = 2, .idleBox = true, .shop = false, .missions = true, .idle = true, .gems = true, .random = true},
        {.level = 2, .idleBox = false, .shop = false, .missions = true, .idle = false, .gems = true, .random = true},
        {.level = 4, .idleBox = false, .shop = true, .missions = true, .idle = false, .gems = true, .random = true},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " idle box " << c.idleBox);
        // Index and switch have to be set before Display, which works out the visibility from
        // them; the checks follow at once, with no frame in between.
        AtLevel(c.level);
        game::ABManager::Instance()->idleBox = c.idleBox;
        menu->Display();
        EXPECT_EQ(Shown(menu->refs.itemShopButton.Get()), c.shop);
        // The two shop buttons share one place: exactly one of them is expected in each row.
        EXPECT_EQ(Shown(menu->refs.lockedItemShopButton.Get()), !c.shop);
        EXPECT_EQ(Shown(menu->refs.missionsButton.Get()), c.missions);
        EXPECT_EQ(Shown(menu->refs.idleBoxButton.Get()), c.idle);
        EXPECT_EQ(Shown(menu->refs.addExtraCrystals.Get()), c.gems);
        EXPECT_EQ(Shown(menu->refs.randomHero.Get()), c.random);
    }
}

TEST_F(MainMenuStage, ThirteenUnlockedHeroesHideTheRandomHeroAndAStaleTapChargesNothing) {
    AtLevel(5);
    // The size is read again on each pass, so the loop stops as soon as 13 heroes are unlocked,
    // however many the new player began with. The bound on `i` ends it when the hero list is
    // shorter.
    for (size_t i = 0; heroes->unlockedCharacters.size() < 13 && i < heroes->allHeroData.size(); ++i)
        heroes->UnlockHero(heroes->allHeroData[i].heroToUnlock);
    // Enough gems that a refusal below cannot come from the price. The button is then forced on,
    // as if it were still on screen from before the thirteenth unlock, and its handler is called
    // directly.
    wallet->IncreaseCurrency(100000, false);
    menu->refs.randomHero->gameObject()->SetActive(true);
    const int before = wallet->ModifyGems();
    const size_t owned = heroes->ownedCharacters.size();
    menu->RandomHeroOnClick();
    EXPECT_FALSE(Shown(menu->refs.randomHero.Get()));
    EXPECT_EQ(wallet->ModifyGems(), before);
    EXPECT_EQ(heroes->ownedCharacters.size(), owned);
    menu->Display();
    EXPECT_FALSE(Shown(menu->refs.randomHero.Get()));
}

// ---------------------------------------------------------------- the random hero

TEST_F(MainMenuStage, RandomHeroPriceGrowsWithinAVisitAndCompoundsAcrossVisits) {
    AtLevel(3);
    // The order matters: the remote value is set first, the AB manager's Init takes it over, and
    // the menu's Init then works out the price from it.
    Remote().Doubles.AddOrSet("RANDOM_HERO_PRICE_INCREASE", 0.2);
    game::ABManager::Instance()->Init();
    menu->Init();
    wallet->IncreaseCurrency(100000, false);
    std::vector<int> prices;
    for (int i = 0; i < 4; ++i) {
        const int before = wallet->ModifyGems();
        // Read before the tap, since the tap moves the price on; the charge is compared with what
        // the player saw.
        const int shown = std::stoi(menu->refs.randomHeroPrice->text());
        menu->RandomHeroOnClick();
        EXPECT_EQ(before - wallet->ModifyGems(), shown) << "the charge is the shown price";
        prices.push_back(wallet->RandomHeroLastPrice());
    }
    // The figures fit a base of 1500 growing by 0.2 of itself per step: 1500 + 300 = 1800, then
    // 2100, then 2400. The step stops at 3, so the fourth tap leaves 2400 in place.
    EXPECT_EQ(prices, (std::vector<int>{1800, 2100, 2400, 2400}));
    // Kept as the game has it: the next visit grows from the last price, the step staying at 3.
    menu->Init();
    menu->RandomHeroOnClick();
    // The new base is 2400 and the step is still 3, so the growth is 2400 * 0.2 * 3 = 1440 and the
    // price becomes 3840.
    EXPECT_EQ(wallet->RandomHeroLastPrice(), 2400 + static_cast<int>(2400.0f * 0.2f * 3.0f));
}

TEST_F(MainMenuStage, RandomHeroOneGemShortOffersTheVideoAndTwoWaitingGiveTheLowerOne) {
    AtLevel(3);
    // One gem below the price is the nearest balance that must still be refused: the tap opens the
    // video offer and leaves the gems untouched.
    wallet->SetModifyGems(wallet->RandomHeroLastPrice() - 1);
    menu->RandomHeroOnClick();
    EXPECT_TRUE(Shown(menu->refs.rvProposal.Get()));
    EXPECT_EQ(wallet->ModifyGems(), wallet->RandomHeroLastPrice() - 1);

    // Kept as the game has it: the last waiting hero is never drawn, so of two the lower one comes.
    while (heroes->heroData.size() > 2) heroes->UnlockHero(heroes->heroData.front().heroToUnlock);
    // The loop above ends because unlocking a hero takes it out of `heroData`. The front one is
    // noted before the tap, as the grant may change that list.
    const Characters lower = heroes->heroData.front().heroToUnlock;
    wallet->IncreaseCurrency(100000, false);
    menu->RandomHeroOnClick();
    EXPECT_TRUE(heroes->IsCharacterOwned(lower));
    EXPECT_TRUE(menu->CardOf(lower)->isUnlocked);
    // Gives the new-hero screen time to open; once it is up, it shows the drawn hero's model and
    // the menu canvas is hidden.
    world.Run(0.3f);
    auto* screen = game::UIManager::Instance()->refs.newHeroScreen->GetComponent<game::RandomHeroUnlock>();
    EXPECT_TRUE(Shown(screen->screen.Get()));
    EXPECT_TRUE(Shown(screen->ModelOf(lower)));
    EXPECT_FALSE(Shown(menu->refs.menuCanvas.Get()));
}

// ---------------------------------------------------------------- hero levels

TEST(HeroUIModuleCost, LevelUpCostsFollowTheFormulaRoundedHalfToEven) {
    // The figures fit 30 * 1.25^(level - 1) + 20 * (level - 1). Level 2 gives 37.5 + 20 = 57.5,
    // rounded to 58; level 3 gives 46.875 + 40, rounded to 87; level 4 gives about 118.6, rounded
    // to 119. With the last argument true the cost is about half: 28.75 becomes 29 and 43.4
    // becomes 43.
    const int full[] = {30, 58, 87, 119};
    const int halved[] = {15, 29, 43, 59};
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(HeroUIModule::LevelUpCost(level, 30, 1.25, 1, 20, false), full[level - 1]) << level;
        EXPECT_EQ(HeroUIModule::LevelUpCost(level, 30, 1.25, 1, 20, true), halved[level - 1]) << level;
    }
}

TEST_F(MainMenuStage, LevelUpChargesSavesStopsAtMaxAndItsHapticFollowsTheSetting) {
    auto* ab = game::ABManager::Instance();
    ab->powerPerCharacter = true;
    HeroUIModule* card = menu->heroUI.front().Get();
    // Run again after the switch is set, so that the card takes up the per-character levels; the
    // highlight then makes it the selected card before its price is read.
    card->Init();
    card->SelectedHighlight(true);
    EXPECT_EQ(card->CurrentHeroLevel(), 1);
    EXPECT_EQ(card->refs.levelUpPriceTMP->text(), "30");
    wallet->IncreaseCurrency(100000, false);
    game::HapticManager::Instance()->hapticOn = false;
    // Haptics are counted against this starting number, because the trace may already hold some
    // from the scene's start.
    const size_t haptics = world.Trace().OfKind("haptic").size();
    const int before = wallet->ModifyGems();
    card->refs.levelUpButton->Click();
    EXPECT_EQ(before - wallet->ModifyGems(), 30);
    EXPECT_EQ(eng::Prefs::GetInt(HeroUIModule::LevelKey(card->hero)), 2);
    EXPECT_EQ(HeroUIModule::LevelKey(Characters::Tendrix), "Tendrix_Level");
    EXPECT_EQ(world.Trace().OfKind("haptic").size(), haptics) << "haptics are off";
    game::HapticManager::Instance()->hapticOn = true;
    card->refs.levelUpButton->Click();
    EXPECT_EQ(world.Trace().OfKind("haptic").size(), haptics + 1);
    // Stops at the maximum or when the button disappears, whichever comes first, so the loop does
    // not go on clicking a hidden button.
    while (card->CurrentHeroLevel() < card->refs.levelMax && Shown(card->refs.levelUpButton.Get()))
        card->refs.levelUpButton->Click();
    EXPECT_EQ(card->CurrentHeroLevel(), 15);
    EXPECT_FALSE(Shown(card->refs.levelUpButton.Get()));
    EXPECT_FALSE(Shown(card->refs.heroLevelGo.Get()));
    EXPECT_TRUE(Shown(card->refs.heroLevelMaxGo.Get()));
    // The saved level comes back with the card.
    card->Init();
    EXPECT_EQ(card->CurrentHeroLevel(), 15);
}

// ---------------------------------------------------------------- granting, the new-hero screen

TEST_F(MainMenuStage, GrantedHeroShowsOnTheClaimScreenUntilClosedThenTheModeComesBack) {
    auto* screen = game::UIManager::Instance()->refs.newHeroScreen->GetComponent<game::RandomHeroUnlock>();
    // Set to a mode other than the claim mode on purpose: the last checks can then tell that the
    // screen put the earlier mode back.
    screen->SetButtonMode(game::RandomHeroUnlockButtonMode::StartAndBack);
    // Stands in for a caller that waits on the grant. Its routine yields the grant's coroutine,
    // moved in because the waiter takes it over, and sets `done` once that has finished.
    struct Waiter : eng::Component {
        bool done = false;
        eng::Coroutine Wait(eng::Coroutine grant) {
            co_yield std::move(grant);
            done = true;
        }
    };
    auto* waiter = world.CreateObject("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Wait(menu->UnlockHero(Characters::Cogrim)));
    // Checked before any scene time runs: the ownership is settled when the grant starts, not when
    // the screen closes.
    EXPECT_TRUE(heroes->IsCharacterOwned(Characters::Cogrim));
    world.Run(0.3f);
    EXPECT_TRUE(Shown(screen->claimButton.Get()));
    EXPECT_FALSE(Shown(screen->startButton.Get()));
    EXPECT_TRUE(Shown(screen->ModelOf(Characters::Cogrim)));
    EXPECT_FALSE(Shown(screen->ModelOf(Characters::Vexmoor)));
    EXPECT_EQ(screen->heroNameText->text(), "Cogrim");
    // The grant is still pending while the claim screen is open; the click on the claim button
    // lets it finish, and the short run after it lets the waiter resume.
    EXPECT_FALSE(waiter->done);
    screen->claimButton->Click();
    world.Run(0.05f);
    EXPECT_TRUE(waiter->done);
    EXPECT_EQ(screen->ButtonMode(), game::RandomHeroUnlockButtonMode::StartAndBack);
    EXPECT_TRUE(Shown(menu->refs.menuCanvas.Get()));
    // The menu hands out the hero's locked image from its card, even though the hero is now owned;
    // a hero of None has no card and gives null.
    EXPECT_EQ(menu->GetHeroImage(Characters::Cogrim), menu->CardOf(Characters::Cogrim)->refs.activeHero->locked.Get());
    EXPECT_EQ(menu->GetHeroImage(Characters::None), nullptr);
}

TEST_F(MainMenuStage, ToggleSoundPlaysOnEveryChangeOnlyWhileEnabled) {
    auto* toggle = world.CreateObject("TabToggle")->AddComponent<eng::ui::Toggle>();
    auto* sfx = toggle->gameObject()->AddComponent<game::ToggleSFX>();
    sfx->soundType = game::SoundType::UI_ClickHeroSwap;
    const auto sounds = [&] { return world.Trace().OfKind("sound").size(); };
    const auto haptics = [&] { return world.Trace().OfKind("haptic").size(); };
    const size_t sound0 = sounds(), haptic0 = haptics();
    // Two changes by different routes, a click that turns the toggle on and a direct set that
    // turns it off. Both have to be heard, hence the plus 2.
    toggle->Click();
    toggle->SetIsOn(false);
    EXPECT_EQ(sounds(), sound0 + 2);
    EXPECT_EQ(haptics(), haptic0 + 2);
    sfx->SetEnabled(false);
    toggle->Click();
    EXPECT_EQ(sounds(), sound0 + 2);
}

// ---------------------------------------------------------------- mends

TEST_F(MainMenuStage, PushTokenIsNeverTracedOrLogged) {
    const std::string token = "dGVzdC1wdXNoLXRva2VuLTEyMzQ1";
    game::NotificationManager::Instance()->SetFCMToken(token);
    // The label reports the arrival with a fixed text instead of the token. The loop below then
    // looks for the token in the full dump of each captured trace record.
    EXPECT_EQ(menu->refs.fcmTokenTMP->text(), "FCM Token: received");
    for (const auto& record : world.Trace().Captured())
        EXPECT_EQ(record.dump().find(token), std::string::npos) << record.dump();
}

TEST_F(MainMenuStage, EveryCallerReachesTheMenuInUse) {
    auto* ui = game::UIManager::Instance();
    EXPECT_EQ(MainMenuUI::Current(), ui->refs.defaultMainMenuUI.Get());
    Remote().Booleans.AddOrSet("DEFAULT_MENU_REWORK", true);
    game::ABManager::Instance()->Init();
    // The UI manager picks the menu variant in its Init, so the AB manager has to have taken over
    // the remote value by then.
    ui->Init();
    EXPECT_EQ(MainMenuUI::Current(), ui->refs.defaultMainMenuReworkUI.Get());
    // The new-hero screen hides the menu in use, not the variant left unused.
    auto* screen = ui->refs.newHeroScreen->GetComponent<game::RandomHeroUnlock>();
    screen->TriggerScreen(true);
    // Looks at each canvas's own flag rather than the parent chain, so a variant that is inactive
    // as a whole does not pass for one hidden by the new-hero screen.
    EXPECT_FALSE(MainMenuUI::Current()->refs.menuCanvas->activeSelf());
    EXPECT_TRUE(ui->refs.defaultMainMenuUI->refs.menuCanvas->activeSelf());
    screen->TriggerScreen(false);
}

TEST_F(MainMenuStage, TestToolsWipeOnlyInDebugBuildsAndTheLevelEditor) {
    // Written first so that the reset has something to remove. In a build with NDEBUG the value
    // must survive in this scene; otherwise the key must be gone.
    eng::Prefs::SetInt(game::SaveGameManager::kCrystalsKey, 1234);
    game::TestToolsUI::Instance()->ResetOnClick();
#ifdef NDEBUG
    EXPECT_EQ(eng::Prefs::GetInt(game::SaveGameManager::kCrystalsKey), 1234);
    EXPECT_FALSE(game::TestToolsUI::WipeAllowed());
#else
    EXPECT_FALSE(eng::Prefs::HasKey(game::SaveGameManager::kCrystalsKey));
#endif
}

TEST(TestToolsUILevelEditor, WipesTheSavedGameInTheLevelEditor) {
    // Builds its own world because the fixture starts a different scene. There is no build switch
    // here: in the level editor the wipe is expected in both kinds of build.
    support::GameWorld world;
    world.Start(support::kLevelEditorScene);
    eng::Prefs::SetInt(game::SaveGameManager::kCrystalsKey, 1234);
    ASSERT_TRUE(game::TestToolsUI::WipeAllowed());
    game::TestToolsUI::Instance()->ResetOnClick();
    EXPECT_FALSE(eng::Prefs::HasKey(game::SaveGameManager::kCrystalsKey));
}

}  // namespace
}  // namespace gametest
