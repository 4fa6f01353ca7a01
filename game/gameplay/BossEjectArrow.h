#pragma once

#include "eng/math/Color.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/scene/Component.h"

namespace game {

/// One arrow of the wall row, shown behind the ejected boss; its colour is its sprite's.
class BossEjectArrow : public eng::Component {
public:
    /// The sprite's colour; clear when the arrow has no sprite.
    eng::Color Color() const;
    void SetColor(eng::Color color);

    eng::Handle<eng::SpriteRenderer> sprite;

protected:
    void OnCreate() override;
};

}  // namespace game
