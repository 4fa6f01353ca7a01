/*
 * Fills in the word and reward labels on top of the base reward screen, which receives the rewards
 * and callbacks.
 */
#include "game/screens/WordHuntRewardScreenUI.h"

#include <string>
#include <utility>

namespace game {

void WordHuntRewardScreenUI::Init(const std::string& word, std::shared_ptr<const BaseWordHuntRewardData> reward,
                                  std::shared_ptr<const BaseWordHuntRewardData> additionalReward, bool claimWithRv,
                                  bool claimExtraWithRv, Callback onRewardClaimed, Callback onAdditionalRewardClaimed,
                                  Callback onRewardNotClaimed) {
    // The text is built before reward is moved into the base call. A null reward or one of another
    // kind yields an empty string.
    const auto* gems = dynamic_cast<const WordHuntRewardGems*>(reward.get());
    const std::string rewardText = gems ? "x" + std::to_string(gems->amount) : std::string();
    UI_WordHuntRewardScreen::Init(word, std::move(reward), std::move(additionalReward), claimWithRv, claimExtraWithRv,
                                  std::move(onRewardClaimed), std::move(onAdditionalRewardClaimed),
                                  std::move(onRewardNotClaimed));
    if (eng::ui::Label* label = wordLabel.Get()) label->SetText(word);
    // Written even when empty, so an earlier gem amount does not linger.
    if (eng::ui::Label* label = rewardLabel.Get()) label->SetText(rewardText);
}

}  // namespace game
