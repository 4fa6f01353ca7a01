/*
 * Turns the ad-policy record into small rule objects grouped by ad format, and decides each rule
 * against the game state it is handed. The first-session or later-session numbers are picked once,
 * while the groups are built, and the rules then hold only those configured values. Rules about an
 * earlier impression allow the ad as long as none has been recorded. The refusal texts quote the
 * configured limit, not the time or levels still to go.
 */
#include "ads/policies/AdPolicies.h"

#include <cmath>
#include <cstdio>

namespace ads {

// Formats the magnitude and puts the sign back as a prefix. The days part appears only when it is
// not zero, and hours are never padded: 90061.5 s gives "1:1:01:01.5".
std::string FormatShortDuration(PolicyDuration duration) {
    double total = duration.count();
    const bool negative = total < 0;
    if (negative) total = -total;
    // Whole ticks of 100 ns, as the pattern's seven fraction digits count them.
    const auto ticks = static_cast<long long>(std::llround(total * 1e7));
    // Splitting after the rounding lets a carry reach the larger units: 59.99999999 s rounds to
    // 600000000 ticks and prints "0:01:00", not 60 seconds.
    const long long seconds = ticks / 10000000;
    const long long fraction = ticks % 10000000;
    const long long days = seconds / 86400;
    const long long hours = seconds / 3600 % 24;
    const long long minutes = seconds / 60 % 60;
    const long long secs = seconds % 60;
    char buffer[64];
    int n = days > 0 ? std::snprintf(buffer, sizeof buffer, "%s%lld:%lld:%02lld:%02lld", negative ? "-" : "", days,
                                     hours, minutes, secs)
                     : std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld:%02lld", negative ? "-" : "", hours, minutes,
                                     secs);
    std::string text(buffer, static_cast<size_t>(n));
    // A fraction above zero has a nonzero digit, which stops the trimming loop before the point:
    // 5000000 becomes ".5000000", then ".5".
    if (fraction > 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", fraction);
        std::string digits(buffer);
        while (digits.back() == '0') digits.pop_back();
        text += digits;
    }
    return text;
}

namespace {
// Seconds as a plain number: 90 is "90", 1.5 is "1.5".
std::string SecondsText(PolicyDuration duration) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", duration.count());
    return buffer;
}

PolicyDuration Seconds(int32_t seconds) { return PolicyDuration(static_cast<double>(seconds)); }

// Time since the type's last impression; false when it was never shown.
bool SinceLastImpression(const IGameState& state, sdk::AdType type, PolicyDuration& elapsed) {
    // On false, `elapsed` keeps the caller's value, so callers must test the result before reading
    // it.
    GameSessionSnapshot last;
    if (!state.TryGetLastImpressionGameSnapshot(type, last)) return false;
    elapsed = state.GameClock().TimeSinceStartup() - last.TimeSinceGameLaunch;
    return true;
}
}  // namespace

std::string FeatureTogglePolicy::Description() const { return "Ad is disabled"; }

std::string GameStartupDelayPolicy::Description() const {
    return "Game startup delay (" + FormatShortDuration(Delay) + ")";
}
// The bound is inclusive: a 300 s delay allows the ad at exactly 300 s.
bool GameStartupDelayPolicy::IsAdAllowed(const IGameState& gameState) const {
    return Delay <= gameState.GameClock().TimeSinceStartup();
}

std::string TimeSinceLastAdPolicy::Description() const {
    return "Cannot show " + SecondsText(DelayDuration) + " seconds after " + std::string(sdk::AdTypeName(AdType)) + ".";
}
// The order of the two tests matters, as `elapsed` is meaningful only once the helper has returned
// true. A delay of 90 s allows the ad again at exactly 90 s.
bool TimeSinceLastAdPolicy::IsAdAllowed(const IGameState& gameState) const {
    PolicyDuration elapsed{};
    return !SinceLastImpression(gameState, AdType, elapsed) || elapsed >= DelayDuration;
}

std::string LevelsSinceLastAdPolicy::Description() const {
    return "Complete " + std::to_string(LevelsToComplete) + " levels since last " +
           std::string(sdk::AdTypeName(AdType)) + " impression";
}
bool LevelsSinceLastAdPolicy::IsAdAllowed(const IGameState& gameState) const {
    GameSessionSnapshot last;
    if (!gameState.TryGetLastImpressionGameSnapshot(AdType, last)) return true;
    // Both counts run from process start, so their difference is the levels since that impression:
    // shown at 4 levels with 3 required, the ad is allowed again at 7.
    return gameState.LevelCompletedCount() - last.LevelsCompleted >= LevelsToComplete;
}

std::string XLevelsCompletedPolicy::Description() const {
    return "Level startup delay (" + std::to_string(LevelsToComplete) + ")";
}
bool XLevelsCompletedPolicy::IsAdAllowed(const IGameState& gameState) const {
    return LevelsToComplete <= gameState.LevelCompletedCount();
}

