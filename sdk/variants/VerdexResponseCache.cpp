/*
 * Keeps the last answer on disk as JSON text and reads it back for the client. A save turns the
 * answer into text on the calling thread, hands the text to the world's writer, and completes its
 * task through a post to the main queue. Each queued job holds the shared block with the path, the
 * logger and the last written sequence, so it does not depend on the cache object still being
 * there. Failed writes are logged and do not fault the task.
 */
#include "sdk/variants/VerdexResponseCache.h"

#include <mutex>

#include "eng/World.h"
#include "eng/task/MainThread.h"
#include "sdk/core/JsonParseException.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/io/DefaultFileSystem.h"
#include "sdk/logging/LogCategories.h"

namespace Verdex {

namespace {

// Atomic because a job can let go of its count on the writer thread while another thread reads it.
std::atomic<int> gPendingWrites{0};

// Counted from the hand-over to the writer until the job has posted its completion to the main thread.
struct PendingWrite {
    PendingWrite() { ++gPendingWrites; }
    ~PendingWrite() { --gPendingWrites; }
};

// Completes the save's task when the writer is done with the job, whether it ran or a newer save replaced it.
struct SaveDone {
    explicit SaveDone(eng::MainThreadQueue& completions) : queue(&completions) {}
    SaveDone(const SaveDone&) = delete;
    SaveDone& operator=(const SaveDone&) = delete;
    // Runs when the last holder lets go, be it the writer's job or Save itself. The closure takes
    // its own copy of the source, since this object is gone by the time the main thread runs it.
    ~SaveDone() {
        queue->Post([done = source]() mutable { done.TrySetResult(); });
    }

    eng::TaskCompletionSource<void> source;
    eng::MainThreadQueue* queue;
    PendingWrite pending;  // a member: it counts down after the destructor has posted
};

std::mutex& CacheLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

VerdexResponseCache::VerdexResponseCache(std::shared_ptr<sdk::IFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem)), shared_(std::make_shared<Shared>()) {
    shared_->file = fileSystem_->Resolve(sdk::TargetDirectory::Persistent, CachePath);
    shared_->logger = sdk::LoggerFactory::Create(sdk::logging::categories::VerdexResponseCache);
}

std::optional<VerdexResponseData> VerdexResponseCache::Load() {
    if (!shared_->file) return std::nullopt;
    std::optional<std::string> text;
    // No lock: a write replaces the file by a rename, so this reads the old or the new file whole.
    try {
        text = fileSystem_->TryReadText(sdk::TargetDirectory::None, shared_->file->string());
    } catch (const sdk::FileSystemError& e) {
        shared_->logger->LogError(std::string("Failed to read VerdexConfig  cache. ") + e.what());
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    try {
        std::string error;
        auto json = eng::ParseJson(*text, &error);
        VerdexResponseData data;
        // A failed parse stops the test before the dereference; both failures leave their reason
        // in `error` for the log line below.
        if (!json || !VerdexResponseData::FromJson(*json, data, error)) throw sdk::JsonParseException(error);
        return data;
    } catch (const std::exception& e) {
        shared_->logger->LogError("Failed to deserialize VerdexConfig cache. " +
                                  sdk::DescribeException(std::current_exception()));
        return std::nullopt;
    }
}

eng::Task<void> VerdexResponseCache::Save(VerdexResponseData data, uint64_t sequence) {
    if (!shared_->file) return eng::Task<void>::FromResult();
    std::string text;
    try {
        text = data.ToJson().dump();
    } catch (const std::exception&) {
        shared_->logger->LogError("Failed to serialize VerdexConfig. " +
                                  sdk::DescribeException(std::current_exception()));
        return eng::Task<void>::FromResult();
    }
    std::shared_ptr<Shared> shared = shared_;
    eng::World& world = eng::World::Current();
    auto done = std::make_shared<SaveDone>(world.MainQueue());
    eng::Task<void> task = done->source.GetTask();
    // The path names the job, so a newer save for the same file can replace one that is still
    // waiting.
    world.Writer().Submit(shared->file->string(),
                          [shared, text = std::move(text), sequence, done]() -> std::optional<std::string> {
                              Write(shared, text, sequence);  // logs its own failure
                              return std::nullopt;
                          });
    return task;
}

int VerdexResponseCache::PendingWrites() { return gPendingWrites.load(); }

void VerdexResponseCache::Write(const std::shared_ptr<Shared>& shared, const std::string& text, uint64_t sequence) {
    std::lock_guard lock(CacheLock());
    // Keeps a late job from putting an older answer over a newer one: with 5 written last, 4 is
    // skipped while 5 and 6 are written.
    if (sequence < shared->lastWritten) return;
    try {
        std::error_code ec;
        std::filesystem::create_directories(shared->file->parent_path(), ec);
        sdk::DefaultFileSystem::WriteFileAtomically(*shared->file, text);
        // Set only after the write succeeded: if 7 fails after 5, a job with 6 may still write.
        shared->lastWritten = sequence;
    } catch (const std::exception& e) {
        shared->logger->LogError(std::string("Failed to save VerdexConfig to cache. ") + e.what());
    }
}

}  // namespace Verdex
