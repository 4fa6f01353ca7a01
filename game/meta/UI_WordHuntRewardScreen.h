#pragma once

#include <vector>

#include "eng/routine/Coroutine.h"
#include "game/meta/UI_WordHuntRewardScreenBase.h"

namespace game {

class ScaleTweener;

/// The reward screen whose controls grow in one after another each time it opens: a short real-time beat between
/// them, and a long one before the last, so the lose-it answer comes after the offers.
class UI_WordHuntRewardScreen : public UI_WordHuntRewardScreenBase {
public:
    /// Real seconds before each control's tween, and before the last one's.
    static constexpr float kButtonDelay = 0.2f;
    static constexpr float kLastButtonDelay = 2.0f;

    void Init(const std::string& word, std::shared_ptr<const BaseWordHuntRewardData> reward,
              std::shared_ptr<const BaseWordHuntRewardData> additionalReward, bool claimWithRv, bool claimExtraWithRv,
              Callback onRewardClaimed, Callback onAdditionalRewardClaimed, Callback onRewardNotClaimed) override;

    /// The controls' tweens, in the order they come in.
    std::vector<eng::Handle<ScaleTweener>> allButtons;

private:
    eng::Coroutine ShowButtons();
};

}  // namespace game
