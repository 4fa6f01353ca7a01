/*
 * Drives the interstitial waterfall with scripted loaders on a virtual clock and checks which
 * units are asked for, at which second, what comes back and how many failed attempts are counted.
 * Each schedule case builds its own world, provider and waterfall, then passes them to
 * `RunRequest`, which steps frames until the load task ends. The failed-attempt count lives in the
 * waterfall and carries over from one request to the next, so tests that send several requests
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/layer/AdWaterfall.h"
#include "ads/support/AdsFakes.h"
#include "sdk/core/LoggerFactory.h"

namespace {

using ads::AdPlacementConfig;
using ads::InterstitialWaterfallConfig;
using Handle = sdk::configuration::ConfigHandle<InterstitialWaterfallConfig>;

// Leaves `MaxWaterfallAttempts` at the record's default. The cases that expect three attempts, or
// a count of 3, rest on that default.
InterstitialWaterfallConfig Record(std::vector<AdPlacementConfig> units, int extraLoadAttempts) {
    InterstitialWaterfallConfig c;
    c.Ads = std::move(units);
    c.ExtraLoadAttempts = extraLoadAttempts;
    return c;
}

struct Call {
    std::string unit;
    double at;
    // Compares `at` exactly, with no tolerance, so a load that lands one frame late fails the
    // case.
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.unit << "@" << c.at; }

// One load request over a record: which units the loader was asked for and when, what came back, and the failed
// attempts in a row afterwards.
struct Outcome {
    std::vector<Call> calls;
    std::optional<std::string> unit;
    int failedAttempts = 0;
};

Outcome RunRequest(eng::World& world, ads::AdWaterfall<InterstitialWaterfallConfig>& waterfall,
                   adstest::ScriptedInterstitialProvider& provider) {
    // The provider's load list and the clock run on across requests. Remembering both starting
    // points makes the outcome cover this request alone, with times counted from its start.
    const size_t before = provider.loads.size();
    const double start = world.Time().realtime;
    eng::Task<std::optional<AdPlacementConfig>> task = waterfall.LoadAd({});
    // A request that needs no waiting may finish inside `LoadAd`, so either state is right at this
    // point.
    EXPECT_TRUE(waterfall.IsInProgress() || task.IsCompleted());
    while (!task.IsCompleted() && world.Time().realtime < start + 30) world.StepFrame(adstest::kFrame);
    // The loop gives up after 30 virtual seconds, so a request that never ends shows up here as a
    // failure instead of hanging the run.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(waterfall.IsInProgress());
    Outcome o;
    for (size_t i = before; i < provider.loads.size(); ++i)
        o.calls.push_back({provider.loads[i].unit, provider.loads[i].at - start});
    if (auto found = task.Result()) o.unit = found->AdUnitId;
    o.failedAttempts = waterfall.FailedWaterfallAttempts();
    return o;
}

// Each attempt asks for the units in order, then retries only the last one. With H and B and two
// extra tries, an attempt loads H and B at 0, B at 0.5 and B at 1.25. The next attempt starts at
// 1.25 with no pause, so three attempts make 12 loads, the last at 3.75.
TEST(AdWaterfallSchedule, UnitsInOrderThenTheLastUnitRetriedAfterGrowingWaits) {
    const AdPlacementConfig high{"H", true};
    const AdPlacementConfig normal{"B", false};
    // The attempt of one unit with two extra tries: A, A + 500 ms, A + 750 ms more.
    struct Case {
        const char* name;
        std::vector<AdPlacementConfig> units;
        int extraLoadAttempts;
        // Counted from 1 over the whole request, not per attempt: with H, B and two extra tries,
        // load 6 is B in the second attempt, after the first attempt's four loads and the second
        // H.
        int fillOnLoad;  // 0: nothing fills
        std::vector<Call> calls;
        std::optional<std::string> unit;
        int failedAttempts;
    };
    const Case cases[] = {
        {"no units: three empty attempts, spent", {}, 2, 0, {}, std::nullopt, 3},
        {"one unit, no extra tries, no fill", {high}, 0, 0, {{"H", 0}, {"H", 0}, {"H", 0}}, std::nullopt, 3},
        {"one unit, no extra tries, fill on the second attempt", {high}, 0, 2, {{"H", 0}, {"H", 0}}, "H", 0},
        {"one unit, extra tries, no fill",
         {high},
         2,
         0,
         {{"H", 0}, {"H", 0.5}, {"H", 1.25}, {"H", 1.25}, {"H", 1.75}, {"H", 2.5}, {"H", 2.5}, {"H", 3}, {"H", 3.75}},
         std::nullopt,
         3},
        {"one unit, fill on the second extra try", {high}, 2, 3, {{"H", 0}, {"H", 0.5}, {"H", 1.25}}, "H", 0},
        {"two units, no extra tries, fill on the first", {high, normal}, 0, 1, {{"H", 0}}, "H", 0},
        {"two units, no extra tries, fill on the second", {high, normal}, 0, 2, {{"H", 0}, {"B", 0}}, "B", 0},
        {"two units, extra tries, no fill: 3 x (2 + 2) loads",
         {high, normal},
         2,
         0,
         {{"H", 0},
          {"B", 0},
          {"B", 0.5},
          {"B", 1.25},
          {"H", 1.25},
          {"B", 1.25},
          {"B", 1.75},
          {"B", 2.5},
          {"H", 2.5},
          {"B", 2.5},
          {"B", 3},
          {"B", 3.75}},
         std::nullopt,
         3},
        {"two units, extra tries, fill in the second attempt's normal unit",
         {high, normal},
         2,
         6,
         {{"H", 0}, {"B", 0}, {"B", 0.5}, {"B", 1.25}, {"H", 1.25}, {"B", 1.25}},
         "B",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world, provider and waterfall per case keep load numbers and the failed count
        // from leaking into the next row.
        eng::testing::World world;
        adstest::ScriptedInterstitialProvider provider;
        provider.fills = [fill = c.fillOnLoad](int n, const std::string&) { return n == fill; };
        ads::AdWaterfall<InterstitialWaterfallConfig> waterfall(
            [&provider](const std::string& unit) { return provider.LoadAdAsync(unit); },
            std::make_shared<Handle>(
                std::make_shared<InterstitialWaterfallConfig>(Record(c.units, c.extraLoadAttempts))),
            sdk::LoggerFactory::Create("Tests.AdWaterfall"));
        const Outcome o = RunRequest(world, waterfall, provider);
        EXPECT_EQ(o.calls, c.calls);
        EXPECT_EQ(o.unit, c.unit);
        EXPECT_EQ(o.failedAttempts, c.failedAttempts);
    }
}

// The count of failed attempts is compared with the record's maximum at each request, so a
// waterfall is spent once the two meet. Raising the maximum, or resetting the count, gives it
// attempts again.
TEST(AdWaterfallSchedule, ASpentWaterfallLoadsNothingUntilReArmedAndAFoundUnitResetsTheCount) {
    eng::testing::World world;
    adstest::ScriptedInterstitialProvider provider;
    auto handle = std::make_shared<Handle>(std::make_shared<InterstitialWaterfallConfig>(Record({{"B", false}}, 0)));
    ads::AdWaterfall<InterstitialWaterfallConfig> waterfall(
        [&provider](const std::string& unit) { return provider.LoadAdAsync(unit); }, handle,
        sdk::LoggerFactory::Create("Tests.AdWaterfall"));
    EXPECT_EQ(RunRequest(world, waterfall, provider).calls.size(), 3u);
    EXPECT_TRUE(RunRequest(world, waterfall, provider).calls.empty()) << "spent: no load at all";

    // A newer record with more attempts is read at the next request, and only the attempts above the count run.
    auto more = std::make_shared<InterstitialWaterfallConfig>(Record({{"B", false}}, 0));
    // Three attempts have already failed, so a maximum of 4 leaves exactly one to run. That one
    // fills, which sets the count back to 0.
    more->MaxWaterfallAttempts = 4;
    handle->NotifyConfigChange(more, typeid(InterstitialWaterfallConfig));
    provider.fills = [](int, const std::string&) { return true; };
    const Outcome revived = RunRequest(world, waterfall, provider);
    EXPECT_EQ(revived.unit, "B");
    EXPECT_EQ(revived.failedAttempts, 0);

    provider.fills = [](int, const std::string&) { return false; };
    // The first of these requests fails four times and spends the waterfall. The other three add
    // nothing, which is why the count is 4 and not higher.
    for (int i = 0; i < 4; ++i) RunRequest(world, waterfall, provider);
    ASSERT_EQ(waterfall.FailedWaterfallAttempts(), 4);
    waterfall.ResetFailedAttempts();
    EXPECT_EQ(RunRequest(world, waterfall, provider).calls.size(), 4u) << "re-armed: a full request again";
}

// The loader is a plain function, not a coroutine, so the exception leaves the call itself instead
// of arriving in a faulted task. The waterfall has to turn it into a failed attempt, not pass it
// on to whoever awaits `LoadAd`.
TEST(AdWaterfallSchedule, AFailingLoaderIsLoggedAndCountsAsAFailedAttempt) {
    eng::testing::World world;
    int calls = 0;
    ads::AdWaterfall<InterstitialWaterfallConfig> waterfall(
        [&calls](const std::string&) -> eng::Task<bool> {
            ++calls;
            throw std::runtime_error("the vendor is gone");
        },
        std::make_shared<Handle>(std::make_shared<InterstitialWaterfallConfig>(Record({{"H", true}, {"B", false}}, 2))),
        sdk::LoggerFactory::Create("Tests.AdWaterfall"));
    eng::Task<std::optional<AdPlacementConfig>> task = waterfall.LoadAd({});
    // No clock step is needed: the throw ends each attempt before it reaches the waits between
    // extra tries.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().has_value());
    // Without the throw, two units and two extra tries would make four loads per attempt, twelve
    // in all. Here B is never reached.
    EXPECT_EQ(calls, 3) << "each attempt ends at the first failure";
    EXPECT_EQ(waterfall.FailedWaterfallAttempts(), 3);
    int errors = 0;
    for (const auto& e : world.Log().Entries())
        if (e.level == eng::LogLevel::Error && e.message.find("the vendor is gone") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 3);

    EXPECT_THROW(ads::AdWaterfall<InterstitialWaterfallConfig>(
                     nullptr, std::make_shared<Handle>(std::make_shared<InterstitialWaterfallConfig>()), nullptr),
                 std::invalid_argument);
}

// A cancelled request completes with an empty result, not a fault, and starts no further attempts.
TEST(AdWaterfallSchedule, ACancelledExtraTryEndsTheAttemptWithNone) {
    eng::testing::World world;
    adstest::ScriptedInterstitialProvider provider;
    ads::AdWaterfall<InterstitialWaterfallConfig> waterfall(
        [&provider](const std::string& unit) { return provider.LoadAdAsync(unit); },
        std::make_shared<Handle>(std::make_shared<InterstitialWaterfallConfig>(Record({{"B", false}}, 2))),
        sdk::LoggerFactory::Create("Tests.AdWaterfall"));
    eng::CancellationTokenSource cancel;
    eng::Task<std::optional<AdPlacementConfig>> task = waterfall.LoadAd(cancel.Token());
    // The first load fails at 0 and the first extra try is due at 0.5, so cancelling at 0.25 lands
    // inside that wait.
    adstest::Advance(world, 0.25);
    cancel.Cancel();
    adstest::Advance(world, 0.25);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().has_value());
    EXPECT_FALSE(waterfall.IsInProgress());
}

}  // namespace
