/*
 * Connects the game's level events, sounds and remote switch to the word hunt. Enabling subscribes
 * the handlers, gives the hunt its reward screen and panel, and starts a coroutine that retries
 * the set-up until it succeeds. A level's end stores whether a word was completed, and the display
 * step reads that flag a frame later, clears it and opens the rewards. The event handlers ask for
 * the remote switch first, so the subscriptions can stay in place while it is off.
 */
#include "game/meta/ZorvakWordHuntManager.h"

#include <string>
#include <utility>

#include "eng/core/Log.h"
#include "game/gameplay/LevelManager.h"
#include "game/meta/UI_WordHuntPanel.h"
#include "game/meta/UI_WordHuntRewardScreenBase.h"
#include "game/meta/WordHuntRewardData.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// The reward screen as the manager sees it: its rewards and answers, forwarded to the screen component.
class RewardScreenLink : public meta::IWordHuntRewardScreen {
public:
    explicit RewardScreenLink(eng::Handle<UI_WordHuntRewardScreenBase> screen) : screen_(std::move(screen)) {}

    void Init(const std::string& word, meta::WordHuntReward reward, meta::WordHuntReward additionalReward,
              bool claimWithRv, bool claimExtraWithRv, std::function<void(meta::WordHuntReward)> onRewardClaimed,
              std::function<void(meta::WordHuntReward, meta::WordHuntReward)> onRewardsClaimed,
              std::function<void()> onRewardNotClaimed) override {
        // Looked up at each call instead of keeping a pointer. With no screen the method returns
        // without calling any of the three callbacks, so the caller gets no answer.
        UI_WordHuntRewardScreenBase* screen = screen_.Get();
        if (!screen) return;
        // A reward of another type, or a null one, reaches the screen as null. The callbacks
        // capture the original shared pointers, so the manager gets back exactly what it passed
        // in, and the rewards live as long as the callbacks do.
        screen->Init(
            word, std::dynamic_pointer_cast<const BaseWordHuntRewardData>(reward),
            std::dynamic_pointer_cast<const BaseWordHuntRewardData>(additionalReward), claimWithRv, claimExtraWithRv,
            [onRewardClaimed, reward] { onRewardClaimed(reward); },
            [onRewardsClaimed, reward, additionalReward] { onRewardsClaimed(reward, additionalReward); },
            std::move(onRewardNotClaimed));
    }
    void Hide() override {
        if (UI_WordHuntRewardScreenBase* screen = screen_.Get()) screen->gameObject()->SetActive(false);
    }

private:
    eng::Handle<UI_WordHuntRewardScreenBase> screen_;
};

}  // namespace

bool ZorvakWordHuntManager::Active() const {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->IsWordHuntActive();
}

void ZorvakWordHuntManager::OnEnable() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->onLevelLoaded.Add<&ZorvakWordHuntManager::OnLevelLoaded>(this);
        levels->LevelEnded.Add<&ZorvakWordHuntManager::OnLevelEnded>(this);
    }
    if (meta::WordHuntManager* hunt = manager.Get()) {
        hunt->LetterCollected.Add<&ZorvakWordHuntManager::OnLetterCollected>(this);
        // Made once and kept over later enables. The hunt is given only the bare pointer, so this
        // member has to own the link for as long as the hunt may use it.
        if (!screenLink_) screenLink_ = std::make_shared<RewardScreenLink>(rewardScreen);
        hunt->rewardScreen = screenLink_.get();
        hunt->wordPanel = progressUI.Get();
    }
    if (UI_WordHuntPanel* panel = progressUI.Get()) {
        panel->FilledCharacterOnly.Add<&ZorvakWordHuntManager::OnFilledCharacterOnly>(this);
        panel->FilledCharacterAndWord.Add<&ZorvakWordHuntManager::OnFilledCharacterAndWord>(this);
    }
    // After a finished set-up, a later enable starts a routine that ends at once, because its loop
    // condition is already false.
    StartRoutine(InitializeWhenActive());
}

