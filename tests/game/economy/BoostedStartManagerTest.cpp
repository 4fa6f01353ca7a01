/*
 * Checks when a popup offering extra drones appears at start-up, how the drone count switches the
 * drone objects on and off, and what the popup's two buttons do in the real scene. The first
 * fixture swaps in its own hidden popup, and a test sets the switch, level index, drone count and
 * saved time before calling Offer. The saved time is a tick count kept as text in the preferences.
 * It is compared exactly, which works because no frame is stepped between the offer and the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "sdk/bridge/QuorlBridge.h"
#include "sdk/core/AdInfo.h"
#include "sdk/core/Events.h"
#include "sdk/core/VideoAdReward.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::BoostedStartManager;

/// The game scene with the manager given a popup that starts hidden; `Offer` runs the start-up decision.
struct BoostedStartOffer : support::GameSceneTest {
    void SetUp() override {
        Start();
        manager = BoostedStartManager::Instance();
        popup = eng::Objects::Create("BoostedStartPopUp");
        // Hidden first because Offer reads the popup's active flag as its result; a popup left
        // showing would count as an offer.
        popup->SetActive(false);
        manager->boostedStartPopUp = eng::Handle<eng::GameObject>(popup);
        game::ABManager::Instance()->boostedStart = true;
        // Cleared after Start, so a time that the scene's own start-up may have saved does not
        // reach the cases.
        eng::Prefs::DeleteKey(game::BoostedStartManager::kDateTimeBoostedStartKey);
    }
    static int64_t NowTicks() { return eng::Clock::Now().Ticks(); }
    // Writes the time in the form the manager reads: the clock moved back by the given seconds, as
    // decimal ticks.
    void SaveOfferSecondsAgo(double seconds) {
        eng::Prefs::SetString(game::BoostedStartManager::kDateTimeBoostedStartKey,
                              std::to_string(eng::Clock::Now().AddSeconds(-seconds).Ticks()));
    }
    // Runs Init again on the manager the scene has already started. It does not hide the popup
    // first, so a test that calls it twice must do that itself.
    bool Offer() {
        manager->Init();
        return popup->activeSelf();
    }

    BoostedStartManager* manager = nullptr;
    eng::GameObject* popup = nullptr;
};

struct OfferCase {
    const char* name;
    bool switchOn;
    int levelIndex;
    int drones;
    double savedSecondsAgo;  // < 0: nothing saved
    bool offered;
};

// The two timed rows bracket the wait: 10740 seconds after the last offer is refused and 10800 is
// accepted, so exactly three hours already counts as due.
const OfferCase kOffers[] = {
    {"FirstLevelGetsNoOffer", true, 0, 0, -1, false},
    {"SecondLevelWithNothingSavedGetsIt", true, 1, 0, -1, true},
    {"TwoHoursFiftyNineAfterTheLastIsTooSoon", true, 1, 0, 2 * 3600 + 59 * 60, false},
    {"ThreeHoursAfterTheLastIsDue", true, 1, 0, 3 * 3600, true},
    {"ADroneLeftMeansNoOffer", true, 5, 1, -1, false},
    {"TheSwitchOffMeansNoOffer", false, 5, 0, -1, false},
};

struct BoostedStartOfferRules : BoostedStartOffer, ::testing::WithParamInterface<OfferCase> {};

TEST_P(BoostedStartOfferRules, DecideAtStartAndRecordTheOfferTime) {
    const OfferCase& c = GetParam();
    game::ABManager::Instance()->boostedStart = c.switchOn;
    Levels().SetCurrentLevelIndex(c.levelIndex);
    manager->SetCurrentDronesNumber(c.drones);
    // A value of -1 leaves the key deleted, as SetUp left it.
    if (c.savedSecondsAgo >= 0) SaveOfferSecondsAgo(c.savedSecondsAgo);
    // Read before the decision, so that a refused offer can be shown to leave the stored text as
    // it was.
    const std::string before = eng::Prefs::GetString(game::BoostedStartManager::kDateTimeBoostedStartKey);

    EXPECT_EQ(Offer(), c.offered);
    // Only an offer that is made restarts the wait; a refusal must not push the next one back.
    if (c.offered)
        EXPECT_EQ(eng::Prefs::GetString(game::BoostedStartManager::kDateTimeBoostedStartKey),
                  std::to_string(NowTicks()));
    else
        EXPECT_EQ(eng::Prefs::GetString(game::BoostedStartManager::kDateTimeBoostedStartKey), before);
}

INSTANTIATE_TEST_SUITE_P(Table, BoostedStartOfferRules, ::testing::ValuesIn(kOffers),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BoostedStartOffer, AStoredTimeThatIsNoNumberCountsAsNoneAndStartUpGoesOn) {
    Levels().SetCurrentLevelIndex(1);
    // Covers plain words, digits followed by letters, a negative number and a number too large for
    // 64 bits. Each has to end in an offer, as if no time were stored, and be replaced by a valid
    // one.
    for (const char* saved : {"yesterday", "12abc", "", "-5", "99999999999999999999999"}) {
        SCOPED_TRACE(saved);
        // The pass before left the popup showing, which would make the next check succeed by
        // itself.
        popup->SetActive(false);
        eng::Prefs::SetString(game::BoostedStartManager::kDateTimeBoostedStartKey, saved);
        EXPECT_TRUE(Offer());
        EXPECT_EQ(eng::Prefs::GetString(game::BoostedStartManager::kDateTimeBoostedStartKey),
                  std::to_string(NowTicks()));
    }
}

TEST_F(BoostedStartOffer, DronesFollowTheCountAndEachLevelResetTakesOne) {
    std::vector<eng::GameObject*> slots;
    // The scene's own drones are dropped, so the list holds just these three and index i is the
    // drone called "Drone" plus i.
    manager->drones.clear();
    for (int i = 0; i < 3; ++i) {
        slots.push_back(eng::Objects::Create("Drone" + std::to_string(i)));
        manager->drones.emplace_back(slots.back());
    }
    manager->SetCurrentDronesNumber(3);
    for (eng::GameObject* slot : slots) EXPECT_TRUE(slot->activeSelf());

    // The level reset reaches the manager without a direct call: the count goes from 3 to 2 and is
    // saved, and the drone with the highest index is the one switched off.
    Levels().ResetLevel();
    EXPECT_EQ(eng::Prefs::GetInt(game::BoostedStartManager::kCurrentDronesNumberKey, -1), 2);
    EXPECT_FALSE(slots[2]->activeSelf());
    EXPECT_TRUE(slots[1]->activeSelf());

    // A negative count is stored as 0, and a reset at 0 stays there instead of going below.
    manager->SetCurrentDronesNumber(-1);
    EXPECT_EQ(eng::Prefs::GetInt(game::BoostedStartManager::kCurrentDronesNumberKey, -1), 0);
    Levels().ResetLevel();
    EXPECT_EQ(manager->CurrentDronesNumber(), 0);
    for (eng::GameObject* slot : slots) EXPECT_FALSE(slot->activeSelf());
}

// The game scene's own offer: its video button gives three drones shown on the HUD and closes the popup, and a
// gem gain doubles while drones are left.
struct BoostedStartInTheScene : support::GameSceneTest {};

TEST_F(BoostedStartInTheScene, TheOffersVideoGivesThreeDronesThatDoubleGains) {
    Start();
    BoostedStartManager* manager = BoostedStartManager::Instance();
    eng::GameObject* popup = manager->boostedStartPopUp.Get();
    ASSERT_NE(popup, nullptr) << "the scene places the offer";
    ASSERT_EQ(manager->drones.size(), 3u);
    game::ABManager::Instance()->boostedStart = true;
    manager->ShowProposal();
    ASSERT_TRUE(popup->activeInHierarchy());

    auto bridge = support::FakeAds(*game::AdManager::Instance());
    bridge->rewarded = true;
    eng::ui::Button* video =
        popup->transform()->Find("BoostedStartButton")->gameObject()->GetComponent<eng::ui::Button>();
    ASSERT_TRUE(video->Click());
    world.StepFrame(support::kFrame);
    // The drones come with the reward report, not with the click, so the report is delivered by
    // hand between two frames.
    sdk::QuorlBridge::DeliverRewardedVideoAdRewarded(
        sdk::VideoAdReward("p", "x", 1),
        sdk::AdInfo("RV_Default_01", sdk::AdType::RewardedVideo, sdk::AdPlacementType::Default));
    world.StepFrame(support::kFrame);
    EXPECT_EQ(manager->CurrentDronesNumber(), 3);
    for (const auto& drone : manager->drones) EXPECT_TRUE(drone->activeSelf());
    EXPECT_FALSE(popup->activeSelf()) << "the offer closes after its video";

    game::PlayerCurrency* wallet = game::PlayerCurrency::Instance();
    // Called without an argument, ModifyGems serves here as a read of the balance. With drones
    // left, a gain of 10 adds 20.
    const int before = wallet->ModifyGems();
    wallet->IncreaseCurrency(10, false);
    EXPECT_EQ(wallet->ModifyGems() - before, 20);

    // Declined: the close hides the offer and gives nothing.
    manager->SetCurrentDronesNumber(0);
    manager->ShowProposal();
    popup->transform()->Find("NoThanksButton")->gameObject()->GetComponent<eng::ui::Button>()->Click();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(manager->CurrentDronesNumber(), 0);
}

}  // namespace
}  // namespace gametest
