/*
 * Helpers for waiting, fading, walking transform trees and placing UI over world points. The waits
 * are shared through a map held as a service of the current world. For a fade, FadeInCanvasGroup
 * prepares the group and starts FadeAlpha on it, which then raises alpha frame by frame.
 */
#include "core/Helper.h"

#include "eng/World.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"

namespace game {

// The delta is added before each yield, so the starting frame counts too: 0.05 s at 0.02 s a frame
// yields three times. An amount of zero or less ends without waiting a frame.
eng::Coroutine Helper::DelayUnscaled(float amount) {
    float counter = 0;
    while (counter < amount) {
        counter += eng::Time::UnscaledDeltaTime();
        co_yield eng::NextFrame{};
    }
}

std::map<float, eng::WaitForSeconds>& Helper::WaitDictionary() {
    return eng::World::Current().Service<std::map<float, eng::WaitForSeconds>>();
}

// Map nodes do not move, so the returned reference stays valid while other waits are added. The
// key is the exact float.
const eng::WaitForSeconds& Helper::GetWait(float time) {
    auto& waits = WaitDictionary();
    auto it = waits.find(time);
    if (it == waits.end()) it = waits.emplace(time, eng::WaitForSeconds{time}).first;
    return it->second;
}

eng::Color Helper::WithAlpha(eng::Color color, float a) { return color.WithAlpha(a); }

void Helper::FadeInCanvasGroup(eng::ui::CanvasGroup* canvasGroup) {
    if (!canvasGroup) return;
    eng::GameObject* object = canvasGroup->gameObject();
    // Only a group already at full alpha is left alone; one caught halfway through a fade starts
    // again from 0.
    if (object->activeSelf() && canvasGroup->alpha == 1.0f) return;
    canvasGroup->alpha = 0;
    // Activated before the check below, which would otherwise also fail for a group that was
    // merely inactive itself.
    object->SetActive(true);
    canvasGroup->StopAllRoutines();  // a fade still running would fight this one
    // A group under a hidden parent cannot run the fade; it is shown at once so it is never left invisible.
    if (!canvasGroup->isActiveAndEnabled()) {
        canvasGroup->alpha = 1;
        return;
    }
    canvasGroup->StartRoutine(FadeAlpha(canvasGroup));
}

eng::Coroutine Helper::FadeAlpha(eng::ui::CanvasGroup* canvasGroup) {
    // The routine belongs to the group, so the pointer lives as long as the routine does.
    float elapsed = 0;
    // The yield comes first, so alpha stays 0 in the starting frame; the clamp holds it at 1 when
    // the last step overshoots.
    while (elapsed < kFadeInSeconds) {
        co_yield eng::NextFrame{};
        elapsed += eng::Time::DeltaTime();
        canvasGroup->alpha = eng::Mathf::Clamp01(elapsed / kFadeInSeconds);
    }
}

void Helper::AddTagRecursively(eng::Transform* trans, const std::string& tag) {
    if (!trans) return;
    trans->gameObject()->SetTag(tag);
    for (eng::Transform* child : trans->children()) AddTagRecursively(child, tag);
}

// Children are paired by index and the two roots keep their own pose. A child count mismatch
// deeper down skips only that branch, after the nodes above it have been moved.
void Helper::CopyTransformData(eng::Transform* sourceTransform, eng::Transform* destinationTransform,
                               eng::Vector3 velocity) {
    if (!sourceTransform || !destinationTransform) return;
    if (sourceTransform->childCount() != destinationTransform->childCount()) {
        eng::Debug::LogWarning("Invalid transform copy, they need to match transform hierarchies");
        return;
    }
    for (int i = 0; i < sourceTransform->childCount(); ++i) {
        eng::Transform* source = sourceTransform->GetChild(i);
        eng::Transform* destination = destinationTransform->GetChild(i);
        destination->SetPosition(source->position());
        destination->SetRotation(source->rotation());
        if (auto* body = destination->gameObject()->GetComponent<eng::Rigidbody>()) body->velocity = velocity;
        CopyTransformData(source, destination, velocity);
    }
}

bool Helper::IndexInBounds(int index, int listLength) { return index >= 0 && index < listLength; }

eng::Vector2 Helper::WorldPositionToScreenSpaceCameraPosition(const eng::Camera* worldCamera,
                                                              const eng::ui::Canvas* canvas, eng::Vector3 position) {
    if (!worldCamera || !canvas) return {};
    const eng::Vector3 viewport = worldCamera->WorldToViewportPoint(position);
    const eng::Camera* canvasCamera = canvas->worldCamera.Get();
    // Without a canvas camera the result is in pixels: a viewport x of 0.5 on a 1080 wide screen
    // gives 540.
    if (!canvasCamera)
        return {viewport.x * static_cast<float>(eng::Screen::width()),
                viewport.y * static_cast<float>(eng::Screen::height())};
    // With one, the result is a point on that camera's ray, in world units rather than pixels.
    const eng::Vector3 onPlane =
        canvasCamera->ViewportPointToRay({viewport.x, viewport.y, 0.0f}).GetPoint(canvas->planeDistance);
    return {onPlane.x, onPlane.y};
}

}  // namespace game
