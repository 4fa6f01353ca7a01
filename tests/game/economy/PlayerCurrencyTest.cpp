/*
 * Plays gem payments through a running game scene and compares what the wallet holds, what its
 * change callback reports and what the "wallet" records in the trace say. Direct calls can be
 * checked at once, but an icon's gems are credited when it lands, so those tests step frames
 * before reading the balance. Two tables cover the gain rules and the way a large amount is split
 * into icons. The later tests interrupt flights with a reset, where each gem has to be paid
 * exactly once, and finally match the trace with the saved balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/Player.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::PlayerCurrency;

/// The game scene at the menu, with the wallet's collaborators at hand and the trace read as wallet changes.
struct Wallet : support::GameSceneTest {
    // The trace is cleared last, so records made while the scene starts do not reach the tests and
    // the first record read belongs to the test body.
    void SetUp() override {
        Start();
        wallet = PlayerCurrency::Instance();
        world.Trace().ClearCaptured();
    }
    /// The gem changes traced since the last clear, in order.
    std::vector<int> GemChanges() {
        std::vector<int> changes;
        // Keys are traced under the same "wallet" kind, so the currency has to be checked as well.
        for (const auto& r : world.Trace().OfKind("wallet"))
            if (r["currency"] == "gems") changes.push_back(r["change"].get<int>());
        return changes;
    }
    // Runs parallel to GemChanges: entry i is the frame in which change i was traced, which lets a
    // test check the spacing of landings.
    std::vector<int64_t> GemChangeFrames() {
        std::vector<int64_t> frames;
        for (const auto& r : world.Trace().OfKind("wallet"))
            if (r["currency"] == "gems") frames.push_back(r["frame"].get<int64_t>());
        return frames;
    }
    // Sets both halves of the doubling condition. Gains double only with the switch on and at
    // least one drone; two drones still double rather than triple.
    void Boost(bool switchOn, int drones) {
        game::ABManager::Instance()->boostedStart = switchOn;
        game::BoostedStartManager::Instance()->SetCurrentDronesNumber(drones);
    }
    /// Long enough for any icon to land.
    void RunFlights() { world.Run(0.3f + game::GameConfiguration::Instance()->timeToReach + 1.0f); }

    // Null until SetUp has started the scene, because the instance is fetched from there.
    PlayerCurrency* wallet = nullptr;
};

// ---------------------------------------------------------------- gain rules

struct GainCase {
    const char* name;
    bool boosterStart;
    int drones;
    // Multiplies gains such as pickups but leaves charges alone.
    int gainFactor;
    int balance;
    int levelGems;
    // Positive for a gain, negative for a charge.
    int amount;
    int expectedBalance;
    // Differs from the balance when a charge exceeds what the level has earned, since this count
    // stops at zero.
    int expectedLevelGems;
};

// Worked rows: a gain of 5 with factor 3 and one drone becomes 5 * 3 * 2 = 30. A charge of 300
// against 300 ends at 0, where doubling it would have asked for 600. With 500 gems and 40 from the
// level, a charge of 300 leaves 200 and a level count of 0 instead of -260.
const GainCase kGains[] = {
    {"APickupWithoutDronesAddsOne", true, 0, 1, 10, 0, 1, 11, 1},
    {"DronesWithTheSwitchDoubleAPickup", true, 2, 1, 10, 0, 1, 12, 2},
    {"DronesWithoutTheSwitchDoNotDouble", false, 2, 1, 10, 0, 1, 11, 1},
    {"TheOutsideFactorComesBeforeTheDoubling", true, 1, 3, 0, 0, 5, 30, 30},
    {"AChargeIsNeverDoubled", true, 2, 1, 300, 0, -300, 0, 0},
    {"AChargeNeverGetsTheOutsideFactor", false, 0, 3, 800, 0, -800, 0, 0},
    {"LevelGemsNeverFallBelowZero", false, 0, 1, 500, 40, -300, 200, 0},
};

struct GainRules : Wallet, ::testing::WithParamInterface<GainCase> {};

TEST_P(GainRules, ApplyInOrderAndShowTheNewBalance) {
    const GainCase& c = GetParam();
    Boost(c.boosterStart, c.drones);
    wallet->gainFactor = c.gainFactor;
    wallet->SetModifyGems(c.balance);
    wallet->collectedCurrentLevel = c.levelGems;
    std::vector<int> shown;
    // Added after the starting balance is set, so the list holds only what IncreaseCurrency
    // announces. The check below then demands a single call carrying the final balance, not one
    // call per rule applied.
    wallet->OnGemsAmountChanged.Add([&shown](int balance) { shown.push_back(balance); });

    wallet->IncreaseCurrency(c.amount, true);

    EXPECT_EQ(wallet->ModifyGems(), c.expectedBalance);
    EXPECT_EQ(wallet->collectedCurrentLevel, c.expectedLevelGems);
    EXPECT_EQ(shown, std::vector<int>{c.expectedBalance});
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, GainRules, ::testing::ValuesIn(kGains),
                         [](const auto& param) { return std::string(param.param.name); });

// Doubling is switched on so that a gain rule applied by mistake would show: 299 + 1 must give
// 300, not 301. Prices are passed as negative amounts, so -300 is refused at 299 and accepted at
// exactly 300.
TEST_F(Wallet, DirectAmountsTakeNoGainRulesAndChecksAllowExactlyTheBalance) {
    Boost(true, 2);
    wallet->SetModifyGems(299);
    EXPECT_FALSE(wallet->CheckIfEnoughGems(-300));
    wallet->AddDirectCurrrency(1, true);
    EXPECT_EQ(wallet->ModifyGems(), 300);
    EXPECT_TRUE(wallet->CheckIfEnoughGems(-300));
    EXPECT_TRUE(wallet->CheckIfEnoughGems(0));
    // A price at the integer's limit does not wrap round to a yes.
    EXPECT_FALSE(wallet->CheckIfEnoughGems(-2147483647 - 1));
    wallet->AddDirectCurrrency(-300, false);
    EXPECT_EQ(wallet->ModifyGems(), 0);
}

// ---------------------------------------------------------------- flying icons

struct StreamCase {
    const char* name;
    int amount;
    // The value of each icon in landing order; its length is the number of icons expected.
    std::vector<int> icons;
};

// With 10 gems to an icon, 250 gives 25 equal icons, while 25 gives 10, 10 and a last icon of 5,
// so the parts add up to the amount without rounding loss.
const StreamCase kStreams[] = {
    {"TwoHundredFiftyInTwentyFiveIcons", 250, std::vector<int>(25, 10)},
    {"TheLastIconCarriesTheRest", 25, {10, 10, 5}},
    {"LessThanACoinIsOneIcon", 5, {5}},
    {"NothingSendsNothing", 0, {}},
    {"ANegativeAmountSendsNothing", -20, {}},
};

struct LargeAmounts : Wallet, ::testing::WithParamInterface<StreamCase> {};

TEST_P(LargeAmounts, LeaveOneIconAFrameAndCreditTheirValueOnArrival) {
    const StreamCase& c = GetParam();
    Boost(true, 2);  // direct icons: no doubling
    // Called in a frame before its end, as a button's press or a tween's completion is.
    bool called = false;
    // The zero delay hands the call to the tween system, which runs it during a frame instead of
    // between two frames of the test.
    eng::Tweens::DelayedCall(0, [this, &c, &called] {
        wallet->CollectLargeAmountVisually(c.amount, {0, 0}, 10);
        called = true;
    });
    ASSERT_TRUE(world.RunUntil([&called] { return called; }, 1.0f));
    // One icon leaves in the calling frame itself; the rest of the stream is still waiting.
    EXPECT_EQ(wallet->FlyingCount(), c.icons.empty() ? 0 : 1);
    world.Run(support::kFrame);
    // A frame later a longer stream has two icons out, while a stream of one stays at one and an
    // empty stream at none.
    EXPECT_EQ(wallet->FlyingCount(), c.icons.size() > 1 ? 2 : static_cast<int>(c.icons.size()));
    RunFlights();

    EXPECT_EQ(GemChanges(), c.icons);
    const std::vector<int64_t> frames = GemChangeFrames();
    // Icons that leave one frame apart must also land one frame apart. Starting at 1 lets streams
    // of no icon or one icon pass without a comparison.
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << "icon " << i;
    EXPECT_EQ(wallet->ModifyGems(), c.amount > 0 ? c.amount : 0);
    EXPECT_EQ(wallet->FlyingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LargeAmounts, ::testing::ValuesIn(kStreams),
                         [](const auto& param) { return std::string(param.param.name); });

// Follows one icon from pool to counter. Its timings of 0.1 s and 0.4 s put the landing at 0.5 s,
// so the balance is read at 0.3 s, still 0, and at 0.6 s, when the 3 gems are in.
TEST_F(Wallet, IconsFlyFromThePoolToTheCounterAndGoBack) {
    wallet->CollectCurrencyVisuallyDirect({100, -200}, 3, 0.1f, 0.4f, 50, true, false);
    ASSERT_EQ(wallet->FlyingCount(), 1);
    std::vector<eng::GameObject*> icons;
    wallet->FlyingIcons(icons);
    eng::GameObject* icon = icons.front();
    EXPECT_EQ(icon->name(), "CrystalUI");
    EXPECT_TRUE(icon->activeSelf());
    const eng::Vector3 at = icon->transform()->localPosition();
    // The icon may start scattered around the requested point, so the check is a distance of at
    // most 50 and not an exact position.
    EXPECT_LE((eng::Vector2{at.x, at.y} - eng::Vector2{100, -200}).Magnitude(), 50.0f);

    // The marker sits where the top bar's gem counter is, under the canvas.
    const eng::GameObject* marker = wallet->Currency2DRef();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf());
    const game::UIManager* ui = game::UIManager::Instance();
    EXPECT_EQ(marker->transform()->parent(), ui->Canvas()->transform());
    const eng::Vector3 counter = ui->CurrentLevelProgress()->currencyImage->transform()->position();
    EXPECT_LT((marker->transform()->position() - counter).Magnitude(), 1e-3f);

    world.Run(0.3f);
    EXPECT_EQ(wallet->ModifyGems(), 0);  // still on its way
    world.Run(0.3f);
    EXPECT_EQ(wallet->ModifyGems(), 3);
    EXPECT_FALSE(icon->activeSelf());
    // Going back to the pool deactivates the icon but leaves its position, so the landing point
    // can still be read here.
    EXPECT_LT((icon->transform()->localPosition() - marker->transform()->localPosition()).Magnitude(), 1e-3f);
    EXPECT_EQ(wallet->FlyingCount(), 0);
}

// Both icons are doubled, giving 2 + 2 = 4 gems, but only the first is flagged to count for the
// level, which leaves 2 there.
TEST_F(Wallet, APickupIconCountsAsALevelGemAndIsDoubledByDrones) {
    Boost(true, 1);
    wallet->CollectCurrencyVisually({0, 0}, 1, 0.2f, true, false);
    wallet->CollectCurrencyVisually({0, 0}, 1, 0.2f, false, false);
    world.Run(0.3f);
    EXPECT_EQ(wallet->ModifyGems(), 4);
    EXPECT_EQ(wallet->collectedCurrentLevel, 2);
}

TEST_F(Wallet, WithoutAnIconADirectPaymentIsCreditedAtOnceWithAWarning) {
    // Removing the pool entry before the payment means no icon can be had, which forces the
    // immediate credit.
    game::ObjectPooler::Instance()->poolDictionary.erase(game::PooledObjectTag::CrystalUI);

    wallet->CollectCurrencyVisuallyDirect({0, 0}, 7, 0.3f, 0.5f, 250, true, false);

    EXPECT_EQ(wallet->ModifyGems(), 7);
    EXPECT_EQ(wallet->FlyingCount(), 0);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Curency 2D sprite was null"), 1);
    // Running on for a full flight shows that no second credit arrives later.
    RunFlights();
    EXPECT_EQ(wallet->ModifyGems(), 7);
}

// Zero level gems times 5 is nothing to pay, yet listeners still hear the unchanged 90 once, so a
// display waiting for the callback is refreshed.
TEST_F(Wallet, MultiplyingNoLevelGemsSendsNothingButShowsTheBalance) {
    wallet->SetModifyGems(90);
    wallet->collectedCurrentLevel = 0;
    wallet->SetModifyMulti(5);
    std::vector<int> shown;
    wallet->OnGemsAmountChanged.Add([&shown](int balance) { shown.push_back(balance); });

    wallet->MultiplyGems({0, 0});
    EXPECT_EQ(shown, std::vector<int>{90});
    EXPECT_EQ(wallet->FlyingCount(), 0);
    RunFlights();
    EXPECT_EQ(wallet->ModifyGems(), 90);
}

// 40 level gems times 3 make 120, sent as twelve icons of 10. Drones are on to show that this
// payment is not doubled to 240.
TEST_F(Wallet, MultiplyingPaysTheLevelGemsTimesTheMultiplierOnTop) {
    Boost(true, 2);  // paid as direct icons
    wallet->collectedCurrentLevel = 40;
    wallet->SetModifyMulti(3);
    wallet->MultiplyGems({0, 0});
    RunFlights();
    EXPECT_EQ(wallet->ModifyGems(), 120);
    EXPECT_EQ(GemChanges(), std::vector<int>(12, 10));
}

// ---------------------------------------------------------------- a level reset while gems fly

TEST_F(Wallet, AResetCreditsTheIconsInFlightAndTheRestOfTheStreamOnce) {
    Boost(true, 1);
    wallet->CollectLargeAmountVisually(250, {0, 0}, 10);            // direct
    wallet->CollectLargeAmountVisually(30, {0, 0}, false, 10);      // gains: doubled
    wallet->CollectCurrencyVisually({0, 0}, 1, 5.0f, true, false);  // a pickup's level gem
    // Four frames are too few for a landing and for the 25 icons of the first stream to leave, so
    // the reset meets both flying icons and unsent ones.
    world.Run(4 * support::kFrame);
    ASSERT_EQ(wallet->ModifyGems(), 0) << "nothing landed yet";
    ASSERT_GT(wallet->FlyingCount(), 0);
    std::vector<eng::GameObject*> icons;
    wallet->FlyingIcons(icons);

    // As the runner's reset does: the wallet first, then every tween.
    wallet->ResetFlyingCurrency();
    eng::Tweens::KillAll();

    // The direct stream counts once, the gain stream and the pickup twice: 250 + 60 + 2 = 312.
    EXPECT_EQ(wallet->ModifyGems(), 250 + 2 * 30 + 2);
    EXPECT_EQ(wallet->FlyingCount(), 0);
    for (const eng::GameObject* icon : icons) EXPECT_FALSE(icon->activeSelf());
    RunFlights();
    EXPECT_EQ(wallet->ModifyGems(), 250 + 2 * 30 + 2) << "paid twice";
}

// After ten frames most of the 60 icons are still unsent, yet the reset must pay 600 + 1. The
// pickup's gem stays in the balance while the level count returns to 0, so paying has to come
// before clearing.
TEST_F(Wallet, TheRunnersResetPaysWhatWasShownAndDropsThePendingLevelGems) {
    wallet->CollectLargeAmountVisually(600, {0, 0}, 10);  // a wheel's payout, continued early
    wallet->CollectCurrencyVisually({0, 0}, 1, 1.0f, true, false);
    world.Run(10 * support::kFrame);
    ASSERT_EQ(wallet->ModifyGems(), 0);

    game::Player::Instance()->Reset();

    EXPECT_EQ(wallet->ModifyGems(), 601);
    EXPECT_EQ(wallet->collectedCurrentLevel, 0) << "the reset clears the level's gems after paying them";
    EXPECT_EQ(wallet->FlyingCount(), 0);
    RunFlights();
    EXPECT_EQ(wallet->ModifyGems(), 601);
}

// ---------------------------------------------------------------- the wallet trace

TEST_F(Wallet, TracedChangesSumToTheBalanceFromAnEmptyWallet) {
    // The balance runs 10 (5 doubled), 7, then 32 once the reset credits the 25 in flight, and 36
    // after the last line.
    Boost(true, 1);
    wallet->IncreaseCurrency(5, true);
    wallet->AddDirectCurrrency(-3, false);
    wallet->CollectLargeAmountVisually(25, {0, 0}, 10);
    world.Run(3 * support::kFrame);
    wallet->ResetFlyingCurrency();
    wallet->IncreaseCurrency(0, false);  // no change, no record
    wallet->SetModifyGems(wallet->ModifyGems() + 4);

    int sum = 0;
    std::vector<std::string> operations;
    for (const auto& r : world.Trace().OfKind("wallet")) {
        sum += r["change"].get<int>();
        // Holds at each record only because the trace was cleared while the balance was zero.
        EXPECT_EQ(r["balance"].get<int>(), sum);
        operations.push_back(r["operation"]);
    }
    EXPECT_EQ(sum, wallet->ModifyGems());
    // The saved balance is what the trace sums to.
    world.SetPaused(true);
    // The default of -1 tells a missing key from a saved balance of zero.
    EXPECT_EQ(world.Prefs().GetInt(game::SaveGameManager::kCrystalsKey, -1), sum);
    EXPECT_EQ(operations.front(), "IncreaseCurrency");
    EXPECT_EQ(operations.back(), "ModifyGems");
    // One record is the charge of 3; the other three are the icons of 10, 10 and 5, each credited
    // on its own by the reset.
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "AddDirectCurrrency"), 1 + 3);
}

}  // namespace
}  // namespace gametest
