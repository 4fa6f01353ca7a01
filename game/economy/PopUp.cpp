/*
 * Closing runs in two steps: `TurnOffPopUp` starts the shrink, and its completion calls `Hidden`.
 * Without an inner panel the popup hides at once.
 */
#include "game/economy/PopUp.h"

#include "eng/tween/Tweens.h"

namespace game {

void PopUp::SetItemIcon(const std::string& sprite) {
    if (eng::ui::Image* image = itemImage.Get()) image->sprite = sprite;
}

void PopUp::TurnOffPopUp() {
    if (quitting) return;
    eng::GameObject* inner = popUp.Get();
    if (!inner) {
        gameObject()->SetActive(false);
        return;
    }
    shrink_ = eng::Tweens::Scale(inner->transform(), 0.0f, 0.5f);
    shrink_.OnComplete([this] { Hidden(); });
}

void PopUp::Hidden() {
    gameObject()->SetActive(false);
    // Restored only after hiding, so the panel is not seen jumping back to full size.
    if (eng::GameObject* inner = popUp.Get()) inner->transform()->SetLocalScale(eng::Vector3::One());
}

}  // namespace game
