/*
 * Keeps the level and ad history in memory, filled from a JSON file the first time Current is
 * called in a world. StartLevel, CompleteCurrentLevel and changes made through Ads touch only the
 * memory, so a caller must call Save to keep them. Reading is tolerant: missing or malformed parts
 * fall back to defaults.
 */
#include "sdk/core/analytics/AnalyticsRecord.h"

#include "eng/World.h"
#include "eng/json/Json.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/io/DefaultFileSystem.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::analytics {

namespace {
std::shared_ptr<ILogger> Logger() { return LoggerFactory::Create(sdk::logging::categories::AnalyticsRecord); }
}  // namespace

AnalyticsRecord& AnalyticsRecord::Current() {
    AnalyticsRecord& record = eng::World::Current().Service<AnalyticsRecord>();
    if (!record.loaded_) record.Load();
    return record;
}

const AnalyticsRecord::LevelHistory* AnalyticsRecord::History(int32_t levelId) const {
    // Uses find rather than the index operator, so asking about an unknown level does not create
    // an entry for it.
    auto it = levels_.find(levelId);
    return it == levels_.end() ? nullptr : &it->second;
}

void AnalyticsRecord::StartLevel(int32_t levelId, double gameplaySeconds) {
    currentLevelId_ = levelId;
    // A level not seen before is created with 0 attempts, so its first start counts as 1.
    LevelHistory& entry = levels_[levelId];
    // Attempts count the tries of one completion cycle: starts give 1, 2, 3, and once the level is
    // completed the next start gives 1 again.
    if (entry.completed) {
        entry.attempts = 1;
        entry.completed = false;
    } else {
        entry.attempts += 1;
    }
    entry.startTime = gameplaySeconds;
}

void AnalyticsRecord::CompleteCurrentLevel() {
    // Does nothing before any level was started. The level stays current afterwards.
    if (currentLevelId_) levels_[*currentLevelId_].completed = true;
}

void AnalyticsRecord::Load() {
    // Set before reading, so a missing or broken file is tried once and not again at each call of
    // Current.
    loaded_ = true;
    DefaultFileSystem files;
    std::optional<std::string> text;
    try {
        text = files.TryReadText(TargetDirectory::Persistent, FilePath);
    } catch (const std::exception& e) {
        Logger()->LogError(std::string("Failed to read the analytics record. ") + e.what());
        return;
    }
    // No file yet, so the defaults stand and nothing is logged.
    if (!text) return;
    std::string error;
    auto json = eng::ParseJson(*text, &error);
    if (!json || !json->is_object()) {
        // A broken record only costs the level history; analytics go on from a fresh one.
        Logger()->LogError("Failed to read the analytics record. " + (json ? std::string("not an object") : error));
        return;
    }
    // Save writes null when no level is current; that fails the integer test and leaves the id
    // empty.
    if (auto it = json->find("currentLevelId"); it != json->end() && it->is_number_integer())
        currentLevelId_ = it->get<int32_t>();
    if (auto it = json->find("levels"); it != json->end() && it->is_array()) {
        for (const auto& level : *it) {
            // An entry without an integer id has no key to be stored under, so it is skipped and
            // the rest are still read.
            if (!level.is_object() || !level.contains("id") || !level["id"].is_number_integer()) continue;
            LevelHistory h;
            h.attempts = level.value("attempts", 0);
            h.completed = level.value("completed", false);
            h.startTime = level.value("startTime", 0.0);
            levels_[level["id"].get<int32_t>()] = h;
        }
    }
    if (auto it = json->find("adsHistory"); it != json->end() && it->is_object()) {
        // A missing or non-integer counter reads as 0.
        const auto count = [&](const char* key) {
            const auto value = it->find(key);
            return value != it->end() && value->is_number_integer() ? value->get<int32_t>() : 0;
        };
        adsHistory_.InterstitialAdsWatched = count("interstitialAdsWatched");
        adsHistory_.RewardedAdsWatched = count("rewardedAdsWatched");
    }
}

void AnalyticsRecord::Save() const {
    DefaultFileSystem files;
    if (!files.Resolve(TargetDirectory::Persistent, FilePath)) return;
    eng::Json json{{"currentLevelId", currentLevelId_ ? eng::Json(*currentLevelId_) : eng::Json(nullptr)},
                   {"levels", eng::Json::array()}};
    for (const auto& [id, h] : levels_)
        json["levels"].push_back(
            {{"id", id}, {"attempts", h.attempts}, {"completed", h.completed}, {"startTime", h.startTime}});
    json["adsHistory"] = {{"interstitialAdsWatched", adsHistory_.InterstitialAdsWatched},
                          {"rewardedAdsWatched", adsHistory_.RewardedAdsWatched}};
    try {
        files.WriteText(TargetDirectory::Persistent, FilePath, json.dump(), true);
    } catch (const std::exception& e) {
        Logger()->LogError(std::string("Error saving AnalyticsDatabase: ") + e.what());
    }
}

}  // namespace sdk::analytics
