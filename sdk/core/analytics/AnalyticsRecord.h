#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sdk::analytics {

/// What analytics remembers between runs: the current level and each level's history. Kept in
/// "quorl/analytics-record.json" in the save folder (in memory for a world without one); loaded at first use.
class AnalyticsRecord {
public:
    static constexpr const char* FilePath = "quorl/analytics-record.json";

    struct LevelHistory {
        int32_t attempts = 0;
        bool completed = false;
        /// Gameplay seconds when the level's last attempt started.
        double startTime = 0;
    };

    /// Full-screen ads watched over every run.
    struct AdsHistory {
        int32_t InterstitialAdsWatched = 0;
        int32_t RewardedAdsWatched = 0;
    };

    static AnalyticsRecord& Current();

    AdsHistory& Ads() { return adsHistory_; }
    const AdsHistory& Ads() const { return adsHistory_; }

    std::optional<int32_t> CurrentLevelId() const { return currentLevelId_; }
    const LevelHistory* History(int32_t levelId) const;
    /// Makes the level current and counts an attempt (restarting at 1 after a completion).
    void StartLevel(int32_t levelId, double gameplaySeconds);
    /// Marks the current level completed.
    void CompleteCurrentLevel();
    /// Writes the record (atomically); a failure is logged.
    void Save() const;

private:
    void Load();
    bool loaded_ = false;
    std::optional<int32_t> currentLevelId_;
    std::map<int32_t, LevelHistory> levels_;
    AdsHistory adsHistory_;
};

}  // namespace sdk::analytics
