#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/task/Task.h"
#include "sdk/core/io/TargetDirectory.h"

namespace sdk {

/// A file operation that failed; `NotFound` tells an absent file from other failures.
class FileSystemError : public std::runtime_error {
public:
    FileSystemError(const std::string& message, bool notFound) : std::runtime_error(message), notFound_(notFound) {}
    bool NotFound() const { return notFound_; }

private:
    bool notFound_;
};

/// File operations relative to a target directory. Paths use '/' between folders.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    /// The absolute path, or nullopt when the root is not known (a world without a save folder).
    virtual std::optional<std::filesystem::path> Resolve(TargetDirectory target, const std::string& path) const = 0;
    virtual bool Exists(TargetDirectory target, const std::string& path) const = 0;
    /// The files directly in `folder`, as paths relative to the target, sorted.
    virtual std::vector<std::string> Enumerate(TargetDirectory target, const std::string& folder) const = 0;
    /// Removes a file; false when there was none.
    virtual bool Delete(TargetDirectory target, const std::string& path) const = 0;
    /// The whole text; throws FileSystemError.
    virtual std::string ReadText(TargetDirectory target, const std::string& path) const = 0;
    /// The whole text, read on a worker thread; the task completes on the main thread, failing with
    /// FileSystemError as `ReadText` would.
    virtual eng::Task<std::string> ReadTextAsync(TargetDirectory target, const std::string& path) const = 0;
    /// The whole text, or nullopt when the file is absent; throws FileSystemError for other failures.
    virtual std::optional<std::string> TryReadText(TargetDirectory target, const std::string& path) const = 0;
    /// Writes the whole text, creating folders. `atomic` writes a temporary file and then replaces the target, so
    /// a crash leaves either the old or the new file. Throws FileSystemError.
    virtual void WriteText(TargetDirectory target, const std::string& path, const std::string& text,
                           bool atomic) const = 0;
};

}  // namespace sdk
