/*
 * Tests the export of one language's terms to XML, the export of the terms a language lacks, and
 * the update of a language from XML. Most tests start from the same small two-language asset, run
 * a Generator or Updater on it, and compare the resulting terms and the messages caught by a
 * Logged. The last ones work on JSON term tables in a temporary folder, one of them taking the
 * game's English table through XML and back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/loc/LocalizationXml.h"
#include "tools/loc/TermTables.h"

namespace {

namespace fs = std::filesystem;
using loc::ToolLog;

// Collects a tool's messages by level; whatever is not a warning counts as an error. The callback
// holds this object's address, so the object must outlive the ToolLog it hands out and stay where
// it is.
struct Logged {
    std::vector<std::string> warnings, errors;
    ToolLog Log() {
        return {[this](ToolLog::Level level, const std::string& text) {
            (level == ToolLog::Level::Warning ? warnings : errors).push_back(text);
        }};
    }
};

/// Two languages, "en" and "fr": A is translated, B has an empty French text, C has no French entry at all.
loc::LanguageSourceAsset Source() {
    loc::LanguageSourceAsset asset;
    // E is the reverse of B: its English text is empty and its French one is set. C's list is one
    // entry long, which is how a term without any French entry looks.
    asset.SourceData = loc::LanguageSourceData{{{"en"}, {"fr"}},
                                               {{"A", {"a", "à"}}, {"B", {"b", ""}}, {"C", {"c"}}, {"E", {"", "é"}}}};
    return asset;
}

// Reads generated XML back through the parser under test, so the tests compare terms and not
// layout. A parse failure marks the test as failed and gives an empty list, so the caller can go
// on; warnings raised here are dropped.
std::vector<std::pair<std::string, std::string>> Terms(const std::string& xml) {
    Logged logged;
    std::string error;
    auto terms = loc::XmlHelper::GetTerms(xml, logged.Log(), error);
    EXPECT_TRUE(terms) << error;
    return terms.value_or(std::vector<std::pair<std::string, std::string>>{});
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(LocalizationXmlGenerator, ALanguagesTermsEmptyEntriesIncluded) {
    auto asset = Source();
    loc::Generator generator;
    generator.source = &asset;
    generator.sourceLanguageCode = "fr";
    Logged logged;
    ASSERT_TRUE(generator.GenerateXML(logged.Log()));
    EXPECT_NE(generator.result.find("<resources>"), std::string::npos);
    // The pairs come in the order of the asset's terms, and B stays in with its empty text.
    EXPECT_EQ(Terms(generator.result), (Pairs{{"A", "à"}, {"B", ""}, {"E", "é"}})) << "C has no French entry";
}

TEST(LocalizationXmlGenerator, MissingTermsCarryTheSourceText) {
    auto asset = Source();
    loc::Generator generator;
    generator.source = &asset;
    generator.sourceLanguageCode = "en";
    generator.targetLanguageCode = "fr";
    Logged logged;
    ASSERT_TRUE(generator.GenerateMissingTermsXML(logged.Log()));
    // B counts as missing because its French text is empty, C because its list ends before French.
    // A and E have French texts and are left out, E even though its English is empty.
    EXPECT_EQ(Terms(generator.result), (Pairs{{"B", "b"}, {"C", "c"}}));

    asset.SourceData->mTerms = {{"A", {"a", "à"}}};
    ASSERT_TRUE(generator.GenerateMissingTermsXML(logged.Log()));
    EXPECT_TRUE(Terms(generator.result).empty());
    // With nothing missing the root gets no children, and pugixml writes it as one self-closing
    // element.
    EXPECT_NE(generator.result.find("<resources />"), std::string::npos) << generator.result;
}

TEST(LocalizationXmlUpdater, WritesOneLanguageAndAppendsNewTerms) {
    auto asset = Source();
    loc::Updater updater;
    updater.source = &asset;
    updater.languageCode = "fr";
    // The comment ahead of the root checks that the terms are taken from the root element. The
    // order C, New, A differs from the asset's, so only matching by name can put the texts in the
    // right places.
    updater.input = R"(<?xml version="1.0"?><!-- from the translators -->
<resources><string name="C">ç</string><string name="New">nouveau</string><string name="A">A&amp;B</string></resources>)";
    Logged logged;
    ASSERT_TRUE(updater.UpdateLanguageSourceAsset(logged.Log()));
    const auto& terms = asset.SourceData->mTerms;
    // Four terms were there and only New is added, at the end.
    ASSERT_EQ(terms.size(), 5u);
    EXPECT_EQ(terms[0].Languages, (std::vector<std::string>{"a", "A&B"}));
    EXPECT_EQ(terms[2].Languages, (std::vector<std::string>{"c", "ç"})) << "extended to the language";
    EXPECT_EQ(terms[4].Term, "New");
    EXPECT_EQ(terms[4].Languages, (std::vector<std::string>{"", "nouveau"})) << "only the updated language set";
    EXPECT_EQ(terms[1].Languages, (std::vector<std::string>{"b", ""})) << "terms absent from the XML untouched";
}

TEST(LocalizationXmlUpdater, UnnamedAndRepeatedTermsAreWarnedAboutAndTheFirstTextKept) {
    auto asset = Source();
    loc::Updater updater;
    updater.source = &asset;
    updater.languageCode = "en";
    // One element for each way to be ignored: no attribute at all, an empty name, and a name seen
    // before. The indices in the warnings are element positions from zero.
    updater.input = R"(<resources><string>x</string><string name="">y</string>)"
                    R"(<string name="A">first</string><string name="A">second</string></resources>)";
    Logged logged;
    ASSERT_TRUE(updater.UpdateLanguageSourceAsset(logged.Log()));
    EXPECT_EQ(asset.SourceData->mTerms[0].Languages[0], "first");
    EXPECT_EQ(logged.warnings, (std::vector<std::string>{
                                   "Found term at index 0 with no term name attribute. Ignoring it.",
                                   "Found term at index 1 with no term name. Ignoring it.",
                                   "Duplicate term A. Ignoring it.",
                               }));
}

TEST(LocalizationXmlChecks, EachFailedCheckLogsItsErrorAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(loc::LanguageSourceAsset&, loc::Updater&)> setUp;
        std::string error;
    };
    // Each case spoils one thing in a setup that would otherwise succeed. The errors are compared
    // as prefixes, since the parser's message goes on with a description and an offset.
    const std::vector<Case> cases = {
        {"no source", [](auto&, loc::Updater& u) { u.source = nullptr; }, "Please assign a LanguageSourceAsset."},
        {"no data", [](loc::LanguageSourceAsset& a, auto&) { a.SourceData.reset(); }, "SourceData is null."},
        {"no languages", [](loc::LanguageSourceAsset& a, auto&) { a.SourceData->mLanguages.clear(); },
         "LanguageSourceAsset contains no languages."},
        {"empty code", [](auto&, loc::Updater& u) { u.languageCode.clear(); }, "Please specify a languageCode."},
        {"unknown code", [](auto&, loc::Updater& u) { u.languageCode = "de"; },
         "LanguageSourceAsset does not contain \"de\" language."},
        {"malformed XML", [](auto&, loc::Updater& u) { u.input = "<resources><string name=\"A\">x</resources>"; },
         "The XML does not parse"},
        {"a DTD",
         [](auto&, loc::Updater& u) {
             // The text is well formed, so it gets past the parser and it is the check for a
             // document type that must refuse it.
             u.input =
                 R"(<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><resources><string name="A">&x;</string></resources>)";
         },
         "The XML holds a document type declaration, which is not accepted."},
    };
    for (const Case& c : cases) {
        auto asset = Source();
        const auto before = asset.SourceData;
        loc::Updater updater;
        updater.source = &asset;
        updater.languageCode = "en";
        updater.input = R"(<resources><string name="A">changed</string></resources>)";
        c.setUp(asset, updater);
        Logged logged;
        EXPECT_FALSE(updater.UpdateLanguageSourceAsset(logged.Log())) << c.what;
        // Exactly one error, because the first failed check ends the update.
        ASSERT_EQ(logged.errors.size(), 1u) << c.what;
        EXPECT_TRUE(logged.errors[0].starts_with(c.error)) << c.what << ": " << logged.errors[0];
        // The case that removes the data has no term left to compare; the others must still hold
        // A's first English text, not "changed".
        if (asset.SourceData && before) {
            EXPECT_EQ(asset.SourceData->mTerms[0].Languages[0], "a") << c.what;
        }
    }
    auto asset = Source();
    loc::Generator generator;
    generator.source = &asset;
    generator.sourceLanguageCode = "en";
    Logged logged;
    // The target code was never set, while the source and its language pass, so the target check
    // is the one that fails. The result must stay empty.
    EXPECT_FALSE(generator.GenerateMissingTermsXML(logged.Log()));
    EXPECT_EQ(logged.errors, std::vector<std::string>{"Please specify a targetLanguageCode."});
    EXPECT_TRUE(generator.result.empty());
}

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps line endings as they are, so two files compare byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LocalizationXmlTermTables, TheGamesTableGoesToXmlAndBackUnchanged) {
    // The process id keeps test processes running at once out of each other's folders, and the
    // removal clears what an earlier run with the same id left.
    const fs::path folder = fs::temp_directory_path() / ("quorl-loc-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(fs::path(QUORL_TEST_DATA_DIR) / "Localization" / "English.json", folder / "English.json");
    const std::string original = ReadFile(folder / "English.json");

    loc::LanguageSourceAsset asset;
    asset.SourceData.emplace();
    std::string error;
    ASSERT_TRUE(loc::TermTables::Read(folder, *asset.SourceData, error)) << error;
    // The folder holds one table, so there is one language, and its code is the file's name
    // without the extension.
    ASSERT_EQ(asset.SourceData->mLanguages.size(), 1u);
    EXPECT_EQ(asset.SourceData->mLanguages[0].Code, "English");
    loc::Generator generator;
    generator.source = &asset;
    generator.sourceLanguageCode = "English";
    Logged logged;
    ASSERT_TRUE(generator.GenerateXML(logged.Log()));
    EXPECT_NE(generator.result.find(R"(<string name="LEVEL">LEVEL {LEVEL}</string>)"), std::string::npos);

    loc::Updater updater;
    updater.source = &asset;
    updater.languageCode = "English";
    updater.input = generator.result;
    ASSERT_TRUE(updater.UpdateLanguageSourceAsset(logged.Log()));
    // Index 0 is the only language. The update wrote back the texts just exported, so the file
    // must come out identical, which also pins the order and formatting of the terms.
    ASSERT_TRUE(loc::TermTables::Write(folder, *asset.SourceData, 0, error)) << error;
    EXPECT_EQ(ReadFile(folder / "English.json"), original);
    // One log served both the export and the update, so this covers the two.
    EXPECT_TRUE(logged.warnings.empty());
    EXPECT_TRUE(logged.errors.empty());
    fs::remove_all(folder);
}

TEST(LocalizationXmlTermTables, ABrokenTableIsRefusedWithItsName) {
    const fs::path folder = fs::temp_directory_path() / ("quorl-loc-bad-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A number stands where a text is expected. The temporary stream closes at the end of this
    // statement, so the file is complete before it is read.
    std::ofstream(folder / "French.json") << R"({"A": 3})";
    loc::LanguageSourceData data;
    std::string error;
    EXPECT_FALSE(loc::TermTables::Read(folder, data, error));
    EXPECT_NE(error.find("\"A\""), std::string::npos) << error;
    fs::remove_all(folder);
}

}  // namespace
