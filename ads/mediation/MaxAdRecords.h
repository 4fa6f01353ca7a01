/*
 * Holds the immutable ad info and reward values that the full-screen provider hands to its
 * subscribers. The fields are const and set once in the constructor, so several handlers can share
 * one record without one changing what the next one sees.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/ads/AdPayloads.h"

// The mediation providers' own event records: a fresh, immutable one for every event raised.
namespace ads::max {

class AdInfo final : public sdk::IAdInfo {
public:
    AdInfo(std::string adUnitId, std::string placementName, bool closedByTimeOut = false)
        : adUnitId_(std::move(adUnitId)), placementName_(std::move(placementName)), closedByTimeOut_(closedByTimeOut) {}
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& PlacementName() const override { return placementName_; }
    bool ClosedByTimeOut() const override { return closedByTimeOut_; }
    // Builds the record as a shared pointer to const. The flag stays false unless the caller
    // passes true, as the full-screen provider does when a show's close times out.
    static sdk::AdInfoPtr Make(std::string adUnitId, std::string placementName, bool closedByTimeOut = false) {
        return std::make_shared<const AdInfo>(std::move(adUnitId), std::move(placementName), closedByTimeOut);
    }

private:
    const std::string adUnitId_;
    const std::string placementName_;
    const bool closedByTimeOut_;
};

// Keeps the placement next to the reward, so a handler can read it without the ad info.
class AdReward final : public sdk::IAdReward {
public:
    AdReward(std::string name, int32_t amount, std::string adPlacementName)
        : name_(std::move(name)), amount_(amount), adPlacementName_(std::move(adPlacementName)) {}
    const std::string& Name() const override { return name_; }
    int32_t Amount() const override { return amount_; }
    const std::string& AdPlacementName() const override { return adPlacementName_; }

private:
    const std::string name_;
    const int32_t amount_;
    const std::string adPlacementName_;
};

}  // namespace ads::max
