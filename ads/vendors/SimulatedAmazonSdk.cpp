/*
 * Simulates the header-bidding service in process, taking answers from the vendor script instead
 * of a network. Creating a request records the call and ties the request to the service's shared
 * state; loading it takes the slot's next scripted answer and schedules it through the recorder.
 * The answer then arrives as a record followed by the registered handlers. Requests share the
 * script, the initialized flag and a load counter per slot, so two requests for one slot move
 * through the same list of answers. Initialize has to come before a load for the script to be
 * consulted.
 */
#include "ads/vendors/SimulatedAmazonSdk.h"

#include <functional>
#include <utility>
#include <vector>

namespace ads::vendors {

namespace {

// Has to be owned by a shared_ptr before LoadAd runs, or shared_from_this throws; Create sees to
// that with make_shared.
class SimulatedAdRequest : public IAmazonAdRequest, public std::enable_shared_from_this<SimulatedAdRequest> {
public:
    SimulatedAdRequest(std::weak_ptr<SimulatedAmazonSdk::State> sdk, std::string typeName, std::string slotId)
        : sdk_(std::move(sdk)), typeName_(std::move(typeName)), slotId_(std::move(slotId)) {}

    std::string TypeName() const override { return typeName_; }
    // Handlers add up instead of replacing one another and stay registered after an answer, so a
    // second LoadAd calls them again. One added between LoadAd and the answer is still called.
    void OnFailure(std::function<void(std::shared_ptr<const AmazonAdError>)> handler) override {
        failure_.push_back(std::move(handler));
    }
    void OnSuccess(std::function<void(std::shared_ptr<const AmazonAdResponse>)> handler) override {
        success_.push_back(std::move(handler));
    }

    void LoadAd() override {
        // The lock holds the state for the length of the call. Once the service is gone, the load
        // does nothing.
        auto sdk = sdk_.lock();
        if (!sdk) return;
        sdk->recorder.Record("LoadAd", {{"request", typeName_}, {"slotId", slotId_}});
        if (!sdk->initialized) {
            // Without a started service there is nobody to bid: the answer is an error, still never inside the call.
            auto error = std::make_shared<const AmazonAdError>(SimulatedAmazonSdk::kNotInitializedMessage,
                                                               SimulatedAmazonSdk::kNotInitializedCode);
            // Capturing self keeps the request alive until its answer, even if the caller drops it
            // right after LoadAd. The slot's counter is not advanced on this path, so the first
            // load after Initialize still gets answer 0.
            sdk->recorder.After(0, [self = shared_from_this(), error] { self->Fail(error); });
            return;
        }
        const auto& slot = sdk->script->headerBidding.Slot(slotId_);
        // The counter starts at 0 and is advanced after it is read: two loads of one slot take
        // answers 0 and 1, even from different request objects. A Never uses up its place too.
        const BidAnswer answer = slot.answers.At(sdk->requestsBySlot[slotId_]++);
        if (answer == BidAnswer::Never) return;  // scripted to hang
        if (answer == BidAnswer::Success) {
            auto response = std::make_shared<const AmazonAdResponse>(slotId_, slot.price);
            sdk->recorder.After(slot.latencySeconds,
                                [self = shared_from_this(), response] { self->Succeed(response); });
        } else {
            auto error = std::make_shared<const AmazonAdError>(slot.errorMessage, slot.errorCode);
            sdk->recorder.After(slot.latencySeconds, [self = shared_from_this(), error] { self->Fail(error); });
        }
    }

private:
    void Succeed(const std::shared_ptr<const AmazonAdResponse>& response) {
        if (auto sdk = sdk_.lock())
            sdk->recorder.Record("OnSuccess", {{"request", typeName_},
                                               {"slotId", slotId_},
                                               {"response", response->Describe()},
                                               {"price", response->Price}});
        // Iterates over a copy, as a handler may register another one and so reallocate the member
        // vector. The new handler is not called for this answer.
        for (const auto& handler : std::vector(success_)) handler(response);
    }
    void Fail(const std::shared_ptr<const AmazonAdError>& error) {
        if (auto sdk = sdk_.lock())
            sdk->recorder.Record(
                "OnFailure",
                {{"request", typeName_}, {"slotId", slotId_}, {"code", error->Code}, {"message", error->Message}});
        for (const auto& handler : std::vector(failure_)) handler(error);
    }

    // Weak, so that a request still held by a caller does not keep the service's state alive.
    std::weak_ptr<SimulatedAmazonSdk::State> sdk_;
    std::string typeName_;
    std::string slotId_;
    std::vector<std::function<void(std::shared_ptr<const AmazonAdError>)>> failure_;
    std::vector<std::function<void(std::shared_ptr<const AmazonAdResponse>)>> success_;
};

}  // namespace

// A null script becomes a default one, so LoadAd can read the script without a check.
SimulatedAmazonSdk::SimulatedAmazonSdk(VendorScriptPtr script) {
    state_->script = script ? std::move(script) : std::make_shared<const VendorScript>();
}

void SimulatedAmazonSdk::Initialize(const std::string& appId) {
    // The application id is the publisher's: the record says only whether one was given.
    state_->recorder.Record("Initialize", {{"hasAppId", !appId.empty()}});
    // Takes effect at once, with no callback. LoadAd reads the flag, so a request created earlier
    // but loaded after this gets its scripted answer.
    state_->initialized = true;
}

// Recorded only; the switch changes no later answer, and the same goes for EnableTesting.
void SimulatedAmazonSdk::EnableLogging(bool enabled) {
    state_->recorder.Record("EnableLogging", {{"enabled", enabled}});
}

void SimulatedAmazonSdk::EnableTesting(bool enabled) {
    state_->recorder.Record("EnableTesting", {{"enabled", enabled}});
}

std::shared_ptr<IAmazonAdRequest> SimulatedAmazonSdk::CreateBannerAdRequest(int width, int height,
                                                                            const std::string& slotId,
                                                                            AmazonNetwork network) {
    return Create("CreateBannerAdRequest", "BannerAdRequest", width, height, slotId, network);
}

std::shared_ptr<IAmazonAdRequest> SimulatedAmazonSdk::CreateVideoAdRequest(int width, int height,
                                                                           const std::string& slotId,
                                                                           AmazonNetwork network) {
    return Create("CreateVideoAdRequest", "VideoAdRequest", width, height, slotId, network);
}

std::shared_ptr<IAmazonAdRequest> SimulatedAmazonSdk::Create(const char* call, const char* typeName, int width,
                                                             int height, const std::string& slotId,
                                                             AmazonNetwork network) {
    // Size and network end here, in the record: the answer depends on the slot alone.
    state_->recorder.Record(
        call, {{"width", width}, {"height", height}, {"slotId", slotId}, {"network", static_cast<int>(network)}});
    return std::make_shared<SimulatedAdRequest>(state_, typeName, slotId);
}

}  // namespace ads::vendors
