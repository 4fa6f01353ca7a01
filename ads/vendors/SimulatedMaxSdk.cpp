/*
 * Simulates the ad mediation service: loads, shows and banner refreshes run on the recorder's
 * timers, with outcomes taken from the vendor script. A call updates the unit's state and
 * schedules its callback, which is recorded and then raised on the public events. Each format
 * keeps its own units. Interstitial and rewarded ads share one path from Load through Show,
 * Displayed and EndShow, while a banner cycles between load and refresh. Generation counters let a
 * late timer see that its load, show or banner was replaced. One flag, shared by both full-screen
 * formats, allows a single ad on screen.
 */
#include "ads/vendors/SimulatedMaxSdk.h"

#include <cmath>
#include <utility>

#include "eng/World.h"

namespace ads::vendors {

namespace {

using Json = nlohmann::ordered_json;

// Banner size in density-independent units, the unit GetBannerLayout answers in.
constexpr float kBannerWidthDp = 320;
constexpr float kBannerHeightDp = 50;
// Codes for the two refusals Show decides by itself; a scripted display failure brings its own
// code.
constexpr int kAdNotReadyCode = -24;
constexpr int kAlreadyShowingCode = -23;

// The part of the ad information that goes into records. Handlers get the whole MaxAdInfo,
// including the format, creative and waterfall left out here.
Json AdJson(const MaxAdInfo& ad) {
    return {{"adUnitId", ad.AdUnitIdentifier},
            {"network", ad.NetworkName},
            {"placement", ad.Placement},
            {"revenue", ad.Revenue},
            {"precision", ad.RevenuePrecision}};
}

Json ErrorJson(const MaxErrorInfo& error) { return {{"code", error.Code}, {"message", error.Message}}; }

// A null object is recorded as JSON null, so clearing a parameter can be told from setting one.
Json ObjectJson(const VendorObjectPtr& value) { return value ? Json(value->Describe()) : Json(nullptr); }

const char* PositionName(MaxBannerPosition position) {
    return position == MaxBannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

// Rounds to the nearest millisecond: 0.0296 s is 29.6 ms and gives 30, where a plain cast would
// give 29.
int64_t Millis(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1000)); }

}  // namespace

// A null script becomes a default one, so the other methods can read script_ without a check.
SimulatedMaxSdk::SimulatedMaxSdk(VendorScriptPtr script) : script_(std::move(script)) {
    if (!script_) script_ = std::make_shared<const VendorScript>();
}

// ---- SDK-wide ----

void SimulatedMaxSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    recorder_.Record("SetExtraParameter", {{"key", key}, {"value", value}});
    // Kept apart from the units' parameters; ExtraParameter reads it back when asked with an empty
    // unit id. A repeated key overwrites the earlier value.
    sdkExtras_[key] = value;
}

// The player's id is not written, as elsewhere in the trace: only whether one was given.
void SimulatedMaxSdk::SetUserId(const std::string& userId) {
    recorder_.Record("SetUserId", {{"hasUserId", !userId.empty()}});
}

// Recorded only: consent changes no outcome here.
void SimulatedMaxSdk::SetHasUserConsent(bool consent) { recorder_.Record("SetHasUserConsent", {{"consent", consent}}); }

// The unit ids go into the record and nothing else. Loads do not wait for the end of this call:
// Load and CreateBanner follow the script whether or not SdkInitialized was raised.
void SimulatedMaxSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    recorder_.Record("InitializeSdk", {{"adUnitIds", adUnitIds}});
    const auto& script = script_->mediation;
    if (!script.initializeSeconds) return;  // scripted to hang, as a service that never starts would
    recorder_.After(*script.initializeSeconds, [this, ok = script.initializeSucceeds] {
        const MaxSdkConfiguration configuration{.IsSuccessfullyInitialized = ok};
        recorder_.Record("OnSdkInitializedEvent", {{"isSuccessfullyInitialized", ok}});
        IMaxSdk::Deliver(SdkInitialized, configuration);
    });
}

// ---- interstitial and rewarded ----

