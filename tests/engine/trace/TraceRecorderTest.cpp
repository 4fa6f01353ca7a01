/*
 * Sends single records through a trace recorder and compares the JSON text it captures, so key
 * order and number format count as well as values. One table covers field names that clash with
 * the recorder's own, the other how numbers are written.
 */
#include <gtest/gtest.h>

#include <string>

#include "eng/trace/Trace.h"

namespace enginetest {
namespace {

// One record as the recorder writes it, emitted at frame 7, 0.5 s.
std::string Written(const char* kind, eng::TraceRecorder::Record fields) {
    // Each call uses a new recorder, so entry 0 is the record just emitted.
    eng::TraceRecorder recorder;
    recorder.SetCapture(true);
    recorder.Emit(kind, std::move(fields), 7, 0.5);
    return recorder.Captured().at(0).dump();
}

TEST(TraceRecorder, AKindsOwnFieldsNeverReplaceFrameTimeOrKind) {
    struct Case {
        const char* name;
        eng::TraceRecorder::Record fields;
        std::string written;
    };
    // A clashing field gets the kind as prefix, `time` becoming `probe_time`; if that name is
    // taken, an underscore is added, giving `probe_time_`. Only exact matches clash, so `timer`
    // stays, and fields keep their given order.
    const Case cases[] = {
        {"time",
         {{"op", "live"}, {"time", 2.0}},
         R"({"frame":7,"time":0.5,"kind":"probe","op":"live","probe_time":2.0})"},
        {"all three",
         {{"kind", "other"}, {"frame", 99}, {"time", 1}},
         R"({"frame":7,"time":0.5,"kind":"probe","probe_kind":"other","probe_frame":99,"probe_time":1})"},
        {"a field already named like the renamed one",
         {{"probe_time", 1}, {"time", 2}},
         R"({"frame":7,"time":0.5,"kind":"probe","probe_time":1,"probe_time_":2})"},
        {"no collision",
         {{"frame_count", 3}, {"timer", 4}},
         R"({"frame":7,"time":0.5,"kind":"probe","frame_count":3,"timer":4})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written("probe", c.fields), c.written) << c.name;
}

TEST(TraceRecorder, SinglePrecisionValuesAreWrittenInTheirShortestForm) {
    struct Case {
        const char* name;
        eng::TraceRecorder::Record value;
        std::string written;
    };
    // A float gets the shortest digits that read back as the same float: 0.2f is `0.2`, not the
    // longer digits of its value widened to double. Whole floats keep `.0`, which tells them from
    // integers.
    const Case cases[] = {
        {"a float", 0.2f, "0.2"},
        {"a third as a float", 1.0f / 3.0f, "0.33333334"},
        {"a whole float", 1.0f, "1.0"},
        {"a negative float", -0.05f, "-0.05"},
        {"a tiny float", 1e-30f, "1e-30"},
        {"a double keeps its digits", 1.0 / 3.0, "0.3333333333333333"},
        {"a double beyond float range", 1e300, "1e+300"},
        {"an integer", 3, "3"},
        {"floats inside a list and an object",
         {{"xs", {0.1f, 0.7f}}, {"o", {{"v", 0.3f}}}},
         R"({"xs":[0.1,0.7],"o":{"v":0.3}})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written("probe", {{"v", c.value}}), R"({"frame":7,"time":0.5,"kind":"probe","v":)" + c.written + "}")
            << c.name;
}

}  // namespace
}  // namespace enginetest
