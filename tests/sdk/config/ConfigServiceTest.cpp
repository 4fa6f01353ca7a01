/*
 * Drives the static Config interface through start, handles, catalog updates and stop. The catalog
 * comes from a temporary folder, from the source data folder or from text held in memory, and
 * patches come mostly from StubSource objects that the tests steer. A world is created before
 * Config is started, and the record types are registered before handles to them are requested. An
 * update runs in two steps: a catalog request tells the handles that something new is available,
 * and a handle shows the new record after its owner calls UpdateConfig.
 */
#include <gtest/gtest.h>

#include "sdk/config/Config.h"
#include "sdk/config/ConfigTestSupport.h"
#include "sdk/config/SdkCoreConfigs.h"
#include "sdk/config/patching/VerdexPatchSource.h"
#include "sdk/support/SdkTestSupport.h"

namespace {

using configtest::StubSource;
using configtest::TestRecord;
using sdk::configuration::Config;

constexpr const char* kCatalogFile = "Quorl/Configuration/Catalog.json";

// Changes only the data folder of the standard test settings, so the catalog is looked up under
// the given directory.
eng::WorldSettings WithData(const std::filesystem::path& dir) {
    eng::WorldSettings s = eng::testing::TestSettings();
    s.dataDir = dir;
    return s;
}

TEST(ConfigServiceCatalog, TheCatalogFileDecidesTheRecords) {
    configtest::RegisterTestRecords();
    struct Case {
        const char* name;
        // No value means that the file is not created at all. That differs from an empty string,
        // which creates an empty file and must not cause the warning.
        std::optional<std::string> file;
        bool initialized;
        // Compared only when the start succeeds; the failing cases carry an unused 0.
        int value;
        int notFoundWarnings;
    };
    const Case cases[] = {
        {"no file: defaults, one warning", std::nullopt, true, 1, 1},
        {"an empty file: defaults, no warning", "", true, 1, 0},
        {"an empty object: defaults", "{}", true, 1, 0},
        {"an entry: read over the defaults", R"({"tests-record": {"Value": 5}, "unknown-id": {"x": 1}})", true, 5, 0},
        {"a null entry: defaults", R"({"tests-record": null})", true, 1, 0},
        {"an array: the start fails", "[]", false, 0, 0},
        {"not JSON: the start fails", "{oops", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world so that it is destroyed after it, and the folder outlives the
        // world that reads from it.
        eng::testing::TempDir data;
        if (c.file) sdktest::WriteFile(data.path() / kCatalogFile, *c.file);
        eng::testing::World world(WithData(data.path()));
        const eng::Task<void> start = Config::Initialize();
        // The start has to finish within the call, since no frame is stepped here. The checks
        // after it rely on that.
        ASSERT_TRUE(start.IsCompleted());
        EXPECT_EQ(start.IsFaulted(), !c.initialized);
        EXPECT_EQ(Config::IsInitialized(), c.initialized);
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "ConfigCatalog.json not found."), c.notFoundWarnings);
        if (!c.initialized) {
            // After a failed start the error is a logic_error with the service's own message. This
            // state differs from never having called Initialize, which another test covers with
            // ConfigNotInitializedException.
            try {
                Config::GetHandle<TestRecord>();
                ADD_FAILURE() << "a handle of a service that did not start";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "ConfigService is not initialized.");
            }
            continue;
        }
        const auto handle = Config::GetHandle<TestRecord>();
        EXPECT_EQ(handle->Config()->Value, c.value);
        // None of the catalogs names this member, so an entry that sets Value to 5 must still
        // leave Name at its default.
        EXPECT_EQ(handle->Config()->Name, "default");
    }
}

