/*
 * Checks how the mediation start-up pieces fit together: the registry that turns monitor classes
 * into per-format lists, the controller that runs registered pre-initialization services, and the
 * base that keeps one scene object per world. The registry tests feed hand-made entries, or the
 * program's own list, to CreateAdMonitors and look at the order and identity of the objects. The
 * controller tests put StepService objects into the shared Subscribers() list and read the call
 * log they write. Tests that touch engine state or that list first create a World, because a new
 * world is expected to start with no services.
 */
#include <gtest/gtest.h>

#include "ads/mediation/AdMonitorRegistry.h"
#include "ads/mediation/MaxTestSupport.h"
#include "ads/mediation/OneSceneObject.h"
#include "ads/mediation/PreInitialization.h"
#include "eng/World.h"
#include "eng/scene/Scene.h"

namespace {

using namespace maxtest;

// A monitor object that tells which class made it.
struct NamedMonitor final : ads::IInterstitialAdMonitor, ads::IRewardedAdMonitor, ads::IBannerAdMonitor {
    explicit NamedMonitor(std::string n) : name(std::move(n)) {}
    std::string name;
};

// The factory copies its arguments, so it still works after the strings passed in are gone. A
// format the class does not serve gets a null pointer: "QualityRV" yields one rewarded pointer and
// two nulls. With broken set, making the object throws, while building this entry still succeeds.
ads::max::AdMonitorClass Class(const std::string& name, bool is, bool rv, bool bn, bool broken = false) {
    return {name, is, rv, bn, [name, is, rv, bn, broken] {
                if (broken) throw std::runtime_error("cannot be made");
                // One object feeds up to three interface pointers that share its ownership; the
                // identity check in the first test depends on that.
                auto m = std::make_shared<NamedMonitor>(name);
                return ads::max::AdMonitorObject{is ? ads::InterstitialAdMonitorPtr(m) : nullptr,
                                                 rv ? ads::RewardedAdMonitorPtr(m) : nullptr,
                                                 bn ? ads::BannerAdMonitorPtr(m) : nullptr};
            }};
}

template <class Ptr>
std::vector<std::string> Names(const std::vector<Ptr>& monitors) {
    std::vector<std::string> names;
    // Casting to a reference throws std::bad_cast for a monitor of another class, so a foreign
    // object fails the test instead of being skipped.
    for (const auto& m : monitors) names.push_back(dynamic_cast<NamedMonitor&>(*m).name);
    return names;
}

TEST(AdMonitorRegistryTest, EachFormatGetsItsMonitorsInScanOrderAndAClassIsOneObject) {
    // The program's classes as the scan meets them: the gate, the ad-quality monitor per format, header bidding.
    const std::vector<ads::max::AdMonitorClass> classes = {
        Class("PreInit", true, true, true),       Class("QualityIS", true, false, false),
        Class("QualityRV", false, true, false),   Class("QualityBN", false, false, true),
        Class("HeaderBidding", true, true, true), Class("Broken", true, true, false, true)};
    // Broken claims interstitial and rewarded but throws when made, so it must be missing from
    // both lists without costing the other classes their place.
    const ads::max::AdMonitorSet set = ads::max::CreateAdMonitors(classes);
    EXPECT_EQ(Names(set.interstitial), (std::vector<std::string>{"PreInit", "QualityIS", "HeaderBidding"}));
    // HeaderBidding comes before QualityRV although the scan lists it later: it also serves
    // interstitials, and objects from the interstitial list precede those that serve only a later
    // format. The banner list follows the same pattern with QualityBN.
    EXPECT_EQ(Names(set.rewarded), (std::vector<std::string>{"PreInit", "HeaderBidding", "QualityRV"}));
    EXPECT_EQ(Names(set.banner), (std::vector<std::string>{"PreInit", "HeaderBidding", "QualityBN"}));
    // One object serves every format of its class.
    EXPECT_EQ(&dynamic_cast<NamedMonitor&>(*set.interstitial[2]), &dynamic_cast<NamedMonitor&>(*set.banner[1]));
}

TEST(AdMonitorRegistryTest, TheGateComesFirstAndWithoutServicesDoesNoWork) {
    eng::testing::World world;
    const auto classes = ads::max::AdMonitorClasses();
    ASSERT_FALSE(classes.empty());
    EXPECT_EQ(classes.front().name, "PreInitializationAdMonitor");
    const ads::max::AdMonitorSet set = ads::max::CreateAdMonitors(classes);
    // Calling front() on an empty vector is undefined, so the test must stop here if a format has
    // no monitor.
    ASSERT_FALSE(set.interstitial.empty() || set.rewarded.empty() || set.banner.empty());
    const auto& gate = set.interstitial.front();
    // The pointers have different interface types, so their owners are compared instead of their
    // addresses. False in both directions means one shared control block.
    EXPECT_FALSE(gate.owner_before(set.banner.front()) || set.banner.front().owner_before(gate))
        << "one gate object in every format";
    sdk::BannerStyle style;
    EXPECT_TRUE(gate->Initialize().IsCompleted());
    // No service is registered in this fresh world, so there is nothing to wait for and the task
    // must already be complete on return, without a frame step.
    EXPECT_TRUE(gate->BeforeAdLoadAsync("IS_Default_01").IsCompleted());
    EXPECT_TRUE(set.rewarded.front()->BeforeAdLoadAsync("RV_Default_01").IsCompleted());
    EXPECT_TRUE(set.banner.front()->BeforeAdLoadAsync("BN_Default_01", style).IsCompleted());
}

// A registered pre-initialization service that records its steps, or fails them.
class StepService final : public ads::max::AppLovinPreInitializationService {
public:
    StepService(std::string name, bool fail, std::shared_ptr<CallLog> log)
        : name_(std::move(name)), fail_(fail), log_(std::move(log)) {}
    std::string ServiceName() const override { return name_; }
    void BeforeInitialization() override { Step("BeforeInitialization"); }
    eng::Task<void> BeforeBannerLoad(const std::string& unit) override { return Load("BeforeBannerLoad", unit); }
    eng::Task<void> BeforeInterstitialLoad(const std::string& unit) override {
        return Load("BeforeInterstitialLoad", unit);
    }
    eng::Task<void> BeforeRewardedVideoLoad(const std::string& unit) override {
        return Load("BeforeRewardedVideoLoad", unit);
    }

private:
    // The entry is written before the throw, so the log also proves that a failing service was
    // reached.
    void Step(const std::string& what) {
        log_->push_back(name_ + "." + what);
        if (fail_) throw std::runtime_error("the service failed");
    }
    // With fail_ set the exception leaves the call itself and no task is returned, so the
    // controller has to cope with a throw and not with a faulted task.
    eng::Task<void> Load(const std::string& what, const std::string& unit) {
        Step(what + "(" + unit + ")");
        return eng::Task<void>::FromResult();
    }
    std::string name_;
    bool fail_;
    std::shared_ptr<CallLog> log_;
};

TEST(PreInitializationControllerTest, AFailingServiceIsLoggedAndTheNextOneRuns) {
    eng::testing::World world;
    auto log = std::make_shared<CallLog>();
    auto& subscribers = ads::max::AppLovinPreInitializationService::Subscribers();
    // Failing stands first, so Working can appear in the log only if the controller goes on past
    // the exception.
    subscribers.push_back(std::make_shared<StepService>("Failing", true, log));
    subscribers.push_back(std::make_shared<StepService>("Working", false, log));
    auto logger = std::make_shared<RecordingLogger>();
    ads::max::PreInitializationController controller(logger);

    controller.BeforeInitialization();
    EXPECT_TRUE(controller.BeforeInterstitialAdLoad("I").IsCompleted());
    eng::Task<void> rewarded = controller.BeforeRewardedVideoAdLoad("R");
    eng::Task<void> banner = controller.BeforeBannerAdLoad("B");
    // Both tasks must end normally: the failure goes to the logger and not to whoever waits for
    // the step.
    EXPECT_TRUE(rewarded.IsCompleted() && !rewarded.IsFaulted() && banner.IsCompleted() && !banner.IsFaulted());
    EXPECT_EQ(*log, (CallLog{"Failing.BeforeInitialization", "Working.BeforeInitialization",
                             "Failing.BeforeInterstitialLoad(I)", "Working.BeforeInterstitialLoad(I)",
                             "Failing.BeforeRewardedVideoLoad(R)", "Working.BeforeRewardedVideoLoad(R)",
                             "Failing.BeforeBannerLoad(B)", "Working.BeforeBannerLoad(B)"}));
    const std::string errors[] = {
        "Exception while executing BeforeInitialization for service Failing",
        "Exception while executing preloading Interstitial ad with pre-initialization service Failing",
        "Exception while executing preloading Rewarded Video ad with pre-initialization service Failing",
        "Exception while executing preloading Banner ad with pre-initialization service Failing"};
    ASSERT_EQ(logger->lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(logger->lines[i].message, errors[i]);
        EXPECT_EQ(logger->lines[i].level, sdk::LogLevel::Error);
        EXPECT_TRUE(logger->lines[i].withException);
    }
}

// The registered services are the world's: a world started after another runs none of the first one's.
TEST(PreInitializationControllerTest, ANewWorldStartsWithoutTheLastWorldsServices) {
    auto log = std::make_shared<CallLog>();
    {
        eng::testing::World first;
        // The block ends this world before the second one starts; the log is declared outside it
        // so that it can still be read afterwards.
        ads::max::AppLovinPreInitializationService::Subscribers().push_back(
            std::make_shared<StepService>("Earlier", false, log));
    }
    eng::testing::World second;
    EXPECT_TRUE(ads::max::AppLovinPreInitializationService::Subscribers().empty());
    ads::max::PreInitializationController controller(std::make_shared<RecordingLogger>());
    controller.BeforeInitialization();
    EXPECT_EQ(*log, CallLog{});
}

}  // namespace

