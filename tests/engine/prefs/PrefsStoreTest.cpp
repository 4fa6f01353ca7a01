/*
 * Drives PrefsStore through real SQLite files: typed setters fill a store, Save writes it, and a
 * second store opened on the same path shows what reached the disk. A read-only raw query checks
 * the rows without going through the store, while raw SQL and raw bytes plant files that the store
 * did not write. The fixture gives each test its own temporary folder, so tests share nothing on
 * disk. Order matters inside a test: getters on the writing store show memory, so checks of the
 * file have to follow a Save.
 */
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "eng/prefs/PrefsStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// One row of the prefs table as SQLite reports it. The value itself is left out, since the tests
// read values through the store. The defaulted equality lets whole vectors of rows be compared in
// one EXPECT_EQ.
struct Row {
    std::string key;
    std::string kind;
    std::string storageType;  // SQLite's typeof(value)
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print rows when a comparison
// fails, so it has to stay in the same namespace as Row.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << '{' << r.key << ", " << r.kind << ", " << r.storageType << '}';
}

// Reads the file the way any other SQLite client would, to check the documented schema.
std::vector<Row> RawRows(const fs::path& file) {
    // Stays empty when the open or the prepare fails; this helper raises no test failure of its
    // own.
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    // Read-only mode never creates a missing file, whereas plain sqlite3_open would leave a new
    // database behind and disturb the test.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // The ordering makes the result comparable with a literal list, because SQLite promises no
        // row order without it.
        if (sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // The text pointers belong to the statement and die at the next step or finalize,
                // so the strings are copied here.
                rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))});
            }
        }
        // Must come before the close, which refuses a connection that still has statements. After
        // a failed prepare the pointer is null and this does nothing.
        sqlite3_finalize(stmt);
    }
    // Stands outside the success branch because SQLite usually hands out a handle even when the
    // open fails, and that handle still needs closing.
    sqlite3_close(db);
    return rows;
}

// Runs SQL directly on the file, creating the file if it is missing. The function returns void
// because ASSERT_EQ needs that; a failed assertion leaves this helper but not the calling test.
void RawExec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // SQLite allocates the message, so it goes back through SQLite's own free, which accepts null
    // when there was no error.
    sqlite3_free(message);
    sqlite3_close(db);
}

// Replaces the whole content of the file. Binary mode keeps the bytes exact for later comparison,
// and the stream's destructor flushes and closes before the caller opens the path.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name separates tests within one process and the process id separates parallel
        // runs, so no two of them use the same folder at once.
        dir_ = fs::temp_directory_path() /
               ("quorl-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // Process ids get reused, so a folder left by an interrupted run could otherwise supply
        // old files to this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / PrefsStore::kFileName;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path file_;
};

// Compares bit patterns because == treats -0.0f and 0.0f as equal, though their bits are
// 0x80000000 and 0. NaN is handled by the callers, as its exact bits are not expected to survive.
bool SameFloat(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST_F(PrefsStoreTest, EveryKindRoundTripsExactlyThroughANewFolderAndTheDocumentedSchema) {
    // The fixture creates neither "save" nor "nested", so the Save below has to make both levels.
    const fs::path file = dir_ / "save" / "nested" / PrefsStore::kFileName;
    const std::pair<std::string, int> ints[] = {
        {"int.zero", 0}, {"int.min", std::numeric_limits<int>::min()}, {"int.max", std::numeric_limits<int>::max()}};
    const std::pair<std::string, float> floats[] = {
        {"float.tenth", 0.1f},
        {"float.third", 1.0f / 3.0f},
        {"float.negativeZero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
    };
    // These are strings that careless SQL building or C-string handling would damage. The one with
    // an embedded NUL is given its length of 3, since a plain literal would stop after "a".
    const std::pair<std::string, std::string> strings[] = {
        {"string.empty", ""},
        {"string.quotes", "it's \"quoted\" \\ 'twice'"},
        {"string.sql", "x'); DROP TABLE prefs; --"},
        {"string.unicode", "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87 \xf0\x9f\x8f\x83 \xe5\x80\xa4"},
        {"string.notUtf8", "\xff\xfe\x80"},
        {"string.nul", std::string("a\0b", 3)},
        {"key with 'quotes' and \xf0\x9f\x8f\x83", "value"},
    };

    PrefsStore store(file);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : floats) store.SetFloat(key, value);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    ASSERT_TRUE(store.Save()) << store.LastError().value_or("");

    const PrefsStore reopened(file);
    EXPECT_EQ(reopened.LastError(), std::nullopt);
    // The fallback 7 is none of the stored values, so a lost key cannot pass as a successful read.
    // The float and string checks pick their fallbacks the same way.
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : floats) {
        const float read = reopened.GetFloat(key, 7.0f);
        // NaN never equals itself and is stored as NULL, so it is enough that it comes back as
        // some NaN; other floats must match bit for bit.
        EXPECT_TRUE(std::isnan(value) ? std::isnan(read) : SameFloat(read, value)) << key << ": " << read;
    }
    for (const auto& [key, value] : strings) EXPECT_EQ(reopened.GetString(key, "default"), value) << key;

    ASSERT_EQ(reopened.Entries().size(), store.Entries().size());
    for (const PrefsStore::Entry& entry : reopened.Entries()) {
        if (entry.kind != "float" || entry.key == "float.nan") continue;
        // The printed form must carry enough digits to parse back to the same float: text for 0.1f
        // that was rounded too far would give a neighbouring value and fail here.
        EXPECT_TRUE(SameFloat(std::strtof(entry.value.c_str(), nullptr), reopened.GetFloat(entry.key)))
            << entry.key << " printed as " << entry.value;
    }

    for (const Row& row : RawRows(file)) {
        // Strings must be stored as text even when they hold invalid UTF-8 or a NUL byte; a blob
        // would break the schema for other readers.
        const char* expectedType = row.kind == "int" ? "integer" : row.kind == "float" ? "real" : "text";
        if (row.key == "float.nan") expectedType = "null";  // SQLite keeps no NaN; it stores NULL
        EXPECT_EQ(row.storageType, expectedType) << row.key;
    }
}

