#pragma once

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"

namespace game {

class PassiveGemsUpgrade;
class PowerUpgrade;
class WallsUpgrade;

/// The pre-level panel of the HUD, shown while the runner waits for the first tap: the upgrades and the
/// full-hero video button.
class PreGameplayUI : public eng::Component {
public:
    /// How long the panel waits, in unscaled seconds, for the level manager before it gives up filling itself.
    static constexpr double kLevelManagerWaitSeconds = 5;

    /// Fills the panel for the level about to start.
    void Initialize();
    /// Shows or hides the panel's buttons (off from a bonus level's start until its success).
    void TriggerButtons(bool on);
    /// Called by the HUD every frame with whether the runner still waits for its first tap.
    void TriggerPreGameplayUI(bool on);
    /// The full-hero video button.
    void UnlockAllArmorForLevelOnClick();
    void OnRVCompleted(bool success);

    eng::Handle<eng::GameObject> unlockFullHeroButton;
    eng::Handle<eng::ui::Image> armorIcon;
    /// The group holding the upgrade widgets.
    eng::Handle<eng::GameObject> upgradesParent;
    eng::Handle<PassiveGemsUpgrade> passiveGemsUpgrade;
    eng::Handle<WallsUpgrade> wallsUpgrade;
    eng::Handle<PowerUpgrade> powerUpgrade;
    bool showButtons = true;

protected:
    void OnEnable() override;

private:
    eng::Coroutine InitializeWhenLevelsReady();
};

}  // namespace game
