#pragma once

#include "eng/core/Object.h"
#include "eng/math/Color.h"
#include "game/kit/Tweener.h"

namespace eng {
class MeshRenderer;
class SpriteRenderer;
namespace ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

/// Tweens the colour of the first colourable component on its object or below: a canvas group (its alpha
/// only), else an image, a label, a sprite renderer or a mesh renderer ("_BaseColor" of its material).
class ColorTweener : public Tweener<ColorTweenData> {
public:
    /// The first step's colours.
    void SetColors(eng::Color origin, eng::Color target);
    /// The first step's curve.
    void SetCurve(const eng::AnimationCurve& curve);
    /// The kind coloured: the set one, else the first kind found (then kept); None, not kept, when none is.
    VisualComponentTypes VisualType();

    eng::Handle<eng::ui::CanvasGroup> canvasGroup;
    eng::Handle<eng::ui::Image> image;
    eng::Handle<eng::ui::Label> text;
    eng::Handle<eng::SpriteRenderer> sprite;
    eng::Handle<eng::MeshRenderer> mesh;
    VisualComponentTypes m_VisualType = VisualComponentTypes::None;
    eng::Color lerpColor = eng::Color::White();

protected:
    void InterpolateTween(const ColorTweenData& tween, float progress) override;

private:
    bool uncoloredLogged_ = false;
};

}  // namespace game
