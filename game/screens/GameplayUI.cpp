/*
 * Drives the in-level HUD: the armour window with its red border and flash, the charge bar, the
 * boss multiplier and the restart button. Init subscribes to the armour switcher and the finish
 * tap, whose events then update the window and the bar. The armour holder keeps the parts shown,
 * and the border is derived from it, so it is rechecked after each change to the holder.
 * Animations run as tweens that are killed before a new one starts on the same element.
 */
#include "game/screens/GameplayUI.h"

#include <algorithm>
#include <cmath>

#include "eng/scene/GameObject.h"
#include "eng/scene/Show.h"
#include "eng/trace/Trace.h"
#include "eng/tween/Tweens.h"
#include "game/economy/PlayerItems.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/records/HeroData.h"
#include "game/screens/BossBattleUI.h"
#include "game/screens/PreGameplayUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIArmorHolder.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

// A whole flash lasts 0.75 s: 0.15 s in, 0.35 s at full strength and 0.25 s out.
constexpr float kFlashInSeconds = 0.15f;
constexpr float kFlashHoldSeconds = 0.35f;
constexpr float kFlashOutSeconds = 0.25f;
constexpr float kWindowSeconds = 0.35f;
constexpr float kWindowDelay = 0.15f;
constexpr eng::Vector2 kWindowPlace{225, -420};
constexpr float kWindowScale = 0.8f;

// Gives None when there is no level manager or the level has no hero record.
Characters LevelHero() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->currentLevelHero ? levels->currentLevelHero->hero : Characters::None;
}

bool RemoveCharacterUi() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->RemoveCharaUI();
}

// Shows or hides one of the HUD's traced elements; traced only when its state changes.
void ShowTraced(const eng::Handle<eng::GameObject>& object, bool on, const char* op) {
    eng::GameObject* o = object.Get();
    // Asking for the state the object already has does nothing, so repeated border checks add no
    // trace entries.
    if (!o || o->activeSelf() == on) return;
    o->SetActive(on);
    if (eng::Trace::Enabled()) eng::Trace::Emit("hud", {{"op", op}, {"on", on}});
}

void MoveFirst(const eng::Handle<UIArmorHolder>& holder) {
    if (UIArmorHolder* h = holder.Get()) h->transform()->SetSiblingIndex(0);
}

}  // namespace

void GameplayUI::Init() {
    if (UIArmorHolder* holder = heroArmors.Get()) {
        holder->Init();
        holder->ChangeMainHeroBackground(LevelHero());
        // Drawn behind the window's other pieces.
        MoveFirst(heroArmors);
    }
    SetFlashAlpha(0);
    if (eng::ui::Label* label = bossEjectMultiplier.Get()) label->color = label->color.WithAlpha(0);

    if (PlayerArmorSwitcher* armor = PlayerArmorSwitcher::Instance()) {
        // The Contains checks let Init run again without a second subscription, which would make
        // one armour change flash and count twice.
        if (!armor->OnArmorChanged.Contains<&GameplayUI::UpdateArmorUI>(this))
            armor->OnArmorChanged.Add<&GameplayUI::UpdateArmorUI>(this);
        if (!armor->OnArmorReset.Contains<&GameplayUI::ResetArmorUI>(this))
            armor->OnArmorReset.Add<&GameplayUI::ResetArmorUI>(this);
    }
    if (PlayerFinishTap* tap = PlayerFinishTap::Instance();
        tap && !tap->OnCharge.Contains<&GameplayUI::UpdateChargeBarFill>(this))
        tap->OnCharge.Add<&GameplayUI::UpdateChargeBarFill>(this);

    // Comes last, so the window ends hidden however the holder was set up above.
    if (RemoveCharacterUi()) eng::Show(armorWindow, false);
}

void GameplayUI::OnEnable() {
    canvas = gameObject()->GetComponent<eng::ui::RectTransform>();
    if (eng::GameObject* window = armorWindow.Get()) {
        // Stops the tweens of an earlier enabling, which would otherwise pull the window about
        // together with the new ones.
        eng::Tweens::Kill(window);
        // The window comes in from the middle of the HUD to its corner.
        if (auto* place = window->GetComponent<eng::ui::RectTransform>()) {
            if (const eng::ui::RectTransform* area = canvas.Get()) {
                const eng::Rect r = area->rect();
                // For an area of 1080 by 1920 the window starts at (540, -960) and travels to
                // (225, -420).
                place->anchoredPosition = {r.width * 0.5f, -r.height * 0.5f};
            }
            eng::Tweens::To(
                [this]() -> eng::Vector3 {
                    // Both callbacks look the window up on each call, because it may be destroyed
                    // while the tween runs.
                    const eng::GameObject* w = armorWindow.Get();
                    const auto* p = w ? w->GetComponent<eng::ui::RectTransform>() : nullptr;
                    return p ? eng::Vector3{p->anchoredPosition.x, p->anchoredPosition.y, 0} : eng::Vector3{};
                },
                [this](eng::Vector3 v) {
                    const eng::GameObject* w = armorWindow.Get();
                    if (auto* p = w ? w->GetComponent<eng::ui::RectTransform>() : nullptr)
                        p->anchoredPosition = {v.x, v.y};
                },
                eng::Vector3{kWindowPlace.x, kWindowPlace.y, 0}, kWindowSeconds)
                .SetDelay(kWindowDelay)
                .SetEase(eng::Ease::InOutBack)
                .SetTarget(window);
        }
        // Back to full size first, so each enabling shrinks from 1 to 0.8. The shrinking has no
        // delay: it ends at 0.35 s, the move at 0.5 s.
        window->transform()->SetLocalScale(eng::Vector3::One());
        eng::Tweens::Scale(window->transform(), kWindowScale, kWindowSeconds).SetEase(eng::Ease::OutBack);
    }
    ShowTraced(wrongArmor, false, "border");
    eng::Show(restartButton, true);
}

