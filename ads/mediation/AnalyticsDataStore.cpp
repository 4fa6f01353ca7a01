/*
 * Keeps ad records by key in two separate places: a map that lives as long as this object, and the
 * preferences store. The same key may exist in both, and neither side reads or clears the other.
 * Persistent records travel as the JSON text of AnalyticsData.
 */
#include "ads/mediation/AnalyticsDataStore.h"

#include <exception>

#include "eng/core/Log.h"
#include "eng/prefs/Prefs.h"

namespace ads::max {

void AnalyticsDataStore::SetSession(const std::string& key, AnalyticsData data) {
    sessionStore_[key] = std::move(data);
}

std::optional<AnalyticsData> AnalyticsDataStore::TryGetSession(const std::string& key) const {
    const auto it = sessionStore_.find(key);
    if (it == sessionStore_.end()) return std::nullopt;
    return it->second;
}

void AnalyticsDataStore::RemoveSession(const std::string& key) { sessionStore_.erase(key); }

void AnalyticsDataStore::SetPersistent(const std::string& key, const AnalyticsData& data) {
    try {
        eng::Prefs::SetString(key, data.ToJson().dump());
        eng::Prefs::Save();
    } catch (const std::exception& e) {
        // A failure ends here in the log, so the caller gets no sign that the record was not kept.
        eng::Debug::LogError(std::string("Failed to store analytics data ") + key + ": " + e.what());
    }
}

std::optional<AnalyticsData> AnalyticsDataStore::TryGetPersistent(const std::string& key) const {
    // An absent key is normal and returns early, otherwise it would be logged as a damaged entry.
    if (!eng::Prefs::HasKey(key)) return std::nullopt;
    std::string error;
    const auto json = eng::ParseJson(eng::Prefs::GetString(key), &error);
    std::optional<AnalyticsData> data = json ? AnalyticsData::FromJson(*json) : std::nullopt;
    // A damaged entry reads as none; the next store replaces it.
    if (!data) eng::Debug::LogError("Failed to read analytics data " + key + ": " + (json ? "not a record" : error));
    return data;
}

void AnalyticsDataStore::RemovePersistent(const std::string& key) {
    if (!eng::Prefs::HasKey(key)) return;
    eng::Prefs::DeleteKey(key);
    eng::Prefs::Save();
}

}  // namespace ads::max
