#pragma once

#include "eng/render/Camera.h"
#include "eng/render/CameraBlender.h"
#include "eng/render/MixingCamera.h"
#include "eng/render/VirtualCamera.h"
#include "eng/scene/GameObject.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The world camera, the rig's blender and every camera object the game switches on and off.
class Cameras : public SceneSingleton<Cameras> {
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
};

}  // namespace game