void GameplayUI::OnUpdate() {
    // The pre-level panel shows until the runner's first tap.
    PreGameplayUI* panel = preGameplayUI.Get();
    const Player* runner = Player::Instance();
    // Passed on every frame, so the panel follows the runner's state without an event.
    if (panel && runner) panel->TriggerPreGameplayUI(runner->IsInTutorial());
}

void GameplayUI::UpdateChargeBarFill(float value) {
    eng::ui::Image* bar = chargeFillBar.Get();
    if (!bar) return;
    // NaN and infinity show as an empty bar, which also keeps them out of the peak.
    bar->SetFillAmount(std::isfinite(value) ? value : 0.0f);
    // Reads the fill back from the image, so the peak is what the bar displayed, not the raw
    // value.
    chargePeak_ = std::max(chargePeak_, bar->fillAmount());
}

void GameplayUI::ActivateChargeBarUI(bool on) {
    // Done before the early return below, so the restart button goes even if the bar is already
    // on. Switching the bar off does not bring it back; OnEnable does.
    if (on) eng::Show(restartButton, false);
    eng::GameObject* bar = chargeUI.Get();
    if (!bar || bar->activeSelf() == on) return;
    bar->SetActive(on);
    if (eng::Trace::Enabled()) {
        // Only the closing entry carries a fill: the highest one reached while the bar was on.
        if (on)
            eng::Trace::Emit("hud", {{"op", "chargeBar"}, {"on", true}});
        else
            eng::Trace::Emit("hud", {{"op", "chargeBar"}, {"on", false}, {"fill", chargePeak_}});
    }
    // Reset on both switches, so charge reported before the bar appeared does not count towards
    // its peak.
    chargePeak_ = 0;
}

void GameplayUI::ShowBossEjectMultiplier(const std::string& text) {
    eng::ui::Label* label = bossEjectMultiplier.Get();
    if (!label) return;
    label->gameObject()->SetActive(true);
    UpdateBossEjectMultiplier(text);
    // Starts from transparent, so a label still visible from an earlier showing fades in afresh.
    label->color = label->color.WithAlpha(0);
    FadeBossEjectMultiplier(1);
}

void GameplayUI::UpdateBossEjectMultiplier(const std::string& text) {
    eng::ui::Label* label = bossEjectMultiplier.Get();
    if (!label) return;
    label->SetText(text);
    // A new text restarts the bounce from 0; two bounces at once would both write the label's
    // scale.
    bossEjectBounce_.Kill();
    bossEjectBounce_ =
        eng::Tweens::Value(0, 1, bossEjectMultiplierBounceDuration, [this](float v) { BounceBossEjectMultiplier(v); })
            // The designer's curve is the bounce's whole shape.
            .SetEase(eng::Ease::Linear)
            .SetTarget(label);
}

// Only the alpha goes to 0; the label's object stays active.
void GameplayUI::HideBossEjectMultiplier() { FadeBossEjectMultiplier(0); }

void GameplayUI::FadeBossEjectMultiplier(float alpha) {
    eng::ui::Label* label = bossEjectMultiplier.Get();
    if (!label) return;
    // A new fade takes over from one under way, so a hide during the fade-in ends hidden.
    bossEjectFade_.Kill();
    // Starts from the label's present colour: a hide asked for when the alpha is 0.4 fades from
    // 0.4 to 0 without a jump.
    bossEjectFade_ = eng::Tweens::To(
                         [this] {
                             const eng::ui::Label* l = bossEjectMultiplier.Get();
                             return l ? l->color : eng::Color{};
                         },
                         [this](eng::Color c) {
                             if (eng::ui::Label* l = bossEjectMultiplier.Get()) l->color = c;
                         },
                         label->color.WithAlpha(alpha), bossEjectMultiplierFadeDuration)
                         .SetTarget(label);
}

