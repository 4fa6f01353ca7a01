#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

namespace game {

class IdleRoomWithAnimations;

/// The idle room's speed-up asked straight of the ad manager (the other way besides the rewarded-video button): a
/// watched "SpeedUpIdle" video ends the chest's wait, sends the enemy back to its start, plays `buttonRvFx` and
/// "Pop" on `rvButtonAnimator`.
class SpeedUpRVIdle : public eng::Component {
public:
    static constexpr const char* kPlacement = "SpeedUpIdle";

    /// The tap: with a video ready, a button-click haptic and the video, listened to until its first result.
    void OnClick();
    /// Whether a video asked by a tap has not answered yet.
    bool IsWaitingForVideo() const { return listening_; }

    eng::Handle<IdleRoomWithAnimations> idleRoom;
    eng::Handle<eng::ParticleSystem> buttonRvFx;
    eng::Handle<eng::Animator> rvButtonAnimator;

protected:
    void OnDestroy() override;

private:
    void OnRVCompleted(bool success);
    void StopListening();

    bool listening_ = false;
};

}  // namespace game