void SimulatedMaxSdk::SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                                    const std::string& value) {
    // The interstitial and rewarded calls differ in the format and the recorded name they pass on.
    // As units are kept per format, one id used for both has two separate states.
    SetExtra(Format::Interstitial, "SetInterstitialExtraParameter", adUnitId, key, value);
}
void SimulatedMaxSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                         VendorObjectPtr value) {
    SetLocalExtra(Format::Interstitial, "SetInterstitialLocalExtraParameter", adUnitId, key, std::move(value));
}
void SimulatedMaxSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(Format::Interstitial, "LoadInterstitial", adUnitId);
}
bool SimulatedMaxSdk::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(Format::Interstitial, "IsInterstitialReady", adUnitId);
}
void SimulatedMaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                       const std::string& customData) {
    Show(Format::Interstitial, "ShowInterstitial", adUnitId, placement, customData);
}

void SimulatedMaxSdk::SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  const std::string& value) {
    SetExtra(Format::Rewarded, "SetRewardedAdExtraParameter", adUnitId, key, value);
}
void SimulatedMaxSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                       VendorObjectPtr value) {
    SetLocalExtra(Format::Rewarded, "SetRewardedAdLocalExtraParameter", adUnitId, key, std::move(value));
}
void SimulatedMaxSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(Format::Rewarded, "LoadRewardedAd", adUnitId);
}
bool SimulatedMaxSdk::IsRewardedAdReady(const std::string& adUnitId) {
    return IsReady(Format::Rewarded, "IsRewardedAdReady", adUnitId);
}
void SimulatedMaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                     const std::string& customData) {
    Show(Format::Rewarded, "ShowRewardedAd", adUnitId, placement, customData);
}

// UnitOf creates the unit if needed, so a parameter set before the first load or banner is kept.
// Parameters do not influence the scripted outcome; they are stored for ExtraParameter to read.
void SimulatedMaxSdk::SetExtra(Format format, const char* call, const std::string& adUnitId, const std::string& key,
                               const std::string& value) {
    recorder_.Record(call, {{"adUnitId", adUnitId}, {"key", key}, {"value", value}});
    UnitOf(format, adUnitId).extras[key] = value;
}

void SimulatedMaxSdk::SetLocalExtra(Format format, const char* call, const std::string& adUnitId,
                                    const std::string& key, VendorObjectPtr value) {
    // The record has to come before the store below, which moves the object out of `value`.
    recorder_.Record(call, {{"adUnitId", adUnitId}, {"key", key}, {"value", ObjectJson(value)}});
    UnitOf(format, adUnitId).localExtras[key] = std::move(value);
}

// Two counters work together here. `loads` picks the scripted outcome and keeps counting, while
// `loadGeneration` marks which load is current. Two quick loads of a new unit get indexes 0 and 1
// and generations 1 and 2; when the first finishes it finds generation 2 and is dropped, so only
// the second outcome is reported. An ad filled earlier stays ready while the new load runs.
void SimulatedMaxSdk::Load(Format format, const char* call, const std::string& adUnitId) {
    recorder_.Record(call, {{"adUnitId", adUnitId}});
    Unit& unit = UnitOf(format, adUnitId);
    const auto& script = script_->mediation.Unit(adUnitId);
    const size_t index = unit.loads++;
    const size_t generation = ++unit.loadGeneration;
    const LoadOutcome outcome = script.loads.At(index);
    unit.loading = true;
    if (outcome == LoadOutcome::Never) return;  // the load waits for ever, as a network that never answers
    recorder_.After(script.latencySeconds, [this, format, adUnitId, generation, index, outcome] {
        FinishLoad(format, adUnitId, generation, index, outcome);
    });
}

void SimulatedMaxSdk::FinishLoad(Format format, const std::string& adUnitId, size_t generation, size_t loadIndex,
                                 LoadOutcome outcome) {
    Unit& unit = UnitOf(format, adUnitId);
    if (generation != unit.loadGeneration) return;  // a later load of the unit took over
    unit.loading = false;
    const auto& script = script_->mediation.Unit(adUnitId);
    auto& callbacks = CallbacksOf(format);
    if (outcome == LoadOutcome::Fill) {
        // Ad and flag are stored before the event goes out, so a Loaded handler may call Show
        // straight away.
        unit.ad = MakeAdInfo(format, adUnitId, script, loadIndex);
        unit.loaded = true;
        Deliver(format, "LoadedEvent", callbacks.Loaded, adUnitId, unit.ad);
    } else {
        // A failed load also gives up an ad that an earlier load had filled.
        unit.loaded = false;
        DeliverLoadFailed(format, adUnitId,
                          MaxErrorInfo{script.errorCode, script.errorMessage, MakeWaterfall(script, false)});
    }
}

