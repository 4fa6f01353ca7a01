/*
 * Runs the reward screen's choice: Init stores the callbacks and shows the buttons that apply, and
 * each button handler passes its callback to Answer, which closes the screen and calls it.
 */
#include "game/meta/UI_WordHuntRewardScreenBase.h"

#include <utility>

#include "eng/scene/Show.h"

namespace game {

namespace {

// Runs `answer` once: the screen is hidden first, so an answer that opens it again is not undone.
void Answer(UI_WordHuntRewardScreenBase& screen, const UI_WordHuntRewardScreenBase::Callback& answer) {
    screen.gameObject()->SetActive(false);
    // An empty callback is allowed; the screen then just closes.
    if (answer) answer();
}

}  // namespace

void UI_WordHuntRewardScreenBase::OnCreate() {
    // Init may come before OnCreate, and a screen already opened must stay up.
    if (!initialized_) gameObject()->SetActive(false);
}

void UI_WordHuntRewardScreenBase::OnClaimButtonClicked() { Answer(*this, onRewardClaimed_); }
void UI_WordHuntRewardScreenBase::OnRvClaimed() { Answer(*this, onRewardClaimed_); }
// Only the additional callback runs, so it has to cover everything this answer grants.
void UI_WordHuntRewardScreenBase::OnExtraRvClaimed() { Answer(*this, onAdditionalRewardClaimed_); }
void UI_WordHuntRewardScreenBase::OnLoseItButtonClicked() { Answer(*this, onRewardNotClaimed_); }

void UI_WordHuntRewardScreenBase::Init(const std::string& /*word*/,
                                       std::shared_ptr<const BaseWordHuntRewardData> reward,
                                       std::shared_ptr<const BaseWordHuntRewardData> additionalReward, bool claimWithRv,
                                       bool claimExtraWithRv, Callback onRewardClaimed,
                                       Callback onAdditionalRewardClaimed, Callback onRewardNotClaimed) {
    // Set before the activation: should that be what triggers OnCreate, the screen would otherwise
    // hide itself again.
    initialized_ = true;
    gameObject()->SetActive(true);
    // Exactly one of the two main claim buttons is offered; the extra one is independent, and
    // loseItButton is left as it was.
    eng::Show(claimButton, !claimWithRv);
    eng::Show(claimRvButton, claimWithRv);
    eng::Show(claimExtraRvButton, claimExtraWithRv);
    reward_ = std::move(reward);
    additionalReward_ = std::move(additionalReward);
    onRewardClaimed_ = std::move(onRewardClaimed);
    onAdditionalRewardClaimed_ = std::move(onAdditionalRewardClaimed);
    onRewardNotClaimed_ = std::move(onRewardNotClaimed);
}

}  // namespace game