TEST_F(PrefsStoreTest, SettingAKeyReplacesItsKindInMemoryAndInTheFile) {
    // The enumerators double as indexes into kindNames below, so both must keep the same order.
    enum Kind { Int, Float, String };
    const auto set = [](PrefsStore& s, Kind kind) {
        if (kind == Int) s.SetInt("k", 5);
        if (kind == Float) s.SetFloat("k", 2.5f);
        if (kind == String) s.SetString("k", "text");
    };
    // Asks all three getters for the same key. A getter of another kind must return its fallback
    // and not convert: after SetFloat with 2.5f, GetInt gives -1, not 2.
    const auto expectOnly = [](const PrefsStore& s, Kind kind, const char* when) {
        EXPECT_EQ(s.GetInt("k", -1), kind == Int ? 5 : -1) << when;
        EXPECT_EQ(s.GetFloat("k", -1.0f), kind == Float ? 2.5f : -1.0f) << when;
        EXPECT_EQ(s.GetString("k", "none"), kind == String ? "text" : "none") << when;
    };
    const char* kindNames[] = {"int", "float", "string"};
    // Covers all nine pairs, including a kind followed by itself.
    for (Kind first : {Int, Float, String}) {
        for (Kind second : {Int, Float, String}) {
            SCOPED_TRACE(::testing::Message() << kindNames[first] << " then " << kindNames[second]);
            // Each pair starts without a file, so the row found at the end comes from this pass.
            // Removing a missing file is not an error.
            fs::remove(file_);
            PrefsStore store(file_);
            set(store, first);
            ASSERT_TRUE(store.Save());
            set(store, second);
            expectOnly(store, second, "in memory");
            ASSERT_TRUE(store.Save());
            expectOnly(PrefsStore(file_), second, "after reopening");
            // One row proves that the second kind replaced the first and was not added beside it.
            // It is an ASSERT because the next line indexes the first element.
            ASSERT_EQ(RawRows(file_).size(), 1u);
            EXPECT_EQ(RawRows(file_)[0].kind, kindNames[second]);
        }
    }
}

TEST_F(PrefsStoreTest, DeletedKeysLeaveTheFileAtTheNextSave) {
    PrefsStore store(file_);
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    ASSERT_TRUE(store.Save());

    store.DeleteKey("b");
    // Deleting a key that does not exist is allowed and must not disturb the others.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(RawRows(file_).size(), 3u) << "the file changes only on Save";
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(RawRows(file_), (std::vector<Row>{{"a", "int", "integer"}, {"c", "string", "text"}}));
    EXPECT_FALSE(PrefsStore(file_).HasKey("b"));

    // Clears memory; the following Save must then empty the table while leaving a file that still
    // loads.
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(RawRows(file_).empty());
    EXPECT_TRUE(PrefsStore(file_).Entries().empty());
}

