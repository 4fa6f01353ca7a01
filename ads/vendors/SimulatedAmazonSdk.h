#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "ads/vendors/AmazonSdk.h"
#include "ads/vendors/VendorCalls.h"
#include "ads/vendors/VendorScript.h"

// The in-process header-bidding service: each request answers a bid, an error or nothing, as the vendor script
// says for its slot, and every call and answer is recorded.
namespace ads::vendors {

class SimulatedAmazonSdk : public IAmazonSdk {
public:
    explicit SimulatedAmazonSdk(VendorScriptPtr script = VendorScript::ForWorld());

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return state_->initialized; }
    void EnableLogging(bool enabled) override;
    void EnableTesting(bool enabled) override;
    std::shared_ptr<IAmazonAdRequest> CreateBannerAdRequest(int width, int height, const std::string& slotId,
                                                            AmazonNetwork network) override;
    std::shared_ptr<IAmazonAdRequest> CreateVideoAdRequest(int width, int height, const std::string& slotId,
                                                           AmazonNetwork network) override;

    /// Every call and callback so far (the `vendor` trace records of "headerBidding", kept for tests).
    const VendorRecorder& CallLog() const { return state_->recorder; }
    VendorRecorder& CallLog() { return state_->recorder; }

    /// What a request made before `Initialize` answers.
    static constexpr int kNotInitializedCode = -1;
    static constexpr const char* kNotInitializedMessage = "Header bidding is not initialized";

    /// Shared with the requests, which may outlive the service: a request of a service gone answers nothing.
    struct State {
        VendorScriptPtr script;
        VendorRecorder recorder{"headerBidding"};
        bool initialized = false;
        std::map<std::string, size_t, std::less<>> requestsBySlot;
    };

private:
    std::shared_ptr<IAmazonAdRequest> Create(const char* call, const char* typeName, int width, int height,
                                             const std::string& slotId, AmazonNetwork network);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ads::vendors
