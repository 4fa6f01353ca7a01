#pragma once

#include <functional>
#include <memory>
#include <string>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/meta/WordHuntRewardData.h"

namespace game {

/// The word hunt's reward screen, shown when a word is complete: which claim buttons it offers and what happens
/// on each answer. The labels are the subclass's; the claims themselves come with the word hunt.
class UI_WordHuntRewardScreenBase : public eng::Component {
public:
    using Callback = std::function<void()>;

    virtual ~UI_WordHuntRewardScreenBase() = default;

    /// Marks the screen initialised and shows it: the plain claim button when the reward needs no video, the
    /// video claim button when it does, the extra video claim button by `claimExtraWithRv`; keeps the rewards
    /// and callbacks.
    virtual void Init(const std::string& word, std::shared_ptr<const BaseWordHuntRewardData> reward,
                      std::shared_ptr<const BaseWordHuntRewardData> additionalReward, bool claimWithRv,
                      bool claimExtraWithRv, Callback onRewardClaimed, Callback onAdditionalRewardClaimed,
                      Callback onRewardNotClaimed);
    bool IsInitialized() const { return initialized_; }

    /// The controls' answers: the plain and the video claim take the reward, the extra video both rewards, the
    /// lose-it button none; each then hides the screen.
    void OnClaimButtonClicked();
    void OnRvClaimed();
    void OnExtraRvClaimed();
    void OnLoseItButtonClicked();

    eng::Handle<eng::GameObject> claimButton;
    eng::Handle<eng::GameObject> claimRvButton;
    eng::Handle<eng::GameObject> claimExtraRvButton;
    eng::Handle<eng::GameObject> loseItButton;

protected:
    /// A screen never initialised hides itself.
    void OnCreate() override;

    std::shared_ptr<const BaseWordHuntRewardData> reward_;
    std::shared_ptr<const BaseWordHuntRewardData> additionalReward_;
    Callback onRewardClaimed_;
    Callback onAdditionalRewardClaimed_;
    Callback onRewardNotClaimed_;

private:
    bool initialized_ = false;
};

}  // namespace game
