#pragma once

#include <functional>
#include <optional>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "game/kit/EGamePhase.h"
#include "kit/SceneSingleton.h"
#include "kit/StateMachine.h"

namespace game {

/// The spine of the game scene: the game's phase machine, the fixed start-up order of every manager, the
/// choice of the next phase after a level, the continuation that a waiting screen releases with a tap,
/// interstitial pacing in unscaled time and the frame-rate watch.
class GameManager : public kit::SceneSingleton<GameManager> {
public:
    /// Enters `gameState`, also when it is the current phase. `toggleWaitForTap` has no effect: the waiting
    /// flag is left as it is.
    void ChangeState(EGamePhase gameState, bool toggleWaitForTap = false);
    EGamePhase GetState() const;
    /// Runs the waiting phase's stored continuation once; nothing while no phase waits.
    void TapCallback();
    /// Sets the waiting flag without touching the stored continuation.
    void WaitForTap(bool toggled) { isWaitingForTap_ = toggled; }
    bool IsWaitingForTap() const { return isWaitingForTap_; }

    /// Ads enabled, past the first levels (or allowed there), and the countdown run out.
    bool ShouldShowInterstitial() const;
    /// Raises the countdown to `countDown` when that is larger; it is never lowered.
    void StartInterstitialCountdown(float countDown);
    /// A rewarded video paid: the next interstitial waits at least `AdManager::kCountdownAfterReward`.
    void OnAdRewardPaid();
    bool InterstitialCountdownPassed() const { return interstitialCountdown <= 0; }
    /// The in-level interstitials; they ignore the countdown and the pacing rule.
    void ShowInterstitialMidLevel();
    void ShowInterstitialBeforeEndFight();

    /// `LevelManager::LevelEnded`: chooses the phase after a level.
    void OnLevelEnded(bool successfully);
    /// The treasure hunt is done.
    void OnMiniGameCompleted();
    /// The player leaves the city: the level is rebuilt and the menu entered.
    void QuitCityBuilder();
    void RestartCurrentLevel();
    /// Fade out, 1 s later the bonus level starts as by the bonus offer's tap, fade in.
    eng::Coroutine GoStraightToBonusLevelRoutine();
    /// The first touch began this frame below three quarters of the screen height.
    bool MouseOrTouchDown() const;

    float interstitialCountdown = 0;
    float currentFramerate = 60;
    int currentQualityLevel = 0;
    int numberOfFpsDips = 0;
    int maxFPSDipsAllowed = 30;
    bool isCurrentlyPlaying = false;

    eng::Event<GameManager> OnMenuEnterEvent;
    eng::Event<GameManager> OnGameplayEnterEvent;

protected:
    void OnCreate() override;
    void OnStart() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    bool AdsEnabled() const;
    float ISPressure() const;
    void StoreContinuation(std::function<void()> continuation);
    void StartOfRoundInitialization();
    void PrepareNextLevel();

    void OnInitEnter();
    void InitAfkTimer();
    void OnMenuEnter();
    void OnGameplayEnter();
    void OnLevelSuccessEnter();
    void OnLevelFailureEnter();
    void OnInterstitialEndOfLevelEnter();
    void OnInterstitialEndOfLevelFailEnter();
    void OnBonusStageSelectEnter();
    void OnBonusStageSuccessEnter();

    /// The finished level's loose bodies settle once its end screens are up (`Level::SettleLooseBodies`).
    void SettleFinishedLevel();
    void SuccessEnding();
    void EndOfLevelSetup();
    void SuccessContinuation();
    void FailureContinuation();
    void DoEnterGameplayStateWithBonusLevel();
    void BonusContinuation();

    void OnInterstitialEndOfLevelCompleted();
    void OnInterstitialEndOfLevelFailed();
    void OnInterstitialMidLevelCompleted();
    void OnInterstitialBeforeEndfightCompleted();

    void WatchFrameRate();
    void ReadDebugKeys();

    std::optional<kit::StateMachine<EGamePhase>> gameStateMachine_;
    bool isWaitingForTap_ = false;
    std::function<void()> tapCallback_;
};

}  // namespace game
