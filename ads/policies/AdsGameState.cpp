#include "ads/policies/AdsGameState.h"

#include "ads/layer/RuntimeGameClock.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/task/MainThread.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/LevelCompleted.h"

namespace ads {

AdsGameState::AdsGameState(bool isFirstGameSession, std::shared_ptr<IGameClock> gameClock)
    : isFirstGameSession_(isFirstGameSession), gameClock_(std::move(gameClock)) {}

size_t AdsGameState::Index(sdk::AdType adType) {
    const auto i = static_cast<size_t>(adType);
    return i < kTypes ? i : 0;
}

bool AdsGameState::TryGetLastImpressionGameSnapshot(sdk::AdType adType, GameSessionSnapshot& snapshot) const {
    if (impressions_[Index(adType)] == 0) return false;
    snapshot = lastImpressions_[Index(adType)];
    return true;
}

int32_t AdsGameState::GetAdImpressionCount(sdk::AdType adType) const { return impressions_[Index(adType)]; }

void AdsGameState::RecordAdImpression(sdk::AdType adType) {
    lastImpressions_[Index(adType)] = {levelCompletedCount_, gameClock_->TimeSinceStartup()};
    ++impressions_[Index(adType)];
}

namespace {
// Once per world: a second ads layer of the same run must not see a later session.
struct OnboardingFlag {
    bool decided = false;
    bool firstSession = false;
};
}  // namespace

bool AdsGameStateController::ReadOnboardingFlag() {
    OnboardingFlag& flag = eng::WorldService<OnboardingFlag>();
    if (!flag.decided) {
        flag.decided = true;
        flag.firstSession = !eng::Prefs::HasKey(FirstSessionKey);
        // Saved at once (the writer thread takes it to disk): a run killed before its first level end would
        // otherwise count as the first session again, with the onboarding delays of a new player.
        if (flag.firstSession) {
            eng::Prefs::SetInt(FirstSessionKey, 1);
            eng::Prefs::Save();
        }
    }
    return flag.firstSession;
}

AdsGameStateController::AdsGameStateController(sdk::IInterstitialAdProvider& interstitialProvider,
                                               sdk::IRewardedAdProvider& rewardedProvider)
    : AdsGameStateController(interstitialProvider, rewardedProvider, std::make_shared<RuntimeGameClock>(),
                             ReadOnboardingFlag()) {}

AdsGameStateController::AdsGameStateController(sdk::IInterstitialAdProvider& interstitialProvider,
                                               sdk::IRewardedAdProvider& rewardedProvider,
                                               std::shared_ptr<IGameClock> clock, bool isFirstGameSession)
    : interstitialProvider_(interstitialProvider),
      rewardedProvider_(rewardedProvider),
      gameState_(std::make_shared<AdsGameState>(isFirstGameSession, std::move(clock))) {
    levelToken_ = sdk::analytics::AnalyticsEventTracker::Current().EventTracked.Add(
        [state = gameState_](const sdk::analytics::AnalyticsEvent& e) {
            if (dynamic_cast<const sdk::analytics::LevelCompleted*>(&e)) state->RecordLevelCompleted();
        });
    // Providers may report from their own context: the impression is counted on the main thread, like every other
    // change of the layer's state.
    auto record = [weak = std::weak_ptr<AdsGameState>(gameState_)](sdk::AdType type) {
        return [weak, type](const sdk::AdInfoPtr&) {
            eng::PostToMainThread([weak, type] {
                if (auto state = weak.lock()) state->RecordAdImpression(type);
            });
        };
    };
    rewardedShownToken_ = rewardedProvider_.AddAdShown(record(sdk::AdType::RewardedVideo));
    interstitialShownToken_ = interstitialProvider_.AddAdShown(record(sdk::AdType::Interstitial));
}

AdsGameStateController::~AdsGameStateController() {
    sdk::analytics::AnalyticsEventTracker::Current().EventTracked.Remove(levelToken_);
    rewardedProvider_.RemoveAdShown(rewardedShownToken_);
    interstitialProvider_.RemoveAdShown(interstitialShownToken_);
}

}  // namespace ads