TEST(ConfigServiceCatalog, TheShippedCatalogIsReadAndAHandleBeforeInitializeThrows) {
    eng::testing::World world;  // the source data folder
    // Runs before Initialize on purpose; the same kind of call is expected to work once the
    // service has started.
    try {
        Config::GetHandle<sdk::configuration::AnalyticsSamplingConfig>();
        ADD_FAILURE();
    } catch (const sdk::configuration::ConfigNotInitializedException& e) {
        EXPECT_STREQ(e.what(),
                     "Configuration has not been initialized. Call 'Config.Initialize' before accessing Config.");
    }
    ASSERT_FALSE(Config::Initialize().IsFaulted());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "ConfigCatalog.json not found."), 0);
    const auto bindings = Config::GetHandle<sdk::configuration::VerdexBindingsConfig>()->Config();
    // Bindings is tested before it is dereferenced, and the size is asserted before element 0 is
    // used, so a changed catalog gives a failed test and not a crash.
    ASSERT_TRUE(bindings->Bindings);
    ASSERT_EQ(bindings->Bindings->size(), 1u);
    EXPECT_EQ((*bindings->Bindings)[0]->ConfigId, "sdk-analytics-sampling");
    Config::Deinitialize();
    EXPECT_EQ(Config::Service(), nullptr);
}

// Starts the service on an in-memory catalog with one StubSource. The test and the service share
// that source, so changing its fields between requests decides what the next request finds.
class ConfigServiceHandles : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::RegisterTestRecords();
        source = std::make_shared<StubSource>();
        // The catalog sets 2 while the record's default is 1, so a value of 2 proves that the
        // catalog was read.
        Start(R"({"tests-record": {"Value": 2}})");
    }
    // Stops the running service first, because SetUp has already started one by the time a test
    // calls this. It passes on whatever source holds at that moment, so a test that wants another
    // source replaces it before calling.
    void Start(std::string catalog) {
        Config::Deinitialize();
        started = Config::Initialize(std::make_shared<configtest::TextProvider>(std::move(catalog)), {source});
    }
    // The GUID and the merges are set before the request because the source is asked for them
    // during it. Publishing an already applied GUID has no effect, whatever the merges say.
    void Publish(std::string guid, std::vector<StubSource::Merge> merges) {
        source->guid = std::move(guid);
        source->merges = std::move(merges);
        Config::RequestCatalogUpdate();
    }
    // The first call subscribes to the running service and returns 0, so updates before it are not
    // counted. Later calls return the count without subscribing again.
    int CatalogUpdates() {
        if (!catalogToken) catalogToken = Config::Service()->AddCatalogUpdated([this] { ++catalogUpdated; });
        return catalogUpdated;
    }

    eng::testing::World world;
    std::shared_ptr<StubSource> source;
    eng::Task<void> started;
    std::optional<eng::EventToken> catalogToken;
    int catalogUpdated = 0;
};

