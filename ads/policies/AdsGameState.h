#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ads/layer/GameClock.h"
#include "eng/core/Event.h"
#include "sdk/ads/AdProviders.h"
#include "sdk/core/AdType.h"

// What the ad policies know of the game: how long it has run, the levels completed, and the impressions of each
// format. In memory for the process; nothing is stored.
namespace ads {

struct GameSessionSnapshot {
    int32_t LevelsCompleted = 0;
    IGameClock::Duration TimeSinceGameLaunch{0};
};

class IGameState {
public:
    virtual ~IGameState() = default;
    virtual bool IsFirstGameSession() const = 0;
    virtual IGameClock& GameClock() const = 0;
    virtual int32_t LevelCompletedCount() const = 0;
    /// The game at the last impression of `adType`; false when none was shown yet.
    virtual bool TryGetLastImpressionGameSnapshot(sdk::AdType adType, GameSessionSnapshot& snapshot) const = 0;
    /// 0 for a type never shown.
    virtual int32_t GetAdImpressionCount(sdk::AdType adType) const = 0;
};

class AdsGameState final : public IGameState {
public:
    AdsGameState(bool isFirstGameSession, std::shared_ptr<IGameClock> gameClock);

    bool IsFirstGameSession() const override { return isFirstGameSession_; }
    IGameClock& GameClock() const override { return *gameClock_; }
    const std::shared_ptr<IGameClock>& SharedGameClock() const { return gameClock_; }
    int32_t LevelCompletedCount() const override { return levelCompletedCount_; }
    bool TryGetLastImpressionGameSnapshot(sdk::AdType adType, GameSessionSnapshot& snapshot) const override;
    int32_t GetAdImpressionCount(sdk::AdType adType) const override;

    /// Keeps the game as it is now as the type's last impression, then counts the impression.
    void RecordAdImpression(sdk::AdType adType);
    void RecordLevelCompleted() { ++levelCompletedCount_; }

private:
    static constexpr size_t kTypes = static_cast<size_t>(sdk::AdType::Banner) + 1;
    static size_t Index(sdk::AdType adType);

    bool isFirstGameSession_;
    std::shared_ptr<IGameClock> gameClock_;
    int32_t levelCompletedCount_ = 0;
    // Indexed by ad type, so recording and reading never allocate.
    std::array<int32_t, kTypes> impressions_{};
    std::array<GameSessionSnapshot, kTypes> lastImpressions_{};
    eng::CancellationTokenSource gameQuit_;
};

/// Builds the game state and keeps it current: levels from the analytics tracker's completed levels, impressions
/// from the providers' shown ads.
class AdsGameStateController {
public:
    /// The preferences key whose absence marks the first run after install.
    static constexpr const char* FirstSessionKey =
        "quorlgames.quorlvantle.remoteconfiguration.first_time_already_requested";

    AdsGameStateController(sdk::IInterstitialAdProvider& interstitialProvider,
                           sdk::IRewardedAdProvider& rewardedProvider);
    /// Over a clock and a first-session flag of the caller's.
    AdsGameStateController(sdk::IInterstitialAdProvider& interstitialProvider,
                           sdk::IRewardedAdProvider& rewardedProvider, std::shared_ptr<IGameClock> clock,
                           bool isFirstGameSession);
    ~AdsGameStateController();
    AdsGameStateController(const AdsGameStateController&) = delete;
    AdsGameStateController& operator=(const AdsGameStateController&) = delete;

    const std::shared_ptr<AdsGameState>& GameState() const { return gameState_; }

    /// Decides once per process whether this is the first run after install, marking later runs in the store.
    static bool ReadOnboardingFlag();

private:
    sdk::IInterstitialAdProvider& interstitialProvider_;
    sdk::IRewardedAdProvider& rewardedProvider_;
    std::shared_ptr<AdsGameState> gameState_;
    eng::EventToken levelToken_;
    eng::EventToken interstitialShownToken_;
    eng::EventToken rewardedShownToken_;
};

}  // namespace ads