TEST_F(PrefsStoreTest, AFailedSaveReturnsFalseAndLeavesThePreviousStoreReadable) {
    // The failing save has two rows to write, "a" and "c". So 0 fails before the first row, 1 and
    // 2 fail during or just after the writing, and 100 lies beyond the row count, yet Save must
    // still report failure.
    for (int failAfter : {0, 1, 2, 100}) {
        SCOPED_TRACE(::testing::Message() << "failing after " << failAfter << " rows");
        fs::remove(file_);
        PrefsStore store(file_);
        store.SetInt("a", 1);
        store.SetString("b", "old");
        ASSERT_TRUE(store.Save());

        // One overwrite, one deletion and one addition, so that each sort of change can be seen to
        // be undone in the file.
        store.SetInt("a", 10);
        store.DeleteKey("b");
        store.SetFloat("c", 3.5f);
        store.FailNextSaveAfterRows(failAfter);
        EXPECT_FALSE(store.Save());
        ASSERT_TRUE(store.LastError().has_value());
        EXPECT_NE(store.LastError()->find(file_.string()), std::string::npos) << *store.LastError();
        // The changes are still missing from the file, so the store has to stay dirty; the retry
        // below relies on memory having kept them.
        EXPECT_TRUE(store.Dirty());
        EXPECT_FALSE(fs::exists(file_.string() + "-journal")) << "the transaction was rolled back";

        const PrefsStore previous(file_);
        EXPECT_EQ(previous.LastError(), std::nullopt);
        EXPECT_EQ(previous.GetInt("a"), 1);
        EXPECT_EQ(previous.GetString("b"), "old");
        EXPECT_FALSE(previous.HasKey("c"));

        ASSERT_TRUE(store.Save()) << "the failure is armed for one save only";
        EXPECT_EQ(store.LastError(), std::nullopt);
        const PrefsStore saved(file_);
        EXPECT_EQ(saved.GetInt("a"), 10);
        EXPECT_FALSE(saved.HasKey("b"));
        EXPECT_EQ(saved.GetFloat("c"), 3.5f);
    }
}

TEST_F(PrefsStoreTest, ASaveCutOffMidTransactionIsRolledBackWhenTheStoreIsNextLoaded) {
    PrefsStore store(file_);
    store.SetInt("coins", 120);
    store.SetString("hero", "Quorl");
    ASSERT_TRUE(store.Save());

    // Snapshot the file and its journal while a large write is half done, as a power cut would leave them.
    const fs::path crashDir = dir_ / "crash";
    fs::create_directories(crashDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.string().c_str(), &db), SQLITE_OK);
    // A cache of one page forces SQLite to spill changed pages into the file before any commit,
    // after saving the originals in the journal. The 2000 rows carry 128 hex characters each,
    // about 256,000 bytes, far more than the cache can hold.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 1; BEGIN IMMEDIATE; DELETE FROM prefs;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO prefs SELECT 'k' || i, 'string', hex(randomblob(64)) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both copies must be taken before the ROLLBACK, which restores the file and removes the
    // journal.
    fs::copy_file(file_, crashDir / PrefsStore::kFileName);
    // SQLite looks for a journal named after the database plus "-journal", so the copy must keep
    // that name to be found. The copy throws if no journal exists.
    fs::copy_file(file_.string() + "-journal", crashDir / (std::string(PrefsStore::kFileName) + "-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // After the rollback the original is back to its small size, so a larger copy shows that
    // uncommitted pages had been written.
    ASSERT_GT(fs::file_size(crashDir / PrefsStore::kFileName), fs::file_size(file_))
        << "the half-done write must have reached the file for this test to mean anything";

    // Reading the copy makes SQLite find the leftover journal and put the old pages back. Exactly
    // two entries must remain, with none of the 2000 inserted keys.
    const PrefsStore recovered(crashDir / PrefsStore::kFileName);
    EXPECT_EQ(recovered.LastError(), std::nullopt);
    EXPECT_EQ(recovered.GetInt("coins"), 120);
    EXPECT_EQ(recovered.GetString("hero"), "Quorl");
    EXPECT_EQ(recovered.Entries().size(), 2u);
}

TEST_F(PrefsStoreTest, AnUnreadableFileLoadsEmptyWithAnErrorAndTheNextSaveReplacesIt) {
    std::string garbage;
    // A fixed formula gives the same bytes on each run, starting with 13 and then 151, so a
    // failure can be repeated.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 251));
    std::string truncated;
    {
        // The 500 values of 100 characters spread over many pages. Cutting the file in half keeps
        // a valid header but loses pages, so the damage does not show in the first bytes.
        PrefsStore big(dir_ / "big.db");
        for (int i = 0; i < 500; ++i) big.SetString("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(big.Save());
        std::ifstream in(dir_ / "big.db", std::ios::binary);
        truncated.assign(std::istreambuf_iterator<char>(in), {});
        truncated.resize(truncated.size() / 2);
    }
    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", garbage},
        {"a text file", "coins=120\n"},
        {"a database cut in half", truncated},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(file_, bytes);
        PrefsStore store(file_);
        // Construction does not throw on a bad file; the problem is reported through LastError and
        // the store remains usable.
        ASSERT_TRUE(store.LastError().has_value());
        EXPECT_NE(store.LastError()->find(file_.string()), std::string::npos) << *store.LastError();
        EXPECT_TRUE(store.Entries().empty());

        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save()) << store.LastError().value_or("");
        const PrefsStore reopened(file_);
        EXPECT_EQ(reopened.LastError(), std::nullopt);
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        EXPECT_EQ(reopened.Entries().size(), 1u);
        EXPECT_FALSE(fs::exists(file_.string() + ".new"));
        // The copy from the previous case is not removed between passes, so from the second case
        // on this also checks that a newer broken file replaces an older copy.
        std::ifstream kept(file_.string() + ".broken", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes) << "the old file is kept beside it";
    }
}