TEST_F(ConfigServiceHandles, AnUpdateReachesEveryLiveHandleNewestFirstAndSwitchesOnlyOnUpdateConfig) {
    ASSERT_TRUE(started.IsCompleted() && !started.IsFaulted());
    auto first = Config::GetHandle<TestRecord>();
    auto second = Config::GetHandle<TestRecord>();
    auto dropped = Config::GetHandle<TestRecord>();
    EXPECT_NE(first->Config(), second->Config()) << "each handle reads its own record";
    // A weak pointer does not keep the handle alive, so after the reset it expires unless the
    // service holds a strong reference of its own.
    std::weak_ptr<sdk::configuration::IConfigHandle<TestRecord>> droppedWeak = dropped;
    dropped.reset();
    EXPECT_TRUE(droppedWeak.expired()) << "the store keeps no handle alive";

    std::vector<std::string> order;
    first->AddUpdateAvailable([&] { order.push_back("first"); });
    second->AddUpdateAvailable([&] {
        order.push_back("second");
        // Thrown after the name is recorded. The first handle is notified after this one, so its
        // entry in the list shows that the exception does not stop the round.
        throw std::runtime_error("a failing owner");
    });
    // Called only to subscribe before the first patch; the result is not needed.
    CatalogUpdates();
    Publish("g1", {{"tests-record", "Value", 7}});

    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(catalogUpdated, 1);
    EXPECT_EQ(first->Config()->Value, 2) << "the owner switches when it chooses";
    // IsUpToDate is called through the concrete handle class, hence the downcast from the
    // interface.
    auto& concrete = static_cast<sdk::configuration::ConfigHandle<TestRecord>&>(*first);
    EXPECT_FALSE(concrete.IsUpToDate());
    first->UpdateConfig();
    second->UpdateConfig();
    EXPECT_TRUE(concrete.IsUpToDate());
    EXPECT_EQ(first->Config()->Value, 7);
    // Before the update these two pointers differed, as checked above. Handles that switch to the
    // same update receive one common record.
    EXPECT_EQ(first->Config(), second->Config()) << "one record per update, shared";
    EXPECT_EQ(Config::GetHandle<TestRecord>()->Config()->Value, 7) << "a later handle starts from the patched catalog";

    // The same GUID again: nothing to do.
    Publish("g1", {{"tests-record", "Value", 8}});
    EXPECT_EQ(catalogUpdated, 1);
    // One read belongs to the start and one to the first g1. The repeated g1 is recognised by its
    // GUID and adds none, so the 8 never arrives.
    EXPECT_EQ(source->reads, 2);
    // A new patch that changes nothing: no handle is told, the catalog still reports its update.
    Publish("g2", {{"tests-record", "Value", 7}});
    // The record already has the value 7, so the new GUID leaves it equal and neither callback
    // runs again.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(catalogUpdated, 2);
}

TEST_F(ConfigServiceHandles, ASourceThatCannotStartFaultsTheStartButTheFilesRecordsStayReadable) {
    // Needs a new source, because the one from SetUp has already been started. The flag is set
    // before Start, which is when Initialize gets called.
    source = std::make_shared<StubSource>();
    source->failInitialize = true;
    Start(R"({"tests-record": {"Value": 4}})");
    ASSERT_TRUE(started.IsFaulted());
    ASSERT_TRUE(Config::IsInitialized()) << "the file's document is there: the SDK runs on it";
    // The 4 comes from this second catalog; 2 would mean that the service from SetUp was still
    // answering.
    EXPECT_EQ(Config::GetHandle<TestRecord>()->Config()->Value, 4);

    // Later requests work as usual.
    source->merges = {{"tests-record", "Value", 9}};
    source->guid = "g1";
    // Taken before the request, so it holds the 4 until UpdateConfig. Reaching 9 shows that a
    // source whose Initialize threw is still read later.
    auto handle = Config::GetHandle<TestRecord>();
    Config::RequestCatalogUpdate();
    handle->UpdateConfig();
    EXPECT_EQ(handle->Config()->Value, 9);
}

TEST_F(ConfigServiceHandles, ARecordThatFailsToBuildIsNotLostTheNextRequestNotifiesIt) {
    auto fragile = Config::GetHandle<configtest::FragileRecord>();
    auto record = Config::GetHandle<TestRecord>();
    int fragileUpdates = 0;
    int recordUpdates = 0;
    fragile->AddUpdateAvailable([&] { ++fragileUpdates; });
    record->AddUpdateAvailable([&] { ++recordUpdates; });

    // Building the fragile record throws, and that holds back the notice for the valid TestRecord
    // change too, so both counters stay at 0 and one error is logged.
    Publish("g1", {{"tests-fragile", "Mode", "broken"}, {"tests-record", "Value", 3}});
    EXPECT_EQ(sdktest::CountLogsStartingWith(world, eng::LogLevel::Error, "Error updating catalog: "), 1);
    EXPECT_EQ(fragileUpdates, 0);
    EXPECT_EQ(recordUpdates, 0);

    // The same patch GUID: the records left untold are told now.
    Publish("g1", {{"tests-fragile", "Mode", "mended"}, {"tests-record", "Value", 3}});
    // The earlier g1 did not complete, so its GUID was not yet treated as applied and this attempt
    // is read in full. Both handles are told exactly once.
    EXPECT_EQ(fragileUpdates, 1);
    EXPECT_EQ(recordUpdates, 1);
    fragile->UpdateConfig();
    record->UpdateConfig();
    EXPECT_EQ(fragile->Config()->Mode, "mended");
    EXPECT_EQ(record->Config()->Value, 3);
    // Everything told: the GUID counts as applied.
    Publish("g1", {});
    EXPECT_EQ(recordUpdates, 1);
}

