/*
 * Checks how the data and save folders are chosen and vetted, using real files in temporary
 * folders. CheckDataDir and PrepareSaveDir return the problem as text for the player, or nothing
 * when the folder will do. DefaultDataDir picks a data folder from the program's path. What makes
 * a folder the game's data is the file named by kDataMarkerFile, so the tests turn on whether it
 * is there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/FolderChecks.h"
#include "eng/testing/TestWorld.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(FolderChecks, ADataFolderIsOneOnlyWhenItHoldsTheGamesDataFile) {
    eng::testing::TempDir dir;
    const fs::path file = dir.path() / "a-file";
    // The stream is a temporary, closed at the end of the statement, so the file is on disk before
    // any check looks at it.
    std::ofstream(file) << "x";
    fs::create_directories(dir.path() / "empty");
    // A folder with the marker's name: a check that the name merely exists would accept it.
    fs::create_directories(dir.path() / "marker-is-a-folder" / kDataMarkerFile);
    struct Case {
        fs::path dir;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {dir.path() / "missing", "the data folder " + (dir.path() / "missing").string() + " does not exist"},
        {file, "the data folder " + file.string() + " is not a folder"},
        {dir.path() / "empty",
         "the data folder " + (dir.path() / "empty").string() +
             " holds no quorl_data.json, so it is not the game's data (the source tree's is data/)"},
        {dir.path() / "marker-is-a-folder", "the data folder " + (dir.path() / "marker-is-a-folder").string() +
                                                " holds no quorl_data.json, so it is not the game's data (the source "
                                                "tree's is data/)"},
        // The repository's root: the data is one folder down.
        {fs::path(QUORL_SOURCE_DATA_DIR).parent_path(),
         "the data folder " + fs::path(QUORL_SOURCE_DATA_DIR).parent_path().string() + " holds no quorl_data.json"},
        {QUORL_SOURCE_DATA_DIR, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = CheckDataDir(c.dir);
        if (!c.problem) {
            EXPECT_FALSE(problem.has_value()) << c.dir << ": " << problem.value_or("");
            continue;
        }
        // Stops the test here, because the next line dereferences the problem.
        ASSERT_TRUE(problem.has_value()) << c.dir;
        // Compared as a beginning, which lets the repository root's row leave out the end of the
        // message.
        EXPECT_EQ(problem->rfind(*c.problem, 0), 0u) << *problem;
    }
}

TEST(FolderChecks, ASaveFolderIsMadeAndWrittenOrTheSystemsReasonIsGiven) {
    eng::testing::TempDir dir;
    const fs::path file = dir.path() / "a-file";
    std::ofstream(file) << "x";
    struct Case {
        fs::path dir;
        std::optional<std::string> problem;
    };
    // Making file / "save" fails because its parent is a plain file, hence the system's "Not a
    // directory". The "new/nested" row needs two levels made at once, and the last row a folder
    // that already exists.
    const Case cases[] = {
        {file, "the save folder " + file.string() + " is not a folder"},
        {file / "save", "the save folder " + (file / "save").string() + " cannot be made: Not a directory"},
        // A folder nobody may create files in, whoever runs the test (an administrator too).
        {"/proc", "the save folder /proc cannot be written: "},
        {dir.path() / "new" / "nested", std::nullopt},
        {dir.path(), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = PrepareSaveDir(c.dir);
        if (!c.problem) {
            EXPECT_FALSE(problem.has_value()) << c.dir << ": " << problem.value_or("");
            EXPECT_TRUE(fs::is_directory(c.dir)) << c.dir;
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << c.dir;
        // An expected text ending in ": " marks a row that fixes only the beginning.
        if (c.problem->ends_with(": ")) {
            // The system's reason follows, whatever its words.
            EXPECT_EQ(problem->rfind(*c.problem, 0), 0u) << *problem;
            // Longer than the beginning means that some reason was really added.
            EXPECT_GT(problem->size(), c.problem->size()) << *problem;
        } else {
            EXPECT_EQ(*problem, *c.problem);
        }
    }
    // The probe leaves nothing behind in a folder it could write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "new" / "nested"), fs::directory_iterator()), 0);
}

TEST(FolderChecks, AnInstalledProgramReadsTheDataBesideItsFolderElseTheSourceData) {
    eng::testing::TempDir prefix;
    // Only the path matters: no program file is ever created, and the lookup goes from bin to
    // share/quorl-runner under the same prefix.
    const fs::path program = prefix.path() / "bin" / "quorl-runner";
    fs::create_directories(program.parent_path());
    // Not installed yet: nothing beside it.
    EXPECT_EQ(DefaultDataDir(program), fs::path(QUORL_SOURCE_DATA_DIR));
    fs::create_directories(prefix.path() / "share" / "quorl-runner");
    EXPECT_EQ(DefaultDataDir(program), fs::path(QUORL_SOURCE_DATA_DIR)) << "an empty share folder is no data";
    // The marker alone tips the choice; its content is just an empty object.
    std::ofstream(prefix.path() / "share" / "quorl-runner" / kDataMarkerFile) << "{}";
    EXPECT_EQ(DefaultDataDir(program), prefix.path() / "share" / "quorl-runner");
    // With an empty program path there is no folder to look beside, so the source data is used.
    EXPECT_EQ(DefaultDataDir({}), fs::path(QUORL_SOURCE_DATA_DIR));
}

}  // namespace
}  // namespace app
