#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class DurableWriter;

/// The platform's key-value preferences: 32-bit ints, 32-bit floats and strings held in memory and written by
/// Save() in one SQLite transaction to the table prefs(key TEXT PRIMARY KEY, kind TEXT, value), where kind is
/// 'int' (INTEGER value), 'float' (REAL) or 'string' (TEXT). A failed or interrupted save keeps the old file.
/// With a writer, Save() hands a snapshot of the store to it and returns at once; the outcome is told to OnSaved's
/// listener once the write has reached the disk or failed. Snapshots are reused from save to save, so once the store
/// has been saved a time or two a save allocates nothing on the game thread (a steady frame may save).
/// A file that is not a database, or whose `prefs` is not the store's table (a view, a trigger, other columns), is
/// copied to "<file>.broken" and rebuilt at the next save, so one damaged file never fails every save; a file the
/// load could not read whole is copied there too before the first save writes over it.
class PrefsStore {
public:
    /// The store's file name inside the save folder.
    static constexpr std::string_view kFileName = "prefs.db";

    /// A store in memory only: Save() writes nothing and succeeds unless a failure was armed.
    PrefsStore();
    /// A store backed by `dbFile`, loaded now if the file exists; an unreadable file starts the store empty and
    /// sets LastError(). Missing folders are created by Save(). With `writer`, which must outlive the store's
    /// saves, Save() writes on the writer's thread.
    explicit PrefsStore(std::filesystem::path dbFile, DurableWriter* writer = nullptr);
    /// Stops hearing about its writes still queued (they are still written).
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// The int stored under `key`, or `defaultValue` when the key is absent or holds another kind.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The float stored under `key`, or `defaultValue` when the key is absent or holds another kind.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The string stored under `key`, or `defaultValue` when the key is absent or holds another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Stores an int under `key`, replacing any value of any kind.
    void SetInt(std::string_view key, int value);
    /// Stores a float under `key`, replacing any value of any kind.
    void SetFloat(std::string_view key, float value);
    /// Stores a string (any bytes) under `key`, replacing any value of any kind.
    void SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of any kind.
    bool HasKey(std::string_view key) const;
    /// Removes `key`; the file loses it at the next Save().
    void DeleteKey(std::string_view key);
    /// Removes every key; the file loses them at the next Save().
    void DeleteAll();

    /// Writes the whole in-memory state in one transaction, replacing an unreadable file; on failure returns
    /// false, sets LastError() and leaves the previous file readable. Skips the write when nothing changed.
    /// With a writer: snapshots the state, queues it and returns true; a write that fails later logs an error,
    /// sets LastError() and, when no newer save was queued since, Dirty().
    bool Save();
    /// Told the outcome of every save (nullopt: on disk, else what went wrong), on the game thread: at once without a
    /// writer, else once the writer has finished the write (a snapshot replaced by a newer one before it was written
    /// is told the newer write's outcome, so each queued save is told once whatever the writer's timing; a Save that
    /// had nothing new to write writes nothing and tells nothing).
    using SaveListener = std::function<void(const std::optional<std::string>& error)>;
    void OnSaved(SaveListener listener);
    /// Waits until every save handed to the writer has finished, then tells their outcomes; the game thread only,
    /// and never in a steady frame. Without a writer there is nothing to wait for.
    void WaitForSaves();
    /// Saves handed to the writer whose outcome has not been told yet.
    bool SavePending() const;

    /// What went wrong in the latest failed load or save (naming the file), or nullopt; a successful Save clears it
    /// (with a writer: a queued one, until its write fails).
    std::optional<std::string> LastError() const;

    /// One stored value: kind is "int", "float" or "string"; value is its text (floats in the shortest form
    /// that reads back to the same float).
    struct Entry {
        std::string key;
        std::string kind;
        std::string value;
    };
    /// Every stored value in key order (byte-wise).
    std::vector<Entry> Entries() const;

    /// Test hook: the next Save() fails inside its transaction after writing `rows` rows, as a crash or an I/O
    /// error would, and rolls back.
    void FailNextSaveAfterRows(int rows);
    /// True when memory holds changes the file does not have.
    bool Dirty() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    enum class WriteResult { Ok, Failed, NotADatabase, Foreign };
    struct Snapshot;
    class Outbox;

    void Load();
    void Set(std::string_view key, Value value);
    // Copies the values into `snapshot` over what it held, so a warm snapshot takes a save without allocating.
    void Fill(Snapshot& snapshot) const;
    void Queue(std::optional<int> failAfterRows, bool keepCopy);
    // The writer's report of save `save` (and of the older saves it replaced).
    void Written(uint64_t save, const std::optional<std::string>& error);
    void Tell(const std::optional<std::string>& error);
    static std::optional<std::string> WriteStore(const std::filesystem::path& file, const Snapshot& snapshot);
    static WriteResult WriteFile(const std::filesystem::path& file, const Snapshot& snapshot, std::string& error);
    static bool ReplaceFile(const std::filesystem::path& file, const Snapshot& snapshot, std::string& error);

    std::optional<std::filesystem::path> file_;
    DurableWriter* writer_ = nullptr;
    std::shared_ptr<Outbox> outbox_;    // the snapshots handed to the writer; outlives the store while they are queued
    std::unique_ptr<Snapshot> direct_;  // the snapshot of a save written without a writer
    uint64_t queuedSaves_ = 0;
    uint64_t toldSaves_ = 0;  // the newest queued save whose outcome (or a newer one's) was told
    SaveListener onSaved_;
    Values values_;
    std::optional<std::string> lastError_;
    std::optional<int> failAfterRows_;
    bool dirty_ = false;
    bool keepCopy_ = false;  // the load lost something the next write would erase
};

}  // namespace eng
