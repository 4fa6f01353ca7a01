/*
 * Runs the package analytics of MetaServices against a spy bridge. Flags saved in Prefs decide
 * which calls become design events; sends made before Init wait in a bounded queue, and Init
 * creates the proxy and game info named by the settings record, injects the bridge and empties the
 * queue. The MetaRuntime fixture builds the world, registers packages and type factories, and puts
 * in a default record. A test that wants other records must swap them before calling Init, then
 * reads the spy. The last tests use no fixture and check text cleaning and the settings record
 * itself.
 */
#include "eng/testing/FakeEvent.h"
#include "meta/runtime/MetaServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/assets/Assets.h"
#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "meta/afktimer/AFKTimerPackage.h"
#include "meta/forceinternet/ForceInternetPackage.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace {

using meta::MetaServices;
namespace afk = meta::afktimer;
namespace fi = meta::forceinternet;

const std::string kAfkInstalledKey =
    meta::MetaServices::PackageFlagKey(afk::PackageId, meta::MetaServices::kInstalledFlag);

// The design events the packages hand to the bridge, in order.
struct SpyBridge : QuorlVantleProxy::IQuorlVantleBridge {
    void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    // Name and value are appended together, but a test may clear one list alone, so the indexes of
    // the two lists need not match.
    void TrackDesignEvent(const std::string& eventName, float eventValue) override {
        events.push_back(eventName);
        values.push_back(eventValue);
    }
    std::vector<std::string> events;
    std::vector<float> values;
};

// A proxy object as the settings record names one: its injection puts the spy in the holder.
struct SpyProxy : QuorlVantleProxy::IMetaServicesQuorlVantleProxy {
    using AdInfoHandler = QuorlVantleProxy::AdInfoHandler;
    // The counter is borrowed, so it has to outlive the proxy; the bridge is shared with the test,
    // which reads the events from it later.
    explicit SpyProxy(std::shared_ptr<SpyBridge> spy, int* injections) : bridge(std::move(spy)), count(injections) {}
    // Counts the call before handing over the bridge, which lets a test tell a single injection
    // from a repeated one.
    void Inject() override {
        ++*count;
        QuorlVantleProxy::QuorlVantleProxy::InjectImplementation(bridge);
    }
    void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    // Left empty on purpose of the checks: an event found in the spy can only have come through
    // the injected bridge, not through this object.
    void TrackDesignEvent(const std::string&, float) override {}
    // The handlers passed to these add and remove methods are dropped, so no ad event ever reaches
    // a subscriber through this proxy.
    void add_onRewardedVideoAdClosedEvent(const AdInfoHandler&) override {}
    void remove_onRewardedVideoAdClosedEvent(const AdInfoHandler&) override {}
    void add_onRewardedVideoAvailabilityChangedEvent(const QuorlVantleProxy::AvailabilityHandler&) override {}
    void remove_onRewardedVideoAvailabilityChangedEvent(const QuorlVantleProxy::AvailabilityHandler&) override {}
    void add_onRewardedVideoAdStartedEvent(const AdInfoHandler&) override {}
    void remove_onRewardedVideoAdStartedEvent(const AdInfoHandler&) override {}
    void add_onRewardedVideoAdRewardedEvent(const QuorlVantleProxy::RewardHandler&) override {}
    void remove_onRewardedVideoAdRewardedEvent(const QuorlVantleProxy::RewardHandler&) override {}
    void add_onInterstitialAdOpenedEvent(const AdInfoHandler&) override {}
    void remove_onInterstitialAdOpenedEvent(const AdInfoHandler&) override {}
    void add_onInterstitialAdClosedEvent(const AdInfoHandler&) override {}
    void remove_onInterstitialAdClosedEvent(const AdInfoHandler&) override {}
    std::shared_ptr<SpyBridge> bridge;
    int* count;
};

struct CountingGameInfo : meta::IGameInfo {
    // Writes into a list owned by the test, so the calls can still be read without holding on to
    // the game info object.
    explicit CountingGameInfo(std::vector<std::string>* calls) : log(calls) {}
    void Initialize() override { log->push_back("Initialize"); }
    int CurrentLevel() const override { return 1; }
    eng::EventSink<int>& CurrentLevelChanged() override { return changed; }
    void Dispose() override { log->push_back("Dispose"); }
    std::vector<std::string>* log;
    eng::testing::FakeEvent<int> changed;
};

