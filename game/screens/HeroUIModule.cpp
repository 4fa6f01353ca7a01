/*
 * Runs one hero card through claim, highlight and level-up. Init needs `hero` set first and caches
 * the price and the claim kind, which the button and claim methods then use. Both claim paths meet
 * in Unlock, while a bought level passes through SetCurrentHeroLevel, which refreshes the labels
 * and detects the maximum. SelectedHighlight keeps the selection in highlighted_; with power per
 * character, SetAltUI derives the visible level parts from it, isUnlocked and isLevelMax_.
 */
#include "game/screens/HeroUIModule.h"

#include <cmath>
#include <type_traits>

#include "eng/prefs/Prefs.h"
#include "eng/scene/GameObject.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/LevelManager.h"
#include "game/kit/Extensions.h"
#include "game/meta/CharaLevelRewardProgression.h"
#include "game/meta/IdleRoomWithAnimations.h"
#include "game/records/HeroData.h"
#include "game/screens/AltUIAndUpgrade.h"
#include "game/screens/FakeStatsView.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/MenuUIHero.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "game/services/PEXO.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Reads the object's own active flag, not its parents'; an empty handle counts as hidden, and a
// component answers for the object it sits on.
template <class T>
bool Shown(const eng::Handle<T>& handle) {
    const T* target = handle.Get();
    if (!target) return false;
    if constexpr (std::is_same_v<T, eng::GameObject>)
        return target->activeSelf();
    else
        return target->gameObject()->activeSelf();
}

int LevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

const HeroData* Record(Characters hero) {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->GetHeroDataFromCharacter(hero) : nullptr;
}

void ShowMenuPlayButton() {
    if (MainMenuUI* menu = MainMenuUI::Current()) menu->TriggerStartButton(true);
}

}  // namespace

bool HeroUIModule::PowerByCharacter() const {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->PowerPerCharacter();
}

// A 1-based choice into refs._fakeStats: 2 picks element 1, and 0 means no statistics view.
int HeroUIModule::FakeStatsIndex() const {
    const ABManager* ab = ABManager::Instance();
    return ab ? ab->FakeStatsIndex() : 0;
}

std::string HeroUIModule::LevelKey(Characters hero) { return std::string(CharactersName(hero)) + kLevelKeySuffix; }

void HeroUIModule::Init() {
    if (PowerByCharacter()) {
        const std::string key = LevelKey(hero);
        // A hero without a saved level starts at 1. The call reads isUnlocked: a saved level at
        // levelMax keeps its maximum display hidden on a card not marked as owned.
        SetCurrentHeroLevel(eng::Prefs::HasKey(key) ? eng::Prefs::GetInt(key) : 1);
        if (CharaLevelRewardProgression* cells = refs.levelRewardProgression.Get()) cells->SetHero(hero);
    } else {
        // Without power per character the level parts are switched off here, and SelectedHighlight
        // skips SetAltUI, so a highlight does not bring them back.
        for (eng::GameObject* part : {refs.levelMaxAura.Get(), refs.highlightLevelMax.Get(), refs.heroLevelGo.Get(),
                                      refs.heroLevelMaxGo.Get(), refs.levelsRewardProgressionGo.Get()})
            SetShown(part, false);
        SetShown(refs.levelUpButton, false);
    }
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    // A missing HeroUnlocker gives price 0 and no video, so the card falls back to the free label.
    price_ = heroes ? heroes->GetPrice(hero) : 0;
    playWithVideo_ = heroes && heroes->GetIsVideo(hero);
    if (!playWithVideo_) {
        // One claim button for both: its price part for a priced hero, its free label for a free one.
        if (price_ != 0) {
            SetShown(refs.unlockButtonText, true);
            if (eng::ui::Label* label = refs.unlockButtonText.Get()) label->SetText(std::to_string(price_));
            SetShown(refs.unlockFreeButtonText, false);
        } else {
            SetShown(refs.unlockFreeButtonText, true);
            SetShown(refs.unlockButtonText, false);
        }
    }
    UpdateHeroUI();
    const int n = FakeStatsIndex();
    const HeroData* record = Record(hero);
    if (n > 0 && static_cast<size_t>(n) <= refs._fakeStats.size() && record) {
        FakeStatsView* view = refs._fakeStats[static_cast<size_t>(n - 1)].Get();
        if (view) {
            view->SetTextValues(record->FakePowerValue, record->FakeSpeedValue, record->FakeProcentage);
            isFakePercentageEmpty_ = record->FakeProcentage.empty();
            SetShown(view->gameObject(), heroes && heroes->IsCharacterUnlocked(hero) && LevelIndex() > 0);
        }
    }
}

