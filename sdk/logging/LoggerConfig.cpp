/*
 * Turns the logger's settings from JSON into a typed record and back, and decides whether a
 * message passes the filter in that record. Reading starts from the defaults and overwrites what
 * the JSON names; the helpers throw on bad level sets, and one catch in the reader turns that into
 * an error text and a default record. Level sets are read from names or bits but written as names.
 */
#include "sdk/logging/LoggerConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sdk::logging {

namespace {

// Both directions use this table: reading matches names exactly, including case, and writing
// follows its order. A level added to the enum but not here would be left out of the written JSON.
constexpr std::pair<std::string_view, LogLevels> kLevelNames[] = {{"Trace", LogLevels::Trace},
                                                                  {"Info", LogLevels::Info},
                                                                  {"Warning", LogLevels::Warning},
                                                                  {"Error", LogLevels::Error}};

LogLevels ReadLevels(const nlohmann::json& j, std::string_view what) {
    // Negative and fractional numbers are not unsigned, so they fall through to the array check
    // and are rejected there.
    if (j.is_number_unsigned()) {
        const auto bits = j.get<uint64_t>();
        // The check runs on 64 bits, before the cast narrows the value: 16 is refused, and
        // 4294967297 cannot wrap round to 1. A value such as 10 passes and means Info (2) with
        // Error (8).
        if (bits > static_cast<uint64_t>(LogLevels::All))
            throw std::runtime_error(std::string(what) + ": no such level bits " + std::to_string(bits));
        return static_cast<LogLevels>(bits);
    }
    if (!j.is_array()) throw std::runtime_error(std::string(what) + ": expected an array of level names");
    // An empty array is valid and gives None, which lets no level through.
    LogLevels set = LogLevels::None;
    for (const auto& item : j) {
        bool known = false;
        if (item.is_string())
            for (const auto& [name, flag] : kLevelNames)
                if (item.get_ref<const std::string&>() == name) {
                    set = set | flag;
                    known = true;
                }
        if (!known) throw std::runtime_error(std::string(what) + ": unknown level " + item.dump());
    }
    return set;
}

// A set that was read as 12 comes back as ["Warning", "Error"], and None as an empty array.
nlohmann::json WriteLevels(LogLevels set) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [name, flag] : kLevelNames)
        if ((static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0) out.push_back(name);
    return out;
}

// Null stands for a missing key, which lets the caller keep its default. The pointer refers into
// `j`, so it must not outlive it.
const nlohmann::json* Member(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

}  // namespace

// The first category with a rule settles the matter; its levels are not merged with those of a
// parent or the default. With the default rules, Trace from "Quorl.Sdk.Ads.BannerAds" finds no
// rule until "Quorl.Sdk", whose bits are 14, and 14 & 1 is 0, so it is filtered out. A null list
// goes straight to the default levels.
bool LogFilter::Allows(const std::vector<std::string>* sourceCategories, LogLevel level) const {
    if (sourceCategories)
        for (const std::string& category : *sourceCategories) {
            auto rule = CategorySpecificFilters.find(category);
            if (rule != CategorySpecificFilters.end()) return Contains(rule->second, level);
        }
    return Contains(DefaultAllowedLogLevels, level);
}

LoggerConfig LoggerConfig::FromJson(const nlohmann::json& json, std::string* error) {
    LoggerConfig config;
    try {
        if (!json.is_object()) throw std::runtime_error("the record is not an object");
        if (const auto* filter = Member(json, "LogFilter")) {
            if (const auto* d = Member(*filter, "DefaultAllowedLogLevels"))
                config.LogFilter.DefaultAllowedLogLevels = ReadLevels(*d, "DefaultAllowedLogLevels");
            if (const auto* rules = Member(*filter, "CategorySpecificFilters")) {
                if (!rules->is_object()) throw std::runtime_error("CategorySpecificFilters: expected an object");
                // Rules in the record replace the built-in ones instead of adding to them. An
                // empty object therefore removes the "Quorl.Sdk" limit, and its Trace messages
                // fall to the default levels.
                config.LogFilter.CategorySpecificFilters.clear();
                for (const auto& [category, levels] : rules->items())
                    config.LogFilter.CategorySpecificFilters[category] = ReadLevels(levels, category);
            }
        }
        if (const auto* options = Member(json, "StackTraceOptions")) {
            if (const auto* l = Member(*options, "LogLevelsWithStackTrace"))
                config.StackTraceOptions.LogLevelsWithStackTrace = ReadLevels(*l, "LogLevelsWithStackTrace");
            if (const auto* f = Member(*options, "EnableFileInfo"))
                config.StackTraceOptions.EnableFileInfo = f->get<bool>();
        }
        if (const auto* outputs = Member(json, "OutputsForDiscardedLogs"))
            config.OutputsForDiscardedLogs = outputs->get<std::vector<std::string>>();
        if (const auto* prefix = Member(json, "PrefixLogMessageWithItsCategory"))
            config.PrefixLogMessageWithItsCategory = prefix->get<bool>();
    } catch (const std::exception& e) {
        // By now `config` may be partly filled, so a fresh record is returned instead. `error` is
        // written only on this path; a caller that tests it must clear it first.
        if (error) *error = std::string("Malformed \"sdk-logger\" record, the defaults apply: ") + e.what();
        return LoggerConfig{};
    }
    return config;
}

nlohmann::json LoggerConfig::ToJson() const {
    // Starting from an object keeps an empty rule map as {}, which the reader accepts and takes as
    // no rules; a null would be rejected.
    nlohmann::json rules = nlohmann::json::object();
    for (const auto& [category, levels] : LogFilter.CategorySpecificFilters) rules[category] = WriteLevels(levels);
    return {{"LogFilter",
             {{"DefaultAllowedLogLevels", WriteLevels(LogFilter.DefaultAllowedLogLevels)},
              {"CategorySpecificFilters", rules}}},
            {"StackTraceOptions",
             {{"LogLevelsWithStackTrace", WriteLevels(StackTraceOptions.LogLevelsWithStackTrace)},
              {"EnableFileInfo", StackTraceOptions.EnableFileInfo}}},
            {"OutputsForDiscardedLogs", OutputsForDiscardedLogs},
            {"PrefixLogMessageWithItsCategory", PrefixLogMessageWithItsCategory}};
}

// The reader takes the unordered JSON type, hence the trip through text. Success is judged by
// `error` staying empty, which is why it is cleared first; on failure the asset still receives the
// defaults.
bool ReadAsset(const nlohmann::ordered_json& json, LoggerConfigAsset& asset, std::string& error) {
    error.clear();
    asset.config = LoggerConfig::FromJson(nlohmann::json::parse(json.dump()), &error);
    return error.empty();
}

}  // namespace sdk::logging
