/*
 * Simulates the ad-quality service by judging ads as the mediation service reports them loaded.
 * The constructor subscribes to the three Loaded events, and each such load reaches
 * MediationAdLoaded, which takes the unit's next scripted verdict and delivers it after the
 * scripted latency. A verdict needs two things first: a successful end of Initialize and a watch
 * on the unit. The verdict is kept in the unit's entry, where the state questions asked before a
 * show find it. Entries are keyed by ad unit id alone, so the formats share them.
 */
#include "ads/vendors/SimulatedAppHarbrSdk.h"

#include <utility>

namespace ads::vendors {

namespace {

const char* StateName(AppHarbrAdState state) {
    switch (state) {
        case AppHarbrAdState::Unknown:
            return "Unknown";
        case AppHarbrAdState::Verified:
            return "Verified";
        case AppHarbrAdState::Blocked:
            return "Blocked";
        case AppHarbrAdState::Reported:
            return "Reported";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace

SimulatedAppHarbrSdk::SimulatedAppHarbrSdk(VendorScriptPtr script, std::shared_ptr<IMaxSdk> mediation)
    : script_(std::move(script)), mediation_(std::move(mediation)) {
    if (!script_) script_ = std::make_shared<const VendorScript>();
    if (!mediation_) return;
    // The handler holds a bare `this`, which is why the destructor has to take it off all three
    // events and why the class cannot be copied.
    auto follow = [this](const std::string& adUnitId, const MaxAdInfo& ad) {
        MediationAdLoaded(adUnitId, ad.NetworkName);
    };
    interstitialLoaded_ = mediation_->Interstitial.Loaded.Add(follow);
    rewardedLoaded_ = mediation_->Rewarded.Loaded.Add(follow);
    bannerLoaded_ = mediation_->Banner.Loaded.Add(follow);
}

SimulatedAppHarbrSdk::~SimulatedAppHarbrSdk() {
    // The tokens were set only if there was a mediation service. The shared pointer has kept that
    // service alive, so its events still exist here.
    if (!mediation_) return;
    mediation_->Interstitial.Loaded.Remove(interstitialLoaded_);
    mediation_->Rewarded.Loaded.Remove(rewardedLoaded_);
    mediation_->Banner.Loaded.Remove(bannerLoaded_);
}

void SimulatedAppHarbrSdk::Initialize(AppHarbrAdSdk adSdk, const AppHarbrConfig& config) {
    // The keys are the publisher's secrets in a real build: the record says only whether they were given.
    recorder_.Record("Initialize", {{"adSdk", static_cast<int>(adSdk)},
                                    {"hasAndroidKey", !config.AndroidKey.empty()},
                                    {"hasIosKey", !config.IosKey.empty()},
                                    {"isDebug", config.IsDebug}});
    const auto& script = script_->adQuality;
    // With no delay scripted, the completion callback does not come and started_ stays false, so
    // loads get no verdicts.
    if (!script.initializeSeconds) return;  // scripted to hang
    recorder_.After(*script.initializeSeconds, [this, error = script.initializeError] {
        // Set before the handlers run, so an ad reported loaded from inside one is already judged.
        // An error text leaves the service not started.
        started_ = !error;
        recorder_.Record("OnInitializationCompleted", {{"error", error ? nlohmann::ordered_json(*error) : nullptr}});
        IAppHarbrSdk::Deliver(InitializationCompleted, error);
    });
}

void SimulatedAppHarbrSdk::WatchInterstitial(const std::string& adUnitId) {
    Watch("WatchInterstitial", adUnitId, nullptr);
}
void SimulatedAppHarbrSdk::WatchRewarded(const std::string& adUnitId) { Watch("WatchRewarded", adUnitId, nullptr); }
void SimulatedAppHarbrSdk::WatchBanner(const std::string& adUnitId, const std::string& position) {
    Watch("WatchBanner", adUnitId, &position);
}

// A null position marks a full-screen format and leaves the field out of the record. Watching a
// unit again keeps its verdict count and last state, so the script goes on where it was.
void SimulatedAppHarbrSdk::Watch(const char* call, const std::string& adUnitId, const std::string* position) {
    nlohmann::ordered_json args{{"adUnitId", adUnitId}};
    if (position) args["position"] = *position;
    recorder_.Record(call, std::move(args));
    units_[adUnitId].watched = true;
}

void SimulatedAppHarbrSdk::UnwatchBanner(const std::string& adUnitId) {
    recorder_.Record("UnwatchBanner", {{"adUnitId", adUnitId}});
    // Stops verdicts for later loads; one already scheduled is still delivered, as its callback
    // does not look at the flag again.
    units_[adUnitId].watched = false;
}

AppHarbrAdState SimulatedAppHarbrSdk::GetInterstitialAdState(const std::string& adUnitId) {
    return StateAtShow("GetInterstitialAdState", adUnitId);
}
AppHarbrAdState SimulatedAppHarbrSdk::GetRewardedAdState(const std::string& adUnitId) {
    return StateAtShow("GetRewardedAdState", adUnitId);
}

// A state fixed by the script wins over the latest verdict. The unit need not be watched: one
// without a verdict answers Unknown.
AppHarbrAdState SimulatedAppHarbrSdk::StateAtShow(const char* call, const std::string& adUnitId) {
    Unit& unit = units_[adUnitId];
    const auto& script = script_->adQuality.Unit(adUnitId);
    const AppHarbrAdState state = script.stateAtShow.value_or(unit.state);
    // An empty lastAnswer differs from every state, so the first answer is recorded. Answers
    // Unknown, Unknown, Verified leave two records.
    if (unit.lastAnswer != state) {
        unit.lastAnswer = state;
        recorder_.Record(call, {{"adUnitId", adUnitId}, {"state", StateName(state)}});
    }
    return state;
}

void SimulatedAppHarbrSdk::MediationAdLoaded(const std::string& adUnitId, const std::string& network) {
    auto it = units_.find(adUnitId);
    // A load that comes too early or for an unwatched unit uses up no verdict. With verdicts
    // Verified and Blocked scripted, the first load that passes this check gets index 0, Verified,
    // and the second gets index 1, Blocked.
    if (!started_ || it == units_.end() || !it->second.watched) return;
    const auto& script = script_->adQuality.Unit(adUnitId);
    const Verdict verdict = script.verdicts.At(it->second.verdicts++);
    if (verdict == Verdict::Never) return;
    // The strings are captured by value, since the caller's references may be gone by the time the
    // latency has passed.
    recorder_.After(script.latencySeconds, [this, adUnitId, network, verdict] {
        const bool blocked = verdict == Verdict::Blocked;
        // Stored before delivery, so a handler that asks for the unit's state sees this verdict,
        // unless the script fixes another.
        units_[adUnitId].state = blocked ? AppHarbrAdState::Blocked : AppHarbrAdState::Verified;
        const AppHarbrIncident incident{adUnitId, network};
        recorder_.Record(blocked ? "OnAdBlocked" : "OnAdAnalyzed", {{"adUnitId", adUnitId}, {"network", network}});
        IAppHarbrSdk::Deliver(blocked ? AdBlocked : AdAnalyzed, incident);
    });
}

bool SimulatedAppHarbrSdk::IsWatching(const std::string& adUnitId) const {
    // Uses find, so that asking about an unknown unit answers false without adding an entry.
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.watched;
}

}  // namespace ads::vendors
