/*
 * Runs the end of a won level as a timed chain: opening picks the merged or default widgets, fills
 * the bar towards the next hero, waits, then brings up the hero reveal or a reward panel.
 * Announcements of the next hero supply the hero and the fill this chain aims at. The bar runs
 * backwards: full means no progress, empty means the hero is reached. A continue tap or a payout
 * leads through ContinueOnClick to SetNextLevelValues, which clears the flags that block a second
 * tap or payout and so must run before the next opening.
 */
#include "game/screens/LevelSuccessUI.h"

#include <cmath>
#include <string>

#include "eng/tween/Tweens.h"
#include "game/economy/ItemShopBase.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/HeroFillModule.h"
#include "game/screens/LevelEndPanels.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIManager.h"
#include "game/screens/UnlockedEndModel.h"
#include "game/screens/WheelOfFortune.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "game/services/RateGamePrompt.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

using level_end_panels::Show;

// The fade's length before the flow moves on.
constexpr float kContinueDelay = 1.0f;
// From a payout's start to the continue: the gems are on their way by then.
constexpr float kContinueAfterPayout = 0.7f;
// From the end of the progress to what follows it.
constexpr float kAfterProgress = 1.0f;
constexpr float kProgressSeconds = 1.0f;
// Default layout: 1 s delay, 1 s of progress and 1 s of pause put the panel or reveal at 3 s.
// Merged, the shorter delay makes it 2.1 s.
constexpr float kMergedProgressDelay = 0.1f;
// From this level index on, a level with gems offers more than the plain panel.
constexpr int kFirstRewardLevel = 4;

const ABManager* AB() { return ABManager::Instance(); }

// Without an ABManager the screens count as not merged.
bool Merged() {
    const ABManager* ab = AB();
    return ab && ab->MergeRewardsScreens();
}

int LevelGems() {
    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    return wallet ? wallet->collectedCurrentLevel : 0;
}

int CurrentLevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

bool LevelHasBonusLevel() {
    const LevelManager* levels = LevelManager::Instance();
    const Level* level = levels ? levels->LevelInstance.Get() : nullptr;
    return level && level->HasBonusLevel();
}

bool CityFollows() {
    const ABManager* ab = AB();
    const CityBuilderManager* city = CityBuilderManager::Instance();
    return ab && ab->CityBuilder() && city && city->numberOfPnjsMerged > 0;
}

// Whether the shop in use has no unlocked item yet (the first item may then be free).
bool NoItemUnlockedYet() {
    // With no UI manager or no shop in use, nothing counts as unlocked.
    const UIManager* ui = UIManager::Instance();
    const ItemShopBase* shop = ui ? ui->LiveShop() : nullptr;
    return !shop || shop->unlockedItems.empty();
}

void PlayUiSound(SoundType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxOneShot(SoundContext::UI, type);
}

void Reveal(bool on) {
    if (UnlockedEndModel* reveal = UnlockedEndModel::Instance()) reveal->EnableHeroUnlockerModel(on);
}

void ShowLabel(const eng::Handle<eng::ui::Label>& label, bool shown) {
    if (const eng::ui::Label* l = label.Get()) l->gameObject()->SetActive(shown);
}

}  // namespace

float LevelSuccessUI::LoadBarFill(int currentLevelIndex, int levelUnlock, int previousLevelUnlock) {
    const int span = levelUnlock - previousLevelUnlock;
    // The announcement of no hero comes as (None, 0, 1): no progress.
    if (span < 0) return 0.0f;
    // Two heroes of one level: the next is reached as soon as its level is played.
    if (span == 0) return currentLevelIndex + 1 >= levelUnlock ? 1.0f : 0.0f;
    // The index is 0-based, so + 1 counts its level as played. With heroes at 4 and 8, index 5
    // gives (6 - 4) / 4 = 0.5 and index 7 gives exactly 1; later ones are clamped to 1.
    const float fill = static_cast<float>(currentLevelIndex + 1 - previousLevelUnlock) / static_cast<float>(span);
    return fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
}

void LevelSuccessUI::OnCreate() {
    if (eng::ui::Button* button = continueButton.Get()) button->onClick.Add<&LevelSuccessUI::ContinueOnClick>(this);
    if (HeroFillModule* module = nextHero.Get()) {
        module->hero = heroToUnlock;
        module->UpdateHeroUI();
    }
    SetNextHero();
}

void LevelSuccessUI::Display() {
    TriggerContinueButton(true);
    gameObject()->SetActive(true);
}

