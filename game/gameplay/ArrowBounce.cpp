/*
 * Drives this object's height with one endless tween tagged with its game object; a repeated Init
 * kills the running tween first, so two never write the same height.
 */
#include "game/gameplay/ArrowBounce.h"

#include "eng/tween/Tweens.h"

namespace game {

void ArrowBounce::Init() {
    eng::Tweens::Kill(gameObject());
    eng::Tweens::Value(0.5f, 0.7f, 0.5f,
                       [this](float height) {
                           const eng::Vector3 at = transform()->position();
                           transform()->SetPosition({at.x, height, at.z});
                       })
        .SetEase(eng::Ease::OutCirc)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(gameObject());
}

}  // namespace game
