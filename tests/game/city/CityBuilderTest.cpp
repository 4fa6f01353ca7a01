/*
 * Plays whole city visits on a test stage: a level is won with some freed characters, the success
 * screen is tapped, and simulated time runs until the city opens, asks for ads or gives way to the
 * menu. Many checks sit just before and just after a delay, so the lengths passed to Run are part
 * of what is tested. Results are read from the city manager, the saved prefs and the recorded
 * events, ad requests and phases. Visit adds the two ad switches to the stage; the remaining tests
 * cover the avatar, the villains and the characters held on the track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/ui/Widgets.h"
#include "game/city/Building.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/Player.h"
#include "game/meta/CityBuilderManager.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "kit/TemplateRegistry.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "support/CityStage.h"
#include "support/FakeAdBridge.h"

namespace citytest {
namespace {

using game::EGamePhase;

long Count(const std::vector<std::string>& list, const std::string& value) {
    return std::count(list.begin(), list.end(), value);
}

// A won level at `levelIndex` with `freed` characters, its success screen tapped on.
void WinAndContinue(CityStage& s, int levelIndex, int freed) {
    // The first tap comes before the level is played, the second on the success screen, where
    // city, proposal or menu is chosen. The freed count must be in place before that second tap,
    // and the index before OnLevelEnded, since the win moves it on.
    s.Open();
    s.Flow().TapCallback();
    // Raised one by one because the setter also grows the runner a step at each rise.
    for (int i = 0; i < freed; ++i) s.city->SetNumberOfPnjsMerged(s.city->NumberOfPnjsMerged() + 1);
    s.Levels().SetCurrentLevelIndex(levelIndex);
    s.Levels().OnLevelEnded(true);
    s.Flow().interstitialCountdown = 10;
    s.Flow().TapCallback();
}

TEST(CityVisit, TheFirstVisitOpensWithoutAProposalAndBanksTheFreedCharacters) {
    CityStage s;
    WinAndContinue(s, 2, 3);
    EXPECT_FALSE(s.city->InCity());
    // 2.6 s falls short of the entry and the further 0.3 s passes it, so the total is seen before
    // and after banking: 6 to begin with, 9 with the 3 freed. Banking therefore belongs to the
    // arrival, not to the tap.
    s.world.Run(2.6f);
    EXPECT_FALSE(s.city->InCity()) << "about 2.75 s to enter";
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 6);
    s.world.Run(0.3f);
    EXPECT_TRUE(s.city->InCity());
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 9);
    EXPECT_EQ(eng::Prefs::GetInt(game::CityBuilderManager::kTotalKey), 9);
    EXPECT_EQ(s.Events("City:NPCCollected"), (std::vector<DesignEvent>{{"City:NPCCollected", 3}}));
    EXPECT_TRUE(s.city->cityBuilderGo->activeSelf());
    EXPECT_TRUE(s.city->cityBuilderCanvas->activeSelf());
    EXPECT_FALSE(s.city->leaveCityButton->activeSelf());
    EXPECT_FALSE(s.city->leaveCityButtonTuto->activeSelf());
    EXPECT_TRUE(s.Avatar()->arrowTuto->activeInHierarchy());
    EXPECT_EQ(s.Avatar()->pnjAvailablesToBuildTmp->text(), "9");
    EXPECT_FALSE(game::UIManager::Instance()->refs.proposeCityBuilderGo->activeSelf());
    EXPECT_FALSE(game::UIManager::Instance()->CurrentLevelProgress()->progression->activeSelf());
    // The visit runs inside the success phase; the flow reaches Menu when the city is left.
    EXPECT_EQ(s.Flow().GetState(), EGamePhase::LevelSuccess);
}

TEST(CityVisit, LaterVisitsComeThroughTheProposalWithTheLeaveControlShown) {
    CityStage s;
    // This saved flag makes the visit a later one. It is set before the stage opens, so the scene
    // finds it from its start.
    eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
    WinAndContinue(s, 5, 2);
    eng::GameObject* proposal = game::UIManager::Instance()->refs.proposeCityBuilderGo.Get();
    ASSERT_TRUE(proposal->activeSelf());
    eng::Transform* go = proposal->transform()->Find("GoToCityButton");
    ASSERT_NE(go, nullptr);
    go->gameObject()->GetComponent<eng::ui::Button>()->Click();
    EXPECT_FALSE(proposal->activeSelf());
    s.world.Run(2.9f);
    EXPECT_TRUE(s.city->InCity());
    EXPECT_TRUE(s.city->leaveCityButton->activeSelf());
    EXPECT_FALSE(s.Avatar()->arrowTuto->activeInHierarchy());
    // 6 to begin with plus the 2 freed.
    EXPECT_EQ(s.city->TotalNumberOfPnjs(), 8);
    EXPECT_EQ(s.Events("City:GotoCityButton").size(), 1u);
}

// One win that must lead straight to the menu; levelIndex is the index before the win moves it on.
struct NoCityCase {
    int levelIndex;
    int freed;
};

// The flow reads the level index after the win has moved it on: the first level's win finds index 1.
TEST(CityVisit, NoCityOnTheFirstTwoLevelsOrWithoutFreedCharactersAndTheCountIsDropped) {
    // The first two rows are stopped by the level alone, the last two by the empty count alone:
    // index 2 with 3 freed does open the city in the first test.
    for (const NoCityCase c : {NoCityCase{0, 3}, NoCityCase{0, 1}, NoCityCase{2, 0}, NoCityCase{6, 0}}) {
        SCOPED_TRACE(c.levelIndex);
        CityStage s;
        WinAndContinue(s, c.levelIndex, c.freed);
        s.world.Run(3.0f);
        EXPECT_EQ(s.Flow().GetState(), EGamePhase::Menu);
        EXPECT_FALSE(s.city->InCity());
        EXPECT_FALSE(s.city->cityBuilderGo->activeSelf());
        // A count of 0 with the total still at 6 shows that the row {0, 3} lost its 3 characters
        // instead of saving them for a later visit.
        EXPECT_EQ(s.city->NumberOfPnjsMerged(), 0);
        EXPECT_EQ(s.city->TotalNumberOfPnjs(), 6);
        EXPECT_TRUE(s.Events("City:").empty());
    }
}

TEST(CityVisit, TheRunnerGrowsByFiveThousandthsPerFreedCharacterBelowTwiceItsSizeAndShrinksBackAtTheMenu) {
    CityStage s;
    s.Open();
    eng::Transform* runner = game::Player::Instance()->transform();
    for (int i = 0; i < 3; ++i) s.city->SetNumberOfPnjsMerged(s.city->NumberOfPnjsMerged() + 1);
    // Three steps of 0.005 on a scale of 1.
    EXPECT_NEAR(runner->localScale().x, 1.015f, 1e-5);
    EXPECT_NEAR(runner->localScale().z, 1.015f, 1e-5);
    EXPECT_EQ(s.city->numberOfPnjsMergedInLevelTmp->text(), "3");
    EXPECT_TRUE(s.city->numberOfPnjsMergedInLevelTmp->transform()->parent()->gameObject()->activeSelf());
    // 1.998 is below 2, so the rise to 4 still adds 0.005 and ends at 2.003. The limit is tested
    // before growing and does not clamp the result, so the scale may end slightly above 2; the
    // rise to 5 then adds nothing.
    runner->SetLocalScale({1.998f, 1.998f, 1.998f});
    s.city->SetNumberOfPnjsMerged(4);
    s.city->SetNumberOfPnjsMerged(5);
    EXPECT_NEAR(runner->localScale().x, 2.003f, 1e-5) << "no growth once at twice the size";
    s.city->ResetValues();
    // Compared exactly, without a tolerance: the scale has to be set back to 1, as taking the
    // steps off again could leave a rounding error.
    EXPECT_EQ(runner->localScale().x, 1.0f);
    EXPECT_EQ(runner->localScale().y, 1.0f);
    EXPECT_EQ(s.city->NumberOfPnjsMerged(), 0);
    EXPECT_FALSE(s.city->numberOfPnjsMergedInLevelTmp->transform()->parent()->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- the in-city interstitials and the leave

struct Visit : CityStage {
    std::vector<std::pair<double, std::string>> asked;  // game time, placement

    void Open(bool beforeRewards, bool onlyInCity) {
        eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
        CityStage::Open();
        game::ABManager* ab = game::ABManager::Instance();
        // Each switch is written to the remote values and to the manager's field, so both agree
        // whichever is read. This has to happen before Enter, because the ad times count from the
        // entry.
        Remote().Booleans.AddOrSet("CITY_BUILDER_INTERSTITIAL_BEFORE_REWARDS", beforeRewards);
        Remote().Booleans.AddOrSet("CITY_BUILDER_INTERSTITIAL_ONLY_IN_CITY", onlyInCity);
        ab->cityBuilderInterstitialBeforeRewards = beforeRewards;
        ab->cityBuilderInterstitialOnlyInCity = onlyInCity;
        Enter(1);
    }
    // Seconds into the visit at which `placement` was asked for.
    std::vector<int> AskedAt(const std::string& placement, double enteredAt) const {
        // Adding 0.5 before the cast rounds to the nearest second: asks at 4.98 s and 5.02 s both
        // count as 5, so the frame length does not disturb the comparison.
        std::vector<int> at;
        for (const auto& record : const_cast<support::GameWorld&>(world).Trace().OfKind("ad"))
            if (record.value("op", "") == "ask" && record.value("placement", "") == placement)
                at.push_back(static_cast<int>(record.value("time", 0.0) - enteredAt + 0.5));
        return at;
    }
};

TEST(CityInterstitials, OnlyInCityAsksAtFiveThenEveryTwentySecondsAndTheLeaveAsksItsOwn) {
    Visit s;
    s.Open(false, true);
    const double entered = s.world.Time().unscaledTime;
    // The next ask would come at 65 s, so 50 s gives exactly three.
    s.world.Run(50.0f);
    EXPECT_EQ(s.AskedAt("ISInCity", entered), (std::vector<int>{5, 25, 45}));
    const int drones = 2;
    // Two drones, so that the one used up by the leave is seen as a drop to 1 and not mistaken for
    // an empty count.
    game::BoostedStartManager::Instance()->SetCurrentDronesNumber(drones);
    const size_t mark = s.Phases().size();
    s.city->leaveCityButton->GetComponent<eng::ui::Button>()->Click();
    EXPECT_EQ(Count(s.AdRequests(), "InterstitialSkipCityBuilder"), 1);
    EXPECT_EQ(s.Events("City:GoNextLevelButton").size(), 1u);
    EXPECT_EQ(s.Events("City:TimeSpent"), (std::vector<DesignEvent>{{"City:TimeSpent", 50}}));
    // No ad can show in a test world: the leave goes on at once and ends in the menu about 2.25 s later.
    s.world.Run(2.1f);
    // 2.1 s stops just short of the menu and the next 0.3 s passes it.
    EXPECT_TRUE(s.PhasesSince(mark).empty());
    s.world.Run(0.3f);
    EXPECT_EQ(s.PhasesSince(mark), std::vector<std::string>{"Menu"});
    EXPECT_EQ(game::BoostedStartManager::Instance()->CurrentDronesNumber(), drones - 1);
    EXPECT_FALSE(s.city->InCity());
    EXPECT_FALSE(s.city->cityBuilderGo->activeSelf()) << "hidden by the menu entry";
    // Longer than the 20 s interval, so a timer still running after the leave would have asked
    // again.
    s.world.Run(30.0f);
    EXPECT_EQ(s.AskedAt("ISInCity", entered).size(), 3u) << "none outside the city";
}

TEST(CityInterstitials, BeforeRewardsAsksOnceAtTwentySecondsAndTakesPrecedence) {
    for (const bool onlyInCity : {false, true}) {
        SCOPED_TRACE(onlyInCity);
        Visit s;
        s.Open(true, onlyInCity);
        const double entered = s.world.Time().unscaledTime;
        // The in-city rhythm would have asked at 5, 25, 45 and 65 s within these 70 s, so a single
        // ask at 20 s shows that it does not run beside this mode.
        s.world.Run(70.0f);
        EXPECT_EQ(s.AskedAt("ISInCity", entered), (std::vector<int>{20}));
    }
}

TEST(CityInterstitials, WithBothSwitchesOffNoneIsAskedAndTheLeaveAsksNone) {
    Visit s;
    s.Open(false, false);
    // Covers the first ask of either mode, at 5 s and at 20 s.
    s.world.Run(40.0f);
    s.city->NextLevelButton();
    s.world.Run(3.0f);
    EXPECT_EQ(Count(s.AdRequests(), "ISInCity"), 0);
    EXPECT_EQ(Count(s.AdRequests(), "InterstitialSkipCityBuilder"), 0);
    EXPECT_EQ(s.Phases().back(), "Menu");
}

TEST(CityInterstitials, TheLeaveWaitsForItsInterstitialToCloseBeforeTheLevelReloads) {
    Visit s;
    s.Open(false, true);
    auto bridge = support::FakeAds(*game::AdManager::Instance());
    // From here on an interstitial is ready, so the leave really shows one instead of going on at
    // once.
    bridge->initialized = true;
    bridge->interstitial = true;
    // Stops short of the first in-city ask at 5 s, so the leave's ad is the first to show.
    s.world.Run(2.0f);
    const size_t mark = s.Phases().size();
    s.city->NextLevelButton();
    s.city->NextLevelButton();  // a second press while the ad shows changes nothing
    ASSERT_TRUE(game::AdManager::Instance()->isShowingAd);
    EXPECT_EQ(Count(bridge->calls, "ShowInterstitial:InterstitialSkipCityBuilder"), 1);
    // Far longer than a leave takes without an ad, so it is the open ad that holds it back.
    s.world.Run(6.0f);
    EXPECT_TRUE(s.city->InCity()) << "still in the city under the ad";
    EXPECT_TRUE(s.PhasesSince(mark).empty());
    EXPECT_TRUE(s.Events("City:TimeSpent").empty());

    // The test plays the ad network's part, reporting the ad as shown and then as closed. The
    // close releases the leave, and with it the time report and the menu.
    const sdk::AdInfo ad("IS_Default_01", sdk::AdType::Interstitial, sdk::AdPlacementType::Default);
    sdk::QuorlBridge::DeliverInterstitialAdShowSucceeded(ad);
    sdk::QuorlBridge::DeliverInterstitialAdClosed(ad);
    s.world.Run(0.1f);
    EXPECT_FALSE(s.city->InCity());
    EXPECT_EQ(s.Events("City:TimeSpent").size(), 1u);
    s.world.Run(2.4f);
    EXPECT_EQ(s.PhasesSince(mark), std::vector<std::string>{"Menu"});
    EXPECT_EQ(s.Events("City:GoNextLevelButton").size(), 1u);
}

// ---------------------------------------------------------------- the avatar and the villains

TEST(CityAvatar, TheJoystickMovesTheAvatarAtSevenAndAHalfOnceItMayMove) {
    CityStage s;
    eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
    s.Open();
    s.Enter(1);
    game::PlayerCityBuilder* avatar = s.Avatar();
    // The avatar was shown 1.3 s before the enter sequence ended; it may move 1.5 s after that.
    s.world.Input().SetAxis("Horizontal", 1.0f);
    const eng::Vector3 start = avatar->transform()->position();
    // The stick is already held over, so an unchanged position means that the avatar ignores it
    // while it has to wait.
    s.world.Run(0.1f);
    EXPECT_FALSE(avatar->CanMove());
    EXPECT_NEAR(avatar->transform()->position().x, start.x, 1e-4);
    ASSERT_TRUE(s.world.RunUntil([&] { return avatar->CanMove(); }, 2.0f));
    // Measured from the moment the avatar may move, so the wait does not lower the speed; 0.2
    // leaves room for a few late physics steps.
    const float from = avatar->transform()->position().x;
    s.world.Run(1.0f, support::kPhysicsFrame);
    EXPECT_NEAR(avatar->transform()->position().x - from, 7.5f, 0.2f);
    s.world.Input().SetAxis("Horizontal", 0.0f);
    // Time to come to rest before the reference point is taken; after that no drift is accepted.
    s.world.Run(0.2f, support::kPhysicsFrame);
    const float stopped = avatar->transform()->position().x;
    s.world.Run(0.5f, support::kPhysicsFrame);
    EXPECT_NEAR(avatar->transform()->position().x, stopped, 1e-4);
}

TEST(CityAvatar, AVillainPaysTenGemsOnceAndGoesFiveSecondsAfterTheContact) {
    CityStage s;
    eng::Prefs::SetInt(game::Building::kTutoCompletedKey, 1);
    s.Open();
    s.Enter(1);
    // Show one villain whatever the draw: each showing draws again.
    eng::Transform* root = s.city->vilainsRoot->transform();
    game::EnemyCityBuilder* villain = nullptr;
    // A villain may be off again right after SetActive, so activeSelf is read back. The break ends
    // one pass over the children, and the test of villain in the outer loop ends the passes.
    for (int attempt = 0; attempt < 40 && !villain; ++attempt)
        for (eng::Transform* child : root->children()) {
            child->gameObject()->SetActive(true);
            if (child->gameObject()->activeSelf()) {
                villain = child->gameObject()->GetComponent<game::EnemyCityBuilder>();
                break;
            }
        }
    ASSERT_NE(villain, nullptr);
    game::PlayerCurrency* wallet = game::PlayerCurrency::Instance();
    const int gems = wallet->ModifyGems();
    s.PutAvatar(villain->transform()->position());
    s.world.Run(0.5f);
    EXPECT_TRUE(villain->AlreadyHit());
    EXPECT_EQ(s.Events("City:VillainKilled").size(), 1u);
    EXPECT_EQ(wallet->ModifyGems(), gems) << "paid a second after the hit";
    // Counted from the first contact, this is 0.5 s, the second contact comes at 0.8 s, the next
    // checks at 2.3 s and the last at 5.3 s. So the payment is in by the middle checks while the
    // villain still stands, and the second contact has neither paid nor delayed its going.
    s.StepOut();
    s.world.Run(0.3f);
    s.PutAvatar(villain->transform()->position());
    s.world.Run(1.5f);
    EXPECT_EQ(wallet->ModifyGems() - gems, 10);
    EXPECT_EQ(s.Events("City:VillainKilled").size(), 1u);
    EXPECT_TRUE(villain->gameObject()->activeSelf());
    s.world.Run(3.0f);
    EXPECT_FALSE(villain->gameObject()->activeSelf());
    EXPECT_EQ(wallet->ModifyGems() - gems, 10);
}

TEST(CityAvatar, TakesTheLevelHerosLook) {
    CityStage s;
    s.Open();
    game::PlayerCityBuilder* avatar = s.Avatar();
    avatar->AssembleLevelHero(game::Characters::Granock);
    int shownModels = 0;
    for (const auto& hero : avatar->heroes) {
        bool anyShown = false;
        // One visible piece makes a hero count as shown, so a single part left on from another
        // hero fails both the identity check and the total of 1.
        for (const auto& piece : hero->bodyParts) anyShown = anyShown || piece->activeSelf();
        if (anyShown) {
            ++shownModels;
            EXPECT_EQ(hero->hero, game::Characters::Granock);
        }
    }
    EXPECT_EQ(shownModels, 1);
}

}  // namespace
}  // namespace citytest

namespace citytest {
namespace {

// ---------------------------------------------------------------- held characters on the track

TEST(HeldCharacters, TheTrackHoldsAFewOnlyWhileTheSwitchIsOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        CityStage s;
        s.Open();
        s.Remote().Booleans.AddOrSet("CITY_BUILDER", on);
        game::ABManager::Instance()->cityBuilder = on;
        // The level is loaded after the switch is set, because the switch has to be known when the
        // track is built.
        s.Levels().SetCurrentLevelIndex(3);
        s.Levels().LoadCurrentLevel();
        s.world.Run(0.1f);
        const size_t held = s.world.FindObjectsOfType<game::WallPnj>().size();
        if (on) {
            EXPECT_GE(held, 1u);
            EXPECT_LE(held, 3u);
        } else {
            EXPECT_EQ(held, 0u);
        }
    }
}

TEST(HeldCharacters, TheRunnerFreesOneByAnyContactAndOneRunsToItAtTwelve) {
    CityStage s;
    s.Open();
    eng::Transform* runner = game::Player::Instance()->transform();
    // Find yields a factory, called at once. The character is placed by hand 20 ahead of the
    // runner, so the test does not depend on where a track would hold one.
    eng::GameObject* pnj = kit::TemplateRegistry::Find(game::kWallPnjTemplate)();
    pnj->transform()->SetPosition(runner->position() + eng::Vector3{0.0f, 0.0f, 20.0f});
    s.world.Run(0.1f);
    auto* held = pnj->GetComponent<game::WallPnj>();
    EXPECT_TRUE(held->sadEmoji->activeSelf());
    held->StartRunningTowardsPlayer();
    EXPECT_TRUE(held->happyEmoji->activeSelf());
    // At 12 units per second, half a second closes the gap by 6. About 14 remain, a little over a
    // second's run and well within the 3 s allowed below.
    const float before = eng::Vector3::Distance(pnj->transform()->position(), runner->position());
    s.world.Run(0.5f);
    const float after = eng::Vector3::Distance(pnj->transform()->position(), runner->position());
    EXPECT_NEAR(before - after, 6.0f, 0.3f);
    ASSERT_TRUE(s.world.RunUntil([&] { return !pnj->activeSelf(); }, 3.0f));
    // Contact goes through the same counter as in the growth test, so one character also means one
    // step of 0.005.
    EXPECT_EQ(s.city->NumberOfPnjsMerged(), 1);
    EXPECT_NEAR(runner->localScale().x, 1.005f, 1e-5);
}

}  // namespace
}  // namespace citytest
