/*
 * Lets tests play the vendor side of mediation without a real SDK. Many SDK calls become one line
 * of text in the fake's calls list, which a test compares or counts, while some overrides are left
 * empty. Events and load answers are queued, so the code under test sees nothing until the main
 * thread runs its queue. Public fields such as start, answer, states and layout steer the replies
 * and must be set before the call that reads them. Queued FakeMax and FakeAppHarbr events hold a
 * bare pointer to their fake, which must live until they have run.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/vendors/Vendors.h"
#include "eng/task/MainThread.h"

// Recording stand-ins for the three vendor SDKs: every call is kept as text, and the test decides what the vendor
// answers and when. Answers are posted to the main thread, as the vendors deliver them.
namespace mediationtest {

// Any value other than TopCenter is written as BottomCenter.
inline std::string PositionName(ads::vendors::MaxBannerPosition p) {
    return p == ads::vendors::MaxBannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

class FakeMax : public ads::vendors::IMaxSdk {
public:
    // Lines stay in call order, so a test can check the sequence as well as the presence of a
    // call.
    std::vector<std::string> calls;
    // Returned for whatever unit is asked about, because GetBannerLayout ignores its argument.
    ads::vendors::MaxRect layout{0, 0, 320, 50};
    float density = 2;

    // Only the unit id is filled in; the other fields keep the defaults of MaxAdInfo.
    static ads::vendors::MaxAdInfo Info(const std::string& unit) {
        ads::vendors::MaxAdInfo info;
        info.AdUnitIdentifier = unit;
        return info;
    }
    // The unit is copied into the queued closure, since the caller's string may be gone by the
    // time it runs. Raising the event adds nothing to calls.
    void LoadedLater(const std::string& unit) {
        eng::PostToMainThread([this, unit] { Deliver(Banner.Loaded, unit, Info(unit)); });
    }
    // The error is default-constructed, so a test can rely on the unit but not on a particular
    // code or message.
    void FailedLater(const std::string& unit) {
        eng::PostToMainThread([this, unit] { Deliver(Banner.LoadFailed, unit, ads::vendors::MaxErrorInfo{}); });
    }
    void ClickedLater(const std::string& unit) {
        eng::PostToMainThread([this, unit] { Deliver(Banner.Clicked, unit, Info(unit)); });
    }
    /// How often exactly this call was made.
    int Count(const std::string& call) const {
        int n = 0;
        // Each comparison adds 0 or 1, and the whole text must match: with "ShowBanner(A)" and
        // "ShowBanner(AB)" recorded, asking for "ShowBanner(A)" gives 1.
        for (const auto& c : calls) n += c == call;
        return n;
    }

    // Overrides with an empty body leave no line in calls, so a test cannot use the list to tell
    // whether they were called.
    void SetExtraParameter(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void InitializeSdk(const std::vector<std::string>&) override {}
    void SetInterstitialExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialLocalExtraParameter(const std::string& u, const std::string& k,
                                            ads::vendors::VendorObjectPtr v) override {
        // The object is described now and not kept, so the line shows its state at the time of the
        // call. The pointer is dereferenced unchecked and must not be null.
        calls.push_back("SetInterstitialLocalExtraParameter(" + u + ", " + k + ", " + v->Describe() + ")");
    }
    void LoadInterstitial(const std::string&) override {}
    // Interstitials are never ready in this fake, and loading one raises no event; rewarded ads
    // behave the same way.
    bool IsInterstitialReady(const std::string&) override { return false; }
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdLocalExtraParameter(const std::string& u, const std::string& k,
                                          ads::vendors::VendorObjectPtr v) override {
        calls.push_back("SetRewardedAdLocalExtraParameter(" + u + ", " + k + ", " + v->Describe() + ")");
    }
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) override { return false; }
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}

    void CreateBanner(const std::string& u, ads::vendors::MaxBannerPosition p) override {
        calls.push_back("CreateBanner(" + u + ", " + PositionName(p) + ")");
    }
    void SetBannerExtraParameter(const std::string& u, const std::string& k, const std::string& v) override {
        calls.push_back("SetBannerExtraParameter(" + u + ", " + k + ", " + v + ")");
    }
    void SetBannerLocalExtraParameter(const std::string& u, const std::string& k,
                                      ads::vendors::VendorObjectPtr v) override {
        calls.push_back("SetBannerLocalExtraParameter(" + u + ", " + k + ", " + v->Describe() + ")");
    }
    void SetBannerPlacement(const std::string& u, const std::optional<std::string>& p) override {
        // An absent placement stays distinct from an empty one: "SetBannerPlacement(B, null)"
        // against "SetBannerPlacement(B, )".
        calls.push_back("SetBannerPlacement(" + u + ", " + (p ? *p : std::string("null")) + ")");
    }
    void SetBannerCustomData(const std::string& u, const std::string& d) override {
        calls.push_back("SetBannerCustomData(" + u + ", " + d + ")");
    }
    void SetBannerBackgroundColor(const std::string& u, const eng::Color& c) override {
        // For a floating-point channel std::to_string writes six decimals, so 1 becomes "1.000000"
        // and expected strings must be spelled that way.
        calls.push_back("SetBannerBackgroundColor(" + u + ", " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                        std::to_string(c.b) + " " + std::to_string(c.a) + ")");
    }
    void UpdateBannerPosition(const std::string& u, ads::vendors::MaxBannerPosition p) override {
        calls.push_back("UpdateBannerPosition(" + u + ", " + PositionName(p) + ")");
    }
    void ShowBanner(const std::string& u) override { calls.push_back("ShowBanner(" + u + ")"); }
    void HideBanner(const std::string& u) override { calls.push_back("HideBanner(" + u + ")"); }
    void DestroyBanner(const std::string& u) override { calls.push_back("DestroyBanner(" + u + ")"); }
    ads::vendors::MaxRect GetBannerLayout(const std::string&) override { return layout; }
    float GetScreenDensity() override { return density; }
    void StopBannerAutoRefresh(const std::string&) override {}
    void StartBannerAutoRefresh(const std::string&) override {}
};

class FakeAppHarbr : public ads::vendors::IAppHarbrSdk {
public:
    // With Never the call is still recorded and the config kept, but no completion event follows,
    // as with an SDK that hangs.
    enum class Start { Success, Error, Never };
    Start start = Start::Success;
    std::vector<std::string> calls;
    // Keyed by ad unit and shared by the interstitial and rewarded queries, so the same unit id
    // gets the same state from both.
    std::map<std::string, ads::vendors::AppHarbrAdState> states;
    // Empty until Initialize is called, then a copy of the latest config passed in.
    std::optional<ads::vendors::AppHarbrConfig> config;

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
    void AnalyzedLater(const std::string& unit) {
        eng::PostToMainThread([this, unit] { Deliver(AdAnalyzed, ads::vendors::AppHarbrIncident{unit, "net"}); });
    }
    void BlockedLater(const std::string& unit) {
        eng::PostToMainThread([this, unit] { Deliver(AdBlocked, ads::vendors::AppHarbrIncident{unit, "net"}); });
    }

    void Initialize(ads::vendors::AppHarbrAdSdk adSdk, const ads::vendors::AppHarbrConfig& c) override {
        // The enum is written as its integer, so expected text holds a number and not a name.
        calls.push_back("Initialize(" + std::to_string(static_cast<int>(adSdk)) + ")");
        config = c;
        if (start == Start::Never) return;
        // No value reports success and a text reports failure. It is worked out before posting, so
        // changing start afterwards does not alter an answer already queued.
        const std::optional<std::string> error =
            start == Start::Error ? std::optional<std::string>("bad key") : std::nullopt;
        eng::PostToMainThread([this, error] { Deliver(InitializationCompleted, error); });
    }
    void WatchInterstitial(const std::string& u) override { calls.push_back("WatchInterstitial(" + u + ")"); }
    void WatchRewarded(const std::string& u) override { calls.push_back("WatchRewarded(" + u + ")"); }
    void WatchBanner(const std::string& u, const std::string& p) override {
        calls.push_back("WatchBanner(" + u + ", " + p + ")");
    }
    void UnwatchBanner(const std::string& u) override { calls.push_back("UnwatchBanner(" + u + ")"); }
    ads::vendors::AppHarbrAdState GetInterstitialAdState(const std::string& u) override { return State(u); }
    ads::vendors::AppHarbrAdState GetRewardedAdState(const std::string& u) override { return State(u); }

private:
    ads::vendors::AppHarbrAdState State(const std::string& u) {
        // A unit without an entry counts as Verified, so a test lists only the units that should
        // differ. Using find keeps the map unchanged, where operator[] would insert an entry.
        auto it = states.find(u);
        return it == states.end() ? ads::vendors::AppHarbrAdState::Verified : it->second;
    }
};

class FakeAmazon : public ads::vendors::IAmazonSdk {
public:
    enum class Answer { Bid, Error, Never };
    // Read when LoadAd runs and not when the request is created, so a test may change it between
    // two loads.
    Answer answer = Answer::Bid;
    std::vector<std::string> calls;
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    // Keeps a reference to the fake that made it, so the fake must still exist whenever LoadAd is
    // called.
    class Request : public ads::vendors::IAmazonAdRequest {
    public:
        Request(FakeAmazon& owner, std::string type, std::string slot)
            : owner_(owner), type_(std::move(type)), slot_(std::move(slot)) {}
        std::string TypeName() const override { return type_; }
        // One handler is kept per outcome; registering again replaces the earlier one.
        void OnFailure(std::function<void(std::shared_ptr<const ads::vendors::AmazonAdError>)> h) override {
            failure_ = std::move(h);
        }
        void OnSuccess(std::function<void(std::shared_ptr<const ads::vendors::AmazonAdResponse>)> h) override {
            success_ = std::move(h);
        }
        void LoadAd() override {
            owner_.calls.push_back("LoadAd(" + slot_ + ")");
            const Answer a = owner_.answer;
            if (a == Answer::Never) return;
            // Handlers and slot are copied so that the queued answer never touches the request,
            // which may be destroyed before it runs. Handlers must therefore be set before LoadAd:
            // later ones are not seen, and calling an empty one throws std::bad_function_call.
            auto failure = failure_;
            auto success = success_;
            std::string slot = slot_;
            eng::PostToMainThread([a, failure, success, slot] {
                if (a == Answer::Error)
                    failure(std::make_shared<ads::vendors::AmazonAdError>("no fill"));
                else
                    success(std::make_shared<ads::vendors::AmazonAdResponse>(slot));
            });
        }

    private:
        FakeAmazon& owner_;
        std::string type_;
        std::string slot_;
        std::function<void(std::shared_ptr<const ads::vendors::AmazonAdError>)> failure_;
        std::function<void(std::shared_ptr<const ads::vendors::AmazonAdResponse>)> success_;
    };

    void Initialize(const std::string& appId) override {
        calls.push_back("Initialize(" + appId + ")");
        // Takes effect at once, without an event, and nothing in the fake sets it back.
        initialized_ = true;
    }
    bool IsInitialized() const override { return initialized_; }
    void EnableLogging(bool) override {}
    void EnableTesting(bool) override {}
    std::shared_ptr<ads::vendors::IAmazonAdRequest> CreateBannerAdRequest(int w, int h, const std::string& slot,
                                                                          ads::vendors::AmazonNetwork n) override {
        // Creating and loading leave separate lines: this one with type, size, slot and network,
        // then "LoadAd(slot)" once the request is loaded.
        calls.push_back(Describe("BannerAdRequest", w, h, slot, n));
        return std::make_shared<Request>(*this, "BannerAdRequest", slot);
    }
    std::shared_ptr<ads::vendors::IAmazonAdRequest> CreateVideoAdRequest(int w, int h, const std::string& slot,
                                                                         ads::vendors::AmazonNetwork n) override {
        calls.push_back(Describe("VideoAdRequest", w, h, slot, n));
        return std::make_shared<Request>(*this, "VideoAdRequest", slot);
    }

private:
    // Width 320, height 50, slot "S" and a network whose value is 1 give "BannerAdRequest(320x50,
    // S, 1)".
    static std::string Describe(const char* type, int w, int h, const std::string& slot,
                                ads::vendors::AmazonNetwork n) {
        return std::string(type) + "(" + std::to_string(w) + "x" + std::to_string(h) + ", " + slot + ", " +
               std::to_string(static_cast<int>(n)) + ")";
    }
    bool initialized_ = false;
};

}  // namespace mediationtest