void LevelSuccessUI::Hide() {
    gameObject()->SetActive(false);
    Reveal(false);
}

void LevelSuccessUI::TriggerContinueButton(bool on) {
    if (eng::ui::Button* button = continueButton.Get()) button->gameObject()->SetActive(on);
}

// The widgets and progressHeroDelay must be set before StartProgress, which reads both. In the
// merged layout the wheel is offered and running from the start, beside the progress; in the
// default one it waits for ToggleCrystalMultyUI. A level without gems uses the default widgets
// even when merging is on.
void LevelSuccessUI::OnEnable() {
    Show(wheelMultyAndHeroPercentUI, false);
    ShowWheel(false);
    Show(heroPercentUI, false);
    progressHeroDelay = 1.0f;
    const int gems = LevelGems();
    if (Merged() && gems > 0) {
        SuggestWheel();
        Show(wheelMultyAndHeroPercentUI, true);
        if (WheelOfFortune* w = wheel.Get()) w->StartPingPongArrow(true);
        SetHeroPercentVariables(true);
        progressHeroDelay = kMergedProgressDelay;
        onlyHeroProgress = false;
    } else {
        Show(heroPercentUI, true);
        SetHeroPercentVariables(false);
        onlyHeroProgress = true;
    }
    HandleCurrentLevelCollect(gems);
    if (eng::ui::Button* button = timesThreeButton.Get()) button->gameObject()->SetActive(gems > 0);
    if (UnlockedEndModel* reveal = UnlockedEndModel::Instance()) reveal->SetUnlockedHero(heroToUnlock);
    StartProgress();
}

void LevelSuccessUI::OnDisable() {
    if (isApplicationQuitting) return;
    // This also drops a waiting AfterProgress or delayed continue, so neither acts on a closed
    // screen.
    StopAllRoutines();
    // The progress of a closed screen has nothing left to show.
    eng::Tweens::Kill(this);
    ToggleCrystalMultyUI(false);
}

// The bar starts from where the last opening left it and the label from the matching share, so
// progress carries on between levels. From a full bar and a fillAmount of 0.5, the bar goes from 1
// to 0.5 while the label counts from 0% to 50%. Equal length, delay and ease keep the two in step.
// Both callbacks hold this object, and SetTarget is what lets OnDisable kill them. The -1 makes
// the first percent get written even when it is 0.
void LevelSuccessUI::StartProgress() {
    const eng::ui::Image* bar = fillBar.Get();
    const float f0 = bar ? bar->fillAmount() : 1.0f;
    shownPercent_ = -1;
    eng::Tweens::Value(f0, 1.0f - fillAmount, kProgressSeconds, [this](float v) { OnBarTween(v); })
        .SetEase(eng::Ease::Linear)
        .SetDelay(progressHeroDelay)
        .SetTarget(this)
        .OnComplete([this] { OnBarFilled(); });
    eng::Tweens::Value(1.0f - f0, fillAmount, kProgressSeconds, [this](float v) { OnPercentTween(v); })
        .SetEase(eng::Ease::Linear)
        .SetDelay(progressHeroDelay)
        .SetTarget(this);
}

void LevelSuccessUI::OnBarTween(float v) {
    if (eng::ui::Image* bar = fillBar.Get()) bar->SetFillAmount(v);
    if (std::fmod(v, 10.0f) == 0.0f) PlayUiSound(SoundType::UI_PercentGrow);
}

void LevelSuccessUI::OnPercentTween(float v) {
    // The cast drops the fraction, so 0.499 still reads 49%.
    const int percent = static_cast<int>(v * 100.0f);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    if (eng::ui::Label* label = percentText.Get()) label->SetText(std::to_string(percent) + "%");
}

void LevelSuccessUI::OnBarFilled() {
    if (!gameObject()->activeInHierarchy()) return;
    const eng::ui::Image* bar = fillBar.Get();
    // The exact comparison relies on LoadBarFill returning exactly 1 for a reached hero, which
    // makes the bar's target 1 - 1 = 0. Without a next hero an empty bar opens no reveal.
    const bool reached = bar && bar->fillAmount() == 0.0f && heroToUnlock != Characters::None;
    if (reached) PlayUiSound(SoundType::UI_PercentFinish);
    StartRoutine(AfterProgress(reached));
}

eng::Coroutine LevelSuccessUI::AfterProgress(bool reveal) {
    co_yield eng::WaitForSeconds{kAfterProgress};
    if (reveal) {
        // The reveal shows the reward panel itself once it is claimed or closed.
        Reveal(true);
        co_return;
    }
    ToggleCrystalMultyUI(true);
    Reveal(false);
}

