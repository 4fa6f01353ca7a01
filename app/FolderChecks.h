#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The file every game data folder holds; a folder without it is not one.
inline constexpr const char* kDataMarkerFile = "quorl_data.json";

/// What makes `dir` unusable as the game's data folder ("the data folder D does not exist", "... is not a
/// folder", "... holds no quorl_data.json"), or nullopt when it is one. Only looks: the run reads it later.
std::optional<std::string> CheckDataDir(const std::filesystem::path& dir);

/// Makes the save folder when it is missing and writes and removes a probe file in it; what went wrong, with the
/// operating system's reason, or nullopt when the save can be written there.
std::optional<std::string> PrepareSaveDir(const std::filesystem::path& dir);

/// The data folder a program at `executable` reads by default: the installed one, `../share/quorl-runner` from the
/// program's folder, when it is a data folder, else the source tree's `data/`.
std::filesystem::path DefaultDataDir(const std::filesystem::path& executable);

/// The running program's own file (empty when the system does not say).
std::filesystem::path RunningExecutable();

}  // namespace app
