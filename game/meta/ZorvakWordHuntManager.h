#pragma once

#include <memory>

#include "kit/SceneSingleton.h"
#include "meta/wordhunt/WordHuntManager.h"

namespace game {

class UI_WordHuntPanel;
class UI_WordHuntRewardScreenBase;

/// The game's side of the word hunt: gives the manager the remote settings, hands it the level starts and ends of
/// `LevelManager`, plays the letters' sounds and haptic, and opens the reward screen at the level's end.
class ZorvakWordHuntManager : public kit::SceneSingleton<ZorvakWordHuntManager> {
public:
    /// Seconds after it is enabled before the first try, then between tries until the remote switch is on.
    static constexpr float kInitializeDelay = 1.0f;

    /// Once, while "WORD_HUNT_IS_ACTIVE" is on: the manager takes the remote settings and the level under way.
    void Initialize();
    /// The level's end screen: one frame later, the reward screen of a completed word.
    void DisplayEndOfLevel();

    bool IsWordCompleted() const { return isWordCompleted; }

    eng::Handle<meta::WordHuntManager> manager;
    eng::Handle<UI_WordHuntPanel> progressUI;
    eng::Handle<UI_WordHuntRewardScreenBase> rewardScreen;
    /// The scene's wiring of the level's end to `DisplayEndOfLevel`.
    bool displayAtLevelEnd = false;
    bool IsInitialized = false;
    bool isWordCompleted = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Active() const;
    void OnLevelLoaded(int levelIndex);
    void OnLevelEnded(bool won);
    void OnLetterCollected(char letter);
    void OnFilledCharacterOnly();
    void OnFilledCharacterAndWord();
    eng::Coroutine InitializeWhenActive();
    eng::Coroutine ShowRewardsNextFrame();

    std::shared_ptr<meta::IWordHuntRewardScreen> screenLink_;
};

}  // namespace game