// Builds a record in memory. With the defaults it asks for an injection and names no game info, so
// Settings("") is the case of an injection wanted without a proxy.
std::shared_ptr<meta::MetaServicesSettings> Settings(std::string proxy, std::string gameInfo = "", bool inject = true) {
    auto settings = std::make_shared<meta::MetaServicesSettings>();
    settings->injectQuorlVantleProxy = inject;
    settings->quorlVantleProxy = std::move(proxy);
    settings->gameInfo = std::move(gameInfo);
    return settings;
}

// A world with both packages registered and the given settings records in place of the data folder's.
struct MetaRuntime : ::testing::Test {
    // Declared first, so the world exists before the constructor body registers anything; the
    // registration traces land in its log, where a test counts them.
    eng::testing::World world;
    std::shared_ptr<SpyBridge> spy = std::make_shared<SpyBridge>();
    int injections = 0;
    std::vector<std::string> gameInfoCalls;

    MetaRuntime() {
        afk::RuntimeRegister();
        fi::RuntimeRegister();
        // The factory runs later, when a record naming "SpyProxy" is used. It captures the
        // fixture, so the proxy gets this test's spy and counter.
        MetaServices::RegisterProxyType("SpyProxy", [this] { return std::make_shared<SpyProxy>(spy, &injections); });
        MetaServices::RegisterGameInfoType("CountingGameInfo",
                                           [this] { return std::make_shared<CountingGameInfo>(&gameInfoCalls); });
        // The default record covers both names. A test replaces it by calling UseRecords again
        // before Init.
        UseRecords({Settings("SpyProxy", "CountingGameInfo")});
    }
    // Puts the records under the path that MetaServices loads from. An empty list stands for a
    // project without a settings record.
    void UseRecords(std::vector<std::shared_ptr<meta::MetaServicesSettings>> records) {
        world.Assets().Register<meta::MetaServicesSettings>(MetaServices::ResourcePath, std::move(records));
    }
    int Errors(const std::string& message) const { return world.CountLogs(eng::LogLevel::Error, message); }
};

TEST_F(MetaRuntime, PackageAnalyticsFollowTheirSavedFlags) {
    struct Case {
        const char* name;
        std::function<void()> calls;
        std::vector<std::string> sent;
    };
    const std::string afkId(afk::PackageId);
    const std::string fiId(fi::PackageId);
    const std::vector<Case> cases = {
        {"installed once per installation",
         [&] {
             // The first call saves the installed flag and sends; the second finds the flag and
             // sends nothing.
             MetaServices::PackageAnalyticsInstalled(afkId);
             MetaServices::PackageAnalyticsInstalled(afkId);
         },
         {"InternalPackage:AFKTimer:1:Installed"}},
        {"enabled twice in a row is sent once",
         [&] {
             MetaServices::PackageAnalyticsEnabled(afkId, true);
             MetaServices::PackageAnalyticsEnabled(afkId, true);
         },
         {"InternalPackage:AFKTimer:1:Enabled"}},
        {"enabled again after being disabled",
         [&] {
             // Disabling sends no event of its own but clears the saved flag, so the second
             // enabling counts as new and two events result.
             MetaServices::PackageAnalyticsEnabled(fiId, true);
             MetaServices::PackageAnalyticsEnabled(fiId, false);
             MetaServices::PackageAnalyticsEnabled(fiId, true);
         },
         {"InternalPackage:ForceInternet:2:Enabled", "InternalPackage:ForceInternet:2:Enabled"}},
        {"triggered only after a true suggestion",
         [&] {
             // Five outcomes in order: no suggestion yet, so nothing; a false suggestion, nothing;
             // still nothing to trigger; a true suggestion sends Suggested and the trigger after
             // it sends Triggered; after the next false one the last trigger is silent again.
             MetaServices::PackageAnalyticsTriggered(afkId);
             MetaServices::PackageAnalyticsSuggested(afkId, false);
             MetaServices::PackageAnalyticsTriggered(afkId);
             MetaServices::PackageAnalyticsSuggested(afkId, true);
             MetaServices::PackageAnalyticsTriggered(afkId);
             MetaServices::PackageAnalyticsSuggested(afkId, false);
             MetaServices::PackageAnalyticsTriggered(afkId);
         },
         {"InternalPackage:AFKTimer:1:Suggested", "InternalPackage:AFKTimer:1:Triggered"}},
        {"interacted every time",
         [&] {
             // No saved flag holds this event back, so two calls give two events. Other tests use
             // it for that reason to fill the queue.
             MetaServices::PackageAnalyticsInteracted(afkId);
             MetaServices::PackageAnalyticsInteracted(afkId);
         },
         {"InternalPackage:AFKTimer:1:Interacted", "InternalPackage:AFKTimer:1:Interacted"}},
    };
    // Initialised before the cases run; otherwise their events would wait in the queue and the spy
    // would stay empty.
    MetaServices::Init();
    ASSERT_TRUE(MetaServices::IsInitialized());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved flags outlast a case, so they are wiped here. Without this the installed flag
        // of the first case would leak into later cases for the same package.
        eng::Prefs::DeleteAll();
        spy->events.clear();
        c.calls();
        EXPECT_EQ(spy->events, c.sent);
    }
    // Only the names are cleared between cases, so this list covers the whole table: 1 + 1 + 2 + 2
    // + 2 = 8 values, each 0.
    EXPECT_EQ(spy->values, std::vector<float>(spy->values.size(), 0.0f));
}

