/*
 * Checks how the JSON script for the simulated ad vendors is read: which documents are refused and
 * where the error points, how a unit builds on the defaults, and what applies when the file is
 * absent or broken. Tests on text go straight to the reader, while tests on the file create a
 * world first, because the script is looked up in that world's data directory. Load outcomes are
 * indexed by request number from zero, so they can be checked without running a simulator.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/vendors/VendorScript.h"
#include "ads/vendors/VendorTestSupport.h"
#include "eng/json/Json.h"

namespace {

using ads::vendors::LoadOutcome;
using ads::vendors::VendorScript;

// Each text parses as JSON, so the refusal comes from the script reader. The place is a dotted
// path of keys with list positions counted from zero: "maybe" is the second load of unit A, hence
// "loads[1]". An unknown key is refused too, so a misspelling cannot pass unnoticed.
TEST(VendorScript, AMalformedDocumentIsRefusedWithWhereItIsWrong) {
    struct Case {
        const char* json;
        // Looked up as a part of the message, so the wording around the path may change.
        const char* where;
    };
    const std::vector<Case> cases = {
        {R"([])", "script"},
        {R"({"mediaton": {}})", "mediaton"},
        {R"({"mediation": {"defaults": {"latencySeconds": -1}}})", "mediation.defaults.latencySeconds"},
        {R"({"mediation": {"defaults": {"loads": []}}})", "mediation.defaults.loads"},
        {R"({"mediation": {"units": {"A": {"loads": ["fill", "maybe"]}}}})", "mediation.units.A.loads[1]"},
        {R"({"mediation": {"units": {"A": {"loads": {"cycles": ["fill"]}}}}})", "mediation.units.A.loads"},
        {R"({"mediation": {"units": {"A": {"revenue": -2}}}})", "mediation.units.A.revenue"},
        {R"({"mediation": {"screenDensity": 0}})", "mediation.screenDensity"},
        {R"({"mediation": {"initializeSeconds": "soon"}})", "mediation.initializeSeconds"},
        {R"({"adQuality": {"units": {"A": {"stateAtShow": "Fine"}}}})", "adQuality.units.A.stateAtShow"},
        {R"({"headerBidding": {"slots": {"S": {"errorCode": 1.5}}}})", "headerBidding.slots.S.errorCode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto json = eng::ParseJson(c.json);
        ASSERT_TRUE(json);
        std::string error;
        EXPECT_FALSE(VendorScript::FromJson(*json, error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(VendorScript, AUnitStartsFromTheScriptsDefaultsWhateverTheMemberOrder) {
    // The unit stands before the defaults on purpose: applying members in text order would build A
    // before the network and latency are known.
    auto script = vendortest::Script(R"({"mediation": {
        "units": {"A": {"loads": "noFill"}},
        "defaults": {"network": "Net", "latencySeconds": 0.75}}})");
    const auto& a = script->mediation.Unit("A");
    EXPECT_EQ(a.network, "Net");
    EXPECT_EQ(a.latencySeconds, 0.75);
    // A single outcome in place of a list answers every request, so a later position gives the
    // same result.
    EXPECT_EQ(a.loads.At(3), LoadOutcome::NoFill);
    // A unit the script does not list still gets the script's defaults, and the built-in values
    // for whatever those leave out.
    const auto& other = script->mediation.Unit("B");
    EXPECT_EQ(other.network, "Net");
    EXPECT_EQ(other.loads.At(0), LoadOutcome::Fill);
    EXPECT_EQ(other.revenue, 0.0125) << "untouched values keep the built-in defaults";
}

TEST(VendorScript, TheShippedScriptReadsAndNamesTheShippedUnits) {
    eng::testing::World world;
    auto script = VendorScript::ForWorld();
    // Compares pointers, so the second request must return the same object.
    EXPECT_EQ(script, VendorScript::ForWorld()) << "read once per world";
    for (const char* unit : {"IS_HighValue_01", "IS_Default_01", "RV_HighValue_01", "RV_Default_01", "BN_Default_01"})
        EXPECT_TRUE(script->mediation.units.contains(unit)) << unit;
    // Fair: a high-value unit fills less often than the default one behind it.
    auto fills = [&](const char* unit) {
        int n = 0;
        // Each comparison adds 0 or 1. Asking for sixty positions also counts what a shorter
        // sequence gives after its last entry.
        for (size_t i = 0; i < 60; ++i) n += script->mediation.Unit(unit).loads.At(i) == LoadOutcome::Fill;
        return n;
    };
    EXPECT_LT(fills("IS_HighValue_01"), fills("IS_Default_01"));
    EXPECT_LT(fills("RV_HighValue_01"), fills("RV_Default_01"));
    // Without this, a high-value unit that never fills would satisfy the comparisons above.
    EXPECT_GT(fills("IS_HighValue_01"), 0);
    EXPECT_GT(fills("RV_HighValue_01"), 0);
}

TEST(VendorScript, AMissingOrMalformedFileIsLoggedAndTheBuiltInDefaultsApply) {
    const char* const message =
        "Vendor script Ads/VendorScript.json: mediation.defaults.revenue: expected a number; "
        "the simulated vendors use their built-in defaults.";
    struct Case {
        const char* content;  // null: no file
        // Set only for text that parses but holds a wrong value, where the message can name the
        // path. A missing file and broken JSON share the general message checked at the end.
        const char* error;    // the error logged by the script reader, if any
    };
    for (const Case& c : {Case{nullptr, nullptr}, Case{"{ not json", nullptr},
                          Case{R"({"mediation": {"defaults": {"revenue": "lots"}}})", message}}) {
        SCOPED_TRACE(c.content ? c.content : "(missing)");
        // Declared before the world, so the directory outlives everything that reads from it.
        eng::testing::TempDir dir;
        if (c.content) {
            std::filesystem::create_directories(dir.path() / "Ads");
            // The temporary stream closes at the end of this statement, so the content is written
            // out before the world exists.
            std::ofstream(dir.path() / "Ads" / "VendorScript.json") << c.content;
        }
        auto settings = eng::testing::TestSettings();
        settings.dataDir = dir.path();
        eng::testing::World world(settings);
        auto script = VendorScript::ForWorld();
        // Even after a failed read the caller gets a usable script, never null.
        ASSERT_TRUE(script);
        EXPECT_EQ(script->mediation.Unit("IS_Default_01").latencySeconds, 1.5);
        EXPECT_EQ(script->mediation.initializeSeconds, 0.5);
        EXPECT_EQ(script->adQuality.Unit("X").latencySeconds, 0.2);
        EXPECT_EQ(script->headerBidding.Slot("X").latencySeconds, 0.3);
        if (c.error)
            EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, c.error), 1);
        else
            EXPECT_EQ(world.CountLogs(eng::LogLevel::Error,
                                      "Vendor script Ads/VendorScript.json could not be read; the simulated vendors "
                                      "use their built-in defaults."),
                      1);
    }
}

}  // namespace
