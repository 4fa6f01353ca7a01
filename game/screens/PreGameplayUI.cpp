/*
 * Fills and toggles the panel shown before a level. Enabling it runs Initialize, at once if the
 * level manager is ready, otherwise from a routine that polls for it. Initialize picks the hero
 * icon and decides by level index and remote switches which button and upgrades show, while
 * TriggerPreGameplayUI switches the panel itself and its three upgrade widgets. The full-hero
 * button goes through a rewarded video, whose callback unlocks the armor.
 */
#include "game/screens/PreGameplayUI.h"

#include "eng/core/Time.h"
#include "eng/scene/Show.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr const char* kFullHeroPlacement = "FullHeroStart";

// Takes handles to components and switches the object they sit on; the calls written eng::Show
// take handles or pointers to game objects.
template <class T>
void Show(const eng::Handle<T>& component, bool on) {
    if (T* c = component.Get()) c->gameObject()->SetActive(on);
}

bool LevelsReady() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->IsInitialized();
}

int LevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    // Without a manager the index is 0, so the panel is treated as on the first level.
    return levels ? levels->CurrentLevelIndex() : 0;
}

}  // namespace

void PreGameplayUI::OnEnable() {
    // While TriggerButtons has switched the buttons off, enabling the panel must not let
    // Initialize bring them back.
    if (!showButtons) return;
    if (LevelsReady()) {
        Initialize();
        return;
    }
    StartRoutine(InitializeWhenLevelsReady());
}

eng::Coroutine PreGameplayUI::InitializeWhenLevelsReady() {
    // Once a frame, in unscaled time so that a paused game still fills the panel; past the wait the panel keeps
    // what it showed.
    const double start = eng::Time::UnscaledTime();
    // Yields before testing, since OnEnable has just found the manager not ready.
    do {
        co_yield eng::NextFrame{};
        if (LevelsReady()) {
            Initialize();
            co_return;
        }
    } while (eng::Time::UnscaledTime() - start < kLevelManagerWaitSeconds);
}

void PreGameplayUI::Initialize() {
    const LevelManager* levels = LevelManager::Instance();
    if (eng::ui::Image* icon = armorIcon.Get(); icon && levels && levels->currentLevelHero)
        icon->sprite = levels->currentLevelHero->head;
    if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(kFullHeroPlacement);

    const ABManager* ab = ABManager::Instance();
    const int index = LevelIndex();
    // The in-level full-hero pickup takes the button's place when the remote switch chooses it.
    if (ab && ab->UseFullBodyRV())
        eng::Show(unlockFullHeroButton, false);
    else if (index > 1)
        eng::Show(unlockFullHeroButton, true);

    eng::GameObject* group = upgradesParent.Get();
    if (index == 0 || (ab && ab->PowerPerCharacter()))
        eng::Show(group, false);
    else if (group && !group->activeInHierarchy())
        group->SetActive(true);
    // Asked again after the change above: the group can be active itself and still hidden by an
    // inactive parent, and then no slide sound plays.
    if (group && group->activeInHierarchy())
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ButtonSlide);
}

void PreGameplayUI::TriggerButtons(bool on) {
    showButtons = on;
    eng::Show(upgradesParent, on);
    eng::Show(unlockFullHeroButton, on);
}

void PreGameplayUI::TriggerPreGameplayUI(bool on) {
    // This is called every frame, so the work below must run on a change alone.
    if (gameObject()->activeInHierarchy() == on) return;
    gameObject()->SetActive(on);
    Show(powerUpgrade, on);
    Show(wallsUpgrade, on);
    Show(passiveGemsUpgrade, on);
    const ABManager* ab = ABManager::Instance();
    if (!ab || !ab->DisplayUpgradesProgressively()) return;
    // New players meet the upgrades one at a time: power first, walls from the third level.
    const int index = LevelIndex();
    // All three widgets were switched on above, and this takes some away again: index 1 leaves
    // power, index 2 leaves power and walls, and from 3 on all stay.
    if (index == 1) {
        Show(wallsUpgrade, false);
        Show(passiveGemsUpgrade, false);
    } else if (index == 2) {
        Show(passiveGemsUpgrade, false);
    }
}

void PreGameplayUI::UnlockAllArmorForLevelOnClick() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    ads->RewardedVideoCompleted.Add<&PreGameplayUI::OnRVCompleted>(this);
    ads->ShowRewarded(kFullHeroPlacement);
}

void PreGameplayUI::OnRVCompleted(bool success) {
    if (success) {
        if (PlayerArmorSwitcher* armor = PlayerArmorSwitcher::Instance()) armor->FullHeroUnlock();
        eng::Show(unlockFullHeroButton, false);
    }
    // Each tap on the button subscribes anew, so the handler leaves after every result, watched or
    // not.
    if (AdManager* ads = AdManager::Instance()) ads->RewardedVideoCompleted.Remove<&PreGameplayUI::OnRVCompleted>(this);
}

}  // namespace game