TEST_F(MetaRuntime, TheSavedFlagsAreIntegersPerPackage) {
    MetaServices::Init();
    MetaServices::PackageAnalyticsInstalled(afk::PackageId);
    MetaServices::PackageAnalyticsEnabled(fi::PackageId, true);
    MetaServices::PackageAnalyticsSuggested(afk::PackageId, true);
    EXPECT_EQ(eng::Prefs::GetInt(kAfkInstalledKey), 1);
    EXPECT_EQ(eng::Prefs::GetInt(meta::MetaServices::PackageFlagKey(fi::PackageId, meta::MetaServices::kEnabledFlag)),
              1);
    EXPECT_EQ(
        eng::Prefs::GetInt(meta::MetaServices::PackageFlagKey(afk::PackageId, meta::MetaServices::kSuggestedFlag)), 1);
    // Withdrawing the suggestion changes the saved flag back to 0, which is what silences a later
    // trigger.
    MetaServices::PackageAnalyticsSuggested(afk::PackageId, false);
    EXPECT_EQ(
        eng::Prefs::GetInt(meta::MetaServices::PackageFlagKey(afk::PackageId, meta::MetaServices::kSuggestedFlag)), 0);
    // A flag saved by an earlier run counts: nothing more is installed.
    spy->events.clear();
    MetaServices::PackageAnalyticsInstalled(afk::PackageId);
    EXPECT_TRUE(spy->events.empty());
}

TEST_F(MetaRuntime, AnUnknownPackageIsAnErrorAndNothingElse) {
    MetaServices::Init();
    MetaServices::PackageAnalyticsInstalled("QuorlGames.MetaSytems.Nope");
    MetaServices::PackageAnalyticsSuggested("QuorlGames.MetaSytems.Nope", true);
    EXPECT_TRUE(spy->events.empty());
    // One error for each of the two calls above. The count is taken before GetPackageInfo is asked
    // below, so that lookup has no part in it.
    EXPECT_EQ(Errors("Cannot find package info for id QuorlGames.MetaSytems.Nope"), 2);
    // A rejected call must not leave a flag behind, or the package would count as installed if it
    // were registered later.
    EXPECT_FALSE(eng::Prefs::HasKey(
        meta::MetaServices::PackageFlagKey("QuorlGames.MetaSytems.Nope", meta::MetaServices::kInstalledFlag)));
    EXPECT_FALSE(eng::Prefs::HasKey(
        meta::MetaServices::PackageFlagKey("QuorlGames.MetaSytems.Nope", meta::MetaServices::kSuggestedFlag)));
    EXPECT_EQ(MetaServices::GetPackageInfo("QuorlGames.MetaSytems.Nope"), nullptr);
}

TEST_F(MetaRuntime, APackageRegistersOnce) {
    // The fixture has already registered this package, so this is the second registration; the
    // trace below must still be there only once.
    afk::RuntimeRegister();
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Registered package QuorlGames.MetaSytems.AFKTimer"), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Registered package QuorlGames.MetaSytems.ForceInternetPopup"), 1);
    const meta::PackageInfo* info = MetaServices::GetPackageInfo(fi::PackageId);
    // Stops the test on a null result, since the next line reads through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->DisplayName, "Force Internet Popup");
}

