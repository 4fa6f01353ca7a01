#pragma once

#include <string>
#include <string_view>

namespace eng {

/// The current world's preferences store, as game code calls it. Values live in memory until `Save`.
struct Prefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the store to disk in one transaction; false (and an error log) when it could not.
    static bool Save();
};

}  // namespace eng
