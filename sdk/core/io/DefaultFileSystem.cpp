/*
 * Turns a target directory and a relative path into a real path, then reads, lists, deletes or
 * writes there with std::filesystem and POSIX calls. Atomic writes made within a world are queued
 * on the world's writer, so the methods that read, list, delete or write directly first wait for
 * the writes queued to that path. Without a writer the wait does nothing and an atomic write runs
 * on the caller's thread. Both atomic routes end in WriteFileAtomically, which puts a finished
 * temporary file in place of the target.
 */
#include "sdk/core/io/DefaultFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "eng/World.h"
#include "eng/io/DurableWriter.h"
#include "eng/task/MainThread.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace sdk {

namespace fs = std::filesystem;

namespace {

// Callers pass errno by value, so building the message here cannot change which error is reported.
// Only ENOENT marks the exception as NotFound; a permission error, for instance, does not.
[[noreturn]] void Fail(const fs::path& file, const std::string& what, int error) {
    throw FileSystemError(what + " '" + file.string() + "': " + std::strerror(error), error == ENOENT);
}

// Closes `fd` before it throws, so a caller must not close it again after a failure; on success
// the descriptor stays open and is the caller's to close.
void WriteAll(int fd, const std::string& text, const fs::path& file) {
    size_t written = 0;
    // write may take fewer bytes than asked: if it takes 4 of 10, the next call starts at offset 4
    // and asks for 6. Empty text makes no call at all.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            // Kept first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            Fail(file, "Could not write", error);
        }
        written += static_cast<size_t>(n);
    }
}

}  // namespace

DefaultFileSystem::DefaultFileSystem()
    : DefaultFileSystem(eng::Application::persistentDataPath(), eng::Application::readOnlyDataPath()) {}

// The writer is looked up once, here. An object made outside a world keeps a null writer and does
// its atomic writes directly, even if a world exists later.
DefaultFileSystem::DefaultFileSystem(fs::path persistent, fs::path appData)
    : persistent_(std::move(persistent)),
      appData_(std::move(appData)),
      logger_(LoggerFactory::Create(sdk::logging::categories::DefaultFileSystem)),
      writer_(eng::World::HasCurrent() ? &eng::World::Current().Writer() : nullptr) {}

void DefaultFileSystem::AwaitWrites(const fs::path& fileOrFolder) const {
    if (writer_) writer_->WaitFor(fileOrFolder.string());
}

// Only joins paths and does not touch the disk, so a result says nothing about whether the file
// exists. Cache with "a/b.txt" gives "cache/a/b.txt" under the persistent root.
std::optional<fs::path> DefaultFileSystem::Resolve(TargetDirectory target, const std::string& path) const {
    fs::path relative(path);
    switch (target) {
        case TargetDirectory::None:
            return relative;
        case TargetDirectory::Persistent:
            if (persistent_.empty()) return std::nullopt;
            return persistent_ / relative;
        case TargetDirectory::Cache:
            if (persistent_.empty()) return std::nullopt;
            return persistent_ / "cache" / relative;
        case TargetDirectory::AppData:
            if (appData_.empty()) return std::nullopt;
            return appData_ / relative;
    }
    // Reached only by a value outside the enumeration, since each named case returns above.
    return std::nullopt;
}

bool DefaultFileSystem::Exists(TargetDirectory target, const std::string& path) const {
    auto file = Resolve(target, path);
    if (!file) return false;
    AwaitWrites(*file);
    std::error_code ec;
    // With an error_code a failed check gives false and does not throw; a folder of this name
    // gives false too.
    return fs::is_regular_file(*file, ec);
}