// A unit is ready from a fill until Show takes the ad or a later load fails. Starting another load
// does not change the answer.
bool SimulatedMaxSdk::IsReady(Format format, const char* call, const std::string& adUnitId) {
    Unit& unit = UnitOf(format, adUnitId);
    const bool ready = unit.loaded;
    // The front ends ask every second: only a changed answer is worth a record.
    if (unit.lastReady != ready) {
        unit.lastReady = ready;
        recorder_.Record(call, {{"adUnitId", adUnitId}, {"ready", ready}});
    }
    return ready;
}

// Ends in one of three ways: a refusal, when nothing is loaded or an ad is already showing; a
// scripted display failure; or a show that Displayed and EndShow carry on. In each case the caller
// hears of it later, through an event.
void SimulatedMaxSdk::Show(Format format, const char* call, const std::string& adUnitId, const std::string& placement,
                           const std::string& customData) {
    recorder_.Record(call, {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
    Unit& unit = UnitOf(format, adUnitId);
    const auto& script = script_->mediation.Unit(adUnitId);
    // One full-screen ad at a time: a second one fails to display rather than hiding the first from its caller.
    if (!unit.loaded || fullScreenShowing_) {
        // A refusal leaves the unit as it was: a loaded ad stays ready and no scripted show
        // outcome is used up. The id is filled in by hand because the empty MaxAdInfo has none.
        MaxAdInfo ad = unit.loaded ? unit.ad : MaxAdInfo{};
        ad.AdUnitIdentifier = adUnitId;
        ad.Placement = placement;
        // When both reasons hold, the one already showing wins: an unloaded unit shown over
        // another ad reports -23, not -24.
        const MaxErrorInfo error = fullScreenShowing_
                                       ? MaxErrorInfo{kAlreadyShowingCode, "Another ad is showing", std::nullopt}
                                       : MaxErrorInfo{kAdNotReadyCode, "Ad not ready", std::nullopt};
        recorder_.After(0, [this, format, adUnitId, error, ad] { DeliverDisplayFailed(format, adUnitId, error, ad); });
        return;
    }
    // The loaded ad is used up by the show, whatever its outcome.
    MaxAdInfo ad = unit.ad;
    // The placement goes on a copy, which travels through the callbacks by value. A load finished
    // while the ad is on screen may replace unit.ad without changing what this show reports.
    ad.Placement = placement;
    unit.loaded = false;
    // Advanced only by shows that got past the refusals, so outcome 0 belongs to the first ad
    // really taken.
    const ShowOutcome outcome = script.shows.At(unit.shows++);
    if (outcome == ShowOutcome::DisplayFailed) {
        MaxErrorInfo error{script.displayErrorCode, script.displayErrorMessage, std::nullopt};
        // The showing flags are still unset on this path, so another ad may be shown at once.
        recorder_.After(0, [this, format, adUnitId, error, ad] { DeliverDisplayFailed(format, adUnitId, error, ad); });
        return;
    }
    unit.showing = true;
    // Set inside the call and not when the ad appears, so a second Show made before the Displayed
    // event is refused.
    fullScreenShowing_ = true;
    const size_t generation = ++unit.showGeneration;
    recorder_.After(
        0, [this, format, adUnitId, generation, ad, outcome] { Displayed(format, adUnitId, generation, ad, outcome); });
}

// Lays out the rest of the show on timers. With a duration of 10 s, the revenue event is scheduled
// with no delay, the click, if scripted, at 5 s and the end at 10 s.
void SimulatedMaxSdk::Displayed(Format format, const std::string& adUnitId, size_t generation, MaxAdInfo ad,
                                ShowOutcome outcome) {
    const auto& script = script_->mediation.Unit(adUnitId);
    auto& callbacks = CallbacksOf(format);
    Deliver(format, "DisplayedEvent", callbacks.Displayed, adUnitId, ad);
    // The impression is paid once it is on screen; the rest of the ad runs on real time, as the game's time
    // scale may be 0 while it plays.
    recorder_.After(0, [this, format, adUnitId, ad] {
        Deliver(format, "RevenuePaidEvent", CallbacksOf(format).RevenuePaid, adUnitId, ad);
    });
    if (script.click)
        recorder_.After(script.durationSeconds / 2, [this, format, adUnitId, generation, ad] {
            // Skips the click if the unit has started another show in the meantime.
            if (UnitOf(format, adUnitId).showGeneration == generation)
                Deliver(format, "ClickedEvent", CallbacksOf(format).Clicked, adUnitId, ad);
        });
    recorder_.After(script.durationSeconds, [this, format, adUnitId, generation, ad, outcome] {
        EndShow(format, adUnitId, generation, ad, outcome);
    });
}

void SimulatedMaxSdk::EndShow(Format format, const std::string& adUnitId, size_t generation, const MaxAdInfo& ad,
                              ShowOutcome outcome) {
    Unit& unit = UnitOf(format, adUnitId);
    // A timer from a replaced show must not clear the flags of the current one.
    if (unit.showGeneration != generation) return;
    unit.showing = false;
    // Cleared before the events go out, so a Hidden handler can show the next ad without being
    // refused.
    fullScreenShowing_ = false;
    auto& callbacks = CallbacksOf(format);
    const bool rewarded = format == Format::Rewarded;
    // The script decides whether the reward comes before or after Hidden, so a caller has to cope
    // with both orders. With another outcome, or for an interstitial, Hidden comes alone.
    if (rewarded && outcome == ShowOutcome::RewardThenHidden) DeliverReward(adUnitId, ad);
    Deliver(format, "HiddenEvent", callbacks.Hidden, adUnitId, ad);
    if (rewarded && outcome == ShowOutcome::HiddenThenReward) DeliverReward(adUnitId, ad);
}

// ---- banner ----

void SimulatedMaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition position) {
    recorder_.Record("CreateBanner", {{"adUnitId", adUnitId}, {"position", PositionName(position)}});
    // Starts the banner afresh, even if the unit already had one: hidden, with auto-refresh on and
    // no ad. The extra parameters, the placement and the count of loads are kept, so a bid set
    // beforehand survives and the script does not start over.
    Unit& unit = UnitOf(Format::Banner, adUnitId);
    unit.bannerCreated = true;
    unit.bannerShown = false;
    unit.autoRefresh = true;
    unit.refreshDue = false;
    unit.loaded = false;
    unit.position = position;
    // Makes timers of an earlier banner stale. Creating twice in a row gives generations 1 and 2,
    // and only the second starts a load.
    const size_t generation = ++unit.loadGeneration;
    // The load starts a frame later, so the parameters the caller sets right after creating apply to it.
    recorder_.After(0, [this, adUnitId, generation] {
        if (UnitOf(Format::Banner, adUnitId).loadGeneration == generation) StartBannerLoad(adUnitId);
    });
}

void SimulatedMaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                              const std::string& value) {
    SetExtra(Format::Banner, "SetBannerExtraParameter", adUnitId, key, value);
}

void SimulatedMaxSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                   VendorObjectPtr value) {
    // The value outlives both creating and destroying the banner, since neither clears the unit's
    // parameters.
    SetLocalExtra(Format::Banner, "SetBannerLocalExtraParameter", adUnitId, key, std::move(value));
}

void SimulatedMaxSdk::SetBannerPlacement(const std::string& adUnitId, const std::optional<std::string>& placement) {
    recorder_.Record("SetBannerPlacement",
                     {{"adUnitId", adUnitId}, {"placement", placement ? Json(*placement) : Json(nullptr)}});
    // Applies from the next fill on; an ad already loaded keeps the placement it was given.
    UnitOf(Format::Banner, adUnitId).placement = placement;
}

void SimulatedMaxSdk::SetBannerCustomData(const std::string& adUnitId, const std::string& customData) {
    recorder_.Record("SetBannerCustomData", {{"adUnitId", adUnitId}, {"customData", customData}});
    // Stored with the unit; the ad information in callbacks has no field for it.
    UnitOf(Format::Banner, adUnitId).customData = customData;
}

// Recorded only, as nothing is drawn.
void SimulatedMaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, const eng::Color& color) {
    recorder_.Record("SetBannerBackgroundColor",
                     {{"adUnitId", adUnitId}, {"color", {color.r, color.g, color.b, color.a}}});
}

