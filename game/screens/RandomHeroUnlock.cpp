/*
 * Drives the screen that presents an unlocked hero on a turning model. SetRandomUnlockedHero sets
 * the name and leaves one model visible, using a map built from the child tags on first need.
 * TriggerScreen swaps this screen with the menu canvas and starts or ends the turn, and both
 * closing buttons go through it before raising Closed. ShowWithDelay opens the same way after a
 * short wait.
 */
#include "game/screens/RandomHeroUnlock.h"

#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/Localization.h"
#include "game/gameplay/LevelManager.h"
#include "game/kit/Extensions.h"
#include "game/records/HeroData.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIHeroIdentityHolder.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr float kShowDelay = 0.2f;
constexpr float kTurnSeconds = 3.0f;

}  // namespace

void RandomHeroUnlock::OnCreate() { SetButtonMode(buttonMode); }

void RandomHeroUnlock::SetButtonMode(RandomHeroUnlockButtonMode mode) {
    buttonMode = mode;
    const bool startAndBack = mode == RandomHeroUnlockButtonMode::StartAndBack;
    // The two sets exclude each other: either start and back show, or claim alone.
    SetShown(startButton, startAndBack);
    SetShown(backButton, startAndBack);
    SetShown(claimButton, !startAndBack);
}

void RandomHeroUnlock::MapModels() {
    heroesGotten = true;
    for (const UIHeroIdentityHolder* tag : gameObject()->GetComponentsInChildren<UIHeroIdentityHolder>(true))
        models[tag->GetCharacter()] = tag->gameObject();
}

void RandomHeroUnlock::SetRandomUnlockedHero(Characters hero) {
    if (hero == Characters::None) return;
    const LevelManager* levels = LevelManager::Instance();
    const HeroData* record = levels ? levels->GetHeroDataFromCharacter(hero) : nullptr;
    if (eng::ui::Label* label = heroNameText.Get(); label && record) {
        // A localized label takes the display name as its term.
        if (auto* localize = label->gameObject()->GetComponent<eng::ui::Localize>())
            localize->SetTerm(record->displayName);
        else
            label->SetText(record->displayName);
    }
    if (!heroesGotten) MapModels();
    // Walks every mapped model so that the previous hero's is hidden; a hero with no model leaves
    // them all hidden.
    for (const auto& [character, model] : models) SetShown(model.Get(), character == hero);
}

eng::GameObject* RandomHeroUnlock::ModelOf(Characters hero) const {
    // Uses find because indexing would add an empty entry for an unknown hero, which a const
    // method cannot do.
    const auto it = models.find(hero);
    return it == models.end() ? nullptr : it->second.Get();
}

eng::GameObject* RandomHeroUnlock::MenuCanvas() const {
    // The canvas set on this screen comes first; the current menu's is the fallback, and with
    // neither the result is null.
    if (eng::GameObject* canvas = mainCanvas.Get()) return canvas;
    const MainMenuUI* menu = MainMenuUI::Current();
    return menu ? menu->refs.menuCanvas.Get() : nullptr;
}

void RandomHeroUnlock::ShowWithDelay() {
    gameObject()->SetActive(true);
    StartRoutine(ShowAfterDelay());
}

eng::Coroutine RandomHeroUnlock::ShowAfterDelay() {
    co_yield eng::WaitForSeconds{kShowDelay};
    TriggerScreen(true);
}

void RandomHeroUnlock::TriggerScreen(bool on) {
    if (on) {
        if (eng::Transform* turntable = mainModel.Get()) {
            // Opening twice without closing would otherwise leave two endless turns on the same
            // model.
            spin_.Kill();
            spin_ =
                eng::Tweens::LocalRotate(turntable, {0.0f, 360.0f, 0.0f}, kTurnSeconds, eng::RotateMode::LocalAxisAdd);
            // One turn of 360 degrees in 3 s is a steady 120 degrees per second. Linear easing
            // avoids a slowdown at each loop's seam, and -1 repeats until spin_ is killed.
            spin_.SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Incremental);
        }
        SetShown(screen.Get(), true);
        SetShown(MenuCanvas(), false);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_HeroUnlock);
        return;
    }
    spin_.Kill();
    SetShown(screen.Get(), false);
    SetShown(MenuCanvas(), true);
}

void RandomHeroUnlock::CloseOnClick() {
    TriggerScreen(false);
    // Raised last, so listeners find the screen hidden and the menu canvas back.
    Closed.Invoke();
}

void RandomHeroUnlock::PlayOnClick() {
    if (MainMenuUI* menu = MainMenuUI::Current()) menu->PlayOnClick();
    TriggerScreen(false);
    Closed.Invoke();
}

}  // namespace game
