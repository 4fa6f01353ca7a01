#include <gtest/gtest.h>

#include "sdk/core/ThreadUtils.h"

namespace {

// The tests step their worlds on this thread, as the program does on its main thread: SDK loggers and the
// analytics tracker then act at once instead of posting to the next frame.
class MainThreadEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { sdk::ThreadUtils::SetMainThread(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MainThreadEnvironment);

}  // namespace
