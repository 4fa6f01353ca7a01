#pragma once

#include <cstdint>
#include <string>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

namespace game {

/// Base of every button that offers a reward for a rewarded video, beside its `eng::ui::Button`. A press does
/// nothing unless a video is ready; otherwise it listens for the video's first result, asks for the video, and
/// hands that one result to `OnRVCompleted`, having stopped listening, so a later video is not taken for this one.
/// A show that closed without its reward keeps the button's claim on that show open: should the reward still come
/// (the ads layer closes a show that outlasts its time-out, and the player may finish it), `OnRVCompleted(true)`
/// follows while the button is still on screen (or at once, for a reward that does not need its screen).
class RewardVideoButton : public eng::Component {
public:
    /// The button's press.
    virtual void OnButtonClick() { BuyFromRV(); }
    /// The request under `rvPlacementName`.
    virtual void BuyFromRV();
    /// Whether a result of a show it asked for may still come to it (the show's own, or a late reward).
    bool AwaitingResult() const { return awaiting_; }

    std::string rvPlacementName = "RVPlacementName";
    /// The button's animator ("Pop" on a reward) and effect, both optional.
    eng::Handle<eng::Animator> rvButtonAnimator;
    eng::Handle<eng::ParticleSystem> rvButtonVfx;

protected:
    void OnCreate() override;
    /// The video's first result; the base grants nothing.
    virtual void OnRVCompleted(bool success) {}
    /// Whether the press may ask for a video now (its screen is not busy with another reward); the base always may.
    virtual bool AcceptsPress() const { return true; }
    /// A video is ready and about to be asked for, before the haptic; the base does nothing.
    virtual void OnVideoReady() {}
    /// The request steps (the subclass's consent, ready check, haptic, listening, request) under `placementName`;
    /// false when nothing was asked.
    bool RequestVideo(const std::string& placementName);
    /// "Pop" on the animator and, when `withVfx`, the effect.
    void Pop(bool withVfx);
    /// Whether a reward paid after its show closed is still granted once the button's screen has gone: false for
    /// rewards that act on the screen that asked (a revive, a multiplied level prize), true for those that stand on
    /// their own (gems, drones).
    virtual bool TakesLateRewardOffScreen() const { return false; }

private:
    void HandleRVCompleted(bool success);
    void HandleLateReward(uint64_t show);

    uint64_t askedShow_ = 0;  // the rewarded show this button asked for
    std::string askedPlacement_;
    bool awaiting_ = false;
};

}  // namespace game