void GameplayUI::BounceBossEjectMultiplier(float progress) {
    // The curve's value is the scale itself, the same on all axes: a value of 1.2 shows the label
    // at 120%.
    if (eng::ui::Label* label = bossEjectMultiplier.Get())
        label->transform()->SetLocalScale(eng::Vector3::One() * bossEjectMultiplierBounceCurve.Evaluate(progress));
}

std::string GameplayUI::GetArmorHeadUiImage(Characters hero) const {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->GetHeroData(hero).head : std::string{};
}

void GameplayUI::SwitchToBattle(bool on) {
    if (on) eng::Show(restartButton, false);
    if (BossBattleUI* panel = bossBattleUI.Get()) panel->gameObject()->SetActive(on);
    eng::Show(armorWindow, !on);
    // Overrides the line above: with the character UI removed, leaving the battle must not bring
    // the window back.
    if (RemoveCharacterUi()) eng::Show(armorWindow, false);
}

void GameplayUI::UpdateArmorUI(Characters hero, BodyPart part) {
    // None leaves the holder as it is, but it still differs from a real level hero, so the flash
    // below plays.
    if (hero != Characters::None)
        if (UIArmorHolder* holder = heroArmors.Get()) holder->ChangeArmorPart(part, hero);
    if (hero != LevelHero()) FlashUI();
    // Must follow the holder's update, because the border depends on how many parts are active
    // there.
    CheckArmorAndUpdateRedBorder();
}

void GameplayUI::FlashUI() {
    // Counted and traced even when there is no flash image to animate.
    ++flashes;
    if (eng::Trace::Enabled()) eng::Trace::Emit("hud", {{"op", "flash"}});
    eng::ui::Image* image = wrongArmorFlash.Get();
    if (!image) return;
    // The fade-in and the fade-out both target the image, so this stops either one, and with it a
    // fade-out still in its delay.
    eng::Tweens::Kill(image);
    eng::Tweens::Value(0, 1, kFlashInSeconds, [this](float a) { SetFlashAlpha(a); })
        .SetEase(eng::Ease::Linear)
        .SetTarget(image)
        .OnComplete([this] { FadeFlashOut(); });
}

void GameplayUI::FadeFlashOut() {
    eng::ui::Image* image = wrongArmorFlash.Get();
    if (!image) return;
    // The hold is this tween's delay: the alpha stays at the 1 the fade-in left until the 0.35 s
    // are over.
    eng::Tweens::Value(1, 0, kFlashOutSeconds, [this](float a) { SetFlashAlpha(a); })
        .SetDelay(kFlashHoldSeconds)
        .SetEase(eng::Ease::Linear)
        .SetTarget(image);
}

void GameplayUI::SetFlashAlpha(float alpha) {
    if (eng::ui::Image* image = wrongArmorFlash.Get()) image->color = image->color.WithAlpha(alpha);
}

void GameplayUI::CheckArmorAndUpdateRedBorder() {
    const UIArmorHolder* holder = heroArmors.Get();
    // One active part is enough for the border; without a holder it is off.
    ShowTraced(wrongArmor, holder && holder->ChildCountActive() > 0, "border");
}

void GameplayUI::ActivateAllArmorsUI(Characters hero) {
    if (UIArmorHolder* holder = heroArmors.Get())
        for (BodyPart part :
             {BodyPart::Head, BodyPart::Torso, BodyPart::LArm, BodyPart::LLeg, BodyPart::RArm, BodyPart::RLeg})
            holder->ChangeArmorPart(part, hero);
    // The full hero wears no wrong part any more: the border must not outlive them.
    CheckArmorAndUpdateRedBorder();
}

void GameplayUI::ResetArmorUI(bool reset) {
    if (!reset) return;
    if (UIArmorHolder* holder = heroArmors.Get()) {
        // The parts go off before the border check at the end, so that check finds none active and
        // hides the border.
        holder->DeactivateAllParts();
        holder->ChangeMainHeroBackground(LevelHero());
        MoveFirst(heroArmors);
    }
    CheckArmorAndUpdateRedBorder();
}

void GameplayUI::RestartLevel() {
    // The item is triggered with `false` before the level is reset; with no random item, or no
    // PlayerItems, this step is skipped.
    if (const RandomItemReward* reward = RandomItemReward::Instance(); reward && reward->RandomItem() != ItemID::None)
        if (PlayerItems* items = PlayerItems::Instance()) items->TriggerItem(reward->RandomItem(), false);
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->ResetLevel();
        levels->LoadCurrentLevel();
    }
    if (BodyPartHandler* handler = BodyPartHandler::Instance()) handler->Init();
    if (Player* runner = Player::Instance()) {
        runner->Init();
        runner->Reset();
    }
    // Asked for after the level, the body parts and the runner are set up again, so whatever
    // answers the menu phase meets the restarted level.
    if (UIManager* ui = UIManager::Instance()) ui->AskPhase(EGamePhase::Menu);
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
}

}  // namespace game
