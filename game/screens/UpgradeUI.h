#pragma once

#include "eng/anim/Animator.h"
#include "eng/core/Event.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"

namespace game {

class UpgradeBase;

/// The widget that sells one upgrade on the pre-level panel: its value or level, its price, the buy-for-gems
/// button, the buy-by-video button shown instead while the gems are short, and the max label once the upgrade
/// has reached the cap.
class UpgradeUI : public eng::Component {
public:
    /// The labels and buttons for the upgrade's current level and the wallet's balance.
    void UpdateUI();
    /// The value label: "+12/Hr" (passive gems), "LEVEL 4" (power), "X2.5" (walls).
    void SetCurrentLevelText();
    /// The widget's button: buys for gems when the balance allows, else offers the upgrade's video.
    void BuyUpgradeOnClick();
    /// The end of the video: on success the level is granted free, and counts for the "Upg" mission.
    void OnRVCompleted(bool success);
    /// The wallet changed: the buttons follow the balance.
    void OnCurrencyChanged(int balance);
    /// Whether the max label shows: the upgrade is no longer sold.
    bool IsMaxed() const;

    eng::Handle<eng::ui::Label> levelText;
    eng::Handle<eng::ui::Label> priceText;
    eng::Handle<eng::GameObject> upgradeWithCrystal;
    eng::Handle<eng::GameObject> upgradeWithRV;
    eng::Handle<eng::GameObject> upgradeMax;
    eng::Handle<eng::Animator> buttonAnimator;
    eng::Handle<eng::ParticleSystem> upgradeVfx;
    /// The upgrade on the same object: wired by the scene, else looked up when created.
    eng::Handle<UpgradeBase> upgrade;

    /// A level of the upgrade was bought, for gems or by a video: the progress is saved at once (the composition
    /// root connects the saved game, scenes/ConnectScreens.cpp).
    eng::Event<UpgradeUI> UpgradeBought;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
