#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/policies/AdBlocker.h"
#include "ads/policies/AdPolicies.h"

namespace ads {

/// Answers the policy questions from the installed policy set and the game state.
class PolicyAdBlocker final : public IAdBlocker {
public:
    explicit PolicyAdBlocker(std::shared_ptr<const IGameState> gameState) : gameState_(std::move(gameState)) {}

    /// Replaces the policy set whole.
    void SetPolicies(AdPolicies policies) { policies_ = std::move(policies); }

    bool IsAdTypeAllowed(sdk::AdType adType) override;
    bool CanPreloadAd(sdk::AdType adType) override;
    bool CanShowAd(sdk::AdType adType) override;
    /// Every refusing show policy, then every refusing preload policy, one a line.
    std::string CreateCannotShowAdMessage(sdk::AdType adType) override;

private:
    enum class Answer { Refused, Allowed, AskGroup };
    Answer Precheck(sdk::AdType adType, const AdPolicyGroup*& group) const;

    std::optional<AdPolicies> policies_;
    std::shared_ptr<const IGameState> gameState_;
};

/// `IAdBlocker` fixed to one ad type.
class TypedAdBlocker final : public ITypedAdBlocker {
public:
    TypedAdBlocker(std::shared_ptr<IAdBlocker> adBlocker, sdk::AdType adType)
        : adBlocker_(std::move(adBlocker)), adType_(adType) {}
    bool IsAdAllowed() override { return adBlocker_->IsAdTypeAllowed(adType_); }
    bool CanPreloadAd() override { return adBlocker_->CanPreloadAd(adType_); }
    bool CanShowAd() override { return adBlocker_->CanShowAd(adType_); }
    std::string CreateCannotShowAdMessage() override { return adBlocker_->CreateCannotShowAdMessage(adType_); }

private:
    std::shared_ptr<IAdBlocker> adBlocker_;
    sdk::AdType adType_;
};

}  // namespace ads
