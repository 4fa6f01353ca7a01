#pragma once

#include "eng/core/Event.h"
#include "game/ads/RewardVideoButton.h"

namespace game {

/// A video control of the word hunt's reward screen (placement set by the scene): a watched video raises
/// `OnRVSatisfied`, which the scene binds to the screen's claim.
class RewardVideoButtonWordHunt : public RewardVideoButton {
public:
    eng::Event<RewardVideoButtonWordHunt> OnRVSatisfied;

protected:
    void OnRVCompleted(bool success) override {
        if (success) OnRVSatisfied.Invoke();
    }
};

}  // namespace game