// Undoes each subscription of OnEnable, so a new Add must get its Remove here.
void ZorvakWordHuntManager::OnDisable() {
    // At a scene's teardown the level manager may be gone first, and then there is nothing to leave.
    if (LevelManager* levels = LevelManager::InstanceIfPresent()) {
        levels->onLevelLoaded.Remove<&ZorvakWordHuntManager::OnLevelLoaded>(this);
        levels->LevelEnded.Remove<&ZorvakWordHuntManager::OnLevelEnded>(this);
    }
    if (meta::WordHuntManager* hunt = manager.Get())
        hunt->LetterCollected.Remove<&ZorvakWordHuntManager::OnLetterCollected>(this);
    if (UI_WordHuntPanel* panel = progressUI.Get()) {
        panel->FilledCharacterOnly.Remove<&ZorvakWordHuntManager::OnFilledCharacterOnly>(this);
        panel->FilledCharacterAndWord.Remove<&ZorvakWordHuntManager::OnFilledCharacterAndWord>(this);
    }
}

eng::Coroutine ZorvakWordHuntManager::InitializeWhenActive() {
    // A remote switch that turns on later in the run is taken at the next try.
    while (!IsInitialized) {
        co_yield eng::WaitForSeconds{kInitializeDelay};
        Initialize();
    }
}

void ZorvakWordHuntManager::Initialize() {
    if (IsInitialized || !Active()) return;
    meta::WordHuntManager* hunt = manager.Get();
    if (!hunt) return;
    // Active() was true, which already proves that the instance is not null.
    const ABManager& ab = *ABManager::Instance();
    // The remote start level counts from 1 and the hunt is given an index from 0: a setting of 5
    // is passed as 4.
    hunt->Initialize(true, ab.WordHuntStartAtLevel() - 1, ab.WordHuntLevelsInterval(),
                     ab.WordHuntRvEnabledToClaimReward(), ab.WordHuntRvEnabledToClaimAdditionalReward(),
                     ab.WordHuntGetBestRewardOnFirstWordCompleted());
    // OnLevelLoaded drops levels while the switch is off, so a level already under way is handed
    // over here.
    if (const LevelManager* levels = LevelManager::Instance(); levels && levels->currentLevelData)
        hunt->OnLevelStart(levels->CurrentLevelIndex());
    // The early returns above leave this false, and that is how InitializeWhenActive knows it must
    // try again.
    IsInitialized = true;
    eng::Debug::Log("ZorvakWordHuntManager initialized. Current word: \"" + hunt->CurrentWord() + "\"");
}

void ZorvakWordHuntManager::OnLevelLoaded(int levelIndex) {
    if (!Active()) return;
    if (meta::WordHuntManager* hunt = manager.Get()) hunt->OnLevelStart(levelIndex);
}

void ZorvakWordHuntManager::OnLevelEnded(bool /*won*/) {
    if (!Active()) return;
    // Must run before the display request below, which depends on the flag. Without a hunt the
    // flag keeps its old value.
    if (meta::WordHuntManager* hunt = manager.Get()) isWordCompleted = hunt->OnLevelCompleted();
    if (displayAtLevelEnd) DisplayEndOfLevel();
}

void ZorvakWordHuntManager::OnLetterCollected(char /*letter*/) {
    if (!Active()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_CollectLetter);
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(HapticType::Selection);
}

void ZorvakWordHuntManager::OnFilledCharacterOnly() {
    if (!Active()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxLoop(SoundContext::Gameplay, SoundType::Game_FillLetterInWord);
}

void ZorvakWordHuntManager::OnFilledCharacterAndWord() {
    if (!Active()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxLoop(SoundContext::Gameplay, SoundType::Game_FillWord);
}

void ZorvakWordHuntManager::DisplayEndOfLevel() {
    // A request on an inactive object is dropped, but isWordCompleted stays set, so a later
    // request can still show the rewards.
    if (!Active() || !gameObject()->activeInHierarchy()) return;
    StartRoutine(ShowRewardsNextFrame());
}

eng::Coroutine ZorvakWordHuntManager::ShowRewardsNextFrame() {
    // The end screen may ask for the display before OnLevelEnded has run in the same frame; after
    // the wait the flag is up to date.
    co_yield eng::NextFrame{};
    if (!isWordCompleted) co_return;
    // Cleared before the rewards open, so a second request for the same level finds false and
    // stops.
    isWordCompleted = false;
    if (meta::WordHuntManager* hunt = manager.Get()) hunt->ShowRewards();
}

}  // namespace game
