/*
 * Runs the hero reveal that covers the level success screen: it shows one hero's model on a
 * turning stand, offers a claim and then hands control back. SetUnlockedHero has to come first,
 * because the reveal neither opens nor closes while heroNext is None. EnableHeroUnlockerModel then
 * starts the turntable tween and the close timer and hides the main canvas and the continue
 * button. The video claim, the plain claim and the close button all leave through
 * BackToSuccessScreen, which undoes those changes.
 */
#include "game/screens/UnlockedEndModel.h"

#include <string>

#include "eng/tween/Tweens.h"
#include "eng/ui/Localization.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/records/HeroData.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/LevelEndPanels.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIHeroIdentityHolder.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VFXManager.h"

namespace game {

namespace {

// The turntable's full turn.
constexpr float kTurnSeconds = 3.0f;

LevelSuccessUI* SuccessScreen() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->refs.levelSuccessUI.Get() : nullptr;
}

void ShowButton(const eng::Handle<eng::ui::Button>& button, bool shown) {
    if (const eng::ui::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

}  // namespace

// The base class may leave this instance dead, and then no models are gathered and no clicks
// bound. The models map has one entry per character, so if two holders name the same one, the
// later holder is kept.
void UnlockedEndModel::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    for (UIHeroIdentityHolder* holder : gameObject()->GetComponentsInChildren<UIHeroIdentityHolder>(true))
        models[holder->GetCharacter()] = holder->gameObject();
    if (eng::ui::Button* b = closeButton.Get()) b->onClick.Add<&UnlockedEndModel::CloseOnClick>(this);
    if (eng::ui::Button* b = crystalButton.Get()) b->onClick.Add<&UnlockedEndModel::UnlockHeroWithDiamondOnClick>(this);
}

// Decides both which claim button appears and whether CloseTimer offers a way out. A hero with no
// video flag and price 0 gives false; a missing HeroUnlocker also counts as free.
bool UnlockedEndModel::ClaimCosts() const {
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    return heroes && (heroes->GetIsVideo(heroNext) || heroes->GetPrice(heroNext) > 0);
}

HeroUIModule* UnlockedEndModel::FindCard(Characters hero) {
    const UIManager* ui = UIManager::Instance();
    const MainMenuUI* menu = ui ? ui->CurrentMainMenu() : nullptr;
    if (!menu) return nullptr;
    for (const eng::Handle<HeroUIModule>& handle : menu->ArmorUI())
        if (HeroUIModule* card = handle.Get(); card && card->hero == hero) return card;
    return nullptr;
}

// None is stored but leaves the card, name, models and buttons as they were, since
// EnableHeroUnlockerModel ignores that value anyway.
void UnlockedEndModel::SetUnlockedHero(Characters hero) {
    heroNext = hero;
    if (hero == Characters::None) return;
    heroUIRef = FindCard(hero);
    const LevelManager* levels = LevelManager::Instance();
    const HeroData* record = levels ? levels->GetHeroDataFromCharacter(hero) : nullptr;
    if (eng::ui::Label* label = heroNameText.Get(); label && record) {
        if (eng::ui::Localize* localize = label->GetComponent<eng::ui::Localize>())
            localize->SetTerm(record->displayName);
        else
            label->SetText(record->displayName);
    }
    // Leaves at most one model active; a hero without an entry in the map hides them all.
    for (const auto& [character, model] : models)
        if (eng::GameObject* object = model.Get()) object->SetActive(character == hero);
    // The two claim buttons exclude each other: price 50 shows the video button, price 0 without a
    // video shows the plain one.
    const bool costs = ClaimCosts();
    ShowButton(videoButton, costs);
    ShowButton(crystalButton, !costs);
    if (!costs)
        if (const eng::ui::Button* claim = crystalButton.Get())
            if (eng::ui::Label* label = claim->gameObject()->GetComponentInChildren<eng::ui::Label>(true))
                label->SetText("CLAIM");
}

void UnlockedEndModel::EnableHeroUnlockerModel(bool on) {
    if (heroNext == Characters::None) return;
    eng::Transform* turntable = mainModel.Get();
    if (!on) {
        // The timer stops before anything is hidden, otherwise it could still bring up the close
        // button after the reveal has gone.
        StopRoutine(closeTimer_);
        if (turntable) eng::Tweens::Kill(turntable);
        level_end_panels::Show(unlockAssets, false);
        if (eng::ui::Canvas* canvas = mainCanvasGO.Get()) canvas->SetEnabled(true);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_HeroUnlock);
    // Each loop adds another 360 degrees to the last, so the stand turns steadily at 120 degrees a
    // second until the tween is killed.
    if (turntable)
        eng::Tweens::LocalRotate(turntable, {0, 360, 0}, kTurnSeconds, eng::RotateMode::FastBeyond360)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Incremental);
    ShowButton(closeButton, false);
    // A repeated opening restarts the wait instead of leaving two timers running.
    StopRoutine(closeTimer_);
    closeTimer_ = StartRoutine(CloseTimer());
    level_end_panels::Show(unlockAssets, true);
    if (eng::ui::Canvas* canvas = mainCanvasGO.Get()) canvas->SetEnabled(false);
    if (VFXManager* vfx = VFXManager::Instance())
        if (const GameResources* resources = GameResources::Instance(); resources && turntable)
            vfx->SpawnParticle(resources->confettiVFX, turntable->position());
    if (LevelSuccessUI* screen = SuccessScreen()) screen->TriggerContinueButton(false);
    if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(std::string(kPlacement));
}