std::vector<std::string> DefaultFileSystem::Enumerate(TargetDirectory target, const std::string& folder) const {
    std::vector<std::string> out;
    auto dir = Resolve(target, folder);
    std::error_code ec;
    if (!dir) return out;
    AwaitWrites(*dir / "");  // a write under way has a temporary file there
    if (!fs::is_directory(*dir, ec)) return out;
    // Only the folder's own regular files are taken, and subfolders are not entered. For folder
    // "saves" holding "a.json" the entry is "saves/a.json", which can be passed back to the other
    // methods with the same target.
    for (const auto& entry : fs::directory_iterator(*dir, ec))
        if (entry.is_regular_file(ec)) out.push_back((fs::path(folder) / entry.path().filename()).generic_string());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool DefaultFileSystem::Delete(TargetDirectory target, const std::string& path) const {
    auto file = Resolve(target, path);
    if (!file) return false;
    // A queued write that finished after the removal would bring the file back.
    AwaitWrites(*file);
    std::error_code ec;
    return fs::remove(*file, ec);
}

// An absent file and an unknown root both end as a NotFound error here; other failures are thrown
// by TryReadText and pass through.
std::string DefaultFileSystem::ReadText(TargetDirectory target, const std::string& path) const {
    auto text = TryReadText(target, path);
    if (!text) throw FileSystemError("File not found '" + path + "'", true);
    return *text;
}

eng::Task<std::string> DefaultFileSystem::ReadTextAsync(TargetDirectory target, const std::string& path) const {
    // The worker reads through a copy: the roots and the writer are all it needs, and this object may be gone by
    // then.
    return eng::RunOnWorker<std::string>([self = *this, target, path] { return self.ReadText(target, path); });
}

std::optional<std::string> DefaultFileSystem::TryReadText(TargetDirectory target, const std::string& path) const {
    auto file = Resolve(target, path);
    if (!file) return std::nullopt;
    AwaitWrites(*file);
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        // The stream does not say why it failed to open, so existence is checked separately:
        // absence is a normal result, anything else an error.
        if (!fs::exists(*file, ec)) return std::nullopt;
        Fail(*file, "Could not open", errno ? errno : EIO);
    }
    std::ostringstream buffer;
    // For an empty file this sets failbit on `buffer`, not on `in`, and the result is an empty
    // string.
    buffer << in.rdbuf();
    if (in.bad()) Fail(*file, "Could not read", EIO);
    return buffer.str();
}

void DefaultFileSystem::WriteText(TargetDirectory target, const std::string& path, const std::string& text,
                                  bool atomic) const {
    auto file = Resolve(target, path);
    if (!file) throw FileSystemError("No folder for '" + path + "' in this run", false);
    if (atomic && writer_) {
        // The bytes as they are now are what the writer puts on disk, after every write handed over before.
        writer_->Submit(
            file->string(),
            [destination = *file, text]() -> std::optional<std::string> {
                const fs::path folder = destination.parent_path();
                std::error_code dirError;
                fs::create_directories(folder, dirError);
                if (dirError) return "Could not create '" + folder.string() + "': " + dirError.message();
                WriteFileAtomically(destination, text);
                return std::nullopt;
            },
            [logger = logger_](const std::string& error) { logger->LogError("Could not save a file. " + error); });
        return;
    }
    AwaitWrites(*file);  // a direct write must not be overtaken by a queued one
    std::error_code ec;
    fs::create_directories(file->parent_path(), ec);
    if (ec) throw FileSystemError("Could not create '" + file->parent_path().string() + "': " + ec.message(), false);
    if (atomic) {
        WriteFileAtomically(*file, text);
        return;
    }
    // O_TRUNC empties the old file at once, so a crash before the end can leave it partly written.
    // Callers that need the old or the new content whole pass `atomic`.
    const int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(*file, "Could not open", errno);
    WriteAll(fd, text, *file);
    // close can report a write error that was delayed until now, so its result counts as part of
    // the write.
    if (::close(fd) != 0) Fail(*file, "Could not write", errno);
}

void DefaultFileSystem::WriteFileAtomically(const fs::path& file, const std::string& text) {
    // The process id and this counter keep temporary names apart, also between threads: in process
    // 42 the first write of "save.json" goes to "save.json.tmp-42-0".
    static std::atomic<unsigned> counter{0};
    const fs::path temp = file.parent_path() / (file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(temp, "Could not open", errno);
    // WriteAll has already closed the descriptor when it throws, so only the temporary file is
    // left to remove.
    try {
        WriteAll(fd, text, temp);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave an empty file.
    const int synced = ::fsync(fd);
    const int syncError = errno;
    // close stands first in the condition so that the descriptor is released even when fsync
    // failed; the fsync error is then the one reported.
    if (::close(fd) != 0 || synced != 0) {
        const int error = synced != 0 ? syncError : errno;
        ::unlink(temp.c_str());
        Fail(temp, "Could not write", error);
    }
    // rename replaces an existing file in one step, and the temporary file is in the same folder
    // because rename cannot cross file systems.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(file, "Could not replace", error);
    }
    // The new name is an entry in the folder, so the folder is flushed as well for the rename to
    // survive a crash. An empty parent path means the current folder. A failure here is not
    // reported: the file is already in place.
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace sdk