namespace mediationtest {

// The namespace is part of the type name in the expected exception text below, so moving or
// renaming this class changes that text.
class Broadcaster final : public ads::max::OneSceneObject<Broadcaster> {};

TEST(OneSceneObjectTest, OneInstancePerWorldMadeOnDemandKeptAcrossScenesAndNoneAfterQuit) {
    eng::testing::World world;
    world.RegisterScene("Main", [](eng::Scene&) {});
    world.LoadSceneNow(0);

    Broadcaster* first = Broadcaster::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Broadcaster");
    // Living in the persistent scene is what lets the object survive the reload of scene 0 that
    // follows.
    EXPECT_EQ(first->gameObject()->scene(), world.PersistentScene());
    world.LoadSceneNow(0);
    world.StepFrame(kFrame);
    EXPECT_EQ(Broadcaster::Instance(), first) << "kept across a scene load";

    eng::GameObject* ads = world.CreateObject("Ads");
    eng::GameObject* banner = world.CreateObject("Banner", ads->transform());
    try {
        // Adding the component by hand while an instance exists must throw out of AddComponent.
        // The message names the object by its path: scene Main, parent Ads, then Banner.
        banner->AddComponent<Broadcaster>();
        ADD_FAILURE() << "a second instance was accepted";
    } catch (const ads::max::SingletonAlreadyExistsException& e) {
        EXPECT_STREQ(e.what(),
                     "Singleton of type mediationtest::Broadcaster already exists. Destroying \"Main/Ads/Banner\"");
    }
    // The handle is taken before the frame step, while the object still exists. Afterwards it
    // reads as false, whereas the raw pointer could no longer be tested.
    eng::Handle<eng::GameObject> refused(banner);
    world.StepFrame(kFrame);
    EXPECT_FALSE(refused) << "the second instance's object is destroyed";
    EXPECT_EQ(Broadcaster::Instance(), first) << "the current instance stays";

    eng::Objects::DestroyImmediate(first->gameObject());
    Broadcaster* second = Broadcaster::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    eng::Application::Quit();
    world.StepFrame(kFrame);
    EXPECT_TRUE(ads::max::OneSceneObjectBase::IsAppQuitting());
    // The current instance has to go first; otherwise a non-null result could simply be the old
    // one and would not show whether a new one is made.
    eng::Objects::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Broadcaster::Instance(), nullptr) << "nothing is made while quitting";
}

}  // namespace mediationtest
