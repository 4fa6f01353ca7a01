#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "eng/core/Event.h"
#include "sdk/core/AdRevenueData.h"

// The payloads of the ads layer's events. Each provider family has its own records behind these interfaces.
namespace sdk {

/// One ad as an ads-layer event names it: its ad unit and the placement it was shown under (empty when none).
class IAdInfo {
public:
    virtual ~IAdInfo() = default;
    virtual const std::string& AdUnitId() const = 0;
    virtual const std::string& PlacementName() const = 0;
    /// On a close: the show was ended by the close time-out, so the ad may still be on screen and its reward may
    /// still come.
    virtual bool ClosedByTimeOut() const { return false; }
};

/// The reward of a rewarded ad.
class IAdReward {
public:
    virtual ~IAdReward() = default;
    virtual const std::string& Name() const = 0;
    virtual int32_t Amount() const = 0;
    virtual const std::string& AdPlacementName() const = 0;
};

/// Payloads travel as shared read-only records; a null `AdInfoPtr` is "no ad" (an availability drop after a show,
/// a refused show with nothing loaded has an ad info with an empty unit instead).
using AdInfoPtr = std::shared_ptr<const IAdInfo>;
using AdRewardPtr = std::shared_ptr<const IAdReward>;

using AdInfoHandler = std::function<void(const AdInfoPtr&)>;
using AdRewardHandler = std::function<void(const AdInfoPtr&, const AdRewardPtr&)>;
using AdAvailabilityHandler = std::function<void(const AdInfoPtr&, bool)>;
using AdRevenueHandler = std::function<void(const AdRevenueData&)>;

/// A plain `IAdInfo` for code that has no family record of its own (stand-by providers, refused shows).
class BasicAdInfo final : public IAdInfo {
public:
    BasicAdInfo(std::string adUnitId, std::string placementName)
        : adUnitId_(std::move(adUnitId)), placementName_(std::move(placementName)) {}
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& PlacementName() const override { return placementName_; }
    static AdInfoPtr Make(std::string adUnitId, std::string placementName) {
        return std::make_shared<BasicAdInfo>(std::move(adUnitId), std::move(placementName));
    }

private:
    std::string adUnitId_;
    std::string placementName_;
};

/// A plain `IAdReward`.
class BasicAdReward final : public IAdReward {
public:
    BasicAdReward(std::string name, int32_t amount, std::string adPlacementName)
        : name_(std::move(name)), amount_(amount), adPlacementName_(std::move(adPlacementName)) {}
    const std::string& Name() const override { return name_; }
    int32_t Amount() const override { return amount_; }
    const std::string& AdPlacementName() const override { return adPlacementName_; }

private:
    std::string name_;
    int32_t amount_;
    std::string adPlacementName_;
};

}  // namespace sdk
