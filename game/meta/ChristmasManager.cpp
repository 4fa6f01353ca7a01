/*
 * Runs the seasonal event: a mission to collect presents for gems, and a row of special levels
 * opened one after another. `Init` reads the remote switches and restores the saved progress.
 * Collected presents go through one setter that clamps, shows and saves the count. A special level
 * replaces the menu's track, and its win marks the button played and puts the next one up for
 * videos. Button states and video counts live in the preferences, which decide what a watched
 * video pays, so the buttons and the saved values have to be changed together.
 */
#include "game/meta/ChristmasManager.h"

#include <algorithm>

#include "eng/anim/Animator.h"
#include "eng/core/Format.h"
#include "eng/core/Random.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Collectable.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

void Haptic(HapticType type) {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(type);
}

void PayGems(int amount) {
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(amount, eng::Vector2{0, 0}, ChristmasManager::kGemsPerIcon);
}

}  // namespace

// A played button is hidden whole. The counter and ticks are refreshed only while waiting for
// videos: with 2 watched they show "2/3" and the first two ticks.
void ButtonRevealChristmasPanel::SetButtonState(int state, int videos) {
    gameObject()->SetActive(state != kPlayed);
    eng::Show(lockedGo, state == kLocked);
    eng::Show(videoAdsGo, state == kVideoAds);
    eng::Show(availableToPlayGo, state == kPlayable);
    if (state != kVideoAds) return;
    if (eng::ui::Label* label = numberOfAdsSeenTmp.Get()) label->SetText(std::to_string(videos) + "/3");
    for (size_t i = 0; i < validatedImages.size(); ++i) eng::Show(validatedImages[i], static_cast<int>(i) < videos);
}

int ChristmasManager::Needed() const {
    const ABManager* ab = ABManager::Instance();
    // The remote value is refused below 1; a manager without switches asks for one present.
    return ab ? std::max(ab->NumberOfChristmasPresentsToCollect(), 1) : 1;
}

// The mission and the level panel have separate switches, so the mission part is finished before
// the panel's early return. Without an `ABManager` nothing is changed.
void ChristmasManager::Init() {
    const ABManager* ab = ABManager::Instance();
    if (!ab) return;
    EnabledOrDisableXMasUi(ab->ChristmasUi());
    eng::Show(specialChristmasMission, ab->ChristmasMission());
    if (ab->ChristmasMission()) {
        // Once: the card's room does not grow with every menu.
        if (eng::ui::RectTransform* root = basicMissionsRoot.Get(); root && !missionsRootMoved_) {
            root->anchoredPosition.y -= kMissionsRootOffset;
            missionsRootMoved_ = true;
        }
        // Leftover gems would make `SetupChristmasPresents` skip its search and pick from an
        // earlier track.
        collectables.clear();
        if (eng::ui::Label* label = rewardValueTmp.Get())
            label->SetText(std::to_string(ab->ChristmasMissionRewardValue()));
        // Goes through the setter, so a saved count above a since lowered goal is cut to it: 12
        // saved with 10 needed becomes 10.
        SetChristmasPresentsRecolted(eng::Prefs::GetInt(kPresentsKey, 0));
        UpdateChristmasPresents();
    }
    if (!ab->ChristmasSPecialLevelPanel()) {
        eng::Show(levelButton, false);
        return;
    }
    eng::Show(levelButton, true);
    // The first button's key stands for the whole row: while it is missing, the first level is
    // stored as playable and the others as locked. Later calls keep the saved progress.
    if (!eng::Prefs::HasKey(StateKey(0)))
        for (int i = 0; i < static_cast<int>(buttonsReveal.size()); ++i)
            SaveButton(i, i == 0 ? ButtonRevealChristmasPanel::kPlayable : ButtonRevealChristmasPanel::kLocked, 0);
    for (int i = 0; i < static_cast<int>(buttonsReveal.size()); ++i)
        if (ButtonRevealChristmasPanel* button = buttonsReveal[static_cast<size_t>(i)].Get())
            button->SetButtonState(eng::Prefs::GetInt(StateKey(i), 0), eng::Prefs::GetInt(VideosKey(i), 0));
}

