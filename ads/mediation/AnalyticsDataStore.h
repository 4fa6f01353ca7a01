#pragma once

#include <map>
#include <optional>
#include <string>

#include "ads/mediation/AnalyticsData.h"

namespace ads::max {

/// Ad facts by key: a session map in memory, and persistent entries (JSON text) in the preferences store.
class AnalyticsDataStore {
public:
    void SetSession(const std::string& key, AnalyticsData data);
    std::optional<AnalyticsData> TryGetSession(const std::string& key) const;
    void RemoveSession(const std::string& key);

    /// Writes the JSON text and flushes the store.
    void SetPersistent(const std::string& key, const AnalyticsData& data);
    /// None when the key is absent or its text is not a record (logged).
    std::optional<AnalyticsData> TryGetPersistent(const std::string& key) const;
    /// Deletes a present key and flushes the store.
    void RemovePersistent(const std::string& key);

private:
    std::map<std::string, AnalyticsData> sessionStore_;
};

}  // namespace ads::max
