#pragma once

#include <string>
#include <string_view>

namespace eng {

/// The current world's preferences store, as game code calls it. Values live in memory until `Save`.
struct Prefs {
    /// The int under `key`, or `defaultValue` when absent or of another kind.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// The float under `key`, or `defaultValue` when absent or of another kind.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// The string under `key`, or `defaultValue` when absent or of another kind.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Stores an int in memory, replacing any value of `key`.
    static void SetInt(std::string_view key, int value);
    /// Stores a float in memory, replacing any value of `key`.
    static void SetFloat(std::string_view key, float value);
    /// Stores a string in memory, replacing any value of `key`.
    static void SetString(std::string_view key, std::string_view value);
    /// Whether `key` holds a value.
    static bool HasKey(std::string_view key);
    /// Removes `key` (from the file at the next save).
    static void DeleteKey(std::string_view key);
    /// Removes every key (from the file at the next save).
    static void DeleteAll();
    /// Hands a snapshot of the store to the world's writer, which writes it in one transaction off the game thread;
    /// false (and an error log) when it could not be taken. The `prefs` trace record comes once the write has reached
    /// the disk, `ok` its outcome; a write that fails logs an error.
    static bool Save();
    /// Waits until the saves handed to the writer are on disk (or failed) and traces them: for the moments that
    /// must not run ahead of a save (a level starting after the level end's save), never a steady frame.
    static void WaitForSaves();
};

}  // namespace eng
