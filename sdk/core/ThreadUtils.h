#pragma once

#include <functional>
#include <thread>

#include "eng/task/Task.h"

namespace sdk {

/// Main-thread helpers of the SDK.
class ThreadUtils {
public:
    /// Marks the calling thread as the main thread (the thread that steps the world).
    static void SetMainThread(std::thread::id id = std::this_thread::get_id());
    static bool IsMainThread();
    /// Runs `work` now when on the main thread, else posts it to the current world's main-thread queue.
    static void RunOnMainThread(std::function<void()> work);

    /// Continues `task` with `action` on the main thread once it completes (at once when it already has and
    /// this is the main thread).
    template <class T>
    static void ContinueWithOnMainThread(const eng::Task<T>& task, std::function<void(const eng::Task<T>&)> action) {
        task.OnCompleted([task, action = std::move(action)] { RunOnMainThread([task, action] { action(task); }); });
    }
};

}  // namespace sdk
