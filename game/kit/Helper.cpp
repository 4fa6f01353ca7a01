/*
 * Offers independent static helpers that share no state except the cached waits, which GetWait
 * looks up in the map from WaitDictionary. The helpers that take scene objects by pointer accept
 * null and then do nothing or return a default vector.
 */
#include "game/kit/Helper.h"

#include "eng/input/Input.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/scene/Facades.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"

namespace game {

eng::Coroutine Helper::DelayUnscaled(float amount) {
    float counter = 0;
    // The time is added before the wait, so with frames of 0.02 s an `amount` of 0.05 yields three
    // times, at 0.02, 0.04 and 0.06.
    while (counter < amount) {
        counter += eng::Time::UnscaledDeltaTime();
        co_yield eng::NextFrame{};
    }
}

std::map<float, eng::WaitForSeconds>& Helper::WaitDictionary() {
    return eng::WorldService<std::map<float, eng::WaitForSeconds>>();
}

const eng::WaitForSeconds& Helper::GetWait(float time) {
    auto& waits = WaitDictionary();
    auto it = waits.find(time);
    // Inserting into a std::map does not move its existing entries, so references returned earlier
    // stay valid as the map grows. Keys match only when the floats are exactly equal.
    if (it == waits.end()) it = waits.emplace(time, eng::WaitForSeconds{time}).first;
    return it->second;
}

eng::Color Helper::WithAlpha(eng::Color color, float a) { return color.WithAlpha(a); }

void Helper::FadeInCanvasGroup(eng::ui::CanvasGroup* canvasGroup) {
    if (!canvasGroup) return;
    eng::GameObject* object = canvasGroup->gameObject();
    if (object->activeSelf() && canvasGroup->alpha == 1.0f) return;
    // Alpha goes to 0 before the object is activated, so the group does not show at its old alpha
    // first.
    canvasGroup->alpha = 0;
    object->SetActive(true);
    eng::Tweens::Kill(canvasGroup);  // a fade still running would fight this one
    // The tween can outlive the group, so its callbacks hold a handle instead of the raw pointer.
    // Once the group is gone the getter reports the end value 1 and the setter does nothing.
    eng::Handle<eng::ui::CanvasGroup> group(canvasGroup);
    eng::Tweens::To([group] { return group ? group->alpha : 1.0f; },
                    [group](float alpha) {
                        if (eng::ui::CanvasGroup* g = group.Get()) g->alpha = alpha;
                    },
                    1.0f, kFadeInSeconds)
        .SetTarget(canvasGroup);
}

void Helper::AddTagRecursively(eng::Transform* trans, const std::string& tag) {
    if (!trans) return;
    trans->gameObject()->SetTag(tag);
    for (eng::Transform* child : trans->children()) AddTagRecursively(child, tag);
}

void Helper::CopyTransformData(eng::Transform* sourceTransform, eng::Transform* destinationTransform,
                               eng::Vector3 velocity) {
    if (!sourceTransform || !destinationTransform) return;
    // Checked again at each level of the recursion, so a mismatch deep down stops only that
    // branch; what was copied before it stays copied. Two leaves both count 0 and end the
    // recursion.
    if (sourceTransform->childCount() != destinationTransform->childCount()) {
        eng::Debug::LogWarning("Invalid transform copy, they need to match transform hierarchies");
        return;
    }
    for (int i = 0; i < sourceTransform->childCount(); ++i) {
        eng::Transform* source = sourceTransform->GetChild(i);
        eng::Transform* destination = destinationTransform->GetChild(i);
        // A parent is posed before the recursion reaches its children, so the world poses of the
        // children are written last and are not shifted by it.
        destination->SetPosition(source->position());
        destination->SetRotation(source->rotation());
        if (auto* body = destination->gameObject()->GetComponent<eng::Rigidbody>()) body->velocity = velocity;
        CopyTransformData(source, destination, velocity);
    }
}

// The upper bound is exclusive: length 3 accepts 0 to 2, and length 0 accepts nothing.
bool Helper::IndexInBounds(int index, int listLength) { return index >= 0 && index < listLength; }

bool Helper::IsPointerOverControl() {
    const eng::Vector2 pointer =
        eng::Input::touchCount() > 0 ? eng::Input::GetTouch(0).position : eng::Input::mousePosition();
    return eng::ui::IsPointOverControl(pointer);
}

eng::Vector2 Helper::WorldPositionToScreenSpaceCameraPosition(const eng::Camera* worldCamera,
                                                              const eng::ui::Canvas* canvas, eng::Vector3 position) {
    if (!worldCamera || !canvas) return {};
    // Viewport coordinates are fractions of the view, which lets them carry over from one camera
    // to another. Without a canvas camera they are scaled to pixels: x 0.5 on a screen 1080 wide
    // gives 540.
    const eng::Vector3 viewport = worldCamera->WorldToViewportPoint(position);
    const eng::Camera* canvasCamera = canvas->worldCamera.Get();
    if (!canvasCamera)
        return {viewport.x * static_cast<float>(eng::Screen::width()),
                viewport.y * static_cast<float>(eng::Screen::height())};
    // Sends the same viewport point through the canvas camera and stops `planeDistance` along the
    // ray; the depth is dropped on return.
    const eng::Vector3 onPlane =
        canvasCamera->ViewportPointToRay({viewport.x, viewport.y, 0.0f}).GetPoint(canvas->planeDistance);
    return {onPlane.x, onPlane.y};
}

}  // namespace game