void HeroUIModule::UpdateHeroUI() {
    const HeroData* record = Record(hero);
    MenuUIHero* picture = refs.activeHero.Get();
    if (record && picture) picture->UpdateHeroUI(record->menuPose);
}

// Highlighting an owned card also makes it the upgrade panel's current card and the idle room's
// hero; taking the highlight away leaves both as they are.
void HeroUIModule::SelectedHighlight(bool on) {
    SetShown(refs.highlight, on);
    highlighted_ = on;
    if (on && Shown(refs.videoButton))
        if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded("ClaimHero");
    if (on && isUnlocked) {
        if (AltUIAndUpgrade* panel = AltUIAndUpgrade::instance.Get()) panel->currentCharacterSelected = this;
        isCurrentlyHighlighted_ = true;
        ShowInIdleRoom();
    } else {
        isCurrentlyHighlighted_ = false;
    }
    // Comes last because SetAltUI replaces the plain highlight set above with the maximum one on a
    // card at levelMax.
    if (PowerByCharacter()) SetAltUI(on);
}

void HeroUIModule::ShowInIdleRoom() const {
    UIManager* ui = UIManager::Instance();
    eng::GameObject* box = ui ? ui->refs.idleBox.Get() : nullptr;
    auto* room = box ? box->GetComponent<IdleRoomWithAnimations>() : nullptr;
    const LevelManager* levels = LevelManager::Instance();
    if (!room || !levels) return;
    if (const HeroData* data = levels->GetHeroDataFromCharacter(hero)) room->currentHeroData = *data;
}

void HeroUIModule::CharacterLock(bool on) {
    MenuUIHero* picture = refs.activeHero.Get();
    if (!picture) return;
    picture->CharacterLock(on);
    const ABManager* ab = ABManager::Instance();
    // The gallery of type 2 shows locked heroes as unlocked ones.
    if (ab && ab->HeroGalleryDisplayType() == 2)
        if (eng::ui::Image* silhouette = picture->locked.Get()) silhouette->color.a = 0.0f;
}

void HeroUIModule::TriggerLockedTextButton(bool on) { SetShown(refs.lockText, on); }

void HeroUIModule::TriggerLockedImageButton(bool on) {
    // Switched first, because ApplyStatsRule reads whether the lock image is shown.
    SetShown(refs.lockImage, on);
    ApplyStatsRule();
}

// With the lock image up, only statistics type 1 shows, and only for an unlocked hero. Without it
// each type shows, except 3 when Init found its percentage text empty. At level index 0, or with a
// type outside the views, visibility stays as it was.
void HeroUIModule::ApplyStatsRule() {
    const int n = FakeStatsIndex();
    if (LevelIndex() <= 0 || n <= 0 || static_cast<size_t>(n) > refs._fakeStats.size()) return;
    FakeStatsView* view = refs._fakeStats[static_cast<size_t>(n - 1)].Get();
    if (!view) return;
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    const bool unlocked = heroes && heroes->IsCharacterUnlocked(hero);
    if (Shown(refs.lockImage))
        SetShown(view->gameObject(), n == 1 && unlocked);
    else
        SetShown(view->gameObject(), !(n == 3 && isFakePercentageEmpty_));
}

