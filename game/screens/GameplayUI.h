#pragma once

#include <string>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

class BossBattleUI;
class PreGameplayUI;

/// The HUD shown while a level is played.
class GameplayUI : public eng::Component {
public:
    /// Each time the HUD is shown: the boss-eject multiplier clear, the charge bar listening to the charge.
    void Init();
    /// The armour window shows all six slots of `hero`.
    void ActivateAllArmorsUI(Characters hero);
    /// The red flash of a hit or a wrong part.
    void FlashUI();
    /// The battle layout of the HUD on or off: the boss panel shows with it.
    void SwitchToBattle(bool on);

    /// The charge bar on or off; shown, it takes the restart button's place.
    void ActivateChargeBarUI(bool on);
    /// The charge bar's fill, 0 to 1; a fill without a value (a charge that can reach no wall) shows empty.
    void UpdateChargeBarFill(float value);
    /// The multiplier of the walls the boss breaks, shown with `text`.
    void ShowBossEjectMultiplier(const std::string& text);
    void UpdateBossEjectMultiplier(const std::string& text);
    /// Fades the multiplier out; its label stays active.
    void HideBossEjectMultiplier();

    int flashes = 0;
    bool battleLayout = false;
    Characters allArmorsHero = Characters::None;
    bool chargeBarShown = false;
    float chargeFill = 0;
    bool bossEjectMultiplierShown = false;

    eng::Handle<eng::GameObject> armorWindow;
    eng::Handle<eng::GameObject> restartButton;
    eng::Handle<PreGameplayUI> preGameplayUI;
    eng::Handle<BossBattleUI> bossBattleUI;
    eng::Handle<eng::GameObject> chargeUI;
    /// The multiplier's label; its text is traced.
    eng::Handle<eng::ui::Label> bossEjectMultiplier;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    /// The pre-level panel shows while the runner waits for its first tap.
    void OnUpdate() override;
};

}  // namespace game
