/*
 * Checks basic engine services that other code and tests lean on: the trace of events, button
 * clicks and text formatting. The trace and button tests build a world and act on its objects,
 * while the formatting tests call plain functions and compare strings. Expected texts are written
 * out in full, so a change in key order, rounding or type handling shows up as a difference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

TEST(TraceTest, RecordsCarryFrameTimeAndKindAndLabelsTraceOnlyChanges) {
    eng::testing::World world;
    // Three frames of 0.25 seconds put the clock at frame 3 and time 0.75, the values expected in
    // the dumped record below. Both are exact in binary, so the text comparison is stable.
    world.StepFrames(3, 0.25f);
    auto* label = world.CreateObject("Score")->AddComponent<eng::ui::Label>();
    // The empty text matches what a new label shows and leaves no entry, and each repeat is
    // dropped. Going back to 1 after 2 is a change again, so six calls leave three texts.
    for (const char* text : {"", "1", "1", "2", "2", "1"}) label->SetText(text);
    EXPECT_EQ(world.Texts("Score"), (std::vector<std::string>{"1", "2", "1"}));
    // Neither this call nor the warning after it names a world, yet both end up in this world's
    // trace.
    EXPECT_TRUE(eng::Prefs::Save());
    eng::Debug::LogWarning("careful");
    const auto prefs = world.Trace().OfKind("prefs");
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs[0]["op"], "save");
    // The warning is the latest event, so it must be the last record. The comparison below also
    // pins the order of the keys.
    const auto& last = world.Trace().Captured().back();
    EXPECT_EQ(last.dump(), R"({"frame":3,"time":0.75,"kind":"log","level":"warning","message":"careful"})");
    for (const auto& r : world.Trace().Captured())
        for (const char* field : {"frame", "time", "kind"}) EXPECT_TRUE(r.contains(field)) << r.dump();
}

TEST(ButtonTest, ClickReachesListenersOnlyWhenShownEnabledAndInteractable) {
    eng::testing::World world;
    auto* button = world.CreateObject("Play")->AddComponent<eng::ui::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    struct Case {
        const char* name;
        bool shown, enabled, interactable, clicks;
    };
    // One case has everything on, and each of the others turns off a single condition, so a
    // failure points at the condition that was ignored.
    const Case cases[] = {
        {.name = "ready", .shown = true, .enabled = true, .interactable = true, .clicks = true},
        {.name = "hidden", .shown = false, .enabled = true, .interactable = true, .clicks = false},
        {.name = "disabled", .shown = true, .enabled = false, .interactable = true, .clicks = false},
        {.name = "not interactable", .shown = true, .enabled = true, .interactable = false, .clicks = false},
    };
    for (const Case& c : cases) {
        // All three settings are written each time because the same button serves every case; a
        // value left over from the case before would spoil the next one.
        button->gameObject()->SetActive(c.shown);
        button->SetEnabled(c.enabled);
        button->interactable = c.interactable;
        clicks = 0;
        // The return value and the listener must agree: a refused click returns false and calls
        // nobody.
        EXPECT_EQ(button->Click(), c.clicks) << c.name;
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
    }
}

TEST(FormatFixedTest, RoundsHalvesToEvenOnExactValuesAndNeverWritesMinusZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Only a value that is exactly halfway in binary goes to the even digit: 0.125 gives 0.12 and
    // 0.375 gives 0.38. A value that merely looks halfway follows its stored value, so -0.005,
    // slightly beyond the half, gives -0.01. A result that rounds to zero loses its sign, and -1
    // decimals prints like 0.
    const Case cases[] = {
        {0.5, 0, "0"},        {1.5, 0, "2"},      {2.5, 0, "2"},
        {-2.5, 0, "-2"},      {0.125, 2, "0.12"}, {0.375, 2, "0.38"},
        {1.005, 2, "1.00"},                      // 1.005 is a little under in binary
        {2.675, 2, "2.67"},   {0.45, 1, "0.5"},  // 0.45 is a little over
        {-0.4, 0, "0"},       {-0.0, 2, "0.00"},  {-0.001, 2, "0.00"},
        {-0.005, 2, "-0.01"}, {3.14159, 0, "3"},  {1234567.125, 2, "1234567.12"},
        {42, -1, "42"},       {7, 3, "7.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(FormatTest, ArgumentsPrintAsTheirOwnTypesInAnyOrder) {
    const std::string owned = "owned";
    struct Case {
        std::string text;
        const char* expected;
    };
    // The texts are formatted while the table is built, and each case owns its string. The integer
    // case uses the extreme 64-bit values, which would come out wrong if they passed through a
    // narrower type or one of the other signedness.
    const Case cases[] = {
        {eng::Format("{0}", 0.1f), "0.1"},  // a float is not widened to double before it prints
        {eng::Format("{0}", 0.1), "0.1"},
        {eng::Format("{0:.3f}", 1.5f), "1.500"},
        {eng::Format("{0}{1}", 'x', static_cast<signed char>(65)), "x65"},  // only char is a character
        {eng::Format("{0}", static_cast<uint8_t>(200)), "200"},
        {eng::Format("{0} {1}", true, false), "true false"},
        {eng::Format("{0} {1}", INT64_MIN, UINT64_MAX), "-9223372036854775808 18446744073709551615"},
        {eng::Format("{0:02}", 7), "07"},
        {eng::Format("{0}/{1}/{2}", "literal", owned, std::string_view("view")), "literal/owned/view"},
        {eng::Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {eng::Format("no placeholders"), "no placeholders"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].text, cases[i].expected) << "case " << i;
}

}  // namespace
}  // namespace enginetest
