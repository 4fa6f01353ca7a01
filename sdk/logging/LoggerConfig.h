#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/logging/LogMessage.h"

namespace sdk::logging {

/// Which levels are written, per category.
struct LogFilter {
    /// For categories that no rule names.
    LogLevels DefaultAllowedLogLevels = LogLevels::All;
    /// Category text to its allowed levels; the most specific category with a rule decides.
    std::map<std::string, LogLevels, std::less<>> CategorySpecificFilters{
        {"Quorl.Sdk", LogLevels::Info | LogLevels::Warning | LogLevels::Error},
        {"QuorlGames", LogLevels::Info | LogLevels::Warning | LogLevels::Error},
    };

    /// Whether a message of these categories (most specific first) and level is written.
    bool Allows(const std::vector<std::string>* sourceCategories, LogLevel level) const;
};

struct StackTraceOptions {
    LogLevels LogLevelsWithStackTrace = LogLevels::Warning | LogLevels::Error;
    bool EnableFileInfo = true;
};

/// The "sdk-logger" record; a record that is absent reads as these defaults.
///
/// JSON form (every member optional; a level set is an array of level names, or its bit number):
///   {"LogFilter": {"DefaultAllowedLogLevels": ["Trace", "Info", "Warning", "Error"],
///                  "CategorySpecificFilters": {"Quorl.Sdk": ["Info", "Warning", "Error"]}},
///    "StackTraceOptions": {"LogLevelsWithStackTrace": ["Warning", "Error"], "EnableFileInfo": true},
///    "OutputsForDiscardedLogs": ["EngineLogOutput"],
///    "PrefixLogMessageWithItsCategory": false}
struct LoggerConfig {
    static constexpr std::string_view ConfigId = "sdk-logger";
    /// Where the game ships its record, read when the SDK starts.
    static constexpr std::string_view ShippedRecordPath = "Quorl/Logging/sdk-logger";

    logging::LogFilter LogFilter;
    logging::StackTraceOptions StackTraceOptions;
    /// Type names of the outputs that still receive filtered-out messages.
    std::vector<std::string> OutputsForDiscardedLogs;
    bool PrefixLogMessageWithItsCategory = false;

    /// Reads the JSON form over the defaults. A malformed member leaves `error` set and the whole record at its
    /// defaults, so a broken record never half-applies.
    static LoggerConfig FromJson(const nlohmann::json& json, std::string* error = nullptr);
    nlohmann::json ToJson() const;
};

/// The shipped record as the asset store reads it.
struct LoggerConfigAsset {
    LoggerConfig config;
};
bool ReadAsset(const nlohmann::ordered_json& json, LoggerConfigAsset& asset, std::string& error);

}  // namespace sdk::logging
