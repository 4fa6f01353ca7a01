/*
 * Checks how a guarded raise treats a subscriber that throws: the exception goes to the logger
 * instead of leaving SafeInvoke, and the subscribers behind it are skipped for that raise. The
 * lambda given to SafeInvoke performs the raise on a fake event, while a counting logger gathers
 * the errors.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/monitors/EventSafeInvoker.h"
#include "eng/testing/FakeEvent.h"

namespace {

class CountingLogger final : public sdk::ILogger {
public:
    // Keeps the text of Error entries and drops other levels, so the size of errors is the number
    // of logged failures.
    void Log(sdk::LogLevel level, std::string_view, const void*, std::exception_ptr exception) override {
        if (level == sdk::LogLevel::Error) errors.push_back(sdk::DescribeException(exception));
    }
    std::vector<std::string> errors;
};

TEST(EventSafeInvokerSafeInvoke, AThrowingSubscriberIsLoggedOnceAndEndsTheRaise) {
    eng::testing::FakeEvent<const std::string&, int> event;
    std::vector<std::string> calls;
    event.Add([&](const std::string& unit, int n) { calls.push_back("A " + unit + " " + std::to_string(n)); });
    event.Add([&](const std::string&, int) {
        calls.push_back("B");
        throw std::runtime_error("subscriber broke");
    });
    // Subscribed after the throwing one on purpose: its absence from calls shows where the raise
    // ended.
    event.Add([&](const std::string&, int) { calls.push_back("C"); });
    CountingLogger logger;

    ads::EventSafeInvoker::SafeInvoke(logger, [&] { eng::testing::Raise(event, std::string("IS_Default_01"), 2); });

    // Kept as the ads layer has it: the raise stops at the first failure, so C misses this one.
    EXPECT_EQ(calls, (std::vector<std::string>{"A IS_Default_01 2", "B"}));
    // An assertion that stops the test, because the next line indexes the first error.
    ASSERT_EQ(logger.errors.size(), 1u);
    EXPECT_NE(logger.errors[0].find("subscriber broke"), std::string::npos);

    // The next raise reaches A and B again: nothing was unsubscribed.
    calls.clear();
    ads::EventSafeInvoker::SafeInvoke(logger, [&] { eng::testing::Raise(event, std::string("IS_Default_01"), 3); });
    EXPECT_EQ(calls.size(), 2u);
}

TEST(EventSafeInvokerSafeInvoke, AnEventWithoutSubscribersCallsAndLogsNothing) {
    eng::testing::FakeEvent<> event;
    CountingLogger logger;
    ads::EventSafeInvoker::SafeInvoke(logger, [&] { eng::testing::Raise(event); });
    EXPECT_TRUE(logger.errors.empty());
}

}  // namespace
