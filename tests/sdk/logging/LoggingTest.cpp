#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/testing/TestWorld.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/EngineLogOutput.h"
#include "sdk/logging/StreamLogger.h"

namespace {

using namespace sdk::logging;
using sdk::LogLevel;

/// Keeps what it is pushed; a test can wait for a count (a guard against a hang, never a pacing wait).
class CaptureOutput : public ILogOutput {
public:
    std::string_view TypeName() const override { return "CaptureOutput"; }
    bool Initialize() override { return usable; }
    void Push(std::span<const LogMessage> messages) override {
        std::lock_guard lock(mutex_);
        for (const auto& m : messages) texts_.push_back(m.Message);
        ++batches_;
        changed_.notify_all();
    }
    std::vector<std::string> Texts() {
        std::lock_guard lock(mutex_);
        return texts_;
    }
    int Batches() {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    bool WaitForCount(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return texts_.size() >= count; });
    }
    bool usable = true;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
    int batches_ = 0;
};

struct Streams {
    explicit Streams(LogDelivery delivery, LoggerConfig config = {},
                     std::chrono::milliseconds interval = AsyncMessageProcessor::kDefaultInterval)
        : output(std::make_shared<CaptureOutput>()), factory({output}, config, delivery, interval) {}
    std::shared_ptr<CaptureOutput> output;
    StreamLoggerFactory factory;
};

TEST(StreamLoggerCategories, EveryPrefixBeforeADotLongestFirst) {
    struct Case {
        std::string category;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"A.B.C", {"A.B.C", "A.B", "A"}},
        {"QuorlGames.Orbane.Config", {"QuorlGames.Orbane.Config", "QuorlGames.Orbane", "QuorlGames"}},
        {"Single", {"Single"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SourceCategoriesOf(c.category), c.expected) << c.category;
}

TEST(FilteredLogStreamFilter, TheDefaultRecordDropsTraceOfTheSdkCategoriesOnly) {
    struct Case {
        const char* category;
        LogLevel level;
        bool written;
    };
    const Case cases[] = {
        {"QuorlGames.Orbane.Config", LogLevel::Trace, false},
        {"QuorlGames.Orbane.Config", LogLevel::Info, true},
        {"Quorl.Sdk.Http.HttpRequestRunner", LogLevel::Trace, false},
        {"Quorl.Sdk", LogLevel::Warning, true},
        {"Game.Flow", LogLevel::Trace, true},
        // A rule names whole categories: "Quorl.SdkTools" is not under "Quorl.Sdk".
        {"Quorl.SdkTools.Thing", LogLevel::Trace, true},
        {"", LogLevel::Trace, true},
    };
    for (const Case& c : cases) {
        Streams s(LogDelivery::Synchronous);
        s.factory.Initialize();
        s.factory.Create(c.category)->Log(c.level, "m", nullptr, nullptr);
        EXPECT_EQ(s.output->Texts().size(), c.written ? 1u : 0u) << c.category << " " << static_cast<int>(c.level);
    }
}

TEST(FilteredLogStreamFilter, TheMostSpecificRuleDecidesAndANewRecordAppliesToLaterMessages) {
    LoggerConfig config;
    config.LogFilter.CategorySpecificFilters["QuorlGames.Orbane"] = LogLevels::All;
    Streams s(LogDelivery::Synchronous, config);
    s.factory.Initialize();
    auto logger = s.factory.Create("QuorlGames.Orbane.Config");
    logger->LogTrace("allowed by the narrower rule");
    config.LogFilter.CategorySpecificFilters["QuorlGames.Orbane.Config"] = LogLevels::Error;
    s.factory.SetConfig(config);
    logger->LogInfo("dropped by the new record");
    logger->LogError("an error");
    EXPECT_EQ(s.output->Texts(), (std::vector<std::string>{"allowed by the narrower rule", "an error"}));
}

TEST(FilteredLogStreamFilter, DiscardedMessagesReachOnlyTheOutputsNamedForThem) {
    LoggerConfig config;
    config.OutputsForDiscardedLogs = {"CaptureOutput"};
    auto named = std::make_shared<CaptureOutput>();
    auto other = std::make_shared<EngineLogOutput>();
    StreamLoggerFactory factory({named, other}, config, LogDelivery::Synchronous);
    eng::testing::World world;
    factory.Initialize();
    factory.Create("Quorl.Sdk.X")->LogTrace("filtered out");
    EXPECT_EQ(named->Texts(), std::vector<std::string>{"filtered out"});
    EXPECT_FALSE(world.Log().ContainsFragment("filtered out"));
}

TEST(FilteredLogStreamQueue, MessagesBeforeInitialisationWaitBehindOneNoticeAndKeepTheirOrder) {
    eng::testing::World world;
    Streams s(LogDelivery::Synchronous);
    auto logger = s.factory.Create("Game.Early");
    logger->LogInfo("first");
    logger->LogWarning("second");
    EXPECT_TRUE(s.output->Texts().empty());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, FilteredLogStream::kEarlyNotice), 1);
    s.factory.Initialize();
    s.factory.Initialize();  // a second initialisation does nothing
    logger->LogInfo("third");
    EXPECT_EQ(s.output->Texts(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Trace, FilteredLogStream::kEarlyNotice), 1);
}