void HeroUIModule::UnlockButton(bool on) {
    if (playWithVideo_) {
        SetShown(refs.videoButton, on);
        SetShown(refs.unlockButton, false);
    } else {
        SetShown(refs.unlockButton, on);
        SetShown(refs.videoButton, false);
    }
}

void HeroUIModule::Unlock() {
    SetShown(refs.unlockButton, false);
    SetShown(refs.videoButton, false);
    isUnlocked = true;
    HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (heroes) heroes->UnlockHero(hero);
    SetShown(refs.lockText, false);
    SetShown(refs.lockImage, false);
    if (heroes) heroes->OwnTheCharacter(hero);
}

void HeroUIModule::UnlockHeroButtonOnClick() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    // The wallet takes signed changes: a price of 500 is checked and charged as -500, a free hero
    // as 0. The check precedes Unlock, so a claim that cannot be paid leaves the card untouched.
    if (!wallet || !wallet->CheckIfEnoughGems(-price_)) return;
    Unlock();
    // A free claim reports the balance too (its wallet record is left out: the balance does not change).
    wallet->AddDirectCurrrency(-price_, true);
    ShowMenuPlayButton();
}

void HeroUIModule::UnlockHeroWithVideoOnClick() {
    AdManager* ads = AdManager::Instance();
    // Returns before subscribing, so a video that cannot start leaves no handler behind.
    if (!ads || !ads->IsRVReady()) return;
    ads->RewardedVideoCompleted.Add<&HeroUIModule::OnRVCompletedUnlocHero>(this);
    ads->ShowRewarded("ClaimHero");
}

// Unsubscribes on success and failure alike: the event tells only success, not the placement, so a
// handler left on it would unlock this hero at the next completed video, whoever asked for it.
void HeroUIModule::OnRVCompletedUnlocHero(bool success) {
    if (AdManager* ads = AdManager::Instance())
        ads->RewardedVideoCompleted.Remove<&HeroUIModule::OnRVCompletedUnlocHero>(this);
    if (success) UnlockHeroVideo();
}

void HeroUIModule::UnlockHeroVideo() {
    Unlock();
    ShowMenuPlayButton();
}

// With base 30, multiplier 1.25, remote multiplier 1 and linear 20, level 1 costs 30. Level 2
// gives 37.5 + 20 = 57.5, rounded to 58; level 3 gives 46.875 + 40 = 86.875, rounded to 87, or 43
// when halved. `level` is the one being left, so the first purchase has exponent 0.
int HeroUIModule::LevelUpCost(int level, double base, double multiplier, double remoteMultiplier, double linear,
                              bool halve) {
    const float power = static_cast<float>(std::pow(multiplier * remoteMultiplier, level - 1));
    const float cost = static_cast<float>(base) * power + static_cast<float>(level - 1) * static_cast<float>(linear);
    // Ties go to the even neighbour, as the default rounding mode does.
    const int rounded = static_cast<int>(std::nearbyint(cost));
    return halve ? rounded / 2 : rounded;
}

int HeroUIModule::UpgradeCost() const {
    const ABManager* ab = ABManager::Instance();
    const double remote = ab ? ab->UpgradesPriceMulti() : 1.0;
    // Read at every price, straight from the remote store.
    const bool halve = PEXO::DivideLevelUpPriceByTwo().Value();
    return LevelUpCost(currentHeroLevel_, refs.baseUpgradeCost, refs.upgradeMultiplier, remote,
                       refs.linearPriceIncrementBylevel, halve);
}