eng::Coroutine UnlockedEndModel::CloseTimer() {
    const GameConfiguration* config = GameConfiguration::Instance();
    // Without a configuration the wait is 0 seconds, so a costly hero can still be declined.
    co_yield eng::WaitForSeconds{config ? config->newHeroUnlockScreenTime : 0.0f};
    // A free hero keeps only its claim.
    if (ClaimCosts()) ShowButton(closeButton, true);
}

// Returns true only when this call turned a locked hero into an unlocked one on the card, or when
// the fallback claim went through.
bool UnlockedEndModel::ClaimOnCard(bool byVideo) {
    if (heroNext == Characters::None) return false;
    if (HeroUIModule* card = heroUIRef.Get(); card && card->hero == heroNext) {
        // Read before the claim, because the card's own methods change isUnlocked.
        const bool owned = card->isUnlocked;
        if (byVideo)
            card->UnlockHeroVideo();
        else
            card->UnlockHeroButtonOnClick();
        return !owned && card->isUnlocked;
    }
    // Without the menu's card (a scene without the menu) the hero is claimed as the card would.
    HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (!heroes) return false;
    const int price = byVideo ? 0 : heroes->GetPrice(heroNext);
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    // The wallet takes signed changes, so a price of 50 is checked as -50. Checking before
    // UnlockHero keeps the hero locked when the gems are short, and guarantees a wallet for the
    // charge below.
    if (price > 0 && (!wallet || !wallet->CheckIfEnoughGems(-price))) return false;
    heroes->UnlockHero(heroNext);
    heroes->OwnTheCharacter(heroNext);
    if (price > 0) wallet->IncreaseCurrency(-price, false);
    return true;
}

// The claim's result is not used, so the reveal closes whether or not the hero was obtained.
void UnlockedEndModel::BackToSuccessScreen(Claim claim) {
    LevelSuccessUI* screen = SuccessScreen();
    if (screen) screen->ToggleCrystalMultyUI(true);
    if (claim != Claim::None) ClaimOnCard(claim == Claim::ByVideo);
    EnableHeroUnlockerModel(false);
    // The reveal hid the continue button; without it a panel with no payout would leave the player stuck.
    if (screen && screen->gameObject()->activeInHierarchy()) screen->TriggerContinueButton(true);
}

void UnlockedEndModel::UnlockHeroAfterRV() { BackToSuccessScreen(Claim::ByVideo); }

// With a price of 0 the fallback in ClaimOnCard skips the wallet entirely.
void UnlockedEndModel::UnlockHeroWithDiamondOnClick() { BackToSuccessScreen(Claim::ByGems); }

void UnlockedEndModel::CloseOnClick() {
    BackToSuccessScreen(Claim::None);
    // Hidden last, once the reveal has been switched off and its timer can no longer show the
    // button again.
    ShowButton(closeButton, false);
}

}  // namespace game
