/*
 * Reads and writes an arrow's colour through its sprite renderer, which is looked up among the
 * children at creation unless one was already assigned.
 */
#include "game/gameplay/BossEjectArrow.h"

#include "eng/scene/GameObject.h"

namespace game {

void BossEjectArrow::OnCreate() {
    if (!sprite) sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
}

eng::Color BossEjectArrow::Color() const {
    const eng::SpriteRenderer* renderer = sprite.Get();
    return renderer ? renderer->color : eng::Color::White().WithAlpha(0);
}

void BossEjectArrow::SetColor(eng::Color color) {
    if (eng::SpriteRenderer* renderer = sprite.Get()) renderer->color = color;
}

}  // namespace game
