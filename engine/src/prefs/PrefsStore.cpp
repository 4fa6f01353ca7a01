#include "eng/prefs/PrefsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "eng/World.h"
#include "eng/io/DurableWriter.h"

namespace eng {

namespace {

// Owns a connection and closes it on every path out of a load or save.
class Connection {
public:
    Connection(const std::filesystem::path& file, int flags) {
        result_ = sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db_); }

    bool Ok() const { return result_ == SQLITE_OK; }
    sqlite3* Get() const { return db_; }
    std::string Message() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result_); }

private:
    sqlite3* db_ = nullptr;
    int result_ = SQLITE_OK;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { result_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool Ok() const { return result_ == SQLITE_OK; }
    int Result() const { return result_; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int result_ = SQLITE_OK;
};

bool IsNotADatabase(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

const char* TypeName(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Whether the file's `prefs` is something other than the store's own table: a view or index of that name, a
// trigger on it, or a table of other columns. Such a file cannot be written in place (a view cannot be dropped as
// a table, a trigger may refuse the rows), so it is kept aside and rebuilt.
bool HasForeignPrefs(sqlite3* db) {
    Statement others(db,
                     "SELECT 1 FROM sqlite_master WHERE (lower(name) = 'prefs' OR lower(tbl_name) = 'prefs') "
                     "AND NOT (type = 'table' AND name = 'prefs') "
                     "AND NOT (type = 'index' AND name LIKE 'sqlite_autoindex_prefs_%')");
    if (!others.Ok() || sqlite3_step(others.Get()) != SQLITE_DONE) return true;
    Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!table.Ok()) return true;
    const int found = sqlite3_step(table.Get());
    if (found == SQLITE_DONE) return false;  // no table yet: the store makes it
    if (found != SQLITE_ROW) return true;
    Statement columns(db,
                      "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)");
    if (!columns.Ok() || sqlite3_step(columns.Get()) != SQLITE_ROW) return true;
    return ColumnText(columns.Get(), 0) != "key,kind,value";
}

// Takes `text` into `into`, with room to spare when it has to grow, so a value that creeps longer (a counter gaining
// a digit) does not allocate again at its next save.
void AssignWithRoom(std::string& into, std::string_view text) {
    if (into.capacity() < text.size()) into.reserve(text.size() + text.size() / 2 + 16);
    into.assign(text);
}

// Keeps the file as it is beside itself ("prefs.db.broken"), for whoever wants to look at what was lost, before
// the store writes over it.
void KeepCopy(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::filesystem::copy_file(file, WithSuffix(file, ".broken"), std::filesystem::copy_options::overwrite_existing,
                               ec);
}

}  // namespace

// One save's copy of the store, as rows in key order. Its rows and their strings keep their room when it is filled
// again, so a save of a store whose keys have not grown allocates nothing.
struct PrefsStore::Snapshot {
    enum class Kind { Int, Float, String };
    struct Row {
        std::string key;
        Kind kind = Kind::Int;
        int i = 0;
        float f = 0;
        std::string text;
    };
    std::vector<Row> rows;
    size_t used = 0;
    std::optional<int> failAfterRows;
    bool keepCopy = false;
    uint64_t save = 0;  // the save it holds until the writer is done with it; 0 when free
};

// The store's side of the writer: the snapshots of saves handed over, each written by its save's ticket. It is
// shared with the writer's queue, so a save still queued when the store goes is written all the same.
class PrefsStore::Outbox final : public DurableWriter::RepeatedWrite {
public:
    Outbox(std::filesystem::path file, PrefsStore* store)
        : file_(std::move(file)), target_(file_.string()), store_(store) {}

    const std::string& Target() const override { return target_; }

    // A free snapshot for `save`. A replaced save frees its own at once, so there are at most three: one written,
    // one queued and one being filled.
    Snapshot& Take(uint64_t save) {
        std::lock_guard lock(mutex_);
        for (const auto& snapshot : snapshots_)
            if (snapshot->save == 0) {
                snapshot->save = save;
                return *snapshot;
            }
        snapshots_.push_back(std::make_unique<Snapshot>());
        snapshots_.back()->save = save;
        return *snapshots_.back();
    }

    std::optional<std::string> Write(uint64_t ticket) override {
        Snapshot* snapshot = nullptr;
        {
            std::lock_guard lock(mutex_);
            for (const auto& s : snapshots_)
                if (s->save == ticket) snapshot = s.get();
        }
        if (!snapshot) return "the save's snapshot is missing";
        std::optional<std::string> error = WriteStore(file_, *snapshot);
        Release(ticket);
        return error;
    }

    void Dropped(uint64_t ticket) override { Release(ticket); }

    void Finished(uint64_t ticket, const std::optional<std::string>& error) override {
        if (store_) {
            store_->Written(ticket, error);
        } else if (error && World::HasCurrent()) {
            Debug::LogError("Preferences could not be saved: " + *error);
        }
    }

    // The game thread's store is gone: later reports have no one to tell.
    void Detach() { store_ = nullptr; }

private:
    void Release(uint64_t ticket) {
        std::lock_guard lock(mutex_);
        for (const auto& s : snapshots_)
            if (s->save == ticket) s->save = 0;
    }

    const std::filesystem::path file_;
    const std::string target_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Snapshot>> snapshots_;
    PrefsStore* store_;  // read and cleared on the game thread only
};

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path dbFile, DurableWriter* writer)
    : file_(std::move(dbFile)), writer_(writer) {
    if (writer_) outbox_ = std::make_shared<Outbox>(*file_, this);
    Load();
}

