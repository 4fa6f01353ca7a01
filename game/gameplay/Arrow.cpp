/*
 * Turns an arrow towards the main camera about the vertical axis each frame and takes its local
 * height from the shared ArrowBounce object. Both are looked up once at the start, and whichever
 * is absent has its step skipped. In the level editor scene the arrow deactivates itself.
 */
#include "game/gameplay/Arrow.h"

#include <cmath>

#include "eng/math/Mathf.h"
#include "eng/render/Camera.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/ArrowBounce.h"
#include "game/gameplay/Cameras.h"
#include "game/records/EditorConfiguration.h"

namespace game {

namespace {

// Brings an angle into the range from 0 to 360; std::fmod keeps the sign, so -90 needs the added
// turn to become 270.
float Normalised(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

}  // namespace

void Arrow::OnStart() {
    // Looked up without the singletons' warning: many arrows start in scenes that lack some of these.
    bounce_ = ArrowBounce::Instance();
    cameras_ = Cameras::Instance();
    const EditorConfiguration* editor = EditorConfiguration::Instance();
    if (editor && editor->IsLevelEditorScene()) gameObject()->SetActive(false);
}

void Arrow::OnUpdate() {
    const Cameras* cameras = cameras_.Get();
    if (const eng::Camera* camera = cameras ? cameras->mainCam.Get() : nullptr) {
        const eng::Vector3 own = transform()->eulerAngles();
        const eng::Vector3 toCamera = camera->transform()->position() - transform()->position();
        // With x as the first argument, a camera straight along +z gives 0 degrees and one along
        // +x gives 90.
        const float yaw = std::atan2(toCamera.x, toCamera.z) * eng::Mathf::Rad2Deg;
        transform()->SetEulerAngles({Normalised(own.x), Normalised(yaw), Normalised(own.z)});
    }
    if (const ArrowBounce* bounce = bounce_.Get()) {
        const eng::Vector3 local = transform()->localPosition();
        transform()->SetLocalPosition({local.x, bounce->transform()->position().y, local.z});
    }
}

}  // namespace game