TEST(FilteredLogStreamQueue, AnOutputThatIsUnusableIsDropped) {
    Streams s(LogDelivery::Synchronous);
    s.output->usable = false;
    s.factory.Initialize();
    s.factory.Create("Game")->LogInfo("nowhere");
    EXPECT_TRUE(s.output->Texts().empty());
}

TEST(AsyncMessageProcessorWorker, MoreThanTenMessagesWakeTheWorkerBeforeItsInterval) {
    // An interval no test would wait out: only the early wake can write these.
    Streams s(LogDelivery::Background, {}, std::chrono::hours(1));
    s.factory.Initialize();
    auto logger = s.factory.Create("Game");
    for (int i = 0; i < 11; ++i) logger->LogInfo("m" + std::to_string(i));
    ASSERT_TRUE(s.output->WaitForCount(11));
    EXPECT_EQ(s.output->Texts().front(), "m0");
    EXPECT_EQ(s.output->Texts().back(), "m10");
    s.factory.Shutdown();
}

TEST(AsyncMessageProcessorWorker, ShutdownWritesWhatTheWorkersStillHold) {
    LoggerConfig config;
    config.OutputsForDiscardedLogs = {"CaptureOutput"};
    Streams s(LogDelivery::Background, config, std::chrono::hours(1));
    s.factory.Initialize();
    s.factory.Create("Game")->LogInfo("kept 1");
    s.factory.Create("Game")->LogInfo("kept 2");
    s.factory.Create("Quorl.Sdk")->LogTrace("discarded but named");
    s.factory.Shutdown();
    auto texts = s.output->Texts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"discarded but named", "kept 1", "kept 2"}));
    // After the workers end a message is written at once.
    s.factory.Create("Game")->LogInfo("late");
    EXPECT_EQ(s.output->Texts().back(), "late");
}

TEST(AsyncMessageProcessorWorker, FlushWritesOnTheCallerWithoutWaitingForTheInterval) {
    Streams s(LogDelivery::Background, {}, std::chrono::hours(1));
    s.factory.Initialize();
    s.factory.Create("Game")->LogInfo("one");
    s.factory.Flush();
    EXPECT_EQ(s.output->Texts(), std::vector<std::string>{"one"});
    s.factory.Shutdown();
}

LogMessage Message(std::string text, const char* category) {
    LogMessage m;
    m.Message = std::move(text);
    m.Level = LogLevel::Warning;
    m.SourceCategories = std::make_shared<const std::vector<std::string>>(SourceCategoriesOf(category));
    return m;
}

TEST(EngineLogOutputFormat, PrefixExceptionChainAndStackFrames) {
    LogMessage plain = Message("hello", "QuorlGames.Orbane.Config");
    EXPECT_EQ(EngineLogOutput::Format(plain, false, true), "hello");
    EXPECT_EQ(EngineLogOutput::Format(plain, true, true), "[QuorlGames.Orbane.Config] hello");
    EXPECT_EQ(EngineLogOutput::Format(Message("bare", ""), true, true), "bare") << "no category, no prefix";

    LogMessage failed = Message("Loading failed", "Game");
    try {
        try {
            throw std::logic_error("inner cause");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer wrapper"));
        }
    } catch (...) {
        failed.Exception = std::current_exception();
    }
    EXPECT_EQ(EngineLogOutput::Format(failed, false, true),
              "Loading failed\nstd::logic_error: inner cause\nRethrow as std::runtime_error: outer wrapper");

    LogMessage traced = Message("with stack", "Game");
    traced.Trace = std::make_shared<const StackTrace>(
        StackTrace{{"game::Level", "Load", "int", "game/Level.cpp", 42}, {"", "", "", "", 0}});
    EXPECT_EQ(EngineLogOutput::Format(traced, false, true),
              "with stack\ngame::Level:Load(int) (at game/Level.cpp:42)\n<unknown method>");
    EXPECT_EQ(EngineLogOutput::Format(traced, false, false), "with stack\ngame::Level:Load(int)\n<unknown method>");
}

