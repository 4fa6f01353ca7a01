/*
 * Checks that registered values survive restarts through one JSON text per value type in the
 * prefs. Registration lets a stored value replace the default; later changes are written with
 * their frame, on focus loss or on quit. Defaults are therefore set before registering, and stored
 * text is put in place before the first registration. Text or entries that cannot be read are
 * logged and leave the default standing.
 */
#include "meta/runtime/DataBankSaver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "eng/trace/Trace.h"

namespace {

using meta::DataAccessorExtension;
using meta::ScriptableDataExtension;

// The trace gets a prefs record once a save is on disk, so the count tells how often that
// happened.
size_t Saves(eng::testing::World& world) { return world.Trace().OfKind("prefs").size(); }

// Stored values are found only under these texts, so a changed key would lose sight of what is
// already saved.
TEST(DataBankSaver, EachTypeHasItsOwnFixedStoreKey) {
    EXPECT_EQ(meta::DataBankSaver<int32_t>::StoreKey(), "DB_Int32_List");
    EXPECT_EQ(meta::DataBankSaver<bool>::StoreKey(), "DB_Boolean_List");
}

TEST(DataBankSaver, AStoredValueReplacesTheDesignerDefaultAndChangesAreWrittenUnderTheStoreKey) {
    eng::testing::World world;
    // Leftover is never registered here; it is in the text to show that a rewrite keeps it.
    eng::Prefs::SetString(meta::DataBankSaver<int32_t>::StoreKey(), R"({"Hammers":12,"Leftover":3})");
    eng::Prefs::SetString(meta::DataBankSaver<bool>::StoreKey(), R"({"RoomSeen":true})");

    // Designer defaults, set before registration.
    const sdk::IntScriptableData hammers("Hammers");
    const sdk::IntDataAccessor bricks{"Bricks"};
    const sdk::BoolDataAccessor roomSeen{"RoomSeen"};
    hammers.SetValue(5);
    bricks.SetValue(7);

    ScriptableDataExtension::RegisterForPersistence(hammers);
    DataAccessorExtension::RegisterForPersistence(bricks);
    DataAccessorExtension::RegisterForPersistence(roomSeen);
    EXPECT_EQ(hammers.Value(), 12) << "the stored value wins";
    EXPECT_EQ(bricks.Value(), 7) << "nothing stored: the designer default stays";
    EXPECT_TRUE(roomSeen.Value());

    hammers.SetValue(20);
    roomSeen.SetValue(false);
    // Losing focus makes the saver write its changes without a frame being stepped.
    world.SetFocused(false);
    EXPECT_EQ(eng::Prefs::GetString(meta::DataBankSaver<int32_t>::StoreKey()), R"({"Hammers":20,"Leftover":3})")
        << "entries nobody registered are kept; an unchanged value is not written";
    EXPECT_EQ(eng::Prefs::GetString(meta::DataBankSaver<bool>::StoreKey()), R"({"RoomSeen":false})");

    // Registering a key again changes nothing.
    ScriptableDataExtension::RegisterForPersistence(hammers);
    EXPECT_EQ(hammers.Value(), 20);
}

TEST(DataBankSaver, AChangeIsOnDiskAfterItsFrameSoAKillKeepsIt) {
    eng::testing::TempDir dir;
    eng::WorldSettings settings = eng::testing::TestSettings();
    // Both worlds below use this directory, which makes the second one a restart on the same saved
    // data.
    settings.saveDir = dir.path();
    const sdk::IntScriptableData hammers("Hammers");
    {
        eng::testing::World world(settings);
        ScriptableDataExtension::RegisterForPersistence(hammers);
        world.StepFrames(3);
        const size_t before = Saves(world);
        EXPECT_EQ(before, 0u) << "frames without a change write nothing";

        hammers.SetValue(25);
        world.StepFrame(1.0f / 60);
        eng::Prefs::WaitForSaves();  // the record comes once the write is on disk
        EXPECT_EQ(Saves(world), 1u) << "the frame of the change hands the store to its writer";
        EXPECT_EQ(eng::Prefs::GetString(meta::DataBankSaver<int32_t>::StoreKey()), R"({"Hammers":25})");
        world.StepFrames(3);
        EXPECT_EQ(Saves(world), 1u);
        // Killed: neither focus loss nor quit.
    }
    eng::testing::World next(settings);
    // The object outlives the first world and still holds 25. Setting it to 0 shows that the 25
    // read below comes from the disk.
    hammers.SetValue(0);  // the designer default of the next start
    ScriptableDataExtension::RegisterForPersistence(hammers);
    EXPECT_EQ(hammers.Value(), 25);
}

TEST(DataBankSaver, QuitWritesAndTheNextRegistrationReadsTheStoreAgain) {
    eng::testing::World world;
    const sdk::IntScriptableData hammers("Hammers");
    ScriptableDataExtension::RegisterForPersistence(hammers);
    hammers.SetValue(9);
    world.Quit();
    EXPECT_EQ(eng::Prefs::GetString(meta::DataBankSaver<int32_t>::StoreKey()), R"({"Hammers":9})");

    // The text is replaced after the quit. Coins exists only in this new text, so reading 4 shows
    // that the store is read afresh and not from memory.
    eng::Prefs::SetString(meta::DataBankSaver<int32_t>::StoreKey(), R"({"Hammers":9,"Coins":4})");
    const sdk::IntScriptableData coins("Coins");
    ScriptableDataExtension::RegisterForPersistence(coins);
    EXPECT_EQ(coins.Value(), 4);
}

struct BadStore {
    const char* text;
    const char* error;  // empty: the entry, not the text, is bad
};

TEST(DataBankSaver, ABadStoredTextOrEntryIsLoggedAndKeepsTheDefaultWithoutLosingTheText) {
    // The first two texts fail as a whole: one is cut off, the other is an array and not an
    // object. The last two can be parsed but hold a bad Hammers entry, either a string or
    // 4294967296, which is 2 to the power of 32 and does not fit an int32_t.
    for (const BadStore c :
         {BadStore{R"({"Hammers":)", "parse"}, BadStore{"[1,2]", "a array"},
          BadStore{R"({"Hammers":"many","Coins":2})", ""}, BadStore{R"({"Hammers":4294967296,"Coins":2})", ""}}) {
        SCOPED_TRACE(c.text);
        eng::testing::World world;
        eng::Prefs::SetString(meta::DataBankSaver<int32_t>::StoreKey(), c.text);
        const sdk::IntScriptableData hammers("Hammers");
        hammers.SetValue(5);
        ScriptableDataExtension::RegisterForPersistence(hammers);
        EXPECT_EQ(hammers.Value(), 5);
        const bool textBad = std::string(c.error).size() > 0;
        int errors = 0, warnings = 0;
        for (const auto& e : world.Log().Entries()) {
            errors += e.level == eng::LogLevel::Error;
            warnings += e.level == eng::LogLevel::Warning;
        }
        // A bad text costs one error, while a bad entry costs only one warning.
        EXPECT_EQ(errors, textBad ? 1 : 0);
        EXPECT_EQ(warnings, textBad ? 0 : 1);
        if (textBad) {
            // The text is kept word for word under a separate key, so a later write of the store
            // does not lose it.
            EXPECT_EQ(eng::Prefs::GetString(meta::DataBankSaver<int32_t>::UnreadableKey()), c.text);
        } else {
            // The other entries stay readable, and the bad one gives way at the first change.
            const sdk::IntScriptableData coins("Coins");
            ScriptableDataExtension::RegisterForPersistence(coins);
            EXPECT_EQ(coins.Value(), 2);
            // A real change, from 5 to 6, is needed because an unchanged value is not written; it
            // replaces the bad entry and leaves Coins alone.
            hammers.SetValue(6);
            world.SetFocused(false);
            EXPECT_EQ(eng::Prefs::GetString(meta::DataBankSaver<int32_t>::StoreKey()), R"({"Hammers":6,"Coins":2})");
        }
    }
}

}  // namespace
