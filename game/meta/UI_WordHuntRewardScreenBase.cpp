#include "game/meta/UI_WordHuntRewardScreenBase.h"

#include <utility>

namespace game {

namespace {

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void UI_WordHuntRewardScreenBase::Init(const std::string& /*word*/,
                                       std::shared_ptr<const BaseWordHuntRewardData> reward,
                                       std::shared_ptr<const BaseWordHuntRewardData> additionalReward, bool claimWithRv,
                                       bool claimExtraWithRv, Callback onRewardClaimed,
                                       Callback onAdditionalRewardClaimed, Callback onRewardNotClaimed) {
    initialized_ = true;
    gameObject()->SetActive(true);
    Show(claimButton, !claimWithRv);
    Show(claimRvButton, claimWithRv);
    Show(claimExtraRvButton, claimExtraWithRv);
    reward_ = std::move(reward);
    additionalReward_ = std::move(additionalReward);
    onRewardClaimed_ = std::move(onRewardClaimed);
    onAdditionalRewardClaimed_ = std::move(onAdditionalRewardClaimed);
    onRewardNotClaimed_ = std::move(onRewardNotClaimed);
}

}  // namespace game
