#pragma once

#include <functional>

#include "eng/core/Event.h"
#include "eng/render/Camera.h"
#include "eng/render/CameraBlender.h"
#include "eng/render/MixingCamera.h"
#include "eng/render/VirtualCamera.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "game/records/CameraShakeProfile.h"
#include "kit/SceneSingleton.h"

namespace game {

class Enemy;

/// The world camera, the rig's blender and every camera object the game switches on and off. It points the boss
/// cameras at each level's boss, shakes the live camera, suspends blending for a frame and shows the white flash.
class Cameras : public kit::SceneSingleton<Cameras> {
public:
    eng::Handle<eng::Camera> mainCam;
    eng::Handle<eng::CameraBlender> cameraBlender;
    eng::Handle<eng::GameObject> finishCamera;
    eng::Handle<eng::GameObject> fightCamera;
    eng::Handle<eng::GameObject> failCamera;
    eng::Handle<eng::GameObject> punchingMachineCamera;
    eng::Handle<eng::GameObject> punchingMachineCameraZoom;
    eng::Handle<eng::GameObject> standardCamera;
    eng::Handle<eng::GameObject> jumpDownCamera;
    eng::Handle<eng::GameObject> jumpUpCamera;
    eng::Handle<eng::GameObject> cameraSpeedEffect;
    eng::Handle<eng::GameObject> cameraHQ;
    eng::Handle<eng::GameObject> cameraBossAgainstWallsCityBuilder;
    eng::Handle<eng::GameObject> bossAgainstWallFocusOnPlayer;
    eng::Handle<eng::VirtualCamera> bossEjectedCamera;
    eng::Handle<eng::VirtualCamera> bossFinalWallCamera;
    eng::Handle<eng::MixingCamera> bossEjectMixCamera;
    eng::Handle<eng::VirtualCamera> bossAgainstLockedWallCamera;

    /// The three boss cameras follow and look at `boss`; nothing without one, so they keep their last target.
    void SetBoss(Enemy* boss);
    /// The boss the cameras were last pointed at; none once it is destroyed.
    Enemy* Boss() const { return boss_.Get(); }
    /// Shakes the camera the blender shows now; nothing without one.
    void ShakeActiveCamera(const CameraShakeProfile& profile);
    /// Raises the camera's noise gains to the profile's and drops both to 0 after its duration. Shakes are not
    /// coordinated: the first to end stills the camera.
    void ShakeCamera(eng::VirtualCamera* camera, const CameraShakeProfile& profile);
    /// The blender's default blend time is 0 until the end of this frame, so a switch made now cuts.
    void DisableDefaultBlendForAFrame();
    /// Shows the full-screen white image for the tuning's `whiteFlashDuration`.
    void TriggerWhiteFlash();
    /// The white flash shows (true) or goes (false); the screens draw it.
    eng::Event<Cameras, bool> WhiteFlashToggled;
    /// The canvas the screens are drawn on, for placing icons over world positions (set by the composition root;
    /// unset, there is none).
    std::function<eng::GameObject*()> screensCanvasSource;
    eng::GameObject* ScreensCanvas() const { return screensCanvasSource ? screensCanvasSource() : nullptr; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleLevelLoaded(int levelIndex);
    eng::Coroutine StopShake(eng::Handle<eng::VirtualCamera> camera, float after);
    eng::Coroutine RestoreBlend();
    eng::Coroutine HideWhiteFlash(float after);

    eng::Handle<Enemy> boss_;
    // The blend time saved by the first suspension of a frame; a second call in that frame keeps it.
    float savedBlendTime_ = 0;
    bool blendSuspended_ = false;
};

}  // namespace game