TEST_F(ConfigServiceHandles, AFailingReadLeavesTheCatalogAsItWas) {
    // The source throws out of ReadPatchAsync itself. The request must turn that into a logged
    // error and leave the 2 from the SetUp catalog in place.
    source->failRead = true;
    Publish("g1", {{"tests-record", "Value", 9}});
    EXPECT_EQ(sdktest::CountLogsStartingWith(world, eng::LogLevel::Error, "Error updating catalog: "), 1);
    EXPECT_EQ(Config::GetHandle<TestRecord>()->Config()->Value, 2);
}

TEST(ConfigServicePriorities, PrioritiesComeFromTheSourcesOrFromThePatchingRecord) {
    configtest::RegisterTestRecords();
    struct Case {
        const char* name;
        const char* catalog;
        int winner;  // the value of the source whose merge lands last
    };
    // The sources are passed as high, then low, and the last merge wins. By default 0 runs before
    // 10, so high leaves 10. With an empty list both rank -1 and keep the passed order, so low
    // comes last and leaves 0. When only Tests.High is listed, low applies first and high leaves
    // 10 again.
    const Case cases[] = {
        {"default priorities: the higher one runs last", "{}", 10},
        {"an empty list: every source at -1, in discovery order",
         R"({"sdk-config-patching": {"UseAllPatchSources": false, "IncludedPatchSources": []}})", 0},
        {"a listed source ranks by its place, an unlisted one applies first",
         R"({"sdk-config-patching": {"UseAllPatchSources": false,
             "IncludedPatchSources": ["Tests.High", "Tests.Missing"]}})",
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::World world;
        auto high = std::make_shared<StubSource>("Tests.High", 10);
        auto low = std::make_shared<StubSource>("Tests.Low", 0);
        // Both sources write the same member, so the final value alone tells which one ran last.
        high->merges = {{"tests-record", "Value", 10}};
        low->merges = {{"tests-record", "Value", 0}};
        // Registers a type under the name that the high source reports from TypeFullName.
        // Tests.Missing gets no such entry, and the start must still succeed with it in the list.
        sdk::ReflectionUtility::Register(sdk::TypeEntry{"Tests.High", {}, {}, false, false, nullptr});
        ASSERT_FALSE(
            Config::Initialize(std::make_shared<configtest::TextProvider>(c.catalog), {high, low}).IsFaulted());
        EXPECT_EQ(Config::GetHandle<TestRecord>()->Config()->Value, c.winner);
    }
}

TEST(ConfigServiceBindings, ANullBindingListIsAnEmptyListWithAWarning) {
    eng::testing::World world;
    // Uses the real VerdexPatchSource, because the null list has to pass through the code that
    // reads the bindings. The catalog sets the list to null explicitly, which is not the same as
    // leaving the entry out.
    const auto started =
        Config::Initialize(std::make_shared<configtest::TextProvider>(R"({"sdk-verdex-bindings": {"Bindings": null}})"),
                           {std::make_shared<sdk::configuration::VerdexPatchSource>()});
    ASSERT_FALSE(started.IsFaulted());
    EXPECT_TRUE(Config::IsInitialized());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "The binding list sdk-verdex-bindings.Bindings is null; it is read as an empty list."),
              1);
}

}  // namespace
