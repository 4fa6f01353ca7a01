/*
 * Stands in for the ad providers, blocker, connectivity and clocks that the ads code depends on,
 * so tests can decide each outcome. A scripted provider records the loads and shows asked of it,
 * and reports load results itself through its events. Shown, hidden, failed and reward events come
 * when the test raises them. Loads run on the world's virtual clock and move forward as the test
 * steps frames, while the manual clock changes when the test assigns it.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/layer/GameClock.h"
#include "ads/policies/AdBlocker.h"
#include "eng/core/Event.h"
#include "eng/core/Time.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"
#include "eng/testing/FakeEvent.h"
#include "eng/testing/TestWorld.h"
#include "sdk/ads/AdProviders.h"

// Fakes of the ads layer's collaborators, driven by the tests on the world's virtual clock.
namespace adstest {

/// Frames of 1/64 s: the waterfall's 500 and 750 ms waits and the 1 s ticks fall on frame boundaries.
constexpr float kFrame = 1.0f / 64.0f;

// Steps whole frames until the given time has passed, so a span that is not a multiple of the
// frame is rounded up. Two seconds take 128 frames of 1/64 s.
inline void Advance(eng::World& world, double seconds) {
    // The small allowance keeps rounding in the sum from costing one extra frame.
    const double end = world.Time().realtime + seconds - 1e-9;
    while (world.Time().realtime < end) world.StepFrame(kFrame);
}

/// A provider whose loads fill as the script says. Loads are numbered from 1 across the provider's life; each
/// ends `loadSeconds` after it starts (at once for 0), then reports loaded or load failed, like a vendor would.
template <class Base>
class ScriptedProviderCore : public Base {
public:
    struct Load {
        std::string unit;
        double at;
    };
    struct Show {
        std::string unit;
        std::string placement;
    };

    /// Whether load number `n` (from 1) of `unit` fills; by default nothing fills.
    std::function<bool(int n, const std::string& unit)> fills = [](int, const std::string&) { return false; };
    double loadSeconds = 0;
    // Answers CanShowAd for all units alike. ShowAd does not look at it and records the call
    // either way.
    bool canShow = true;
    /// When set, initialisation waits for the test to complete it.
    std::optional<eng::TaskCompletionSource<void>> heldInitialize;
    // Loads in the order they were asked for; the size after adding one is that load's number.
    std::vector<Load> loads;
    std::vector<Show> shows;
    int initializeCalls = 0;

    eng::Task<void> InitializeAsync() override {
        ++initializeCalls;
        // Without a held source the returned task is already complete, so initialisation takes no
        // frames.
        return heldInitialize ? heldInitialize->GetTask() : eng::Task<void>::FromResult();
    }
    bool CanShowAd(const std::string&) override { return canShow; }
    // Records the request and raises nothing. A test that needs the ad to appear, fail or close
    // calls the matching Raise method afterwards.
    void ShowAd(const std::string& adId, const std::string& placementName) override {
        shows.push_back({adId, placementName});
    }
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId) override {
        // Added before the script is asked, so that the first load is number 1 and not 0.
        loads.push_back({adUnitId, eng::Time::RealtimeSinceStartup()});
        // The outcome is fixed when the load starts; changing the script during the wait does not
        // affect a load already under way.
        const bool filled = fills(static_cast<int>(loads.size()), adUnitId);
        return Finish(this, adUnitId, filled, loadSeconds);
    }

    static sdk::AdInfoPtr Info(const std::string& unit, const std::string& placement = "") {
        return sdk::BasicAdInfo::Make(unit, placement);
    }
    void RaiseShown(const std::string& unit, const std::string& placement = "") {
        eng::testing::Raise(shown, Info(unit, placement));
    }
    void RaiseShowFailed(const std::string& unit) { eng::testing::Raise(showFailed, Info(unit)); }
    void RaiseHidden(const std::string& unit, const std::string& placement = "") {
        eng::testing::Raise(hidden, Info(unit, placement));
    }

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler h) override { return loaded.Add(std::move(h)); }
    void RemoveAdLoaded(eng::EventToken t) override { loaded.Remove(t); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return loadFailed.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { loadFailed.Remove(t); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler h) override { return shown.Add(std::move(h)); }
    void RemoveAdShown(eng::EventToken t) override { shown.Remove(t); }
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler h) override { return showFailed.Add(std::move(h)); }
    void RemoveAdShowFailed(eng::EventToken t) override { showFailed.Remove(t); }
    eng::EventToken AddAdHidden(sdk::AdInfoHandler h) override { return hidden.Add(std::move(h)); }
    void RemoveAdHidden(eng::EventToken t) override { hidden.Remove(t); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler h) override { return clicked.Add(std::move(h)); }
    void RemoveAdClicked(eng::EventToken t) override { clicked.Remove(t); }
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler h) override { return revenuePaid.Add(std::move(h)); }
    void RemoveAdRevenuePaid(eng::EventToken t) override { revenuePaid.Remove(t); }

    // Public so that a test can also raise events that have no helper here, such as clicks and
    // paid revenue.
    eng::testing::FakeEvent<const sdk::AdInfoPtr&> loaded, loadFailed, shown, showFailed, hidden, clicked;
    eng::testing::FakeEvent<const sdk::AdRevenueData&> revenuePaid;

private:
    // The unit is taken by value because the coroutine may still be waiting after the caller's
    // string is gone. The provider is held by plain pointer and has to outlive its pending loads.
    static eng::Task<bool> Finish(ScriptedProviderCore* self, std::string unit, bool filled, double seconds) {
        if (seconds > 0) co_await eng::Delay(seconds);
        // The event goes out before the task gets its result, so subscribers hear of the load
        // before the awaiting code continues.
        eng::testing::Raise((filled ? self->loaded : self->loadFailed), Info(unit));
        co_return filled;
    }
};

using ScriptedInterstitialProvider = ScriptedProviderCore<sdk::IInterstitialAdProvider>;

class ScriptedRewardedProvider final : public ScriptedProviderCore<sdk::IRewardedAdProvider> {
public:
    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler h) override { return rewardEarned.Add(std::move(h)); }
    void RemoveAdRewardEarned(eng::EventToken t) override { rewardEarned.Remove(t); }
    // Separate from RaiseHidden, so a test chooses whether the reward comes before or after the ad
    // closes.
    void RaiseReward(const std::string& unit, const std::string& name, int amount) {
        eng::testing::Raise(rewardEarned, Info(unit), std::make_shared<sdk::BasicAdReward>(name, amount, ""));
    }
    eng::testing::FakeEvent<const sdk::AdInfoPtr&, const sdk::AdRewardPtr&> rewardEarned;
};

/// Policies the test sets.
class FakeBlocker final : public ads::ITypedAdBlocker {
public:
    // The three answers are independent: refusing a show leaves preloading allowed unless the test
    // changes that too. The refusal message follows canShow alone.
    bool allowed = true;
    bool canPreload = true;
    bool canShow = true;
    bool IsAdAllowed() override { return allowed; }
    bool CanPreloadAd() override { return canPreload; }
    bool CanShowAd() override { return canShow; }
    std::string CreateCannotShowAdMessage() override { return canShow ? "" : "refused by the test"; }
};

class FakeConnectivity final : public ads::IConnectivity {
public:
    bool reachable = true;
    bool IsInternetReachable() const override { return reachable; }
};

/// A clock the test sets by hand (policies read only the time since startup).
class ManualClock final : public ads::IGameClock {
public:
    Duration now{0};
    Duration TimeSinceStartup() const override { return now; }
    // Completes at once whatever the duration, and does not move the time.
    eng::Task<bool> Delay(Duration, eng::CancellationToken) override { return eng::Task<bool>::FromResult(true); }
    // Drops the callback without running it, so code that relies on scheduled callbacks needs
    // another clock.
    void ScheduleCallback(std::function<void()>, Duration, eng::CancellationToken) override {}
};

}  // namespace adstest
