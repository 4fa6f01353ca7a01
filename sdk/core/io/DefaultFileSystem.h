#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "sdk/core/ILogger.h"
#include "sdk/core/io/IFileSystem.h"

namespace eng {
class DurableWriter;
}

namespace sdk {

/// The file system of the current world: Persistent is the save folder, AppData the read-only data folder,
/// Cache "cache" in the save folder. The roots are taken when the object is made, so a worker thread can use it.
/// Made in a world, it hands atomic writes to the world's writer and returns at once (a failure is logged when the
/// write fails); it reads a file or folder only once the writes queued to it are done. It is used within its world.
class DefaultFileSystem : public IFileSystem {
public:
    /// Roots of the current world.
    DefaultFileSystem();
    DefaultFileSystem(std::filesystem::path persistent, std::filesystem::path appData);

    std::optional<std::filesystem::path> Resolve(TargetDirectory target, const std::string& path) const override;
    bool Exists(TargetDirectory target, const std::string& path) const override;
    std::vector<std::string> Enumerate(TargetDirectory target, const std::string& folder) const override;
    bool Delete(TargetDirectory target, const std::string& path) const override;
    std::string ReadText(TargetDirectory target, const std::string& path) const override;
    std::optional<std::string> TryReadText(TargetDirectory target, const std::string& path) const override;
    eng::Task<std::string> ReadTextAsync(TargetDirectory target, const std::string& path) const override;
    void WriteText(TargetDirectory target, const std::string& path, const std::string& text,
                   bool atomic) const override;

    /// Writes `text` to `file` now, through a temporary file in the same folder that is flushed and renamed over
    /// it, and flushes the folder. Throws FileSystemError.
    static void WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

private:
    void AwaitWrites(const std::filesystem::path& fileOrFolder) const;

    std::filesystem::path persistent_;
    std::filesystem::path appData_;
    std::shared_ptr<ILogger> logger_;
    eng::DurableWriter* writer_ = nullptr;
};

}  // namespace sdk