// Points nextHero, fillBar and percentText at one of the two sets; the progress code works only
// through these three. Both the test setting and the caller must ask for the merged set.
void LevelSuccessUI::SetHeroPercentVariables(bool mergedScreens) {
    const bool merged = Merged() && mergedScreens;
    nextHero = merged ? nextHeroMerged : defaultNextHero;
    fillBar = merged ? fillBarMerged : defaultFillBar;
    percentText = merged ? percentTextMerged : defaultPercentText;
}

void LevelSuccessUI::HandleCurrentLevelCollect(int amount) {
    const std::string text = std::to_string(amount);
    if (eng::ui::Label* label = currentLevelCollected.Get()) label->SetText(text);
    if (eng::ui::Label* label = gemsCollectedLevelMerged.Get()) label->SetText(text);
}

void LevelSuccessUI::SetNextHero() {
    // Shown again once a hero is next: the screen is made before the first hero is announced.
    const bool shown = heroToUnlock != Characters::None;
    ShowLabel(defaultPercentText, shown);
    ShowLabel(percentTextMerged, shown);
}

// Both announcement handlers ask this. On a screen open outside the menu with fillAmount 0,
// HandleNextHero has to come before HandleLoadBar, since a non-zero fill stored first would make
// the hero be refused.
bool LevelSuccessUI::AcceptsNextHero() const {
    // An announcement must not change the progress the open screen is showing; at any other time it readies the
    // next opening (a player who starts a level within the announcement's second after the menu still gets it).
    if (fillAmount == 0.0f || !gameObject()->activeInHierarchy()) return true;
    const UIManager* ui = UIManager::Instance();
    return ui && ui->GamePhase() == EGamePhase::Menu;
}

void LevelSuccessUI::HandleNextHero(Characters hero, int /*levelUnlock*/, int /*previousLevelUnlock*/) {
    if (!AcceptsNextHero()) return;
    heroToUnlock = hero;
    // Both layouts are updated because the choice between them is made only when the screen opens.
    for (HeroFillModule* module : {defaultNextHero.Get(), nextHeroMerged.Get()}) {
        if (!module) continue;
        module->hero = hero;
        module->UpdateHeroUI();
    }
    SetNextHero();
}

void LevelSuccessUI::HandleLoadBar(Characters /*hero*/, int levelUnlock, int previousLevelUnlock) {
    if (!AcceptsNextHero()) return;
    // Worked out from the index at the time of the announcement, as the share reached once that
    // level is played.
    fillAmount = LoadBarFill(CurrentLevelIndex(), levelUnlock, previousLevelUnlock);
}

void LevelSuccessUI::SuggestWheel() const {
    if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(std::string(kWheelPlacement));
}

void LevelSuccessUI::ShowWheel(bool shown) { Show(wheelMultyUI, shown); }

void LevelSuccessUI::ToggleCrystalMultyUI(bool trigger) {
    const bool merged = Merged();
    if (!isApplicationQuitting) {
        if (trigger)
            if (RateGamePrompt* rate = RateGamePrompt::Instance()) {
                // The prompt is decided before this level end is counted, and a closing call does
                // neither.
                rate->ShowIfAllowed();
                rate->CountCustomEvent();
            }
        const int level = CurrentLevelIndex();
        const int gems = LevelGems();
        const bool plain = gems <= 0 || level < kFirstRewardLevel;
        if (merged) {
            // With gems from kFirstRewardLevel on, the merged layout needs no choice here:
            // OnEnable already put up its wheel.
            if (plain) {
                Show(heroPercentUI, false);
                if (onlyHeroProgress) {
                    Show(wheelMultyAndHeroPercentUI, !trigger);
                    Show(noMultyUI, trigger);
                }
            }
        } else if (!level_end_panels::Shown(wheelMultyUI) && !level_end_panels::Shown(noMultyUI)) {
            // Reached only while neither panel is up, so a repeated call cannot choose a second
            // one or restart the wheel.
            const ABManager* ab = AB();
            RandomItemReward* item = randomItem.Get();
            WheelOfFortune* w = wheel.Get();
            if (plain) {
                Show(noMultyUI, trigger);
            } else if (level % 3 == 0 || level % 2 == 1 || (ab && !ab->ShowItemShop())) {
                // Indexes 5, 6, 7 and 9 come here; 4, 8 and 10 go on to the item branches unless
                // the item shop is switched off.
                if (trigger) SuggestWheel();
                ShowWheel(trigger);
                if (w) w->StartPingPongArrow(trigger);
            } else if (!trigger) {
                // Closing: the offer of an item level is left as it is.
            } else if ((ab && ab->ItemCollectableForRVDuringLevel()) || !item || item->RandomItem() == ItemID::None) {
                // The wheel takes the item's place when there is no random item to offer or items
                // are collected during levels.
                SuggestWheel();
                ShowWheel(true);
                if (w) w->StartPingPongArrow(true);
            } else {
                item->ShowPanel(true);
                if (ab && ab->FirstItemUnlockFree() && NoItemUnlockedYet()) {
                    // The free first item is unlocked at once, with its buttons off.
                    item->TriggerButtons(false);
                    item->UnlockItem();
                } else {
                    item->TriggerButtons(true);
                }
            }
        }
    }
    if (!merged) Show(heroPercentUI, !trigger);
}

