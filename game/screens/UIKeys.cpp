#include "game/screens/UIKeys.h"

#include "eng/tween/Tweens.h"
#include "game/economy/PlayerKeys.h"

namespace game {

void UIKeys::OnStart() {
    if (PlayerKeys* wallet = PlayerKeys::Instance()) wallet->OnKeysChanged.Add<&UIKeys::HandleKeysChanged>(this);
}

void UIKeys::OnDestroy() {
    eng::Tweens::Kill(this);
    // At a scene's teardown the keys' wallet may be gone first, and then there is nothing to leave.
    if (PlayerKeys* wallet = PlayerKeys::InstanceIfPresent())
        wallet->OnKeysChanged.Remove<&UIKeys::HandleKeysChanged>(this);
}

void UIKeys::Tint(int amount, float grey) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (eng::ui::Image* image = keys[i].Get())
            image->color = static_cast<int>(i) < amount ? eng::Color::White() : eng::Color{grey, grey, grey, 1.0f};
}

float UIKeys::X() const {
    const eng::ui::RectTransform* rect = ownPos.Get();
    return rect ? rect->anchoredPosition.x : 0.0f;
}

void UIKeys::SetX(float x) {
    // With no key to show the widget stays where it is.
    if (ammountActive <= 0) return;
    if (eng::ui::RectTransform* rect = ownPos.Get()) rect->anchoredPosition.x = x;
}

void UIKeys::SlideTo(float x, float delay, bool thenBack) {
    eng::Tween slide =
        eng::Tweens::To([this] { return X(); }, [this](float v) { SetX(v); }, x, kSlideSeconds).SetTarget(this);
    if (delay > 0) slide.SetDelay(delay);
    if (thenBack)
        slide.OnComplete([this] {
            Tint(ammountActive, kGreyShown);
            SlideTo(initialXPos, kShownSeconds, false);
        });
}

void UIKeys::HandleKeysChanged(int amount) {
    if (ammountActive >= amount) Tint(amount, kGreyAtOnce);
    initialXPos = kRestX;
    ammountActive = amount;
    // A newer count takes over from the slides of the last one.
    eng::Tweens::Kill(this);
    SlideTo(0.0f, 0.0f, true);
}

}  // namespace game