PrefsStore::~PrefsStore() {
    if (outbox_) outbox_->Detach();
}

void PrefsStore::Load() {
    const std::filesystem::path& file = *file_;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec) lastError_ = fmt::format("cannot read preferences file '{}': {}", file.string(), ec.message());
        return;
    }
    const auto fail = [&](const std::string& message) {
        values_.clear();
        lastError_ = fmt::format("cannot read preferences file '{}': {}", file.string(), message);
        dirty_ = true;  // the file does not hold what memory holds, so the next Save rewrites it
        keepCopy_ = true;
    };

    // Read-write, because a save interrupted by a crash leaves a hot journal that only a writer can roll back.
    Connection db(file, SQLITE_OPEN_READWRITE);
    if (!db.Ok()) return fail(db.Message());
    // An empty file is a valid empty database, and so is one a failed first save left without the table.
    Statement table(db.Get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!table.Ok()) return fail(db.Message());
    const int tableResult = sqlite3_step(table.Get());
    if (tableResult != SQLITE_ROW && tableResult != SQLITE_DONE) return fail(db.Message());
    // A foreign `prefs` (a view, a trigger, more columns) is rebuilt by the next save, with the rows it holds as far
    // as they read as the store's, so the player's progress survives the rebuild.
    const bool foreign = HasForeignPrefs(db.Get());
    constexpr const char* kForeign = "'prefs' is not the store's table (a view or another schema)";
    if (!foreign && tableResult == SQLITE_DONE) return;
    Statement select(db.Get(), "SELECT key, kind, value FROM prefs");
    if (!select.Ok())
        return fail(foreign ? std::string(kForeign) + ", and it holds no key, kind and value" : db.Message());

    std::vector<std::string> skipped;
    int result;
    while ((result = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            skipped.push_back("a row without a text key");
            continue;
        }
        std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values_[std::move(key)] = static_cast<int>(v);
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double v = sqlite3_column_double(row, 2);
            if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
                values_[std::move(key)] = static_cast<float>(v);
                continue;
            }
        } else if (kind == "float" && type == SQLITE_NULL) {
            // SQLite stores a bound NaN as NULL, so NULL is how a NaN float comes back.
            values_[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (kind == "string" && type == SQLITE_TEXT) {
            values_[std::move(key)] = ColumnText(row, 2);
            continue;
        }
        skipped.push_back(fmt::format("'{}' (kind '{}', {} value)", key, kind, TypeName(type)));
    }
    if (foreign) {
        lastError_ = fmt::format("cannot read preferences file '{}': {}; it is rebuilt with the {} rows it holds{}",
                                 file.string(), kForeign, values_.size(),
                                 result != SQLITE_DONE ? " before " + db.Message() : std::string());
        if (!skipped.empty()) *lastError_ += fmt::format(" (skipped: {})", fmt::join(skipped, ", "));
        dirty_ = true;
        keepCopy_ = true;
        return;
    }
    if (result != SQLITE_DONE) return fail(db.Message());
    if (!skipped.empty()) {
        lastError_ = fmt::format("skipped unreadable preferences in '{}': {}", file.string(), fmt::join(skipped, ", "));
        dirty_ = true;
        keepCopy_ = true;
    }
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PrefsStore::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;  // the same value of the same kind: nothing for the file to learn
    }
    dirty_ = true;
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    // A key that holds a string already takes the new text in place, so a value saved again and again (a
    // mission's state) keeps its room and allocates nothing.
    const auto it = values_.find(key);
    std::string* held = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (!held) return Set(key, std::string(value));
    if (*held == value) return;
    AssignWithRoom(*held, value);
    dirty_ = true;
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    const std::optional<int> failAfterRows = std::exchange(failAfterRows_, std::nullopt);
    if (!file_) {
        if (failAfterRows) {
            lastError_ = fmt::format("cannot save preferences: simulated failure after {} rows", *failAfterRows);
            Tell(lastError_);
            return false;
        }
        lastError_.reset();
        dirty_ = false;
        Tell(std::nullopt);
        return true;
    } else {
        std::error_code ec;
        if (!dirty_ && !failAfterRows && std::filesystem::exists(*file_, ec)) return true;
        // What the load could not read is lost by the first write, so that write keeps a copy of the file first.
        const bool keepCopy = std::exchange(keepCopy_, false);
        if (writer_) {
            Queue(failAfterRows, keepCopy);
        } else {
            if (!direct_) direct_ = std::make_unique<Snapshot>();
            Fill(*direct_);
            direct_->failAfterRows = failAfterRows;
            direct_->keepCopy = keepCopy;
            if (auto error = WriteStore(*file_, *direct_)) {
                lastError_ = std::move(*error);
                Tell(lastError_);
                return false;
            }
            Tell(std::nullopt);
        }
    }
    lastError_.reset();
    dirty_ = false;
    return true;
}

