/*
 * These tests drive keys and JSON through the remote variable store and check which cell each one
 * lands in. The first group works on a bare `PexoCollection`, covering how keys fold together, how
 * they hash, and what survives growth and clearing. The second group sends JSON through
 * `PexoDatabase::Update` and watches the typed collections, the raw tokens and the subscribers.
 * The database is reached through `Config` with no world passed in, so each test creates its world
 * first and takes the database afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "sdk/variables/Config.h"
#include "sdk/variables/PexoDatabase.h"

namespace {

// One pair of keys; `sameCell` says whether asking for `second` must give back the cell that
// `first` created.
struct KeyCase {
    const char* first;
    const char* second;
    bool sameCell;
};

// Keys name one cell after the legacy type prefix is dropped and case is ignored; anything else stays apart.
const KeyCase kKeyCases[] = {
    {"i_LEVEL", "level", true}, {"b_SPEED", "SPEED", true}, {"F_Ratio", "ratio", true},
    {"S_name", "s_NAME", true}, {"x_Y", "Y", false},        {"x", "X", true},
    {"s_", "", true},           {"i_", "i", false},         {"I_LEVEL", "LEVEL2", false},
};

// Two different defaults, 3 and 7, make the result readable: for "i_LEVEL" and "level" the second
// call returns the first cell, still 3, and the count stays 1. For "x_Y" and "Y" a second cell
// appears and the first keeps its 3.
TEST(PexoCollection, KeysIgnoreCaseAndTheLegacyTypePrefix) {
    for (const KeyCase& c : kKeyCases) {
        eng::testing::World world;
        Orbane::PexoCollection<int32_t> ints;
        auto& a = ints.GetOrCreate(c.first, 3);
        auto& b = ints.GetOrCreate(c.second, 7);
        EXPECT_EQ(&a == &b, c.sameCell) << c.first << " / " << c.second;
        EXPECT_EQ(a.Value(), 3) << "the first default wins: " << c.first;
        EXPECT_EQ(ints.Count(), c.sameCell ? 1 : 2) << c.first;
    }
}

// `found` says whether `asked` must reach the cell created under `stored`; the test tries reading,
// setting and get-or-create in turn.
struct SpellingCase {
    const char* stored;
    const char* asked;
    bool found;
};

// Every way of reaching a cell (read, set, get-or-create) finds it in any spelling that folds alike, and no other:
// bytes that differ from a letter by the case bit ('[' and '{', '@' and '`') and bytes outside ASCII stay apart.
const SpellingCase kSpellingCases[] = {
    {"RvGems", "RVGEMS", true},
    {"RvGems", "rvgems", true},
    {"RvGems", "i_rVgEmS", true},
    {"b_RvGems", "RvGems", true},
    {"A[1]", "a[1]", true},
    {"A[1]", "A{1}", false},
    {"@KEY", "`KEY", false},
    {"caf\xc3\xa9", "CAF\xc3\xa9", true},
    {"caf\xc3\xa9", "CAF\xc3\x89", false},
    {"RvGems", "RvGem", false},
    {"RvGems", "RvGems_", false},
    {"x_RvGems", "RvGems", false},
    {"WORD_HUNT_RV_ENABLED_TO_CLAIM", "i_word_hunt_rv_enabled_to_claim", true},
    {"ABCDEFGH[", "abcdefgh{", false},
    {"ABCDEFGHIJKLMNOP", "abcdefghijklmnoP", true},
    {"ABCDEFGHIJKLMNOP", "abcdefghijklmnoQ", false},
};

TEST(PexoCollection, ACellIsFoundInEverySpellingThatFoldsAlike) {
    for (const SpellingCase& c : kSpellingCases) {
        eng::testing::World world;
        Orbane::PexoCollection<int32_t> ints;
        Orbane::Observable<int32_t>& stored = ints.GetOrCreate(c.stored, 1);
        // A neighbour, so a lookup that ignores the key entirely would be seen.
        ints.GetOrCreate("OTHER_KEY", 9);
        Orbane::Observable<int32_t>* read = ints.TryGet(c.asked);
        EXPECT_EQ(read == &stored, c.found) << c.stored << " / " << c.asked;
        // A lookup that returned the neighbour's cell would also differ from `stored`, so a miss
        // has to be checked as null separately.
        if (!c.found) {
            EXPECT_EQ(read, nullptr) << c.stored << " / " << c.asked;
        }
        // On a miss this adds a cell under `asked` and leaves `stored` at 1. The `GetOrCreate`
        // that follows then finds that new cell, so the count ends at 3 (stored, neighbour, asked)
        // and not 4. On a hit nothing is added and it stays 2.
        ints.AddOrSet(c.asked, 5);
        EXPECT_EQ(stored.Value(), c.found ? 5 : 1) << c.stored << " / " << c.asked;
        Orbane::Observable<int32_t>& again = ints.GetOrCreate(c.asked, 7);
        EXPECT_EQ(&again == &stored, c.found) << c.stored << " / " << c.asked;
        EXPECT_EQ(ints.Count(), c.found ? 2 : 3) << c.stored << " / " << c.asked;
        // The entry keeps the key as first stored, without its prefix.
        EXPECT_EQ(ints.begin()->key, Orbane::NormalizePexoKey(c.stored));
        // Normalized keys must agree with the lookup: equal for "RvGems" and "i_rVgEmS", different
        // for "A[1]" and "A{1}".
        EXPECT_EQ(
            Orbane::PexoCollection<int32_t>::Normalize(c.asked) == Orbane::PexoCollection<int32_t>::Normalize(c.stored),
            c.found)
            << c.stored << " / " << c.asked;
    }
}

TEST(PexoCollection, KeysHashEightBytesAtATimeAsEachByteFolds) {
    // Every byte value in every lane, beside neighbours that would carry into it.
    for (int lane = 0; lane < 8; ++lane)
        for (int value = 0; value < 256; ++value)
            for (const uint64_t around : {0x0000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x7A7A7A7A7A7A7A7Aull}) {
                uint64_t word = around;
                // Empties the lane before the tested byte goes in. With lane 2, value 0x41 and
                // neighbours of 0x7A, the word becomes 0x7A7A7A7A7A417A7A.
                word &= ~(0xFFull << (8 * lane));
                word |= static_cast<uint64_t>(value) << (8 * lane);
                uint64_t bytewise = 0;
                for (int i = 0; i < 8; ++i) {
                    const char c = static_cast<char>((word >> (8 * i)) & 0xFF);
                    // The cast to unsigned char matters where char is signed: a byte of 0x80 or
                    // more would otherwise widen with its sign and set all the higher lanes.
                    bytewise |= static_cast<uint64_t>(static_cast<unsigned char>(Orbane::detail::FoldPexoByte(c)))
                                << (8 * i);
                }
                // An assertion that stops the test, since one broken fold could otherwise report
                // thousands of the 6144 combinations.
                ASSERT_EQ(Orbane::detail::FoldPexoWord(word), bytewise) << "lane " << lane << " byte " << value;
            }
}

// The index keeps no copy of a key: short keys, held inside their entries, are still found, in every spelling,
// after the collection has grown past many reallocations and after it is cleared and filled again.
TEST(PexoCollection, ShortAndLongKeysAreFoundAfterTheCollectionGrows) {
    eng::testing::World world;
    Orbane::PexoCollection<int32_t> ints;
    // The second round refills the collection after `Clear`, so index entries left from the first
    // round would show up as wrong cells or a wrong count.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i) ints.GetOrCreate((i % 2 ? "k" : "A_LONG_KEY_NAMED_") + std::to_string(i), i);
        ASSERT_EQ(ints.Count(), 300);
        for (int i = 0; i < 300; ++i) {
            // Asks in another spelling than the one stored: "k1" is read back as "K1", and
            // "A_LONG_KEY_NAMED_0" as "b_a_long_key_named_0".
            const std::string key = (i % 2 ? "K" : "b_a_long_key_named_") + std::to_string(i);
            const Orbane::Observable<int32_t>* cell = ints.TryGet(key);
            ASSERT_NE(cell, nullptr) << key;
            EXPECT_EQ(cell->Value(), i) << key;
        }
        EXPECT_EQ(ints.TryGet("k300"), nullptr);
        int place = 0;
        // Iteration must follow insertion order; the values were stored as 0 to 299, so each must
        // equal its place.
        for (const auto& entry : ints) EXPECT_EQ(entry.cell->Value(), place++);
        ints.Clear();
        EXPECT_EQ(ints.TryGet("k1"), nullptr);
    }
}

TEST(PexoCollection, CellsStayValidAsTheCollectionGrowsAndSeeLaterValues) {
    eng::testing::World world;
    Orbane::PexoCollection<double> doubles;
    // This reference is taken before 200 more keys are added, and the later set goes through the
    // key, so reading 2.25 here shows that the cell neither moved nor was replaced.
    Orbane::Observable<double>& cell = doubles.GetOrCreate("HERO_PRICES_MULTIPLIER", 1.5);
    for (int i = 0; i < 200; ++i) doubles.GetOrCreate("KEY_" + std::to_string(i), i);
    doubles.AddOrSet("hero_prices_multiplier", 2.25);
    EXPECT_EQ(static_cast<double>(cell), 2.25);
}

// The flags name the collection that must receive the value. `stringValue` is compared only when
// `toString` is set.
struct UpdateCase {
    const char* json;
    bool toBool, toInt, toDouble, toString;
    const char* stringValue;
};

// The JSON kind decides the collection, whatever the game reads the key as.
const UpdateCase kUpdateCases[] = {
    {.json = "2", .toBool = false, .toInt = true, .toDouble = false, .toString = false, .stringValue = ""},
    {.json = "2.0", .toBool = false, .toInt = false, .toDouble = true, .toString = false, .stringValue = ""},
    {.json = "true", .toBool = true, .toInt = false, .toDouble = false, .toString = false, .stringValue = ""},
    {.json = "\"text\"", .toBool = false, .toInt = false, .toDouble = false, .toString = true, .stringValue = "text"},
    {.json = "{\"a\":1}",
     .toBool = false,
     .toInt = false,
     .toDouble = false,
     .toString = true,
     .stringValue = "{\"a\":1}"},
    {.json = "[1,2]", .toBool = false, .toInt = false, .toDouble = false, .toString = true, .stringValue = "[1,2]"},
};

TEST(PexoDatabase, UpdateStoresEachValueInTheCollectionOfItsJsonKind) {
    for (const UpdateCase& c : kUpdateCases) {
        // Every case uses the key "K", and the first leaves it in `Ints` where the second expects
        // none, so each case needs a database that starts empty.
        eng::testing::World world;
        Orbane::PexoDatabase& db = Orbane::Config::PexoDatabase();
        Orbane::Observable<double>& gameCell = db.Doubles.GetOrCreate("K", 1.5);
        db.Update(eng::Json{{"K", *eng::ParseJson(c.json)}});
        EXPECT_EQ(db.Booleans.TryGet("K") != nullptr, c.toBool) << c.json;
        EXPECT_EQ(db.Ints.TryGet("K") != nullptr, c.toInt) << c.json;
        EXPECT_EQ(db.Strings.TryGet("K") != nullptr, c.toString) << c.json;
        if (c.toString) {
            EXPECT_EQ(db.Strings.TryGet("K")->Value(), c.stringValue);
        }
        EXPECT_EQ(gameCell.Value(), c.toDouble ? 2.0 : 1.5) << "an integral number leaves the double cell: " << c.json;
        // The raw token is kept for every kind, and its collection ignores case too, hence the
        // lowercase key.
        ASSERT_NE(db.Raw.TryGet("k"), nullptr) << c.json;
        EXPECT_TRUE(eng::JsonDeepEquals(db.Raw.TryGet("K")->Value(), *eng::ParseJson(c.json)));
    }
}

TEST(PexoDatabase, OnlyRealChangesAreAnnounced) {
    eng::testing::World world;
    Orbane::PexoDatabase& db = Orbane::Config::PexoDatabase();
    Orbane::Observable<int32_t>& cell = db.Ints.GetOrCreate("i_IS_TIMER", 5);
    std::vector<int32_t> seen;
    // With `false` the current value is not reported on subscribing; otherwise `seen` would begin
    // with 5.
    cell.Subscribe([&](const int32_t& v) { seen.push_back(v); }, false);

    db.Update(eng::Json{{"IS_TIMER", 5}});  // the default again: stored, nothing changes
    db.Update(eng::Json{{"IS_TIMER", 9}});
    db.Update(eng::Json{{"IS_TIMER", 9}});  // the same token: skipped
    EXPECT_EQ(seen, (std::vector<int32_t>{9}));
    EXPECT_EQ(static_cast<int32_t>(cell), 9);
}

TEST(PexoDatabase, UnsupportedValuesAreLoggedAndSkippedWithoutLosingTheOtherKeys) {
    eng::testing::World world;
    Orbane::PexoDatabase& db = Orbane::Config::PexoDatabase();
    db.Ints.GetOrCreate("A", 1);
    db.Ints.GetOrCreate("BIG", 2);
    // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits, so a cell still
    // holding 2 tells refusal from wrapping. "AFTER" has no cell beforehand, so finding one shows
    // that the update created it.
    db.Update(*eng::ParseJson(R"({"A": null, "BIG": 4294967296, "AFTER": 7})"));
    EXPECT_EQ(db.Ints.TryGet("A")->Value(), 1);
    EXPECT_EQ(
        world.CountLogs(eng::LogLevel::Warning,
                        "Cannot recognize standard type Null : please get in touch with your publishing manager."),
        1);
    EXPECT_EQ(db.Ints.TryGet("BIG")->Value(), 2) << "a number beyond 32 bits is refused, not wrapped";
    ASSERT_NE(db.Ints.TryGet("AFTER"), nullptr) << "keys after a refused value still apply";
    EXPECT_EQ(db.Ints.TryGet("AFTER")->Value(), 7);
}

}  // namespace
