/*
 * Tests configuration patching from the bottom up: property paths, the merge rules of one
 * operation, the applier that runs prioritised patches over a catalog, and the registry that
 * orders bindings. A parsed path and a JSON value make a MergePatchOperation, whose ApplyTo edits
 * the record in place and returns whether it counts as changed. PatchApplier runs such operations
 * over a whole catalog and keeps a failure from stopping the rest. The applier and registry tests
 * create a World because they count the messages it logs.
 */
#include <gtest/gtest.h>

#include "sdk/config/ConfigTestSupport.h"
#include "sdk/config/patching/JsonMerge.h"
#include "sdk/config/patching/Patching.h"
#include "sdk/config/patching/VerdexPatchSource.h"
#include "sdk/support/SdkTestSupport.h"

namespace {

using eng::Json;
using sdk::configuration::ConfigBinding;
using sdk::configuration::MergePatchOperation;
using sdk::configuration::PropertyPath;

TEST(ConfigPatchingPath, ValidTextParsesAndPrintsBackInvalidTextIsRejected) {
    // Each pair is the input and its printed form. Blank text is valid and gives the empty path,
    // which stands for the whole record in the merge tests. A quoted key may contain a dot and
    // still be one part.
    const std::pair<const char*, const char*> valid[] = {
        {"", ""},
        {"   ", ""},
        {"a", "a"},
        {"a.b", "a.b"},
        {"a[0]", "a[0]"},
        {"a[12].b", "a[12].b"},
        {R"(a["x.y"])", R"(a["x.y"])"},
        {R"(["k"].b)", R"(["k"].b)"},
    };
    for (const auto& [text, printed] : valid) {
        const auto path = PropertyPath::Parse(text);
        ASSERT_TRUE(path) << text;
        EXPECT_EQ(path->ToString(), printed);
    }
    EXPECT_EQ(PropertyPath::Parse("a.b")->Parts().size(), 2u);
    // Rejected are empty names, brackets left open or empty, indexes that are negative or not
    // numbers, and a name that follows a bracket without a dot.
    for (const char* text : {".a", "a.", "a..b", "a[", "a[-1]", "a[x]", R"(a["x])", "a[0]b", "a[]"})
        EXPECT_FALSE(PropertyPath::Parse(text)) << text;
}

TEST(ConfigPatchingMerge, MergeRulesTable) {
    struct Case {
        const char* name;
        Json record;
        const char* path;
        Json value;
        Json expected;
        // The value ApplyTo returns, which is not the same as a difference in content: the subset
        // row and the first key part row return true although the record stays as it was.
        bool changed;
    };
    // For a key part the value is wrapped first: a["k"] with 1 becomes {"a": {"k": 1}}. The record
    // that also holds "b" differs from this wrapper and reports a change; the record without "b"
    // equals it and reports none.
    const Case cases[] = {
        {"an array replaces an array's items", {{"a", {1, 2, 3}}}, "a", {4}, {{"a", {4}}}, true},
        {"an object replaces a number", {{"a", 1}}, "a", {{"b", 2}}, {{"a", {{"b", 2}}}}, true},
        {"null sets null, it removes nothing", {{"a", 1}, {"b", 2}}, "a", nullptr, {{"a", nullptr}, {"b", 2}}, true},
        {"1 and 1.0 differ", {{"a", 1}}, "a", 1.0, {{"a", 1.0}}, true},
        {"an equal value changes nothing", {{"a", {{"b", 1}}}}, "a", {{"b", 1}}, {{"a", {{"b", 1}}}}, false},
        {"a subset with equal values reports a change",
         {{"a", {{"b", 1}, {"c", 2}}}},
         "a",
         {{"b", 1}},
         {{"a", {{"b", 1}, {"c", 2}}}},
         true},
        {"a missing path is created", Json::object(), "a.b", 5, {{"a", {{"b", 5}}}}, true},
        {"names are case-sensitive", {{"A", 1}}, "a", 2, {{"A", 1}, {"a", 2}}, true},
        {"a key part writes like a name and is not checked",
         {{"a", {{"k", 1}}}, {"b", 2}},
         R"(a["k"])",
         1,
         {{"a", {{"k", 1}}}, {"b", 2}},
         true},
        {"a key part: no change when the whole record equals the wrapper",
         {{"a", {{"k", 1}}}},
         R"(a["k"])",
         1,
         {{"a", {{"k", 1}}}},
         false},
        {"the whole record merges an object",
         {{"a", 1}, {"b", {{"c", 1}}}},
         "",
         {{"b", {{"d", 2}}}},
         {{"a", 1}, {"b", {{"c", 1}, {"d", 2}}}},
         true},
        {"an index path with the value already there", {{"a", {1, 2}}}, "a[1]", 2, {{"a", {1, 2}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ApplyTo edits its argument, so it gets a copy and the table stays intact.
        Json record = c.record;
        MergePatchOperation operation("id", *PropertyPath::Parse(c.path), c.value);
        EXPECT_EQ(operation.ApplyTo(record), c.changed);
        EXPECT_TRUE(eng::JsonDeepEquals(record, c.expected)) << record.dump();
    }
}

TEST(ConfigPatchingMerge, AnIndexPathAndAWholeRecordNumberFail) {
    Json record{{"a", {1, 2}}};
    // The table's last row accepts an index path because the value is already there. Here a write
    // would be needed, and that is refused.
    MergePatchOperation indexed("ads", *PropertyPath::Parse("a[0].b"), 5);
    try {
        indexed.ApplyTo(record);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Failed to apply merge operation.\nConfigId: 'ads'\nPath: 'a[0].b'");
        // The message of the outer exception names the record and the path; the cause is nested
        // inside and takes DescribeFully to reach. The call sits in the handler because
        // current_exception returns null outside one.
        const std::string full = sdk::configuration::DescribeFully(std::current_exception());
        EXPECT_NE(full.find("Path contains index which is not supported."), std::string::npos) << full;
    }
    // The failed operation leaves the record as it was.
    EXPECT_EQ(record, (Json{{"a", {1, 2}}}));
    // An empty path addresses the whole record, and a plain number cannot be merged into an
    // object.
    MergePatchOperation whole("ads", PropertyPath(), 5);
    EXPECT_THROW(whole.ApplyTo(record), std::invalid_argument);
}

TEST(ConfigPatchingApplier, PrioritiesOrderOperationsAndFailuresAreIsolated) {
    eng::testing::World world;
    auto low = std::make_shared<configtest::StubSource>("Tests.Low");
    auto high = std::make_shared<configtest::StubSource>("Tests.High");
    auto sameAsLow = std::make_shared<configtest::StubSource>("Tests.SameAsLow");
    auto op = [](std::string id, const char* path, Json value) {
        return std::make_shared<MergePatchOperation>(std::move(id), *PropertyPath::Parse(path), std::move(value));
    };
    // The patch with priority 10 is listed first on purpose: run in list order, "high" would be
    // overwritten by "low" and then "same". The failing operation sits between two good ones to
    // show that its group goes on.
    std::vector<sdk::configuration::CompletePatchData> patches = {
        {{"g-high", {op("r", "v", "high")}}, high, 10},
        {{"g-low", {op("r", "v", "low"), op("bad", "v", 1), op("r", "w", 1)}}, low, 0},
        {{"g-same", {op("r", "v", "same"), op("fresh", "x", true)}}, sameAsLow, 0},
    };
    // "bad" holds a number, so there is no object in which to set the property "v".
    auto catalog = std::make_shared<Json>(Json{{"r", {{"v", "file"}}}, {"bad", 5}});
    sdk::configuration::PatchingReport report;
    const auto result = sdk::configuration::PatchApplier::ApplyPatches(catalog, patches, report);
    EXPECT_EQ((*catalog)["r"]["v"], "high") << "the higher priority runs last and wins";
    EXPECT_EQ((*catalog)["r"]["w"], 1) << "the operations after a failure still run";
    EXPECT_EQ((*catalog)["fresh"], (Json{{"x", true}})) << "a patch can create a record";
    EXPECT_EQ((*catalog)["bad"], 5);
    // Several operations change "r", but its id is listed once; "bad" is missing because its
    // operation failed.
    EXPECT_EQ(result.ModifiedConfigIds, (std::vector<std::string>{"r", "fresh"}));
    // The log shows the source as "Low", without the "Tests." part of the name it was given.
    EXPECT_EQ(sdktest::CountLogsStartingWith(world, eng::LogLevel::Error,
                                             "Failed to apply patch operation 'MergePatchOperation'\nConfig Id: "
                                             "bad\nSource: Low\n"),
              1);
}

TEST(ConfigPatchingBindings, TheRegistrySortsKeepsOneBindingPerPropertyAndWarnsOfOverlaps) {
    eng::testing::World world;
    auto binding = [](const char* variable, const char* id, const char* path) {
        return std::make_shared<ConfigBinding>(ConfigBinding{variable, id, path});
    };
    // Four of the eight entries survive. The null, the path a..b and the empty variable name drop
    // out without a message, and "Z" gives way to "X", which came earlier with the same property.
    const sdk::configuration::BindingsRegistry registry({
        binding("Y", "rec", "a.b"),
        nullptr,
        binding("X", "rec", "a"),
        binding("BAD", "rec", "a..b"),
        binding("", "rec", "c"),
        binding("Z", "rec", "a"),
        binding("W", "other", "a.b"),
        binding("WHOLE", "rec", ""),
    });
    std::vector<std::string> order;
    for (const ConfigBinding& b : registry.SortedBindings()) order.push_back(b.VerdexVariableName);
    // Within "rec" a parent path comes before its child: the whole record, then a, then a.b. The
    // records are not in alphabetical order, since "rec" comes before "other".
    EXPECT_EQ(order, (std::vector<std::string>{"WHOLE", "X", "Y", "W"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Verdex parameter 'Z' and 'X' are bound to the same config property 'rec.a'. The binding "
                              "'Z' will be ignored."),
              1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Inconsistent property binding detected. Verdex parameter 'X' and 'Y' modify overlapping "
                              "config properties:\n'a' and\n'a.b'."),
              1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning,
                              "Inconsistent property binding detected. Verdex parameter 'WHOLE' and 'X' modify "
                              "overlapping config properties:\n'' and\n'a'."),
              1);
    // One warning is for the duplicate and three are for overlapping pairs: "X" with "Y", "WHOLE"
    // with "X" and "WHOLE" with "Y". "W" has the same path as "Y" but belongs to another record,
    // so it overlaps with nothing.
    EXPECT_EQ(sdktest::CountLogsStartingWith(world, eng::LogLevel::Warning, ""), 4) << "invalid bindings are silent";
}

}  // namespace