TEST_F(MetaRuntime, SendsBeforeTheInitialisationGoOutInOrderAtIt) {
    MetaServices::PackageAnalyticsInstalled(afk::PackageId);
    MetaServices::PackageAnalyticsInteracted(fi::PackageId);
    MetaServices::PackageAnalyticsEnabled(afk::PackageId, true);
    // The flags are set at once; only the sends wait.
    EXPECT_EQ(eng::Prefs::GetInt(kAfkInstalledKey), 1);
    // Three different calls, none held back by a flag, make three waiting sends.
    EXPECT_EQ(MetaServices::QueuedSends(), 3u);
    EXPECT_TRUE(spy->events.empty());

    MetaServices::Init();
    EXPECT_EQ(injections, 1);
    EXPECT_EQ(gameInfoCalls, std::vector<std::string>{"Initialize"});
    // The events reach the spy, so the injection has to come before the queue is emptied. The
    // other way round they would go to the bridge that was in the holder before.
    EXPECT_EQ(spy->events, (std::vector<std::string>{"InternalPackage:AFKTimer:1:Installed",
                                                     "InternalPackage:ForceInternet:2:Interacted",
                                                     "InternalPackage:AFKTimer:1:Enabled"}));
    EXPECT_EQ(MetaServices::QueuedSends(), 0u);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Initialize Meta Services"), 1);

    // From now on a send goes at once, and a second start changes nothing.
    MetaServices::PackageAnalyticsInteracted(afk::PackageId);
    MetaServices::Init();
    EXPECT_EQ(spy->events.back(), "InternalPackage:AFKTimer:1:Interacted");
    // Three events from the queue and one sent directly; the second Init must not send the queue
    // again.
    EXPECT_EQ(spy->events.size(), 4u);
    EXPECT_EQ(injections, 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, "Initialize Meta Services"), 1);

    // Disposing the services is passed on to the game info that Init created.
    MetaServices::Instance()->Dispose();
    EXPECT_EQ(gameInfoCalls, (std::vector<std::string>{"Initialize", "Dispose"}));
}

TEST_F(MetaRuntime, WithoutSettingsNothingIsInjectedAndTheQueueKeepsOnlyTheNewestSends) {
    UseRecords({});
    MetaServices::Init();
    // Each of these lookups meets the missing record again, and still only one error is expected
    // after them.
    EXPECT_EQ(MetaServices::Instance(), nullptr);
    EXPECT_EQ(MetaServices::GameInfo(), nullptr);
    EXPECT_EQ(MetaServices::Assets(), nullptr);
    // Asked for again and again, the missing record is reported once.
    EXPECT_EQ(Errors("Cannot find Meta Services. Please create one inside Resources/MetaSystems and name it Meta "
                     "Services"),
              1);
    EXPECT_FALSE(MetaServices::IsInitialized());
    EXPECT_EQ(injections, 0);

    // Interacted is used because it is never held back by a flag, so each call adds one send. The
    // 40 calls beyond the limit each push out an older one.
    for (std::size_t i = 0; i < MetaServices::kMaxQueuedSends + 40; ++i)
        MetaServices::PackageAnalyticsInteracted(afk::PackageId);
    EXPECT_EQ(MetaServices::QueuedSends(), MetaServices::kMaxQueuedSends);
    int warnings = 0;
    // Looks for a part of the message only, so the text around it may vary. One warning is
    // expected although 40 sends are dropped.
    for (const auto& entry : world.Log().Entries())
        if (entry.level == eng::LogLevel::Warning &&
            entry.message.find("package analytics are waiting, the oldest are dropped") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(spy->events.empty());
}

TEST_F(MetaRuntime, AFullQueueDropsItsOldestSends) {
    // These two are the oldest sends and carry another package's name, so it can be seen
    // afterwards which ones were dropped.
    MetaServices::PackageAnalyticsInteracted(fi::PackageId);
    MetaServices::PackageAnalyticsInteracted(fi::PackageId);
    for (std::size_t i = 0; i < MetaServices::kMaxQueuedSends; ++i)
        MetaServices::PackageAnalyticsInteracted(afk::PackageId);
    MetaServices::Init();
    ASSERT_EQ(spy->events.size(), MetaServices::kMaxQueuedSends);
    // Two sends plus a full queue's worth are made, so exactly the first two must go. If the
    // newest were dropped instead, two ForceInternet events would show up here.
    for (const std::string& event : spy->events) EXPECT_EQ(event, "InternalPackage:AFKTimer:1:Interacted");
}

TEST_F(MetaRuntime, SeveralSettingsRecordsUseTheFirst) {
    int secondInjections = 0;
    auto second = std::make_shared<SpyBridge>();
    // The factory refers to locals of this test, so it may only run while the test does.
    MetaServices::RegisterProxyType("SecondProxy",
                                    [&] { return std::make_shared<SpyProxy>(second, &secondInjections); });
    // Both records ask for an injection and name a registered proxy, so a zero count for the
    // second shows that it was passed over, not that it failed.
    UseRecords({Settings("SpyProxy"), Settings("SecondProxy")});
    MetaServices::Init();
    EXPECT_EQ(Errors("Multiple Meta Services found inside Resources/MetaSystems. You can only use one. The first one "
                     "found will be used"),
              1);
    EXPECT_EQ(injections, 1);
    EXPECT_EQ(secondInjections, 0);
    EXPECT_TRUE(MetaServices::IsInitialized());
}

TEST_F(MetaRuntime, AnInjectionWithoutAProxyIsWarnedAbout) {
    UseRecords({Settings("")});
    MetaServices::Init();
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Meta Services should inject Quorl Vantle proxy but no proxy is provided"),
              1);
    // Sends still go out, to the holder's do-nothing bridge.
    MetaServices::PackageAnalyticsInstalled(afk::PackageId);
    EXPECT_TRUE(MetaServices::IsInitialized());
    EXPECT_TRUE(spy->events.empty());
}

