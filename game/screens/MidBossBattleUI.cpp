/*
 * Starts the mid-boss bar hidden, refills it whenever it is enabled, and turns hit points into a
 * fill share: 30 of 120 gives 0.25, and a maximum of 0 gives 0.
 */
#include "game/screens/MidBossBattleUI.h"

#include "eng/scene/GameObject.h"

namespace game {

eng::Handle<MidBossBattleUI> MidBossBattleUI::instance;

void MidBossBattleUI::OnCreate() { gameObject()->SetActive(false); }

void MidBossBattleUI::OnEnable() {
    if (eng::ui::Image* bar = fillBar.Get()) bar->SetFillAmount(1);
}

void MidBossBattleUI::UpdateFillBar(int currentHps, int maxHps) {
    TweenFillTo(maxHps > 0 ? static_cast<float>(currentHps) / static_cast<float>(maxHps) : 0.0f);
}

}  // namespace game