void SimulatedMaxSdk::UpdateBannerPosition(const std::string& adUnitId, MaxBannerPosition position) {
    recorder_.Record("UpdateBannerPosition", {{"adUnitId", adUnitId}, {"position", PositionName(position)}});
    // Does not reload the banner; the next GetBannerLayout answers with the new place.
    UnitOf(Format::Banner, adUnitId).position = position;
}

void SimulatedMaxSdk::ShowBanner(const std::string& adUnitId) {
    recorder_.Record("ShowBanner", {{"adUnitId", adUnitId}});
    Unit& unit = UnitOf(Format::Banner, adUnitId);
    // Showing a banner that does not exist leaves a record and no state, so a later CreateBanner
    // still starts hidden.
    if (!unit.bannerCreated) return;
    unit.bannerShown = true;
    // Makes up for a refresh that came due while the banner was hidden. The mark is cleared first,
    // so one missed refresh starts one load.
    if (unit.refreshDue && unit.autoRefresh) {
        unit.refreshDue = false;
        StartBannerLoad(adUnitId);
    }
}

void SimulatedMaxSdk::HideBanner(const std::string& adUnitId) {
    recorder_.Record("HideBanner", {{"adUnitId", adUnitId}});
    // A load under way goes on and still raises its event; a refresh that comes due from now on is
    // put off until ShowBanner.
    UnitOf(Format::Banner, adUnitId).bannerShown = false;
}

void SimulatedMaxSdk::DestroyBanner(const std::string& adUnitId) {
    recorder_.Record("DestroyBanner", {{"adUnitId", adUnitId}});
    // The unit itself stays, with its parameters, placement and load count, for a banner created
    // again under the same id.
    Unit& unit = UnitOf(Format::Banner, adUnitId);
    unit.bannerCreated = false;
    unit.bannerShown = false;
    unit.loaded = false;
    unit.loading = false;
    unit.refreshDue = false;
    ++unit.loadGeneration;  // drops the pending load and refresh
}

