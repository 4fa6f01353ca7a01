#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/policies/AdPolicyConfig.h"
#include "ads/policies/AdsGameState.h"
#include "sdk/core/AdType.h"

// The policy objects the ad blocker evaluates, grouped per format and built from the "sdk-ad-policies" record.
namespace ads {

using PolicyDuration = IGameClock::Duration;

/// A duration as the general short time-span pattern writes it: "[d:]h:mm:ss[.fffffff]" (300 s is "0:05:00").
std::string FormatShortDuration(PolicyDuration duration);

class IAdPolicy {
public:
    virtual ~IAdPolicy() = default;
    /// Why the policy refuses (built only when asked for).
    virtual std::string Description() const = 0;
    virtual bool IsAdAllowed(const IGameState& gameState) const = 0;
};

class FeatureTogglePolicy final : public IAdPolicy {
public:
    explicit FeatureTogglePolicy(bool enabled) : Enabled(enabled) {}
    std::string Description() const override;
    bool IsAdAllowed(const IGameState&) const override { return Enabled; }
    bool Enabled;
};

/// Allowed once the game has run `Delay`.
class GameStartupDelayPolicy final : public IAdPolicy {
public:
    explicit GameStartupDelayPolicy(PolicyDuration delay) : Delay(delay) {}
    std::string Description() const override;
    bool IsAdAllowed(const IGameState& gameState) const override;
    PolicyDuration Delay;
};

/// Allowed before the type's first impression and `DelayDuration` after its last.
class TimeSinceLastAdPolicy final : public IAdPolicy {
public:
    TimeSinceLastAdPolicy(sdk::AdType adType, PolicyDuration delayDuration)
        : AdType(adType), DelayDuration(delayDuration) {}
    std::string Description() const override;
    bool IsAdAllowed(const IGameState& gameState) const override;
    sdk::AdType AdType;
    PolicyDuration DelayDuration;
};

/// Allowed before the type's first impression and once `LevelsToComplete` levels were completed since its last.
class LevelsSinceLastAdPolicy final : public IAdPolicy {
public:
    LevelsSinceLastAdPolicy(sdk::AdType adType, int32_t levelsToComplete)
        : AdType(adType), LevelsToComplete(levelsToComplete) {}
    std::string Description() const override;
    bool IsAdAllowed(const IGameState& gameState) const override;
    sdk::AdType AdType;
    int32_t LevelsToComplete;
};

/// Allowed once `LevelsToComplete` levels were completed in this process.
class XLevelsCompletedPolicy final : public IAdPolicy {
public:
    explicit XLevelsCompletedPolicy(int32_t levelsToComplete) : LevelsToComplete(levelsToComplete) {}
    std::string Description() const override;
    bool IsAdAllowed(const IGameState& gameState) const override;
    int32_t LevelsToComplete;
};

/// Every `ImpressionsToCooldown` impressions of the type, refuses until more than `CooldownDuration` has passed.
class CooldownOnXImpressionsPolicy final : public IAdPolicy {
public:
    CooldownOnXImpressionsPolicy(sdk::AdType adType, int32_t impressionsToCooldown, PolicyDuration cooldownDuration)
        : AdType(adType), ImpressionsToCooldown(impressionsToCooldown), CooldownDuration(cooldownDuration) {}
    std::string Description() const override;
    bool IsAdAllowed(const IGameState& gameState) const override;
    sdk::AdType AdType;
    int32_t ImpressionsToCooldown;
    PolicyDuration CooldownDuration;
};

struct AdPolicyGroup {
    std::shared_ptr<ads::FeatureTogglePolicy> FeatureTogglePolicy;
    std::vector<std::shared_ptr<IAdPolicy>> CanShowPolicies;
    std::vector<std::shared_ptr<IAdPolicy>> CanPreloadPolicies;
};

struct AdPolicies {
    bool UseAdPolicies = false;
    std::map<sdk::AdType, AdPolicyGroup> AdPolicyGroups;

    /// The groups of the record; the first-session choice is made here, for as long as the set is installed.
    static AdPolicies FromConfig(const AdPolicyConfig& config, bool isFirstGameSession);
};

}  // namespace ads
