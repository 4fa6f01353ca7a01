#include "game/screens/BossBattleUI.h"

#include "eng/trace/Trace.h"
#include "eng/tween/Tweens.h"
#include "game/gameplay/BattleManager.h"
#include "game/records/GameConfiguration.h"

namespace game {

namespace {

constexpr float kFillTime = 0.3f;

}  // namespace

void BossBattleUI::OnEnable() {
    if (eng::ui::Image* bar = fillBar.Get()) bar->SetFillAmount(1);
    if (BattleManager* battle = BattleManager::Instance()) battle->OnHpLost.Add<&BossBattleUI::HandleHpChange>(this);
}

void BossBattleUI::OnDisable() {
    if (isApplicationQuitting) return;
    // At a scene's teardown the battle manager may be gone first, and then there is nothing to leave.
    if (BattleManager* battle = BattleManager::InstanceIfPresent())
        battle->OnHpLost.Remove<&BossBattleUI::HandleHpChange>(this);
}

void BossBattleUI::HandleHpChange(float hp) {
    const GameConfiguration* config = GameConfiguration::Instance();
    const float maxHp = config ? config->maxHp : 0.0f;
    TweenFillTo(maxHp > 0 ? hp / maxHp : 0.0f);
}

void BossBattleUI::TweenFillTo(float fill) {
    eng::ui::Image* bar = fillBar.Get();
    if (!bar) return;
    if (eng::Trace::Enabled()) eng::Trace::Emit("hud", {{"op", "bossHp"}, {"object", name()}, {"fill", fill}});
    // The latest hit sets where the bar goes; a slide still under way gives way to it.
    eng::Tweens::Kill(bar);
    eng::Tweens::To([this] { return fillBar ? fillBar->fillAmount() : 0.0f; },
                    [this](float f) {
                        if (eng::ui::Image* image = fillBar.Get()) image->SetFillAmount(f);
                    },
                    fill, kFillTime)
        .SetTarget(bar);
}

}  // namespace game