// A file whose `prefs` is not the store's table fails no save: the store keeps a copy of it and rebuilds it.
TEST_F(PrefsStoreTest, AReplacedPrefsTableIsKeptAsACopyAndTheStoreRebuilt) {
    // SQLite compares table names without regard to case, so PREFS takes the place of prefs. The
    // trigger case has suitable columns and still counts as foreign, because the trigger would
    // abort the store's inserts.
    const std::pair<const char*, const char*> cases[] = {
        {"a view",
         "CREATE TABLE other(key TEXT, kind TEXT, value); INSERT INTO other VALUES ('crystals', 'int', 9);"
         "CREATE VIEW prefs AS SELECT key, kind, value FROM other;"},
        {"a view in upper case", "CREATE VIEW PREFS AS SELECT 'crystals' AS key, 'int' AS kind, 9 AS value;"},
        {"a table of other columns",
         "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('a', 1);"},
        {"a trigger refusing rows",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
         "INSERT INTO prefs VALUES ('crystals', 'int', 9);"
         "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"},
    };
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        fs::remove(file_);
        // Without this, a copy left by the previous case could stand in for one that the current
        // case failed to make.
        fs::remove(file_.string() + ".broken");
        RawExec(file_, sql);
        // Taken before the store opens the file, as the reference for the kept copy.
        std::string before;
        {
            std::ifstream in(file_, std::ios::binary);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }
        PrefsStore store(file_);
        ASSERT_TRUE(store.LastError().has_value());
        EXPECT_NE(store.LastError()->find("'prefs' is not the store's table"), std::string::npos) << *store.LastError();

        store.SetInt("crystals", 120);
        // The first pass saves crystals and then sets the level to 1; the second saves that 1 and
        // then sets 2, which is never written. The reopened store therefore reads 1.
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(store.Save()) << store.LastError().value_or("");
            store.SetInt("currentLevelIndex", save + 1);
        }
        const PrefsStore reopened(file_);
        EXPECT_EQ(reopened.LastError(), std::nullopt);
        EXPECT_EQ(reopened.GetInt("crystals"), 120);
        EXPECT_EQ(reopened.GetInt("currentLevelIndex"), 1);
        std::ifstream kept(file_.string() + ".broken", std::ios::binary);
        // Checked after two saves: the second must not overwrite the kept original with the
        // rebuilt file.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), before);
    }
}

