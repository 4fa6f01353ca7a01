#include "game/screens/GameplayUI.h"

#include <algorithm>
#include <cmath>

#include "eng/scene/GameObject.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/screens/BossBattleUI.h"
#include "game/screens/PreGameplayUI.h"

namespace game {

void GameplayUI::Init() {
    if (eng::ui::Label* label = bossEjectMultiplier.Get()) label->color = label->color.WithAlpha(0);
    bossEjectMultiplierShown = false;
    if (PlayerFinishTap* tap = PlayerFinishTap::InstanceIfPresent();
        tap && !tap->OnCharge.Contains<&GameplayUI::UpdateChargeBarFill>(this))
        tap->OnCharge.Add<&GameplayUI::UpdateChargeBarFill>(this);
}

void GameplayUI::OnUpdate() {
    PreGameplayUI* panel = preGameplayUI.Get();
    const Player* runner = Player::InstanceIfPresent();
    if (panel && runner) panel->TriggerPreGameplayUI(runner->isInTutorial);
}

void GameplayUI::ActivateAllArmorsUI(Characters hero) { allArmorsHero = hero; }

void GameplayUI::FlashUI() { ++flashes; }

void GameplayUI::SwitchToBattle(bool on) {
    battleLayout = on;
    if (BossBattleUI* panel = bossBattleUI.Get()) panel->gameObject()->SetActive(on);
}

void GameplayUI::ActivateChargeBarUI(bool on) {
    if (on)
        if (eng::GameObject* button = restartButton.Get()) button->SetActive(false);
    if (eng::GameObject* bar = chargeUI.Get()) bar->SetActive(on);
    chargeBarShown = on;
}

void GameplayUI::UpdateChargeBarFill(float value) {
    chargeFill = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void GameplayUI::ShowBossEjectMultiplier(const std::string& text) {
    eng::ui::Label* label = bossEjectMultiplier.Get();
    if (label) label->gameObject()->SetActive(true);
    UpdateBossEjectMultiplier(text);
    if (label) label->color = label->color.WithAlpha(1);
    bossEjectMultiplierShown = true;
}

void GameplayUI::UpdateBossEjectMultiplier(const std::string& text) {
    if (eng::ui::Label* label = bossEjectMultiplier.Get()) label->SetText(text);
}

void GameplayUI::HideBossEjectMultiplier() {
    if (eng::ui::Label* label = bossEjectMultiplier.Get()) label->color = label->color.WithAlpha(0);
    bossEjectMultiplierShown = false;
}

}  // namespace game