void PrefsStore::Fill(Snapshot& snapshot) const {
    snapshot.used = 0;
    for (const auto& [key, value] : values_) {
        if (snapshot.used == snapshot.rows.size()) snapshot.rows.emplace_back();
        Snapshot::Row& row = snapshot.rows[snapshot.used++];
        AssignWithRoom(row.key, key);
        if (const int* i = std::get_if<int>(&value)) {
            row.kind = Snapshot::Kind::Int;
            row.i = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            row.kind = Snapshot::Kind::Float;
            row.f = *f;
        } else {
            row.kind = Snapshot::Kind::String;
            AssignWithRoom(row.text, std::get<std::string>(value));
        }
    }
}

void PrefsStore::Queue(std::optional<int> failAfterRows, bool keepCopy) {
    const uint64_t save = ++queuedSaves_;
    Snapshot& snapshot = outbox_->Take(save);
    Fill(snapshot);
    snapshot.failAfterRows = failAfterRows;
    snapshot.keepCopy = keepCopy;
    writer_->Submit(outbox_, save);
}

void PrefsStore::Written(uint64_t save, const std::optional<std::string>& error) {
    if (save <= toldSaves_) return;
    // Each save is told once: the ones this write replaced before they were written hear its outcome too.
    const uint64_t told = save - toldSaves_;
    toldSaves_ = save;
    if (error) {
        lastError_ = error;
        // A newer queued snapshot holds these changes too; only the newest failing leaves the file behind.
        if (save == queuedSaves_) dirty_ = true;
    }
    for (uint64_t i = 0; i < told; ++i) Tell(error);
}

void PrefsStore::Tell(const std::optional<std::string>& error) {
    if (onSaved_)
        onSaved_(error);
    else if (error && World::HasCurrent())
        Debug::LogError("Preferences could not be saved: " + *error);
}

void PrefsStore::OnSaved(SaveListener listener) { onSaved_ = std::move(listener); }

void PrefsStore::WaitForSaves() {
    if (!writer_ || !file_ || !SavePending()) return;
    writer_->WaitFor(outbox_->Target());
    writer_->RunReports();
}

bool PrefsStore::SavePending() const { return toldSaves_ < queuedSaves_; }