// The player's progress in a foreign `prefs` outlives the rebuild: the rows it holds are taken as far as they read.
TEST_F(PrefsStoreTest, AForeignPrefsTableIsRebuiltWithTheRowsItHolds) {
    // Shared by all the cases below. The error text checked later names 3 rows, so adding or
    // removing one here means changing that text too.
    constexpr const char* kRows =
        "('currentLevelIndex', 'int', 7), ('gems', 'int', 340), ('hero', 'string', 'Tendrix')";
    // In the trigger case the rows go in before the trigger is created, since it would refuse them
    // afterwards.
    const std::pair<const char*, std::string> cases[] = {
        {"an extra column", std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, note TEXT);"
                                        "INSERT INTO prefs(key, kind, value) VALUES ") +
                                kRows + ";"},
        {"a trigger",
         std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value); INSERT INTO prefs VALUES ") + kRows +
             "; CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        {"a view in its place",
         std::string("CREATE TABLE other(key TEXT, kind TEXT, value); INSERT INTO other VALUES ") + kRows +
             "; CREATE VIEW prefs AS SELECT key, kind, value FROM other;"},
    };
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        fs::remove(file_);
        fs::remove(file_.string() + ".broken");
        RawExec(file_, sql.c_str());
        PrefsStore store(file_);
        ASSERT_TRUE(store.LastError().has_value());
        EXPECT_NE(store.LastError()->find("'prefs' is not the store's table"), std::string::npos) << *store.LastError();
        EXPECT_NE(store.LastError()->find("rebuilt with the 3 rows it holds"), std::string::npos) << *store.LastError();
        EXPECT_EQ(store.GetInt("currentLevelIndex"), 7);
        EXPECT_EQ(store.GetInt("gems"), 340);
        // Nothing changed since the load, and still the next save rebuilds the file with those rows.
        ASSERT_TRUE(store.Save()) << store.LastError().value_or("");
        const PrefsStore reopened(file_);
        EXPECT_EQ(reopened.LastError(), std::nullopt);
        EXPECT_EQ(reopened.GetInt("currentLevelIndex"), 7);
        EXPECT_EQ(reopened.GetInt("gems"), 340);
        EXPECT_EQ(reopened.GetString("hero"), "Tendrix");
        EXPECT_TRUE(fs::exists(file_.string() + ".broken"));
    }
}

TEST_F(PrefsStoreTest, RowsOfAnUnknownKindOrTheWrongTypeAreSkippedAndNamed) {
    // The value column has no declared type, so SQLite converts nothing and each value keeps the
    // type it was written with. The number 5000000000 is a proper SQLite integer but exceeds the
    // int maximum of 2147483647.
    RawExec(file_,
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
            "INSERT INTO prefs VALUES ('good', 'int', 5), ('badKind', 'bool', 1), ('textInt', 'int', 'five'),"
            " ('wideInt', 'int', 5000000000), ('realInt', 'int', 2.5), ('intFloat', 'float', 2),"
            " ('blobString', 'string', x'00ff'), ('numberString', 'string', 7);");
    const PrefsStore store(file_);
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_EQ(store.GetFloat("intFloat"), 2.0f) << "an integer is a valid float";
    ASSERT_TRUE(store.LastError().has_value());
    for (const char* skipped : {"badKind", "textInt", "wideInt", "realInt", "blobString", "numberString"}) {
        EXPECT_FALSE(store.HasKey(skipped)) << skipped;
        // Each skipped key must be named in the one error text. Searching with the quotes included
        // keeps a key from matching inside a longer word.
        EXPECT_NE(store.LastError()->find(std::string("'") + skipped + "'"), std::string::npos) << *store.LastError();
    }
    // The two survivors are "good" and "intFloat"; one bad row does not cost its neighbours.
    EXPECT_EQ(store.Entries().size(), 2u);
}

TEST_F(PrefsStoreTest, DirtyTracksChangesTheFileLacks) {
    PrefsStore store(file_);
    // A store whose file does not exist yet starts clean, as there is nothing to write.
    EXPECT_FALSE(store.Dirty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());
    store.SetInt("a", 1);
    store.DeleteKey("missing");
    EXPECT_FALSE(store.Dirty()) << "rewriting the same value changes nothing";
    store.SetFloat("a", 1.0f);
    EXPECT_TRUE(store.Dirty()) << "the same number as another kind is a change";

    // A store built without a path has no file behind it: Save succeeds and clears the dirty flag,
    // yet an armed failure still makes it fail and set an error.
    PrefsStore memory;
    memory.SetInt("a", 1);
    EXPECT_TRUE(memory.Save());
    EXPECT_FALSE(memory.Dirty());
    memory.FailNextSaveAfterRows(0);
    EXPECT_FALSE(memory.Save());
    EXPECT_TRUE(memory.LastError().has_value());
}

TEST_F(PrefsStoreTest, ASaveWhoseFolderCannotBeMadeFailsWithThePath) {
    // A regular file takes the name that the store needs for its folder, so creating the folder
    // must fail whatever the user's permissions are.
    WriteBytes(dir_ / "occupied", "a file where the folder should be");
    const fs::path file = dir_ / "occupied" / PrefsStore::kFileName;
    PrefsStore store(file);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    ASSERT_TRUE(store.LastError().has_value());
    // The error has to give the full path of the preferences file, not just the folder that could
    // not be made.
    EXPECT_NE(store.LastError()->find(file.string()), std::string::npos) << *store.LastError();
    EXPECT_TRUE(store.Dirty());
}

}  // namespace
}  // namespace eng
