#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The HUD key widget: one image per key slot, lit for the keys held; it slides in from the side when the count
/// changes and back out 3 s later.
class UIKeys : public eng::Component {
public:
    /// Where the widget rests, out of view; set on every change.
    static constexpr float kRestX = 150.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kShownSeconds = 3.0f;
    /// Grey of an unlit key: at once when the count did not rise, and once the slide has ended.
    static constexpr float kGreyAtOnce = 87.0f / 255.0f;
    static constexpr float kGreyShown = 140.0f / 255.0f;

    /// Shows `amount` keys (Algorithms of the key widget): tints, slides in, tints again, slides out.
    void HandleKeysChanged(int amount);

    /// The key images, one per slot.
    std::vector<eng::Handle<eng::ui::Image>> keys;
    /// The widget's own rectangle, which slides.
    eng::Handle<eng::ui::RectTransform> ownPos;
    float initialXPos = kRestX;
    /// The key count shown.
    int ammountActive = 0;

protected:
    /// Follows the key wallet.
    void OnStart() override;
    void OnDestroy() override;

private:
    void Tint(int amount, float grey);
    void SlideTo(float x, float delay, bool thenBack);
    void SetX(float x);
    float X() const;
};

}  // namespace game