void LevelSuccessUI::StopArrow() {
    if (WheelOfFortune* w = wheel.Get()) {
        w->StopArrow();
        w->SetMulti();
    }
}

bool LevelSuccessUI::Pay() {
    // One payout per level end: a wheel payout and an x3 video (or two results of one video) never both pay.
    if (isProcessingReward) return false;
    // Set before anything is paid and cleared only in SetNextLevelValues, which the continue
    // started below leads to.
    isProcessingReward = true;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) {
        const eng::Vector3 at = transform()->position();
        wallet->MultiplyGems({at.x, at.y});
    }
    StartRoutine(ContinueAfter(kContinueAfterPayout));
    return true;
}

void LevelSuccessUI::MultiplyAfterRV() {
    if (isProcessingClick || isProcessingReward) return;
    // The wheel has to settle its multiplier before Pay multiplies the gems.
    StopArrow();
    Pay();
}

bool LevelSuccessUI::AcceptsVideo() const { return !isProcessingClick && !isProcessingReward && !videoPending; }

void LevelSuccessUI::MultiplyByThreeAfterRV() {
    // Tested before multi is written, so a late result cannot change the multiplier of a payout
    // already made.
    if (isProcessingReward) return;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->multi = 3;
    Pay();
}

eng::Coroutine LevelSuccessUI::ContinueAfter(float seconds) {
    co_yield eng::WaitForSeconds{seconds};
    ContinueOnClick();
}

void LevelSuccessUI::ContinueOnClick() {
    // A refused call is dropped, not queued. The delayed continue after a payout also passes here,
    // so videoPending must be false by the time its 0.7 s are over.
    if (isProcessingClick || videoPending) return;
    isProcessingClick = true;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    if (LevelHasBonusLevel() || CityFollows()) {
        SetNextLevelValues();
        if (UIManager* ui = UIManager::Instance()) ui->TapToContinue();
        return;
    }
    if (UIManager* ui = UIManager::Instance())
        if (CrossFadeUI* fade = ui->refs.crossFadeUI.Get()) fade->HideScene();
    StartRoutine(ContinueAfterFade());
}

eng::Coroutine LevelSuccessUI::ContinueAfterFade() {
    co_yield eng::WaitForSeconds{kContinueDelay};
    // The screen is readied before the flow moves on, so whatever TapToContinue starts finds the
    // flags cleared and the panels hidden.
    SetNextLevelValues();
    if (UIManager* ui = UIManager::Instance()) ui->TapToContinue();
}

void LevelSuccessUI::SetNextLevelValues() {
    // The screen may be readied before any opening has chosen a widget set.
    if (!fillBar) SetHeroPercentVariables(false);
    isProcessingClick = false;
    videoPending = false;
    isProcessingReward = false;
    // An empty bar belongs to a hero already reached, so the next hero starts from a full bar and
    // 0%. A partly filled bar is kept as the starting point of the next progress.
    if (eng::ui::Image* bar = fillBar.Get(); bar && bar->fillAmount() == 0.0f) {
        bar->SetFillAmount(1.0f);
        if (eng::ui::Label* label = percentText.Get()) label->SetText("0%");
    }
    if (HeroFillModule* module = nextHero.Get()) {
        module->hero = heroToUnlock;
        module->UpdateHeroUI();
    }
    SetNextHero();
    ShowWheel(false);
    if (WheelOfFortune* w = wheel.Get()) w->StartPingPongArrow(false);
    // OnEnable does not hide this panel; left up, it would keep ToggleCrystalMultyUI from choosing
    // a panel in the default layout.
    Show(noMultyUI, false);
}

}  // namespace game
