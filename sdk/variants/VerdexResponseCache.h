#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>

#include "sdk/core/ILogger.h"
#include "sdk/core/io/IFileSystem.h"
#include "sdk/variants/IVerdexResponseCache.h"

namespace Verdex {

/// The last answer, in "verdex/remote-config-cache.json" under the persistent folder. Writes go to the world's
/// writer thread and are serialised by one process-wide lock; a write replaces the file atomically, so a crash
/// leaves the previous cache and a read sees a whole file. Without a persistent folder there is no cache.
class VerdexResponseCache : public IVerdexResponseCache {
public:
    static constexpr const char* CachePath = "verdex/remote-config-cache.json";

    explicit VerdexResponseCache(std::shared_ptr<sdk::IFileSystem> fileSystem);

    std::optional<VerdexResponseData> Load() override;
    eng::Task<void> Save(VerdexResponseData data, uint64_t sequence) override;
    /// Writes handed to a worker whose completion has not yet reached the main thread (for waiting on quiet).
    static int PendingWrites();

private:
    struct Shared {
        std::optional<std::filesystem::path> file;
        std::shared_ptr<sdk::ILogger> logger;
        uint64_t lastWritten = 0;  // guarded by the process-wide lock
    };
    static void Write(const std::shared_ptr<Shared>& shared, const std::string& text, uint64_t sequence);

    std::shared_ptr<sdk::IFileSystem> fileSystem_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace Verdex
