/*
 * Answers interstitial, rewarded and banner calls from a script instead of from ad networks. The
 * public methods of the formats share private ones that take a Format, and the state of each ad
 * unit sits in a Unit record found by format and id. A load runs from Load or StartBannerLoad to
 * FinishLoad, and a full-screen show from Show through Displayed to EndShow. The later stages
 * carry the generation they were started under, which tells a current answer from an outdated one.
 * The recorder serves both as the log and as the clock, and its After never runs work inside the
 * caller, so code using this class must expect results after its call has returned.
 */
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/vendors/MaxSdk.h"
#include "ads/vendors/VendorCalls.h"
#include "ads/vendors/VendorScript.h"

// The in-process mediation service: it answers loads and shows as the vendor script says, on the world's
// real-time clock, and records every call and callback.
namespace ads::vendors {

class SimulatedMaxSdk : public IMaxSdk {
public:
    // The default argument is evaluated at each construction, so it takes the script of the world
    // current at that moment. Pass a script explicitly to give one instance its own answers
    // without changing what the world holds.
    explicit SimulatedMaxSdk(VendorScriptPtr script = VendorScript::ForWorld());

    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetHasUserConsent(bool consent) override;
    void InitializeSdk(const std::vector<std::string>& adUnitIds) override;

    void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) override;
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                            VendorObjectPtr value) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;

    void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                     const std::string& value) override;
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          VendorObjectPtr value) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                      VendorObjectPtr value) override;
    void SetBannerPlacement(const std::string& adUnitId, const std::optional<std::string>& placement) override;
    void SetBannerCustomData(const std::string& adUnitId, const std::string& customData) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const eng::Color& color) override;
    void UpdateBannerPosition(const std::string& adUnitId, MaxBannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    MaxRect GetBannerLayout(const std::string& adUnitId) override;
    float GetScreenDensity() override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;

    /// Every call and callback so far (the `vendor` trace records of "mediation", kept for tests).
    const VendorRecorder& CallLog() const { return recorder_; }
    // The mutable form exists beside the const one because emptying the log with Clear needs it.
    VendorRecorder& CallLog() { return recorder_; }

    // ---- for tests: what the service holds ----
    /// An extra parameter last set on a unit (any format; "" for SDK-wide ones), or none.
    std::optional<std::string> ExtraParameter(const std::string& adUnitId, const std::string& key) const;
    /// A local extra parameter last set on a unit, or null.
    VendorObjectPtr LocalExtraParameter(const std::string& adUnitId, const std::string& key) const;
    bool IsBannerCreated(const std::string& adUnitId) const;
    bool IsBannerShown(const std::string& adUnitId) const;

private:
    enum class Format { Interstitial, Rewarded, Banner };

    // Everything held for one ad unit in one format. The defaults describe a unit that has not
    // been touched yet: nothing loaded, nothing showing, and no banner created.
    struct Unit {
        std::map<std::string, std::string, std::less<>> extras;
        // Entries share ownership, so a vendor object handed over here stays alive for as long as
        // the entry does, even after the caller lets go of it.
        std::map<std::string, VendorObjectPtr, std::less<>> localExtras;
        bool loading = false;
        bool loaded = false;
        bool showing = false;
        size_t loads = 0;
        size_t shows = 0;
        // Bumped by every new load (and a banner's creation or destruction), or show: an answer scheduled before
        // no longer applies.
        size_t loadGeneration = 0;
        // Kept apart from loadGeneration so that loading the next ad does not invalidate the end
        // of a show in progress. For example, if a show starts as generation 4 and another raises
        // this to 5, steps still carrying 4 are outdated.
        size_t showGeneration = 0;
        MaxAdInfo ad;
        // Banner only.
        bool bannerCreated = false;
        bool bannerShown = false;
        bool autoRefresh = true;
        bool refreshDue = false;
        MaxBannerPosition position = MaxBannerPosition::BottomCenter;
        // Empty means no placement was set, which stays distinct from a placement set to an empty
        // string.
        std::optional<std::string> placement;
        std::string customData;
        // The answers last recorded for the questions asked every tick: only a change is recorded.
        std::optional<bool> lastReady;
        // Like lastReady, it starts empty, and an empty optional differs from every value, so the
        // first answer counts as a change even when it is false or an all-zero rectangle.
        std::optional<MaxRect> lastLayout;
    };

    Unit& UnitOf(Format format, const std::string& adUnitId);
    // Being const, it cannot add to units_, so a question about an id that was never used leaves
    // no record behind.
    const Unit* FindUnit(Format format, const std::string& adUnitId) const;
    MaxFullScreenCallbacks& CallbacksOf(Format format);

    void SetExtra(Format format, const char* call, const std::string& adUnitId, const std::string& key,
                  const std::string& value);
    void SetLocalExtra(Format format, const char* call, const std::string& adUnitId, const std::string& key,
                       VendorObjectPtr value);
    void Load(Format format, const char* call, const std::string& adUnitId);
    // The outcome and the load's index are handed in with the scheduled answer, so it does not
    // depend on counters that later loads may have moved on.
    void FinishLoad(Format format, const std::string& adUnitId, size_t generation, size_t loadIndex,
                    LoadOutcome outcome);
    bool IsReady(Format format, const char* call, const std::string& adUnitId);
    void Show(Format format, const char* call, const std::string& adUnitId, const std::string& placement,
              const std::string& customData);
    // The ad comes by value, so this step works on its own copy even if a new load replaces the
    // one in the Unit meanwhile.
    void Displayed(Format format, const std::string& adUnitId, size_t generation, MaxAdInfo ad, ShowOutcome outcome);
    void EndShow(Format format, const std::string& adUnitId, size_t generation, const MaxAdInfo& ad,
                 ShowOutcome outcome);
    void StartBannerLoad(const std::string& adUnitId);
    void ScheduleBannerRefresh(const std::string& adUnitId);
    // Takes the generation the refresh was scheduled under, so one left over from before a newer
    // load or the banner's destruction can be recognised.
    void BannerRefreshDue(const std::string& adUnitId, size_t generation);

    MaxAdInfo MakeAdInfo(Format format, const std::string& adUnitId, const MediationUnitScript& unit,
                         size_t loadIndex) const;
    MaxWaterfallInfo MakeWaterfall(const MediationUnitScript& unit, bool filled) const;

    // The callbacks, each recorded before it is raised.
    void Deliver(Format format, const char* what,
                 const eng::Event<IMaxSdk, const std::string&, const MaxAdInfo&>& event, const std::string& adUnitId,
                 const MaxAdInfo& ad);
    void DeliverLoadFailed(Format format, const std::string& adUnitId, const MaxErrorInfo& error);
    void DeliverDisplayFailed(Format format, const std::string& adUnitId, const MaxErrorInfo& error,
                              const MaxAdInfo& ad);
    void DeliverReward(const std::string& adUnitId, const MaxAdInfo& ad);

    VendorScriptPtr script_;
    // Its destructor drops the answers still scheduled through it, which ties pending work to this
    // object's lifetime. It is also not copyable, which makes the whole service not copyable.
    VendorRecorder recorder_{"mediation"};
    std::map<std::string, std::string, std::less<>> sdkExtras_;
    // One map per Format, so the same id used in two formats means two separate units. Another
    // enumerator in Format needs a larger array.
    std::map<std::string, Unit, std::less<>> units_[3];
    std::optional<float> lastDensity_;
    // Held outside the units because the screen is shared: Unit::showing tells of one unit, this
    // flag of full-screen ads as a whole.
    bool fullScreenShowing_ = false;
};

}  // namespace ads::vendors
