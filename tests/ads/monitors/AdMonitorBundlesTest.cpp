/*
 * Holds the interstitial, rewarded and banner monitor bundles to one set of rules: in which order
 * they call their monitors, how they combine answers and what a failure does. The typed tests run
 * once per Kind struct, which ties a bundle to its fake monitor, its interface and its small
 * differences. A test fills in MonitorScript hooks, MakeBundle wraps them in fakes, and the
 * bundle's calls then appear in the shared journal and its failures in the recording logger.
 * Completion sources let a test hold an answer back and see what the bundle does meanwhile. The
 * last test drives SafeWhenAll directly, without monitors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/monitors/AdMonitorBundles.h"
#include "eng/testing/TestWorld.h"

namespace {

struct LogLine {
    sdk::LogLevel level;
    std::string message;
    // Holds the exception already turned into text, so a test can search it without rethrowing.
    std::string error;
};

class RecordingLogger final : public sdk::ILogger {
public:
    // The message is only a view, so it is copied to stay readable after the call. The context
    // pointer is ignored.
    void Log(sdk::LogLevel level, std::string_view message, const void*, std::exception_ptr exception) override {
        lines.push_back({level, std::string(message), sdk::DescribeException(exception)});
    }
    std::vector<LogLine> lines;
};

// What one fake monitor does; every call is written to the shared journal as "<name>.<operation>".
struct MonitorScript {
    std::string name;
    // Neither owned nor checked: it must be set before the first call and outlive the monitor's
    // use. The fixture's Script() sets it.
    std::vector<std::string>* journal = nullptr;
    // An empty hook means a monitor that agrees at once: the steps return a completed task and
    // both questions are answered with true. A test sets only the hooks it cares about.
    std::function<eng::Task<void>()> initialize;
    std::function<eng::Task<void>()> beforeLoad;
    std::function<eng::Task<bool>()> validate;
    std::function<bool()> canShow;
    std::function<void()> consumed;

    // Called before the hook, so a hook that throws still leaves its entry and the journal shows
    // that the monitor was reached.
    void Note(const char* operation) const { journal->push_back(name + "." + operation); }
    eng::Task<void> Initialize() const {
        Note("Initialize");
        // Whatever the hook throws passes straight to the bundle. A failure can thus arrive as a
        // throw from the call or as a faulted task, depending on the hook.
        return initialize ? initialize() : eng::Task<void>::FromResult();
    }
    eng::Task<void> BeforeLoad() const {
        Note("BeforeAdLoadAsync");
        return beforeLoad ? beforeLoad() : eng::Task<void>::FromResult();
    }
    eng::Task<bool> Validate() const {
        Note("ValidateAdLoadAsync");
        return validate ? validate() : eng::Task<bool>::FromResult(true);
    }
    bool CanShow() const {
        Note("ValidateAdCanShow");
        return canShow ? canShow() : true;
    }
    void Consumed() const {
        Note("AdLoadConsumed");
        if (consumed) consumed();
    }
};

// Drops the ad unit it is given, so these tests do not check which unit the bundle passes on.
class FakeInterstitialMonitor final : public ads::IInterstitialAdMonitor {
public:
    explicit FakeInterstitialMonitor(MonitorScript s) : script(std::move(s)) {}
    eng::Task<void> Initialize() override { return script.Initialize(); }
    eng::Task<void> BeforeAdLoadAsync(const std::string&) override { return script.BeforeLoad(); }
    eng::Task<bool> ValidateAdLoadAsync(const std::string&) override { return script.Validate(); }
    bool ValidateAdCanShow(const std::string&) override { return script.CanShow(); }
    void AdLoadConsumed(const std::string&) override { script.Consumed(); }
    // Public, so a test can swap a hook after the bundle has been made, by way of the fixture's
    // monitors.
    MonitorScript script;
};

class FakeRewardedMonitor final : public ads::IRewardedAdMonitor {
public:
    explicit FakeRewardedMonitor(MonitorScript s) : script(std::move(s)) {}
    eng::Task<void> Initialize() override { return script.Initialize(); }
    eng::Task<void> BeforeAdLoadAsync(const std::string&) override { return script.BeforeLoad(); }
    eng::Task<bool> ValidateAdLoadAsync(const std::string&) override { return script.Validate(); }
    bool ValidateAdCanShow(const std::string&) override { return script.CanShow(); }
    void AdLoadConsumed(const std::string&) override { script.Consumed(); }
    MonitorScript script;
};

// Has no ValidateAdCanShow, unlike the other two fakes; BannerKind says so through kHasCanShow.
class FakeBannerMonitor final : public ads::IBannerAdMonitor {
public:
    explicit FakeBannerMonitor(MonitorScript s) : script(std::move(s)) {}
    eng::Task<void> Initialize() override { return script.Initialize(); }
    eng::Task<void> BeforeAdLoadAsync(const std::string&, const sdk::IReadOnlyBannerStyle& style) override {
        // The style must still be readable when the step runs on.
        seenPosition = style.Position();
        return script.BeforeLoad();
    }
    eng::Task<bool> ValidateAdLoadAsync(const std::string&) override { return script.Validate(); }
    void AdLoadConsumed(const std::string&) override { script.Consumed(); }
    MonitorScript script;
    // Starts as Top while the tests pass Bottom, so finding Bottom later proves that the style
    // reached this monitor.
    sdk::BannerPosition seenPosition = sdk::BannerPosition::Top;
};

struct InterstitialKind {
    using Bundle = ads::InterstitialAdMonitorBundle;
    using Monitor = FakeInterstitialMonitor;
    using Interface = ads::IInterstitialAdMonitor;
    static constexpr const char* kName = "IInterstitialAdMonitor";
    static constexpr bool kHasCanShow = true;
    // Gives the tests one way to start the pre-load step, because the banner bundle also needs a
    // style and the other two do not.
    static eng::Task<void> BeforeLoad(Bundle& b) { return b.BeforeAdLoadAsync("IS_Default_01"); }
};
struct RewardedKind {
    using Bundle = ads::RewardedAdMonitorBundle;
    using Monitor = FakeRewardedMonitor;
    using Interface = ads::IRewardedAdMonitor;
    static constexpr const char* kName = "IRewardedAdMonitor";
    static constexpr bool kHasCanShow = true;
    static eng::Task<void> BeforeLoad(Bundle& b) { return b.BeforeAdLoadAsync("RV_Default_01"); }
};
struct BannerKind {
    using Bundle = ads::BannerAdMonitorBundle;
    using Monitor = FakeBannerMonitor;
    using Interface = ads::IBannerAdMonitor;
    static constexpr const char* kName = "IBannerAdMonitor";
    // The may-show checks sit inside if constexpr, so with false here they are not compiled for
    // banners.
    static constexpr bool kHasCanShow = false;
    static eng::Task<void> BeforeLoad(Bundle& b) {
        // A temporary style: the bundle must not keep a reference to it.
        return b.BeforeAdLoadAsync("BN_Default_01", sdk::BannerStyle(sdk::BannerPosition::Bottom, {0, 0, 0, 1}));
    }
};

// The returned task has already failed, and it stays usable after the local source is gone.
eng::Task<void> Failed(const char* what) {
    eng::TaskCompletionSource<void> source;
    source.TrySetException(std::make_exception_ptr(std::runtime_error(what)));
    return source.GetTask();
}

template <class Kind>
class AdMonitorBundleRules : public ::testing::Test {
protected:
    using Bundle = typename Kind::Bundle;
    using Monitor = typename Kind::Monitor;

    MonitorScript Script(std::string name) {
        MonitorScript s;
        s.name = std::move(name);
        s.journal = &journal;
        return s;
    }
    // The fixture keeps the concrete pointers while the bundle gets the same objects through their
    // interface. A second call replaces that list, so monitors describes only the latest bundle.
    std::unique_ptr<Bundle> MakeBundle(std::vector<MonitorScript> scripts) {
        monitors.clear();
        for (auto& s : scripts) monitors.push_back(std::make_shared<Monitor>(std::move(s)));
        std::vector<std::shared_ptr<typename Kind::Interface>> list(monitors.begin(), monitors.end());
        return std::make_unique<Bundle>(std::move(list), logger);
    }
    // For banners, the lead "Exception while calling " and the operation "Initialize" give
    // "Exception while calling IBannerAdMonitor.Initialize". The lead must bring its own trailing
    // space.
    std::string Message(const char* lead, const char* operation) const {
        return std::string(lead) + Kind::kName + "." + operation;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    eng::testing::World world;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    // Stands before monitors so that it is destroyed later; the scripts inside them point to it.
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<Monitor>> monitors;
};

using BundleKinds = ::testing::Types<InterstitialKind, RewardedKind, BannerKind>;
// The fixture depends on the type parameter, so the test bodies must reach its members through
// this->.
TYPED_TEST_SUITE(AdMonitorBundleRules, BundleKinds);

TYPED_TEST(AdMonitorBundleRules, WithoutMonitorsEverythingPassesAtOnce) {
    auto bundle = this->MakeBundle({});
    EXPECT_TRUE(bundle->Initialize().IsCompleted());
    EXPECT_TRUE(TypeParam::BeforeLoad(*bundle).IsCompleted());
    // With no answers to combine, the result is the neutral value of AND, which is true.
    auto valid = bundle->ValidateAdLoadAsync("unit");
    ASSERT_TRUE(valid.IsCompleted());
    EXPECT_TRUE(valid.Result());
    if constexpr (TypeParam::kHasCanShow) {
        EXPECT_TRUE(bundle->ValidateAdCanShow("unit"));
    }
    bundle->AdLoadConsumed("unit");
    EXPECT_TRUE(this->logger->lines.empty());
}

TYPED_TEST(AdMonitorBundleRules, ValidationAsksEveryMonitorInTurnAndAndsTheAnswers) {
    // The second monitor answers later: the third must not be asked before it has.
    eng::TaskCompletionSource<bool> second;
    auto a = this->Script("A");
    auto b = this->Script("B");
    b.validate = [&] { return second.GetTask(); };
    auto c = this->Script("C");
    auto bundle = this->MakeBundle({a, b, c});

    auto valid = bundle->ValidateAdLoadAsync("unit");
    // A accepts at once and B's task is still open, so the journal must end with B.
    EXPECT_EQ(this->journal, (std::vector<std::string>{"A.ValidateAdLoadAsync", "B.ValidateAdLoadAsync"}));
    EXPECT_FALSE(valid.IsCompleted());
    // The answers are true, false and true, which makes false. C is still asked after B's refusal,
    // so a no does not cut the round short, and the rest runs inside this call without a frame
    // step.
    second.TrySetResult(false);
    ASSERT_TRUE(valid.IsCompleted());
    EXPECT_FALSE(valid.Result());
    EXPECT_EQ(this->journal.back(), "C.ValidateAdLoadAsync");
    EXPECT_TRUE(this->logger->lines.empty());
}

TYPED_TEST(AdMonitorBundleRules, AFailingValidatorIsLoggedOnceAndCountsAsAccepting) {
    struct Case {
        const char* label;
        std::function<eng::Task<bool>()> validate;
    };
    // The same error arrives once as a throw and once through the task; the bundle must treat both
    // alike.
    const std::vector<Case> cases = {
        {"throws at the call", []() -> eng::Task<bool> { throw std::runtime_error("verdict lost"); }},
        {"faulted task",
         [] {
             eng::TaskCompletionSource<bool> s;
             s.TrySetException(std::make_exception_ptr(std::runtime_error("verdict lost")));
             return s.GetTask();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Logger and journal belong to the fixture and carry over between cases. Without clearing
        // them the second case would count six calls and two lines.
        this->logger->lines.clear();
        this->journal.clear();
        auto middle = this->Script("B");
        middle.validate = c.validate;
        auto bundle = this->MakeBundle({this->Script("A"), middle, this->Script("C")});
        auto valid = bundle->ValidateAdLoadAsync("unit");
        ASSERT_TRUE(valid.IsCompleted());
        EXPECT_FALSE(valid.IsFaulted());
        // A and C accept and B's failure counts as true, so the combined answer is true.
        EXPECT_TRUE(valid.Result());
        // Three entries mean that B is not asked again and C is not skipped.
        EXPECT_EQ(this->journal.size(), 3u);
        ASSERT_EQ(this->logger->lines.size(), 1u);
        EXPECT_EQ(this->logger->lines[0].level, sdk::LogLevel::Error);
        EXPECT_EQ(this->logger->lines[0].message, this->Message("Exception while calling ", "ValidateAdLoadAsync"));
        EXPECT_NE(this->logger->lines[0].error.find("verdict lost"), std::string::npos);
    }
}

TYPED_TEST(AdMonitorBundleRules, PreLoadStepsRunTogetherAndOnlyTheFirstFailureIsLogged) {
    // A and B fail (B first in time), C is slow and succeeds last: every step starts at once, the bundle ends after
    // the slowest, and the one line names A's failure.
    eng::TaskCompletionSource<void> slowA, slowB, slowC;
    auto a = this->Script("A");
    a.beforeLoad = [&] { return slowA.GetTask(); };
    auto b = this->Script("B");
    b.beforeLoad = [&] { return slowB.GetTask(); };
    auto c = this->Script("C");
    c.beforeLoad = [&] { return slowC.GetTask(); };
    auto bundle = this->MakeBundle({a, b, c});

    auto step = TypeParam::BeforeLoad(*bundle);
    // All three entries exist before a single task has ended, which shows that the steps do not
    // wait for one another.
    EXPECT_EQ(this->journal,
              (std::vector<std::string>{"A.BeforeAdLoadAsync", "B.BeforeAdLoadAsync", "C.BeforeAdLoadAsync"}));
    // B fails before A in time, yet the log must name A: the order of the monitors decides, not
    // the order of the failures.
    slowB.TrySetException(std::make_exception_ptr(std::runtime_error("second bid failed")));
    slowA.TrySetException(std::make_exception_ptr(std::runtime_error("first bid failed")));
    // Two failures do not end the step early, and nothing is logged while C is still running.
    EXPECT_FALSE(step.IsCompleted());
    EXPECT_TRUE(this->logger->lines.empty());
    slowC.TrySetResult();
    ASSERT_TRUE(step.IsCompleted());
    // The failure ends in the log, so whoever awaits the step can go on with the ad load.
    EXPECT_FALSE(step.IsFaulted());
    ASSERT_EQ(this->logger->lines.size(), 1u);
    EXPECT_EQ(this->logger->lines[0].message, this->Message("Error while calling ", "BeforeAdLoadAsync"));
    EXPECT_NE(this->logger->lines[0].error.find("first bid failed"), std::string::npos);
    if constexpr (std::is_same_v<TypeParam, BannerKind>) {
        for (const auto& m : this->monitors) EXPECT_EQ(m->seenPosition, sdk::BannerPosition::Bottom);
    }
}

TYPED_TEST(AdMonitorBundleRules, InitializeGoesOneAfterAnotherAndPastAFailure) {
    eng::TaskCompletionSource<void> first;
    auto a = this->Script("A");
    a.initialize = [&] { return first.GetTask(); };
    auto b = this->Script("B");
    b.initialize = []() -> eng::Task<void> { throw std::runtime_error("no key"); };
    auto c = this->Script("C");
    auto bundle = this->MakeBundle({a, b, c});

    auto init = bundle->Initialize();
    // A's open task holds back B and C, in contrast to the pre-load steps, which start together.
    EXPECT_EQ(this->journal, std::vector<std::string>{"A.Initialize"});
    // Finishing A runs the rest within this call: B throws, which is logged, and C is still
    // initialized.
    first.TrySetResult();
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.IsFaulted());
    EXPECT_EQ(this->journal, (std::vector<std::string>{"A.Initialize", "B.Initialize", "C.Initialize"}));
    ASSERT_EQ(this->logger->lines.size(), 1u);
    EXPECT_EQ(this->logger->lines[0].message, this->Message("Exception while calling ", "Initialize"));
}

TYPED_TEST(AdMonitorBundleRules, ConsumedAndMayShowGoOnPastAThrowingMonitor) {
    auto a = this->Script("A");
    a.consumed = [] { throw std::runtime_error("gone"); };
    a.canShow = []() -> bool { throw std::runtime_error("unsure"); };
    auto b = this->Script("B");
    auto bundle = this->MakeBundle({a, b});

    bundle->AdLoadConsumed("unit");
    // B is told about the consumed ad even though A threw first.
    EXPECT_EQ(this->journal, (std::vector<std::string>{"A.AdLoadConsumed", "B.AdLoadConsumed"}));
    ASSERT_EQ(this->logger->lines.size(), 1u);
    EXPECT_EQ(this->logger->lines[0].message, this->Message("Exception while calling ", "AdLoadConsumed"));
    if constexpr (TypeParam::kHasCanShow) {
        // A's throw counts as yes and B has no hook, so it answers yes too.
        EXPECT_TRUE(bundle->ValidateAdCanShow("unit"));
        ASSERT_EQ(this->logger->lines.size(), 2u);
        EXPECT_EQ(this->logger->lines[1].message, this->Message("Exception while calling ", "ValidateAdCanShow"));
        // Only B changes; A still throws. B's no must win, so a failed check is neutral and does
        // not force the answer to yes.
        this->monitors[1]->script.canShow = [] { return false; };
        EXPECT_FALSE(bundle->ValidateAdCanShow("unit"));
    }
}

TEST(AdMonitorBundleSafeWhenAll, FailsWithTheFirstFailureInElementOrderOnceAllHaveEnded) {
    eng::testing::World world;
    eng::TaskCompletionSource<void> late;
    std::vector<int> started;
    // The three elements end differently: 1 stays open, 2 throws from the call itself and 3
    // returns a task that has already failed.
    auto all = ads::InterstitialAdMonitorBundle::SafeWhenAll(std::vector<int>{1, 2, 3}, [&](int n) -> eng::Task<void> {
        started.push_back(n);
        if (n == 1) return late.GetTask();
        if (n == 2) throw std::runtime_error("two");
        return Failed("three");
    });
    // Element 3 was started although 2 threw, so a throw counts as that element's failure and does
    // not stop the loop.
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
    // Two failures are already known, but the result has to wait for element 1.
    EXPECT_FALSE(all.IsCompleted());
    late.TrySetResult();
    // Here the failure reaches the caller, whereas the bundle's own steps log it and complete
    // normally.
    ASSERT_TRUE(all.IsFaulted());
    try {
        // Result() rethrows the stored exception. Element 2 comes before 3, so its text is
        // expected, although neither was the last to end.
        all.Result();
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "two");
    }
}

}  // namespace