void ChristmasManager::SaveButton(int index, int state, int videos) {
    eng::Prefs::SetInt(StateKey(index), state);
    eng::Prefs::SetInt(VideosKey(index), videos);
}

// The single way to change the count, so that bar, text, claim button, listeners and save agree.
// With 4 of 10 the bar is at 0.4 and the text reads "04/10". `Needed` is at least 1, which keeps
// the division valid.
void ChristmasManager::SetChristmasPresentsRecolted(int value) {
    const int needed = Needed();
    christmasPresentsRecolted = std::clamp(value, 0, needed);
    if (eng::ui::Image* fill = missionProgressFill.Get())
        fill->SetFillAmount(static_cast<float>(christmasPresentsRecolted) / static_cast<float>(needed));
    if (eng::ui::Label* label = missionProgressionTmp.Get())
        label->SetText(eng::Format("{0:D2}/{1:D2}", christmasPresentsRecolted, needed));
    const bool complete = christmasPresentsRecolted >= needed;
    if (eng::Animator* anim = claimButtonAnimator.Get()) anim->SetEnabled(complete);
    eng::Show(claimButtonNotif, complete);
    PresentsCounted.Invoke(complete);
    eng::Prefs::SetInt(kPresentsKey, christmasPresentsRecolted);
}

void ChristmasManager::OnPresentCollected() {
    const ABManager* ab = ABManager::Instance();
    if (!ab || !ab->ChristmasMission()) return;
    SetChristmasPresentsRecolted(christmasPresentsRecolted + 1);
}

void ChristmasManager::EnabledOrDisableXMasUi(bool on) {
    for (const auto& object : christmasUi) eng::Show(object, on);
}

// Waits a second before choosing gems. Killing the pending call first means repeated requests lead
// to one conversion, and the handle covers a manager destroyed during the wait.
void ChristmasManager::UpdateChristmasPresents() {
    presentsSetUp_.Kill();
    eng::Handle<ChristmasManager> self(this);
    presentsSetUp_ = eng::Tweens::DelayedCall(1.0f, [self] {
                         if (ChristmasManager* m = self.Get()) m->SetupChristmasPresents();
                     }).SetTarget(this);
}