TEST(EngineLogOutputFormat, WritesTheEngineLogAtTheMessagesLevelUnderItsCategory) {
    eng::testing::World world;
    LoggerConfig config;
    config.PrefixLogMessageWithItsCategory = true;
    config.StackTraceOptions.LogLevelsWithStackTrace = LogLevels::None;
    StreamLoggerFactory factory(config, LogDelivery::Synchronous);
    factory.Initialize();
    factory.Create("Game.Thing")->LogWarning("careful");
    ASSERT_FALSE(world.Log().Entries().empty());
    const eng::LogEntry& last = world.Log().Entries().back();
    EXPECT_EQ(last.level, eng::LogLevel::Warning);
    EXPECT_EQ(last.category, "Game.Thing");
    EXPECT_EQ(last.message, "[Game.Thing] careful");
}

TEST(EngineLogOutputFormat, LinesPushedOffTheMainThreadAreWrittenInOrderAtThePostedWorkPhase) {
    eng::testing::World world;
    auto output = std::make_shared<EngineLogOutput>();
    std::thread worker([&] {
        std::vector<LogMessage> batch{Message("a", "W"), Message("b", "W")};
        output->Push(batch);
    });
    worker.join();
    EXPECT_FALSE(world.Log().ContainsFragment("a"));
    world.StepFrame(1.0f / 60);
    const auto& entries = world.Log().Entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[entries.size() - 2].message, "a");
    EXPECT_EQ(entries.back().message, "b");
}

TEST(LoggerConfigJson, ReadsItsOwnFormAndFallsBackWholeOnAMalformedRecord) {
    LoggerConfig config;
    config.LogFilter.CategorySpecificFilters["Game"] = LogLevels::Error | LogLevels::Warning;
    config.PrefixLogMessageWithItsCategory = true;
    config.OutputsForDiscardedLogs = {"EngineLogOutput"};
    const LoggerConfig back = LoggerConfig::FromJson(config.ToJson());
    EXPECT_EQ(back.ToJson(), config.ToJson());

    std::string error;
    const LoggerConfig bits =
        LoggerConfig::FromJson(nlohmann::json::parse(R"({"LogFilter": {"DefaultAllowedLogLevels": 12}})"), &error);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(bits.LogFilter.DefaultAllowedLogLevels, LogLevels::Warning | LogLevels::Error);
    EXPECT_EQ(bits.LogFilter.CategorySpecificFilters.size(), 2u) << "members left out keep their defaults";

    const LoggerConfig broken = LoggerConfig::FromJson(
        nlohmann::json::parse(
            R"({"PrefixLogMessageWithItsCategory": true, "LogFilter": {"DefaultAllowedLogLevels": ["Loud"]}})"),
        &error);
    EXPECT_NE(error.find("unknown level"), std::string::npos) << error;
    EXPECT_FALSE(broken.PrefixLogMessageWithItsCategory) << "a broken record never half-applies";
}

TEST(LoggerConfigJson, TheGamesShippedRecordKeepsTheSdksTraceLines) {
    // The game's checks and its trace read the SDK's trace lines (HTTP attempts), so its record keeps them.
    eng::testing::World world;
    auto shipped = world.Assets().Load<LoggerConfigAsset>(LoggerConfig::ShippedRecordPath);
    ASSERT_TRUE(shipped);
    const std::vector<std::string> http = SourceCategoriesOf("Quorl.Sdk.Http.HttpRequestRunner");
    EXPECT_TRUE(shipped->config.LogFilter.Allows(&http, LogLevel::Trace));
    EXPECT_FALSE(LoggerConfig{}.LogFilter.Allows(&http, LogLevel::Trace)) << "while the record's defaults drop them";
}

// The installed factory is the world's: the next world starts with the fallback one.
TEST(LoggerFactoryPerWorld, AFactoryInstalledInOneWorldIsGoneInTheNext) {
    auto factory = std::make_shared<Streams>(LogDelivery::Synchronous);
    factory->factory.Initialize();
    {
        eng::testing::World first;
        sdk::LoggerFactory::SetInstance(std::shared_ptr<sdk::ILoggerFactory>(factory, &factory->factory));
        EXPECT_EQ(&sdk::LoggerFactory::Instance(), &factory->factory);
    }
    eng::testing::World second;
    EXPECT_NE(&sdk::LoggerFactory::Instance(), &factory->factory);
    EXPECT_FALSE(std::dynamic_pointer_cast<StreamLogger>(sdk::LoggerFactory::Create("Quorl.Sdk.Test")))
        << "the fallback factory's loggers write straight to the engine's log";
}

TEST(LoggerFactoryByType, TheCategoryIsTheTypesFullNameDotted) {
    eng::testing::World world;
    auto factory = std::make_shared<Streams>(LogDelivery::Synchronous);
    factory->factory.Initialize();
    auto logger = factory->factory.Create("x");
    (void)logger;
    sdk::LoggerFactory::SetInstance(std::shared_ptr<sdk::ILoggerFactory>(factory, &factory->factory));
    auto typed = std::dynamic_pointer_cast<StreamLogger>(sdk::LoggerFactory::Create<StreamLogger>());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->SourceCategories().front(), "sdk.logging.StreamLogger");
}

}  // namespace
