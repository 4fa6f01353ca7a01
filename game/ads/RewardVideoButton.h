#pragma once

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
class RewardVideoButton : public eng::Component {
public:
    /// The button's press.
    virtual void OnButtonClick() { BuyFromRV(); }
    /// The request under `rvPlacementName`.
    virtual void BuyFromRV();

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

private:
    void HandleRVCompleted(bool success);
};

}  // namespace game
