#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/vendors/VendorObject.h"

// The header-bidding service's SDK surface. Handlers are called from the main-thread queue.
namespace ads::vendors {

enum class AmazonNetwork { MAX = 5 };

/// A bid, handed to the mediation service unread.
class AmazonAdResponse : public IVendorObject {
public:
    explicit AmazonAdResponse(std::string slotId, double price = 0) : SlotId(std::move(slotId)), Price(price) {}
    std::string Describe() const override;
    std::string SlotId;
    double Price;
};

class AmazonAdError : public IVendorObject {
public:
    explicit AmazonAdError(std::string message, int code = 0) : Message(std::move(message)), Code(code) {}
    std::string Describe() const override;
    std::string Message;
    int Code;
};

/// One bid request; `TypeName` is "BannerAdRequest" or "VideoAdRequest".
class IAmazonAdRequest {
public:
    virtual ~IAmazonAdRequest() = default;
    virtual std::string TypeName() const = 0;
    virtual void OnFailure(std::function<void(std::shared_ptr<const AmazonAdError>)> handler) = 0;
    virtual void OnSuccess(std::function<void(std::shared_ptr<const AmazonAdResponse>)> handler) = 0;
    virtual void LoadAd() = 0;
};

class IAmazonSdk {
public:
    virtual ~IAmazonSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void EnableLogging(bool enabled) = 0;
    virtual void EnableTesting(bool enabled) = 0;
    /// A request made before `Initialize` answers with an error.
    virtual std::shared_ptr<IAmazonAdRequest> CreateBannerAdRequest(int width, int height, const std::string& slotId,
                                                                    AmazonNetwork network) = 0;
    virtual std::shared_ptr<IAmazonAdRequest> CreateVideoAdRequest(int width, int height, const std::string& slotId,
                                                                   AmazonNetwork network) = 0;
};

}  // namespace ads::vendors
