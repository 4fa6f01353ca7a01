#pragma once

#include "eng/ui/Widgets.h"
#include "game/meta/UI_WordHuntRewardScreen.h"

namespace game {

/// The word hunt's reward screen with its labels: the word found and, for a reward of gems, "x" and the amount;
/// its controls come in one after another.
class WordHuntRewardScreenUI : public UI_WordHuntRewardScreen {
public:
    void Init(const std::string& word, std::shared_ptr<const BaseWordHuntRewardData> reward,
              std::shared_ptr<const BaseWordHuntRewardData> additionalReward, bool claimWithRv, bool claimExtraWithRv,
              Callback onRewardClaimed, Callback onAdditionalRewardClaimed, Callback onRewardNotClaimed) override;

    eng::Handle<eng::ui::Label> wordLabel;
    eng::Handle<eng::ui::Label> rewardLabel;
};

}  // namespace game
