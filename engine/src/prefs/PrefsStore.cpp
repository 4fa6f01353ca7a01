#include "eng/prefs/PrefsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

// Keeps the file as it is beside itself ("prefs.db.broken"), for whoever wants to look at what was lost, before
// the store writes over it.
void KeepCopy(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::filesystem::copy_file(file, WithSuffix(file, ".broken"), std::filesystem::copy_options::overwrite_existing,
                               ec);
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path dbFile, DurableWriter* writer)
    : file_(std::move(dbFile)), writer_(writer), self_(std::make_shared<PrefsStore*>(this)) {
    Load();
}

PrefsStore::~PrefsStore() {
    if (self_) *self_ = nullptr;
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

void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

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
        } else if (auto error = WriteStore(*file_, values_, failAfterRows, keepCopy)) {
            lastError_ = std::move(*error);
            Tell(lastError_);
            return false;
        } else {
            Tell(std::nullopt);
        }
    }
    lastError_.reset();
    dirty_ = false;
    return true;
}

void PrefsStore::Queue(std::optional<int> failAfterRows, bool keepCopy) {
    const uint64_t save = ++queuedSaves_;
    auto snapshot = std::make_shared<const Values>(values_);
    writer_->SubmitWithOutcome(
        file_->string(),
        [file = *file_, snapshot, failAfterRows, keepCopy] {
            return WriteStore(file, *snapshot, failAfterRows, keepCopy);
        },
        [self = self_, save](const std::optional<std::string>& error) {
            PrefsStore* store = *self;
            if (!store) {
                if (error && World::HasCurrent()) Debug::LogError("Preferences could not be saved: " + *error);
                return;
            }
            store->toldSaves_ = std::max(store->toldSaves_, save);
            if (error) {
                store->lastError_ = error;
                // A newer queued snapshot holds these changes too; only the newest failing leaves the file behind.
                if (save == store->queuedSaves_) store->dirty_ = true;
            }
            store->Tell(error);
        });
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
    writer_->WaitFor(file_->string());
    writer_->RunReports();
}

bool PrefsStore::SavePending() const { return toldSaves_ < queuedSaves_; }

std::optional<std::string> PrefsStore::WriteStore(const std::filesystem::path& file, const Values& values,
                                                  std::optional<int> failAfterRows, bool keepCopy) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fmt::format("cannot save preferences to '{}': {}", file.string(), ec.message());
    std::string error;
    if (keepCopy) KeepCopy(file);
    const WriteResult result = WriteFile(file, values, failAfterRows, error);
    // A file that cannot be written in place is rebuilt whole, after a copy of it is kept.
    const bool rebuild = result == WriteResult::NotADatabase || result == WriteResult::Foreign;
    if (rebuild && !keepCopy) KeepCopy(file);
    const bool saved = result == WriteResult::Ok || (rebuild && ReplaceFile(file, values, failAfterRows, error));
    if (!saved) return fmt::format("cannot save preferences to '{}': {}", file.string(), error);
    return std::nullopt;
}

PrefsStore::WriteResult PrefsStore::WriteFile(const std::filesystem::path& file, const Values& values,
                                              std::optional<int> failAfterRows, std::string& error) {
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
    for (const auto& [key, value] : values) {
        if (failAfterRows && rows >= *failAfterRows) break;
        sqlite3_stmt* stmt = insert.Get();
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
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

bool PrefsStore::ReplaceFile(const std::filesystem::path& file, const Values& values, std::optional<int> failAfterRows,
                             std::string& error) {
    // The file is not a database, so no transaction can run in it: build a fresh one beside it and swap it in.
    const std::filesystem::path fresh = WithSuffix(file, ".new");
    RemoveQuietly(fresh);
    RemoveQuietly(WithSuffix(fresh, "-journal"));
    if (WriteFile(fresh, values, failAfterRows, error) != WriteResult::Ok) {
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