TEST_F(MetaRuntime, ARecordNamingAnUnknownTypeIsLoggedAndGoesOnWithout) {
    UseRecords({Settings("NoSuchProxy", "NoSuchInfo")});
    MetaServices::Init();
    // A missing proxy type gives two entries: this error for the unknown name, then the warning
    // below because no proxy came out of it. Neither keeps the services from being initialised.
    EXPECT_EQ(Errors("Meta Services names the proxy type NoSuchProxy, which is not registered"), 1);
    EXPECT_EQ(Errors("Meta Services names the game info type NoSuchInfo, which is not registered"), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Meta Services should inject Quorl Vantle proxy but no proxy is provided"),
              1);
    EXPECT_TRUE(MetaServices::IsInitialized());
}

TEST(MetaServicesSanitize, BlankTextsBecomeAnUnderscoreAndBlanksUnderscores) {
    struct Case {
        std::string text;
        std::string sanitized;
    };
    // A text made up only of white space, tabs and line ends included, becomes one underscore.
    // Otherwise each blank gives one underscore, without trimming or merging: " a  b " has four
    // blanks and keeps its length of six.
    const std::vector<Case> cases = {
        {"", "_"},
        {"   ", "_"},
        {" \t\n", "_"},
        {"InternalPackage:AFKTimer:1:Installed", "InternalPackage:AFKTimer:1:Installed"},
        {"InternalPackage:Force Internet:2:Enabled", "InternalPackage:Force_Internet:2:Enabled"},
        {" a  b ", "_a__b_"},
        // Only the blank itself is replaced; other white space inside a text stays.
        {"a\tb", "a\tb"},
    };
    for (const Case& c : cases) EXPECT_EQ(MetaServices::Sanitize(c.text), c.sanitized) << "'" << c.text << "'";
}

TEST(MetaServicesSettingsRecord, TheDataFolderHoldsOneRecordThatInjectsTheGamesProxy) {
    eng::testing::World world;
    // No records are registered in this test, so the load reads the data folder. Renaming the
    // proxy or game info type there needs the same change below.
    const auto records = world.Assets().LoadAll<meta::MetaServicesSettings>(MetaServices::ResourcePath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]->injectQuorlVantleProxy);
    EXPECT_EQ(records[0]->quorlVantleProxy, "QuorlVantleProxyImplementation");
    EXPECT_EQ(records[0]->gameInfo, "ZorvakGameInfo");
}

TEST(MetaServicesSettingsRecord, AFieldOfTheWrongKindFailsTheRecord) {
    meta::MetaServicesSettings settings;
    std::string error;
    // A text in place of a boolean is refused, not converted, and the message names the field.
    EXPECT_FALSE(meta::ReadAsset(eng::Json::parse(R"({"injectQuorlVantleProxy": "yes"})"), settings, error));
    EXPECT_EQ(error, "injectQuorlVantleProxy is not a boolean");
    error.clear();
    // The list itself is of the right kind, but its element is a number, so the elements are
    // checked too.
    EXPECT_FALSE(meta::ReadAsset(eng::Json::parse(R"({"assets": [1]})"), settings, error));
    EXPECT_EQ(error, "assets is not a list of texts");
}

}  // namespace
