#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The HUD's boss HP panel: its bar follows the boss's hit points while it is shown.
class BossBattleUI : public eng::Component {
public:
    /// The bar's fill moves in 0.3 s from where it stands to `hp` / `maxHp`.
    void HandleHpChange(float hp);

    /// The boss's remaining hit points.
    eng::Handle<eng::ui::Image> fillBar;
    bool isApplicationQuitting = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { isApplicationQuitting = true; }

    /// Tweens the fill from where it stands to `fill` in 0.3 s.
    void TweenFillTo(float fill);
};

}  // namespace game