std::string CooldownOnXImpressionsPolicy::Description() const {
    return "Cooldown every " + std::to_string(ImpressionsToCooldown) + " " + std::string(sdk::AdTypeName(AdType)) +
           " (" + FormatShortDuration(CooldownDuration) + ")";
}
bool CooldownOnXImpressionsPolicy::IsAdAllowed(const IGameState& gameState) const {
    // Zero turns the rule off and also keeps the modulo below from dividing by zero.
    if (ImpressionsToCooldown == 0) return true;
    PolicyDuration elapsed{};
    if (!SinceLastImpression(gameState, AdType, elapsed)) return true;
    // Only an exact multiple starts a cooldown. With a limit of 50 and 300 s, a 50th impression at
    // 1000 s refuses up to and including 1300 s, while a count of 49 or 51 passes at once. A count
    // of zero would also divide evenly, but the missing impression has already returned above.
    if (gameState.GetAdImpressionCount(AdType) % ImpressionsToCooldown != 0) return true;
    // Strictly greater: the cooldown's last instant still refuses.
    return elapsed > CooldownDuration;
}

// Groups are filled even when `UseAdPolicies` is false; the blocker tests that flag before it
// looks at them.
AdPolicies AdPolicies::FromConfig(const AdPolicyConfig& config, bool isFirstGameSession) {
    AdPolicies policies;
    policies.UseAdPolicies = config.UseAdPolicies;
    auto startup = [](int32_t seconds) { return std::make_shared<GameStartupDelayPolicy>(Seconds(seconds)); };

    {
        const BannerAdPolicyConfig& c = config.BannerAdPolicies;
        AdPolicyGroup& g = policies.AdPolicyGroups[sdk::AdType::Banner];
        g.FeatureTogglePolicy = std::make_shared<ads::FeatureTogglePolicy>(c.AllowAds);
        g.CanPreloadPolicies.push_back(startup(isFirstGameSession ? c.PreloadOnboardingBootDelay : c.PreloadBootDelay));
        // Later sessions leave the banner's show list empty, and an empty list refuses nothing.
        if (isFirstGameSession) g.CanShowPolicies.push_back(startup(c.ShowOnboardingBootDelay));
    }
    {
        const InterstitialAdPolicyConfig& c = config.InterstitialAdPolicies;
        AdPolicyGroup& g = policies.AdPolicyGroups[sdk::AdType::Interstitial];
        g.FeatureTogglePolicy = std::make_shared<ads::FeatureTogglePolicy>(c.AllowAds);
        g.CanPreloadPolicies.push_back(startup(isFirstGameSession ? c.PreloadOnboardingBootDelay : c.PreloadBootDelay));
        g.CanShowPolicies.push_back(startup(isFirstGameSession ? c.ShowOnboardingBootDelay : c.ShowBootDelay));
        // All show rules must pass together, so the latest one decides. With 90 s for both time
        // rules, an interstitial at 100 s and a rewarded video at 150 s hold the next interstitial
        // until 240 s.
        g.CanShowPolicies.push_back(
            std::make_shared<TimeSinceLastAdPolicy>(sdk::AdType::Interstitial, Seconds(c.ShowFrequencySeconds)));
        g.CanShowPolicies.push_back(
            std::make_shared<LevelsSinceLastAdPolicy>(sdk::AdType::Interstitial, c.ShowFrequencyLevels));
        g.CanShowPolicies.push_back(
            std::make_shared<TimeSinceLastAdPolicy>(sdk::AdType::RewardedVideo, Seconds(c.ShowDelayAfterRv)));
        g.CanShowPolicies.push_back(
            std::make_shared<LevelsSinceLastAdPolicy>(sdk::AdType::RewardedVideo, c.ShowLevelsAfterRv));
        g.CanShowPolicies.push_back(std::make_shared<XLevelsCompletedPolicy>(
            isFirstGameSession ? c.ShowOnboardingFinishLevels : c.ShowFinishLevels));
    }
    {
        const RewardedAdPolicyConfig& c = config.RewardedAdPolicies;
        AdPolicyGroup& g = policies.AdPolicyGroups[sdk::AdType::RewardedVideo];
        g.FeatureTogglePolicy = std::make_shared<ads::FeatureTogglePolicy>(c.AllowAds);
        g.CanPreloadPolicies.push_back(startup(isFirstGameSession ? c.PreloadOnboardingBootDelay : c.PreloadBootDelay));
        // Rewarded video has no boot delay or level rule for showing; its boot delay applies to
        // preloading alone.
        g.CanShowPolicies.push_back(std::make_shared<CooldownOnXImpressionsPolicy>(
            sdk::AdType::RewardedVideo, c.ShowImprLimit, Seconds(c.ShowImprLimitCooldown)));
    }
    return policies;
}

}  // namespace ads
