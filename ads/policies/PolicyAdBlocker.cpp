/*
 * Decides whether an ad type may load or show by running the installed rules against the shared
 * game state. The yes/no questions first pass a common pre-check that settles the cases needing no
 * rules, then consult the type's toggle and, for preload and show, the matching rule list. Answers
 * are not cached, so they can change as time passes or levels and impressions are counted.
 */
#include "ads/policies/PolicyAdBlocker.h"

namespace ads {

namespace {
// Stops at the first refusal; an empty list allows.
bool AllAllow(const std::vector<std::shared_ptr<IAdPolicy>>& policies, const IGameState& state) {
    for (const auto& policy : policies)
        if (!policy->IsAdAllowed(state)) return false;
    return true;
}
void AppendRefusals(const std::vector<std::shared_ptr<IAdPolicy>>& policies, const IGameState& state,
                    std::string& message) {
    // Unlike `AllAllow`, this goes on after a refusal, so the text names each refusing rule.
    for (const auto& policy : policies) {
        if (policy->IsAdAllowed(state)) continue;
        if (!message.empty()) message += '\n';
        message += policy->Description();
    }
}
}  // namespace

// `group` is set only for `AskGroup`. It points into `policies_`, so it must not be kept across
// `SetPolicies`.
PolicyAdBlocker::Answer PolicyAdBlocker::Precheck(sdk::AdType adType, const AdPolicyGroup*& group) const {
    if (!policies_) return Answer::Refused;
    if (!policies_->UseAdPolicies) return Answer::Allowed;
    auto it = policies_->AdPolicyGroups.find(adType);
    if (it == policies_->AdPolicyGroups.end()) return Answer::Allowed;
    group = &it->second;
    return Answer::AskGroup;
}

bool PolicyAdBlocker::IsAdTypeAllowed(sdk::AdType adType) {
    const AdPolicyGroup* group = nullptr;
    const Answer answer = Precheck(adType, group);
    if (answer != Answer::AskGroup) return answer == Answer::Allowed;
    // A group without a toggle counts as enabled.
    return !group->FeatureTogglePolicy || group->FeatureTogglePolicy->IsAdAllowed(*gameState_);
}

bool PolicyAdBlocker::CanPreloadAd(sdk::AdType adType) {
    const AdPolicyGroup* group = nullptr;
    const Answer answer = Precheck(adType, group);
    if (answer != Answer::AskGroup) return answer == Answer::Allowed;
    if (group->FeatureTogglePolicy && !group->FeatureTogglePolicy->IsAdAllowed(*gameState_)) return false;
    return AllAllow(group->CanPreloadPolicies, *gameState_);
}

bool PolicyAdBlocker::CanShowAd(sdk::AdType adType) {
    const AdPolicyGroup* group = nullptr;
    const Answer answer = Precheck(adType, group);
    if (answer != Answer::AskGroup) return answer == Answer::Allowed;
    if (group->FeatureTogglePolicy && !group->FeatureTogglePolicy->IsAdAllowed(*gameState_)) return false;
    return AllAllow(group->CanShowPolicies, *gameState_);
}

std::string PolicyAdBlocker::CreateCannotShowAdMessage(sdk::AdType adType) {
    if (!policies_) return "PolicyAdBlocker is not initialized.";
    auto it = policies_->AdPolicyGroups.find(adType);
    if (it == policies_->AdPolicyGroups.end()) return "No policies are defined for this ad type. Something went wrong.";
    std::string message;
    // The rules are evaluated anew here, so a delay that ran out since the refusal is absent from
    // the text.
    AppendRefusals(it->second.CanShowPolicies, *gameState_, message);
    AppendRefusals(it->second.CanPreloadPolicies, *gameState_, message);
    return message;
}

}  // namespace ads
