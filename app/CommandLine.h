#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayOptions.h"

namespace app {

/// The outcome of reading the command line: options to run, or an exit code with what to print first.
struct CommandLine {
    std::optional<PlayOptions> play;
    int exitCode = 0;
    std::string out;  // help and version
    std::string err;  // what was wrong
};

/// Reads an environment variable; nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const char*)>;

/// The process environment.
EnvLookup ProcessEnv();

/// The default save folder: $XDG_DATA_HOME/quorl-runner when that is an absolute path, else
/// $HOME/.local/share/quorl-runner; nullopt when neither is usable.
std::optional<std::filesystem::path> DefaultSaveDir(const EnvLookup& env);

/// Parses `quorl-runner play [flags]`. Bad arguments give exit code 2 and a message in `err`; --help and
/// --version give exit code 0 and their text in `out`.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const EnvLookup& env = ProcessEnv());

}  // namespace app