void ChristmasManager::SetupChristmasPresents() {
    // The level's gems that show now are the ones a present may replace.
    if (collectables.empty())
        for (Collectable* gem : eng::Objects::FindAll<Collectable>())
            if (gem->gameObject()->activeInHierarchy() && !gem->isChristmasPresent) collectables.emplace_back(gem);
    const ABManager* ab = ABManager::Instance();
    const int presents = ab ? ab->NumberOfChristmasPresents() : 0;
    // Ends early when there are fewer gems than presents: 5 presents on a track with 3 gems
    // convert at most 3.
    for (int i = 0; i < presents && !collectables.empty(); ++i) {
        const auto at = static_cast<size_t>(eng::Random::Range(0, static_cast<int32_t>(collectables.size())));
        if (Collectable* gem = collectables[at].Get()) gem->TransformGemToChristmasPresent();
        // Removing the pick keeps one gem from being drawn twice. A gem destroyed meanwhile still
        // uses up its draw.
        collectables.erase(collectables.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Emptied so that the next call searches the track anew.
    collectables.clear();
}

void ChristmasManager::OnClaimChrismasMissionRewardClick() {
    // An incomplete mission pays nothing. The reset to 0 after paying makes a second click stop
    // here too.
    if (christmasPresentsRecolted < Needed()) return;
    Haptic(HapticType::LightImpact);
    const ABManager* ab = ABManager::Instance();
    PayGems(ab ? ab->ChristmasMissionRewardValue() : 0);
    SetChristmasPresentsRecolted(0);
}

void ChristmasManager::OpenChristmasLevelPanel() {
    eng::Show(christmasLevelPanel, true);
    Haptic(HapticType::LightImpact);
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ButtonPop);
}

void ChristmasManager::CloseChristmasLevelPanel() {
    eng::Show(christmasLevelPanel, false);
    Haptic(HapticType::LightImpact);
}

// Swaps the track in a fixed order: load the seasonal data, release the rotating objects, destroy
// the old track, then build the new one. `lastChristmasLevelStarted` is kept for
// `ChristmasLevelCompleted`.
void ChristmasManager::StartChristmasLevel(int buttonIndex) {
    lastChristmasLevelStarted = buttonIndex;
    CloseChristmasLevelPanel();
    // The menu's track becomes the seasonal level; its end tells whether the button was played.
    LevelManager* levels = LevelManager::Instance();
    Level* level = levels ? levels->LevelInstance.Get() : nullptr;
    if (!level) return;
    level->LoadChristmasLevel();
    // Leaves the menu's track standing when no seasonal level was loaded.
    if (!level->loadedChristmasLevel) return;
    // The menu's track goes first, as a level's reset takes it (without using a drone of the boosted start).
    if (CollectableAndBodyPartRotator* rotator = CollectableAndBodyPartRotator::Instance())
        rotator->ResetObjectsToRotate();
    if (eng::GameObject* built = level->spawnedLevel.Get()) eng::Objects::Destroy(built);
    levels->LoadCurrentLevel();
    christmasLevelRunning_ = true;
    // The subscription outlives a level, so a second start must not add another.
    if (!levels->LevelEnded.Contains<&ChristmasManager::OnLevelEnded>(this))
        levels->LevelEnded.Add<&ChristmasManager::OnLevelEnded>(this);
}

// Ordinary levels raise this event too; the flag limits it to the seasonal run and is cleared at
// its first end. A loss leaves the button as it was, so the level can be tried again.
void ChristmasManager::OnLevelEnded(bool won) {
    if (!christmasLevelRunning_) return;
    christmasLevelRunning_ = false;
    if (won) ChristmasLevelCompleted();
}

void ChristmasManager::ChristmasLevelCompleted() {
    const int index = lastChristmasLevelStarted;
    if (index < 0 || index >= static_cast<int>(buttonsReveal.size())) return;
    if (ButtonRevealChristmasPanel* button = buttonsReveal[static_cast<size_t>(index)].Get())
        button->SetToLevelPlayed();
    eng::Prefs::SetInt(StateKey(index), ButtonRevealChristmasPanel::kPlayed);
    // The last button has no successor, so nothing more is unlocked after it.
    const int next = index + 1;
    if (next >= static_cast<int>(buttonsReveal.size())) return;
    if (ButtonRevealChristmasPanel* button = buttonsReveal[static_cast<size_t>(next)].Get()) button->SetToVideoAds(0);
    SaveButton(next, ButtonRevealChristmasPanel::kVideoAds, 0);
}

void ChristmasManager::WatchedAdVideo(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonsReveal.size())) return;
    // The saved state decides, not the button's look, so a video reported for a locked, playable
    // or played level pays nothing.
    if (eng::Prefs::GetInt(StateKey(buttonIndex), 0) != ButtonRevealChristmasPanel::kVideoAds) {
        eng::Debug::LogWarning(eng::Format("Seasonal level {0} is not waiting for videos; nothing paid.", buttonIndex));
        return;
    }
    Haptic(HapticType::Success);
    const int watched = eng::Prefs::GetInt(VideosKey(buttonIndex), 0);
    ButtonRevealChristmasPanel* button = buttonsReveal[static_cast<size_t>(buttonIndex)].Get();
    // Counts the videos watched before this one: 0 and 1 pay gems and move the counter to 1/3 and
    // 2/3, while 2 makes this the third video, which opens the level instead of paying.
    if (watched < 2) {
        PayGems(watched == 0 ? kFirstVideoGems : kSecondVideoGems);
        if (button) button->SetToVideoAds(watched + 1);
    } else {
        if (button) button->SetToAvailableToPlayGo();
        eng::Prefs::SetInt(StateKey(buttonIndex), ButtonRevealChristmasPanel::kPlayable);
    }
    eng::Prefs::SetInt(VideosKey(buttonIndex), watched + 1);
}

}  // namespace game
