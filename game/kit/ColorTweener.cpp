/*
 * Blends the two colours of a tween step and writes the result to one component. For each progress
 * value InterpolateTween asks VisualType which kind to colour, which also fills the matching
 * handle, and then writes through that handle. The kind and the handles are kept between calls, so
 * a search that succeeded is not repeated on later frames.
 */
#include "game/kit/ColorTweener.h"

#include "eng/render/MeshRenderer.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"

namespace game {

void ColorTweener::SetColors(eng::Color origin, eng::Color target) {
    // front() must not be called on an empty list, so without steps the colours are dropped.
    if (!HasSteps()) return;
    tweenDatas.front().origin = origin;
    tweenDatas.front().target = target;
}

void ColorTweener::SetCurve(const eng::AnimationCurve& curve) {
    if (!HasSteps()) return;
    tweenDatas.front().curve = curve;
}

namespace {

// The designer may name the kind without the component: it is then the first of that kind found.
template <class T>
void FindIfUnset(eng::Handle<T>& handle, const eng::GameObject* object) {
    // A component assigned beforehand wins; the search runs only while the handle is empty.
    if (!handle) handle = object->GetComponentInChildren<T>();
}

}  // namespace

// Has side effects despite reading like a getter: it fills handles and may settle `m_VisualType`,
// so later calls take the short way through the switch.
VisualComponentTypes ColorTweener::VisualType() {
    eng::GameObject* object = gameObject();
    switch (m_VisualType) {
        case VisualComponentTypes::CanvasGroup:
            FindIfUnset(canvasGroup, object);
            return m_VisualType;
        case VisualComponentTypes::Image:
            FindIfUnset(image, object);
            return m_VisualType;
        case VisualComponentTypes::Text:
        case VisualComponentTypes::TextMesh:
            FindIfUnset(text, object);
            return m_VisualType;
        case VisualComponentTypes::Sprite:
            FindIfUnset(sprite, object);
            return m_VisualType;
        case VisualComponentTypes::Mesh:
            FindIfUnset(mesh, object);
            return m_VisualType;
        case VisualComponentTypes::None:
            break;
    }
    // All five handles are refilled here, even though just one kind is chosen below.
    canvasGroup = object->GetComponentInChildren<eng::ui::CanvasGroup>();
    image = object->GetComponentInChildren<eng::ui::Image>();
    text = object->GetComponentInChildren<eng::ui::Label>();
    sprite = object->GetComponentInChildren<eng::SpriteRenderer>();
    mesh = object->GetComponentInChildren<eng::MeshRenderer>();
    // The order decides when several kinds are present: an object with both an image and a label
    // counts as an image, and its label keeps its colour.
    if (canvasGroup)
        m_VisualType = VisualComponentTypes::CanvasGroup;
    else if (image)
        m_VisualType = VisualComponentTypes::Image;
    else if (text)
        m_VisualType = VisualComponentTypes::Text;
    else if (sprite)
        m_VisualType = VisualComponentTypes::Sprite;
    else if (mesh)
        m_VisualType = VisualComponentTypes::Mesh;
    // Still None when nothing was found, so the next call searches again and can pick up a
    // component added in the meantime.
    return m_VisualType;
}

void ColorTweener::InterpolateTween(const ColorTweenData& tween, float progress) {
    const VisualComponentTypes type = VisualType();
    if (type == VisualComponentTypes::None) {
        // Once per tweener: the same line every frame of a playback would bury the log.
        if (!uncoloredLogged_) eng::Debug::LogError("Trying to tween color of an uncolored object.");
        uncoloredLogged_ = true;
        return;
    }
    // Stored in the member before it is applied, so `lerpColor` holds the latest blend even if the
    // handle below turns out empty.
    lerpColor = eng::Color::Lerp(tween.origin, tween.target, progress);
    switch (type) {
        case VisualComponentTypes::Image:
            // A kind set by the designer passes the None test even when no such component exists,
            // so each branch checks its handle before writing.
            if (eng::ui::Image* target = image.Get()) target->color = lerpColor;
            break;
        case VisualComponentTypes::Text:
        case VisualComponentTypes::TextMesh:
            if (eng::ui::Label* target = text.Get()) target->color = lerpColor;
            break;
        case VisualComponentTypes::Sprite:
            if (eng::SpriteRenderer* target = sprite.Get()) target->color = lerpColor;
            break;
        case VisualComponentTypes::Mesh:
            if (eng::MeshRenderer* target = mesh.Get())
                if (auto material = target->material()) material->SetColor("_BaseColor", lerpColor);
            break;
        case VisualComponentTypes::CanvasGroup:
            // A group has no colour of its own here: red, green and blue of the blend are ignored.
            if (eng::ui::CanvasGroup* target = canvasGroup.Get()) target->alpha = lerpColor.a;
            break;
        case VisualComponentTypes::None:
            break;
    }
}

}  // namespace game
