#pragma once

#include <string>

#include "eng/math/AnimationCurve.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tween.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"

namespace game {

class BossBattleUI;
class PreGameplayUI;
class UIArmorHolder;

/// The HUD shown while a level is played: the armour window with its red border and the wrong-part flash, the
/// pre-level panel, the finish charge bar, the boss HP panel, the boss-eject multiplier and the restart button.
class GameplayUI : public eng::Component {
public:
    /// Each time the HUD is shown: the armour window set up for the level hero, the flash and the multiplier clear,
    /// and the handlers of the armour and the charge subscribed (once, however often it runs).
    void Init();

    /// The charge bar's fill, 0 to 1; a fill without a value (a charge that can reach no wall) shows empty.
    void UpdateChargeBarFill(float value);
    /// The charge bar on or off; shown, it takes the restart button's place.
    void ActivateChargeBarUI(bool on);
    /// The multiplier of the walls the boss breaks: shown with `text`, fading in.
    void ShowBossEjectMultiplier(const std::string& text);
    /// The new text, with a bounce of the label's scale along the designer curve.
    void UpdateBossEjectMultiplier(const std::string& text);
    /// Fades the multiplier out; its label stays active.
    void HideBossEjectMultiplier();
    /// The hero record's head sprite.
    std::string GetArmorHeadUiImage(Characters hero) const;
    /// The battle layout on or off: the boss panel shows with it, the armour window without it.
    void SwitchToBattle(bool on);

    /// A slot changed wearer: the slot shows `hero`'s part (None leaves it as it is), a flash when it is not the
    /// level hero's, then the red border follows.
    void UpdateArmorUI(Characters hero, BodyPart part);
    /// The red flash of a hit or a wrong part: alpha 0 to 1 in 0.15 s, held 0.35 s, back to 0 in 0.25 s.
    void FlashUI();
    /// The red border shows exactly while a slot holds another hero's part.
    void CheckArmorAndUpdateRedBorder();
    /// Every slot shows `hero`'s part.
    void ActivateAllArmorsUI(Characters hero);
    /// With `reset`, every slot emptied and the background back to the level hero.
    void ResetArmorUI(bool reset);
    /// The restart button: the level built afresh and back to the menu.
    void RestartLevel();

    /// Flashes started; a hit and a wrong part each start one.
    int flashes = 0;

    /// The red border of a wrong part.
    eng::Handle<eng::GameObject> wrongArmor;
    /// The full-screen image whose alpha flashes.
    eng::Handle<eng::ui::Image> wrongArmorFlash;
    eng::Handle<UIArmorHolder> heroArmors;
    eng::Handle<eng::GameObject> armorWindow;
    /// The HUD's own rectangle, taken when it is enabled.
    eng::Handle<eng::ui::RectTransform> canvas;
    eng::Handle<PreGameplayUI> preGameplayUI;
    eng::Handle<eng::ui::Image> chargeFillBar;
    eng::Handle<eng::GameObject> chargeUI;
    eng::Handle<BossBattleUI> bossBattleUI;
    eng::Handle<eng::GameObject> restartButton;
    /// The multiplier's label; its text is traced.
    eng::Handle<eng::ui::Label> bossEjectMultiplier;
    /// The label's scale over the bounce, at progress 0 to 1.
    eng::AnimationCurve bossEjectMultiplierBounceCurve{{{0.0f, 1.0f}, {0.4f, 1.3f}, {1.0f, 1.0f}}};
    float bossEjectMultiplierBounceDuration = 0.5f;
    float bossEjectMultiplierFadeDuration = 0.5f;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }

private:
    void SetFlashAlpha(float alpha);
    void FadeFlashOut();
    void FadeBossEjectMultiplier(float alpha);
    void BounceBossEjectMultiplier(float progress);

    eng::Tween bossEjectFade_;
    eng::Tween bossEjectBounce_;
    // The fullest the charge bar got since it showed, traced when it hides: the bar fills every frame.
    float chargePeak_ = 0;
};

}  // namespace game
