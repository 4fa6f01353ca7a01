/*
 * Checks the folders a run depends on and finds the default data folder. The two checks return a
 * ready message on failure and nullopt on success, and use error codes so that a file system error
 * becomes a result instead of an exception. A data folder is recognised by its marker file, both
 * when it is checked and when the default is chosen.
 */
#include "app/FolderChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

std::optional<std::string> CheckDataDir(const std::filesystem::path& dir) {
    const std::string name = "the data folder " + dir.string();
    std::error_code ec;
    // Links are followed, so a link to a folder counts as a folder.
    const auto status = std::filesystem::status(dir, ec);
    if (!std::filesystem::exists(status)) return name + " does not exist";
    if (!std::filesystem::is_directory(status)) return name + " is not a folder";
    const std::filesystem::path marker = dir / kDataMarkerFile;
    if (!std::filesystem::is_regular_file(marker, ec))
        return name + " holds no " + kDataMarkerFile + ", so it is not the game's data (the source tree's is data/)";
    // Named now rather than as a run of load errors.
    if (::access(marker.c_str(), R_OK) != 0)
        return name + " cannot be read: " + kDataMarkerFile + ": " + std::strerror(errno);
    return std::nullopt;
}

std::optional<std::string> PrepareSaveDir(const std::filesystem::path& dir) {
    const std::string name = "the save folder " + dir.string();
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return name + " is not a folder";
    if (!std::filesystem::exists(status)) {
        // Missing parent folders are made too; they stay even if the probe below fails.
        std::filesystem::create_directories(dir, ec);
        if (ec) return name + " cannot be made: " + ec.message();
    }
    // Permissions alone do not tell (a read-only mount, an administrator's rights): a real write does.
    const std::filesystem::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return name + " cannot be written: " + std::strerror(errno);
    const bool written = ::write(fd, "x", 1) == 1;
    // Kept before close and unlink, either of which may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return name + " cannot be written: " + std::strerror(writeError);
    return std::nullopt;
}

std::filesystem::path DefaultDataDir(const std::filesystem::path& executable) {
    if (!executable.empty()) {
        // For /usr/bin/quorl-runner this gives /usr/share/quorl-runner; the ".." is resolved in
        // the text alone, without touching the disk.
        const std::filesystem::path installed =
            (executable.parent_path() / ".." / "share" / "quorl-runner").lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_regular_file(installed / kDataMarkerFile, ec)) return installed;
    }
    // Returned without a look at the disk; CheckDataDir is what tells whether it is usable.
    return QUORL_SOURCE_DATA_DIR;
}

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace app