std::optional<std::string> PrefsStore::WriteStore(const std::filesystem::path& file, const Snapshot& snapshot) {
    const bool keepCopy = snapshot.keepCopy;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fmt::format("cannot save preferences to '{}': {}", file.string(), ec.message());
    std::string error;
    if (keepCopy) KeepCopy(file);
    const WriteResult result = WriteFile(file, snapshot, error);
    // A file that cannot be written in place is rebuilt whole, after a copy of it is kept.
    const bool rebuild = result == WriteResult::NotADatabase || result == WriteResult::Foreign;
    if (rebuild && !keepCopy) KeepCopy(file);
    const bool saved = result == WriteResult::Ok || (rebuild && ReplaceFile(file, snapshot, error));
    if (!saved) return fmt::format("cannot save preferences to '{}': {}", file.string(), error);
    return std::nullopt;
}

PrefsStore::WriteResult PrefsStore::WriteFile(const std::filesystem::path& file, const Snapshot& snapshot,
                                              std::string& error) {
    const std::optional<int> failAfterRows = snapshot.failAfterRows;
    Connection db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db.Ok()) {
        error = db.Message();
        return WriteResult::Failed;
    }
    const auto failWith = [&](int result) {
        error = sqlite3_errmsg(db.Get());
        return IsNotADatabase(result) ? WriteResult::NotADatabase : WriteResult::Failed;
    };

    int result = sqlite3_exec(db.Get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return failWith(result);
    const auto rollback = [&] { sqlite3_exec(db.Get(), "ROLLBACK", nullptr, nullptr, nullptr); };
    if (HasForeignPrefs(db.Get())) {
        error = "'prefs' is not the store's table (a view or another schema)";
        rollback();
        return WriteResult::Foreign;
    }

    // Recreating the table also repairs a file whose table has another shape.
    result = sqlite3_exec(db.Get(),
                          "DROP TABLE IF EXISTS prefs;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)",
                          nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        const WriteResult failure = failWith(result);
        rollback();
        return failure;
    }
    Statement insert(db.Get(), "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    if (!insert.Ok()) {
        const WriteResult failure = failWith(insert.Result());
        rollback();
        return failure;
    }

    int rows = 0;
    for (size_t r = 0; r < snapshot.used; ++r) {
        if (failAfterRows && rows >= *failAfterRows) break;
        const Snapshot::Row& row = snapshot.rows[r];
        sqlite3_stmt* stmt = insert.Get();
        sqlite3_bind_text64(stmt, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        switch (row.kind) {
            case Snapshot::Kind::Int:
                sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(stmt, 3, row.i);
                break;
            case Snapshot::Kind::Float:
                sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(stmt, 3, static_cast<double>(row.f));
                break;
            case Snapshot::Kind::String:
                sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text64(stmt, 3, row.text.data(), row.text.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
        result = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (result != SQLITE_DONE) {
            const WriteResult failure = failWith(result);
            rollback();
            return failure;
        }
        ++rows;
    }
    if (failAfterRows) {
        error = fmt::format("simulated failure after {} rows", rows);
        rollback();
        return WriteResult::Failed;
    }

    result = sqlite3_exec(db.Get(), "COMMIT", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        const WriteResult failure = failWith(result);
        rollback();
        return failure;
    }
    return WriteResult::Ok;
}

bool PrefsStore::ReplaceFile(const std::filesystem::path& file, const Snapshot& snapshot, std::string& error) {
    // The file is not a database, so no transaction can run in it: build a fresh one beside it and swap it in.
    const std::filesystem::path fresh = WithSuffix(file, ".new");
    RemoveQuietly(fresh);
    RemoveQuietly(WithSuffix(fresh, "-journal"));
    if (WriteFile(fresh, snapshot, error) != WriteResult::Ok) {
        RemoveQuietly(fresh);
        return false;
    }
    // A journal left beside the old file would be rolled back into the new one when it is next opened.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) RemoveQuietly(WithSuffix(file, suffix));
    std::error_code ec;
    std::filesystem::rename(fresh, file, ec);
    if (ec) {
        error = ec.message();
        RemoveQuietly(fresh);
        return false;
    }
    return true;
}

std::optional<std::string> PrefsStore::LastError() const { return lastError_; }

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            entries.push_back({key, "int", std::to_string(*i)});
        } else if (const float* f = std::get_if<float>(&value)) {
            entries.push_back({key, "float", fmt::format("{}", *f)});
        } else {
            entries.push_back({key, "string", std::get<std::string>(value)});
        }
    }
    return entries;
}

void PrefsStore::FailNextSaveAfterRows(int rows) { failAfterRows_ = rows < 0 ? 0 : rows; }

bool PrefsStore::Dirty() const { return dirty_; }

}  // namespace eng