// Answers for a created banner whether it is shown or not; without one the rectangle is all zeros.
MaxRect SimulatedMaxSdk::GetBannerLayout(const std::string& adUnitId) {
    Unit& unit = UnitOf(Format::Banner, adUnitId);
    MaxRect rect;
    if (unit.bannerCreated) {
        const float density = script_->mediation.screenDensity;
        const auto& settings = eng::World::Current().Settings();
        // Screen pixels become density-independent units, which needs a non-zero density. A 1080
        // by 1920 screen at density 3 is 360 by 640, so x is (360 - 320) / 2 = 20, and y is 0 at
        // the top or 640 - 50 = 590 at the bottom.
        const float widthDp = static_cast<float>(settings.screenWidth) / density;
        const float heightDp = static_cast<float>(settings.screenHeight) / density;
        rect = MaxRect{(widthDp - kBannerWidthDp) / 2,
                       unit.position == MaxBannerPosition::TopCenter ? 0 : heightDp - kBannerHeightDp, kBannerWidthDp,
                       kBannerHeightDp};
    }
    // Exact comparison is enough, as unchanged inputs give the same floats again. Repeated
    // questions thus leave one record until the layout changes.
    const bool changed = !unit.lastLayout || unit.lastLayout->x != rect.x || unit.lastLayout->y != rect.y ||
                         unit.lastLayout->width != rect.width || unit.lastLayout->height != rect.height;
    if (changed) {
        unit.lastLayout = rect;
        recorder_.Record(
            "GetBannerLayout",
            {{"adUnitId", adUnitId}, {"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}});
    }
    return rect;
}

float SimulatedMaxSdk::GetScreenDensity() {
    const float density = script_->mediation.screenDensity;
    // As with the layout, only a changed answer is recorded.
    if (lastDensity_ != density) {
        lastDensity_ = density;
        recorder_.Record("GetScreenDensity", {{"density", density}});
    }
    return density;
}

void SimulatedMaxSdk::StopBannerAutoRefresh(const std::string& adUnitId) {
    recorder_.Record("StopBannerAutoRefresh", {{"adUnitId", adUnitId}});
    // Does not stop the running timer: when it fires, BannerRefreshDue marks the refresh as due
    // and loads nothing.
    UnitOf(Format::Banner, adUnitId).autoRefresh = false;
}

void SimulatedMaxSdk::StartBannerAutoRefresh(const std::string& adUnitId) {
    recorder_.Record("StartBannerAutoRefresh", {{"adUnitId", adUnitId}});
    Unit& unit = UnitOf(Format::Banner, adUnitId);
    unit.autoRefresh = true;
    // Catches up on a refresh missed while paused. If the banner is hidden, the mark stays for
    // ShowBanner to act on.
    if (unit.refreshDue && unit.bannerShown) {
        unit.refreshDue = false;
        StartBannerLoad(adUnitId);
    }
}

// Expects a created banner. Unlike Load it leaves the generation alone: this number stands for the
// banner, not the load, so a refresh stays valid until the unit is created again or destroyed.
void SimulatedMaxSdk::StartBannerLoad(const std::string& adUnitId) {
    Unit& unit = UnitOf(Format::Banner, adUnitId);
    const auto& script = script_->mediation.Unit(adUnitId);
    const size_t index = unit.loads++;
    const size_t generation = unit.loadGeneration;
    const LoadOutcome outcome = script.loads.At(index);
    unit.loading = true;
    // A load that gets no answer also ends the refresh cycle, since the next refresh is scheduled
    // from the answer below.
    if (outcome == LoadOutcome::Never) return;
    recorder_.After(script.latencySeconds, [this, adUnitId, generation, index, outcome] {
        Unit& u = UnitOf(Format::Banner, adUnitId);
        // Drops the answer if the banner was destroyed or created again during the latency.
        if (u.loadGeneration != generation || !u.bannerCreated) return;
        u.loading = false;
        const auto& s = script_->mediation.Unit(adUnitId);
        if (outcome == LoadOutcome::Fill) {
            u.ad = MakeAdInfo(Format::Banner, adUnitId, s, index);
            // MakeAdInfo leaves the placement blank; an unset one is reported as an empty string.
            u.ad.Placement = u.placement.value_or("");
            u.loaded = true;
            recorder_.Record("OnBannerLoadedEvent", AdJson(u.ad));
            IMaxSdk::Deliver(Banner.Loaded, adUnitId, u.ad);
            // Looks the unit up again because a Loaded handler may have just shown, hidden or
            // destroyed the banner. The click needs a visible banner both here and when its own
            // timer fires.
            if (s.click && UnitOf(Format::Banner, adUnitId).bannerShown) {
                recorder_.After(0, [this, adUnitId, generation] {
                    Unit& shown = UnitOf(Format::Banner, adUnitId);
                    if (shown.loadGeneration != generation || !shown.bannerShown) return;
                    recorder_.Record("OnBannerClickedEvent", AdJson(shown.ad));
                    IMaxSdk::Deliver(Banner.Clicked, adUnitId, shown.ad);
                });
            }
        } else {
            // A failed refresh keeps the ad of the last fill, unlike a failed full-screen load. It
            // leads to a new refresh too, so the banner tries again after the usual period.
            const MaxErrorInfo error{s.errorCode, s.errorMessage, MakeWaterfall(s, false)};
            recorder_.Record("OnBannerLoadFailedEvent", {{"adUnitId", adUnitId}, {"error", ErrorJson(error)}});
            IMaxSdk::Deliver(Banner.LoadFailed, adUnitId, error);
        }
        // The unit may have been destroyed by a handler.
        if (UnitOf(Format::Banner, adUnitId).loadGeneration == generation) ScheduleBannerRefresh(adUnitId);
    });
}

// The period runs from the answer, not from the start of the load: with a latency of 1 s and a
// period of 30 s, a load started at 0 s is answered at 1 s and followed by the next at 31 s. Zero
// or less turns refreshing off.
void SimulatedMaxSdk::ScheduleBannerRefresh(const std::string& adUnitId) {
    const double period = script_->mediation.Unit(adUnitId).refreshSeconds;
    if (period <= 0) return;
    const size_t generation = UnitOf(Format::Banner, adUnitId).loadGeneration;
    recorder_.After(period, [this, adUnitId, generation] { BannerRefreshDue(adUnitId, generation); });
}

void SimulatedMaxSdk::BannerRefreshDue(const std::string& adUnitId, size_t generation) {
    Unit& unit = UnitOf(Format::Banner, adUnitId);
    // A timer left from a destroyed or replaced banner ends here, without marking the new one as
    // due.
    if (unit.loadGeneration != generation || !unit.bannerCreated) return;
    // A hidden or paused banner refreshes once it is seen again, not in the dark.
    if (unit.bannerShown && unit.autoRefresh)
        StartBannerLoad(adUnitId);
    else
        unit.refreshDue = true;
}

// ---- records ----

SimulatedMaxSdk::Unit& SimulatedMaxSdk::UnitOf(Format format, const std::string& adUnitId) {
    // The format's number is the index into units_, so the same id under two formats leads to two
    // units.
    auto& units = units_[static_cast<int>(format)];
    auto it = units.find(adUnitId);
    // A unit comes into being the first time it is named, whatever the call, and starts with
    // default values.
    if (it == units.end()) it = units.emplace(adUnitId, Unit{}).first;
    return it->second;
}

// The const lookup behind the test queries: it returns null for an unknown unit instead of
// creating one.
const SimulatedMaxSdk::Unit* SimulatedMaxSdk::FindUnit(Format format, const std::string& adUnitId) const {
    const auto& units = units_[static_cast<int>(format)];
    auto it = units.find(adUnitId);
    return it == units.end() ? nullptr : &it->second;
}

// For the full-screen formats only. Banner would fall through to the interstitial events; banner
// code uses the Banner member directly.
MaxFullScreenCallbacks& SimulatedMaxSdk::CallbacksOf(Format format) {
    return format == Format::Rewarded ? Rewarded : Interstitial;
}

MaxAdInfo SimulatedMaxSdk::MakeAdInfo(Format format, const std::string& adUnitId, const MediationUnitScript& unit,
                                      size_t loadIndex) const {
    // Indexed by the format's number, so the order has to match the Format enumerators.
    static constexpr const char* kFormats[] = {"Interstitial", "Rewarded", "Banner"};
    MaxAdInfo ad;
    ad.AdUnitIdentifier = adUnitId;
    ad.AdFormat = kFormats[static_cast<int>(format)];
    ad.NetworkName = unit.network;
    // Without a scripted network placement the ad unit's own id stands in.
    ad.NetworkPlacement = unit.networkPlacement.empty() ? adUnitId : unit.networkPlacement;
    // Built from the load index plus one, so failed loads count as well: if unit "a" fails once
    // and then fills, the ad is "sim-a-2".
    ad.CreativeIdentifier = "sim-" + adUnitId + "-" + std::to_string(loadIndex + 1);
    ad.Revenue = unit.revenue;
    ad.RevenuePrecision = unit.precision;
    ad.WaterfallInfo = MakeWaterfall(unit, true);
    return ad;
}

// Describes a waterfall of one network, whose latency is therefore the total as well. Both figures
// come from the script, not from a clock.
MaxWaterfallInfo SimulatedMaxSdk::MakeWaterfall(const MediationUnitScript& unit, bool filled) const {
    MaxWaterfallInfo waterfall;
    waterfall.Name = "Scripted";
    waterfall.TestName = "Control";
    waterfall.LatencyMillis = Millis(unit.latencySeconds);
    MaxNetworkResponse response;
    response.NetworkName = unit.network;
    response.AdLoadState = filled ? MaxAdLoadState::AdLoaded : MaxAdLoadState::FailedToLoadAd;
    response.LatencyMillis = waterfall.LatencyMillis;
    // Code and message in one text: code 7 with message "No fill" gives "7: No fill". On a fill
    // the text stays empty, which stands for no error.
    if (!filled) response.Error = std::to_string(unit.errorCode) + ": " + unit.errorMessage;
    waterfall.NetworkResponses.push_back(std::move(response));
    return waterfall;
}

void SimulatedMaxSdk::Deliver(Format format, const char* what,
                              const eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&>& event,
                              const std::string& adUnitId, const MaxAdInfo& ad) {
    // Puts the recorded name together: Rewarded with "HiddenEvent" gives "OnRewardedHiddenEvent".
    // Banner must not come through here, as it would be logged as an interstitial.
    const std::string call = std::string("On") + (format == Format::Rewarded ? "Rewarded" : "Interstitial") + what;
    // Recorded before the handlers run, so calls they make appear after the callback that caused
    // them.
    recorder_.Record(call, AdJson(ad));
    // The base class has to be named, as this class's own Deliver hides the template of the same
    // name.
    IMaxSdk::Deliver(event, adUnitId, ad);
}

void SimulatedMaxSdk::DeliverLoadFailed(Format format, const std::string& adUnitId, const MaxErrorInfo& error) {
    const std::string call =
        std::string("On") + (format == Format::Rewarded ? "Rewarded" : "Interstitial") + "LoadFailedEvent";
    // The record holds code and message; the waterfall in `error` reaches the handlers only.
    recorder_.Record(call, {{"adUnitId", adUnitId}, {"error", ErrorJson(error)}});
    IMaxSdk::Deliver(CallbacksOf(format).LoadFailed, adUnitId, error);
}

void SimulatedMaxSdk::DeliverDisplayFailed(Format format, const std::string& adUnitId, const MaxErrorInfo& error,
                                           const MaxAdInfo& ad) {
    const std::string call =
        std::string("On") + (format == Format::Rewarded ? "Rewarded" : "Interstitial") + "DisplayFailedEvent";
    // Starts from the ad's fields and adds the error, so the record also shows the placement the
    // failed show asked for.
    Json args = AdJson(ad);
    args["error"] = ErrorJson(error);
    recorder_.Record(call, std::move(args));
    IMaxSdk::Deliver(CallbacksOf(format).DisplayFailed, adUnitId, error, ad);
}

// Called from EndShow for the rewarded format alone, hence the fixed record name and event. The
// reward is the unit's scripted one, whatever the placement.
void SimulatedMaxSdk::DeliverReward(const std::string& adUnitId, const MaxAdInfo& ad) {
    const auto& script = script_->mediation.Unit(adUnitId);
    const MaxReward reward{script.rewardLabel, script.rewardAmount};
    Json args = AdJson(ad);
    args["reward"] = {{"label", reward.Label}, {"amount", reward.Amount}};
    recorder_.Record("OnRewardedRewardReceivedEvent", std::move(args));
    IMaxSdk::Deliver(Rewarded.RewardReceived, adUnitId, reward, ad);
}

// ---- for tests ----

std::optional<std::string> SimulatedMaxSdk::ExtraParameter(const std::string& adUnitId, const std::string& key) const {
    // An empty id asks for the SDK-wide parameters, which are not looked at for a named unit.
    if (adUnitId.empty()) {
        auto it = sdkExtras_.find(key);
        return it == sdkExtras_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // The formats are searched in this order and the first that has the key wins, so an id used in
    // two formats gives its interstitial value.
    for (auto format : {Format::Interstitial, Format::Rewarded, Format::Banner})
        if (const Unit* unit = FindUnit(format, adUnitId))
            if (auto it = unit->extras.find(key); it != unit->extras.end()) return it->second;
    return std::nullopt;
}

// Searches the formats in the same order as ExtraParameter. Null may mean that the key was not set
// or that it was set to null; the call log tells the two apart.
VendorObjectPtr SimulatedMaxSdk::LocalExtraParameter(const std::string& adUnitId, const std::string& key) const {
    for (auto format : {Format::Interstitial, Format::Rewarded, Format::Banner})
        if (const Unit* unit = FindUnit(format, adUnitId))
            if (auto it = unit->localExtras.find(key); it != unit->localExtras.end()) return it->second;
    return nullptr;
}

bool SimulatedMaxSdk::IsBannerCreated(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(Format::Banner, adUnitId);
    return unit && unit->bannerCreated;
}

// Tells whether ShowBanner is in force, not whether an ad has loaded.
bool SimulatedMaxSdk::IsBannerShown(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(Format::Banner, adUnitId);
    return unit && unit->bannerShown;
}

}  // namespace ads::vendors
