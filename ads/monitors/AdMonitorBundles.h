/*
 * Combines several ad monitors into one per format. A shared template core holds the monitor list
 * and logger, and the three bundle classes wrap it with their format's signatures. Initialization
 * and load validation go through the monitors one at a time, whereas the pre-load step starts them
 * together and then waits for the whole group. The core's coroutines use its members after
 * suspending, so a bundle must outlive the tasks it returns.
 */
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ads/monitors/AdMonitors.h"
#include "eng/task/Task.h"
#include "sdk/core/ILogger.h"

// A provider's monitors of its format, asked as one monitor that never fails: a monitor's failure is logged
// and counts as done (initialise, pre-load, consumed), accepting (validate) or allowing (may show).
namespace ads {

namespace detail {

/// Starts `asyncOp` for every element at once (a throw becomes a failed task in its place), then waits for all;
/// the result fails with the first failure in element order once every task has completed.
template <class T, class Op>
eng::Task<void> SafeWhenAll(std::vector<T> objects, Op asyncOp) {
    // The objects vector is a by-value parameter, so the elements stay alive in the coroutine
    // until the last task is done.
    std::vector<eng::Task<void>> tasks;
    tasks.reserve(objects.size());
    for (T& object : objects) {
        try {
            tasks.push_back(asyncOp(object));
        } catch (...) {
            // A synchronous throw takes the slot of its element, so the remaining elements are
            // still started and the order of failures is kept.
            eng::TaskCompletionSource<void> failed;
            failed.TrySetException(std::current_exception());
            tasks.push_back(failed.GetTask());
        }
    }
    std::exception_ptr first;
    for (eng::Task<void>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Later failures are dropped. If the second and third of three tasks fail, the third
            // is still awaited, and the second's exception is the one rethrown.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

/// What the three bundles share; `Monitor` is the format's monitor interface and `name` its name in log lines.
template <class Monitor>
class MonitorBundleCore {
public:
    using Ptr = std::shared_ptr<Monitor>;

    // The name is kept as a bare pointer, so it must outlive the core; the bundles pass string
    // literals.
    MonitorBundleCore(std::vector<Ptr> monitors, std::shared_ptr<sdk::ILogger> logger, const char* name)
        : monitors_(std::move(monitors)), logger_(std::move(logger)), name_(name) {}

    eng::Task<void> Initialize() {
        for (const Ptr& monitor : monitors_) {
            try {
                // Awaited inside the loop, so a monitor starts initializing only after the
                // previous one has finished or failed.
                co_await monitor->Initialize();
            } catch (...) {
                Log("Exception while calling ", ".Initialize", std::current_exception());
            }
        }
    }

    template <class Step>
    eng::Task<void> BeforeAdLoad(Step step) {
        try {
            // The monitor list is copied into the call. As only the first failure comes back, one
            // load logs at most one line here, however many monitors failed.
            co_await SafeWhenAll(monitors_, step);
        } catch (...) {
            Log("Error while calling ", ".BeforeAdLoadAsync", std::current_exception());
        }
    }

    eng::Task<bool> ValidateAdLoad(std::string adUnitId) {
        bool valid = true;
        for (const Ptr& monitor : monitors_) {
            try {
                const bool answer = co_await monitor->ValidateAdLoadAsync(adUnitId);
                // A refusal does not end the loop, so later monitors are still asked. Answers of
                // true, an exception and false leave valid at true, true and false; an empty list
                // accepts.
                valid = answer && valid;
            } catch (...) {
                Log("Exception while calling ", ".ValidateAdLoadAsync", std::current_exception());
            }
        }
        co_return valid;
    }

    bool ValidateCanShow(const std::string& adUnitId) {
        bool allowed = true;
        for (const Ptr& monitor : monitors_) {
            try {
                // The monitor is called on the left of the && so that an earlier refusal cannot
                // short-circuit the call: with false then true, both are asked and the result is
                // false.
                allowed = monitor->ValidateAdCanShow(adUnitId) && allowed;
            } catch (...) {
                Log("Exception while calling ", ".ValidateAdCanShow", std::current_exception());
            }
        }
        return allowed;
    }

    void Consumed(const std::string& adUnitId) {
        for (const Ptr& monitor : monitors_) {
            // The try sits inside the loop, so a throwing monitor does not keep the next ones from
            // being told.
            try {
                monitor->AdLoadConsumed(adUnitId);
            } catch (...) {
                Log("Exception while calling ", ".AdLoadConsumed", std::current_exception());
            }
        }
    }

private:
    void Log(const char* lead, const char* operation, std::exception_ptr error) {
        // The logger may be null; failures are then swallowed without a line.
        if (!logger_) return;
        // The parts join into text such as "Exception while calling IBannerAdMonitor.Initialize".
        logger_->LogError(std::string(lead) + name_ + operation, std::move(error));
    }

    // Constant because coroutines suspend while iterating over it; a change to the list in between
    // would invalidate their iterators.
    const std::vector<Ptr> monitors_;
    std::shared_ptr<sdk::ILogger> logger_;
    const char* name_;
};

}  // namespace detail

class InterstitialAdMonitorBundle {
public:
    InterstitialAdMonitorBundle(std::vector<InterstitialAdMonitorPtr> monitors, std::shared_ptr<sdk::ILogger> logger);
    eng::Task<void> Initialize();
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId);
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId);
    bool ValidateAdCanShow(const std::string& adUnitId);
    void AdLoadConsumed(const std::string& adUnitId);

    template <class T, class Op>
    static eng::Task<void> SafeWhenAll(std::vector<T> objects, Op asyncOp) {
        // Needs no bundle instance and, unlike the bundle's own steps, passes the first failure on
        // to the caller instead of logging it.
        return detail::SafeWhenAll(std::move(objects), std::move(asyncOp));
    }

private:
    detail::MonitorBundleCore<IInterstitialAdMonitor> core_;
};

class RewardedAdMonitorBundle {
public:
    RewardedAdMonitorBundle(std::vector<RewardedAdMonitorPtr> monitors, std::shared_ptr<sdk::ILogger> logger);
    eng::Task<void> Initialize();
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId);
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId);
    bool ValidateAdCanShow(const std::string& adUnitId);
    void AdLoadConsumed(const std::string& adUnitId);

    template <class T, class Op>
    static eng::Task<void> SafeWhenAll(std::vector<T> objects, Op asyncOp) {
        return detail::SafeWhenAll(std::move(objects), std::move(asyncOp));
    }

private:
    detail::MonitorBundleCore<IRewardedAdMonitor> core_;
};

// Has no may-show question, unlike the two full-screen bundles, and its pre-load step also takes
// the banner's style.
class BannerAdMonitorBundle {
public:
    BannerAdMonitorBundle(std::vector<BannerAdMonitorPtr> monitors, std::shared_ptr<sdk::ILogger> logger);
    eng::Task<void> Initialize();
    /// The style is copied: the monitors' steps may outlive the caller's.
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle& style);
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId);
    void AdLoadConsumed(const std::string& adUnitId);

    template <class T, class Op>
    static eng::Task<void> SafeWhenAll(std::vector<T> objects, Op asyncOp) {
        return detail::SafeWhenAll(std::move(objects), std::move(asyncOp));
    }

private:
    detail::MonitorBundleCore<IBannerAdMonitor> core_;
};

}  // namespace ads