// The level is stored first because UpgradeCost reads it for the price label, and the maximum
// check precedes the highlight swap that needs isLevelMax_. Nothing is saved here;
// ClickOnLevelUpButton writes the level.
void HeroUIModule::SetCurrentHeroLevel(int level) {
    currentHeroLevel_ = level;
    if (eng::ui::Label* label = refs.heroLevelTMP.Get()) label->SetText("LEVEL " + std::to_string(level));
    if (eng::ui::Label* label = refs.levelUpPriceTMP.Get()) label->SetText(std::to_string(UpgradeCost()));
    if (level >= refs.levelMax) HeroIsLevelMax();
    // HeroIsLevelMax shows this part without looking at ownership, so a locked card hides it
    // again.
    if (!isUnlocked) SetShown(refs.heroLevelMaxGo, false);
    if (isLevelMax_ && isCurrentlyHighlighted_) {
        SetShown(refs.highlight, false);
        SetShown(refs.levelsRewardProgressionGo, false);
        SetShown(refs.highlightLevelMax, true);
        SetShown(refs.levelMaxAura, true);
    }
}

void HeroUIModule::ClickOnLevelUpButton() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    // Taken before the level rises, since UpgradeCost prices the current level: from level 1 with
    // the default tuning, remote factor 1 and no halving, 30 gems are paid and the label then
    // shows 58.
    const int cost = UpgradeCost();
    if (!wallet || !wallet->CheckIfEnoughGems(-cost)) return;
    wallet->AddDirectCurrrency(-cost, true);
    SetCurrentHeroLevel(currentHeroLevel_ + 1);
    if (CharaLevelRewardProgression* cells = refs.levelRewardProgression.Get())
        cells->SetCurrentCompletedCells(cells->CurrentCompletedCells() + 1);
    eng::Prefs::SetInt(LevelKey(hero), currentHeroLevel_);
    if (eng::Animator* animator = refs.levelUpButtonAnimator.Get()) animator->SetTrigger("LvlUp");
    // The player's haptic setting holds here as everywhere: a player who turned haptics off feels none.
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerGoodFeedback();
    SetShown(refs.levelUpVfxGo, true);
    if (eng::ParticleSystem* vfx = refs.levelUpVfx.Get()) vfx->Play();
    if (eng::Animator* animator = refs.levelUpAnimator.Get()) animator->SetTrigger("PowerUp");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ClickClaimBuy);
    // Runs after the level change, so a purchase that reaches levelMax, such as 14 to 15, switches
    // the card to its maximum parts.
    SetAltUI(highlighted_);
}

void HeroUIModule::HeroIsLevelMax() {
    SetShown(refs.heroLevelGo, false);
    SetShown(refs.levelUpButton, false);
    SetShown(refs.heroLevelMaxGo, true);
    isLevelMax_ = true;
}

void HeroUIModule::SetLevelHero() { MainMenuUI::SetLevelHero(hero); }

// Recomputes each level part from the highlight, ownership and the maximum. Ownership gates the
// button, cells and level displays but not the highlights, so a highlighted locked card below the
// maximum shows its plain highlight alone.
void HeroUIModule::SetAltUI(bool highlighted) {
    const bool owned = isUnlocked;
    const bool belowMax = !isLevelMax_;
    SetShown(refs.levelUpButton, highlighted && owned && belowMax);
    SetShown(refs.levelsRewardProgressionGo, highlighted && owned && belowMax);
    SetShown(refs.heroLevelGo, highlighted && owned && belowMax);
    SetShown(refs.heroLevelMaxGo, highlighted && owned && isLevelMax_);
    SetShown(refs.highlight, highlighted && belowMax);
    SetShown(refs.highlightLevelMax, highlighted && isLevelMax_);
    SetShown(refs.levelMaxAura, highlighted && isLevelMax_);
    const HeroData* record = Record(hero);
    eng::ui::Image* icon = refs.heroIcon.Get();
    if (record && icon) icon->sprite = record->headIcon;
}

// Both images turn transparent, so a card hidden in the middle of its level-up effect does not
// come back still tinted.
void HeroUIModule::OnDisable() {
    if (eng::ui::Image* aura = refs.levelUpAura.Get()) aura->color.a = 0.0f;
    if (eng::ui::Image* tint = refs.levelUpCharaColor.Get()) tint->color.a = 0.0f;
}

}  // namespace game
