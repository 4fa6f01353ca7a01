/*
 * Checks how translated texts travel from JSON tables, one per language under a Localization
 * folder, into UI labels. A test writes its tables first, then looks terms up directly or sets a
 * term and its parameters on a Localize component, and reads the result from the label or from the
 * world's record of label texts. The current language is reached through static calls, while the
 * tables come from the asset root of the test's world, so the root is set before the first lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "eng/ui/Localization.h"

namespace enginetest {
namespace {

using eng::ui::Localization;
using eng::ui::Localize;

// A world whose data folder holds only the term tables a test writes.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { world.Assets().SetRoot(data.path()); }

    void Write(const std::string& language, const std::string& text) {
        std::filesystem::create_directories(data.path() / "Localization");
        std::ofstream(data.path() / "Localization" / (language + ".json")) << text;
    }

    // The label gets its code text before Localize is added, so that text is what remains on show
    // while a term is missing or not fully filled in. The world's object holds the component; the
    // caller gets only a reference to it.
    Localize& Labelled(const char* name, const char* codeText) {
        eng::GameObject* object = world.CreateObject(name);
        object->AddComponent<eng::ui::Label>()->SetText(codeText);
        return *object->AddComponent<Localize>();
    }

    // Members are destroyed in reverse order, so the world goes first and the folder object it
    // reads from outlives it. Keep this order.
    eng::testing::TempDir data;
    eng::testing::World world;
};

TEST_F(LocalizationTest, TermsAreLookedUpWithTheirSlotsAndLabelsGetParametersFilledIn) {
    Write("English", R"({"LEVEL": "LEVEL {LEVEL}", "Get X": "GET {AMOUNT}", "Pair": "{A} and {A}, {B}",
                        "CLAIM": "CLAIM"})");
    // A direct lookup returns the text as the table has it, with its slots unfilled. Only the
    // component puts parameters in.
    std::string raw;
    ASSERT_TRUE(Localization::TryGetTranslation("LEVEL", raw));
    EXPECT_EQ(raw, "LEVEL {LEVEL}");

    struct Case {
        const char* term;
        std::vector<std::pair<const char*, const char*>> parameters;
        const char* shown;
    };
    // In the fourth case the template {A} and {A}, {B} takes A = {A} and B = x. Both A slots are
    // filled, and the braces that came in with the value stay as plain text.
    const Case cases[] = {
        {"LEVEL", {{"LEVEL", "4"}}, "LEVEL 4"},
        {"Get X", {{"AMOUNT", "250"}}, "GET 250"},
        {"CLAIM", {}, "CLAIM"},
        {"Pair", {{"A", "{A}"}, {"B", "x"}}, "{A} and {A}, x"},  // a value holding its own slot is not read again
        {"Pair", {{"B", "x"}}, "code"},                          // not shown half filled
    };
    for (const Case& c : cases) {
        Localize& localize = Labelled(c.term, "code");
        // Parameters are set before there is a term, so they must be kept until SetTerm finds
        // them. The block below covers the opposite order.
        for (const auto& [name, value] : c.parameters) localize.SetParameterValue(name, value);
        localize.SetTerm(c.term);
        EXPECT_EQ(localize.gameObject()->GetComponent<eng::ui::Label>()->text(), c.shown) << c.term;
    }

    // The code's text stays until the term's parameter is set; then each change writes the label again, and a
    // repeat writes nothing.
    Localize& level = Labelled("Power", "LEVEL 1");
    level.SetTerm("LEVEL");
    // Three calls give two writes: 2 is written, the second 2 changes nothing, and 3 is written.
    // With the code's own LEVEL 1 that makes the three texts expected.
    for (const char* value : {"2", "2", "3"}) level.SetParameterValue("LEVEL", value);
    EXPECT_EQ(world.Texts("Power"), (std::vector<std::string>{"LEVEL 1", "LEVEL 2", "LEVEL 3"}));
}

TEST_F(LocalizationTest, AMissingTermReportsNoTranslationAndTheLabelKeepsItsCodeText) {
    Write("English", R"({"CLAIM": "CLAIM"})");
    // The marker value shows that a failed lookup leaves the caller's string alone instead of
    // emptying it.
    std::string out = "untouched";
    EXPECT_FALSE(Localization::TryGetTranslation("Get X", out));
    EXPECT_EQ(out, "untouched");

    Localize& wheel = Labelled("Wheel", "GET 120");
    wheel.SetTerm("Get X");
    wheel.SetParameterValue("AMOUNT", "120");
    // OnLocalize reports the failure too. The parameter given above cannot make up for a term that
    // the table lacks.
    EXPECT_FALSE(wheel.OnLocalize());
    EXPECT_EQ(world.Texts("Wheel"), (std::vector<std::string>{"GET 120"}));
}

TEST(LocalizationTableTest, ABrokenOrMissingTableIsLoggedOnceAndEveryTermIsMissing) {
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", R"({"CLAIM": )", "Asset Localization/Broken.json is not valid JSON"},
        {"a text that is not a string", R"({"CLAIM": 3})",
         "Asset Localization/Broken.json: the term \"CLAIM\" has no text"},
        {"no file", nullptr, "Asset Localization/Broken.json is missing"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder and world, so the log count starts from nothing and no
        // file is left over from the case before. The folder is declared first to outlive the
        // world.
        const eng::testing::TempDir root;
        eng::testing::World fresh;
        fresh.Assets().SetRoot(root.path());
        if (c.file) {
            std::filesystem::create_directories(root.path() / "Localization");
            std::ofstream(root.path() / "Localization" / "Broken.json") << c.file;
        }
        Localization::SetCurrentLanguage("Broken");
        // The language is switched even though its table cannot be used; the failure shows up in
        // the log and in the lookups.
        EXPECT_EQ(Localization::CurrentLanguage(), "Broken") << c.what;
        std::string out;
        // Two lookups against one expected log entry: the second must fail as well, but without
        // reporting the broken table again.
        for (int lookup = 0; lookup < 2; ++lookup)
            EXPECT_FALSE(Localization::TryGetTranslation("CLAIM", out)) << c.what;
        EXPECT_EQ(fresh.CountLogs(eng::LogLevel::Error, c.logged), 1) << c.what;
    }
}

TEST_F(LocalizationTest, ALanguageChangeWritesEveryLocalizedLabelAgain) {
    Write("English", R"({"CLAIM": "CLAIM"})");
    Write("Deutsch", R"({"CLAIM": "HOLEN"})");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // The empty starting text leaves no entry in the world's record, so the expected list begins
    // with the first translation.
    Localize& claim = Labelled("Claim", "");
    claim.SetTerm("CLAIM");
    claim.gameObject()->SetActive(false);  // hidden labels too: they show the right text when shown
    // The repeated switch to Deutsch adds no entry, so three calls yield only HOLEN and then CLAIM
    // after the text written by SetTerm.
    Localization::SetCurrentLanguage("Deutsch");
    Localization::SetCurrentLanguage("Deutsch");
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(world.Texts("Claim"), (std::vector<std::string>{"CLAIM", "HOLEN", "CLAIM"}));
}

}  // namespace
}  // namespace enginetest
