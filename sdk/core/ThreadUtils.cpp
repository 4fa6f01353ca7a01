#include "sdk/core/ThreadUtils.h"

#include <atomic>

#include "eng/World.h"

namespace sdk {

namespace {
// Static initialisation runs on the thread that runs main(), which is the thread that steps the world.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
}  // namespace

void ThreadUtils::SetMainThread(std::thread::id id) { gMainThread.store(id); }

bool ThreadUtils::IsMainThread() { return std::this_thread::get_id() == gMainThread.load(); }

void ThreadUtils::RunOnMainThread(std::function<void()> work) {
    if (IsMainThread())
        work();
    else
        eng::PostToMainThread(std::move(work));
}

}  // namespace sdk
