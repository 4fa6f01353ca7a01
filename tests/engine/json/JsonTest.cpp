/*
 * Pins down the JSON helpers with tables of small texts and their expected results: deep equality,
 * merging, parsing with located errors, the nesting limit, and reading record fields into typed
 * variables. J parses the literal texts for the equality and merge tables and for the shared
 * record, so those tests lean on ParseJson as well. Merge results are compared as dumped text,
 * because the dump shows key order and number kind. The field tests share one constant record, and
 * a failed read must leave the output variable as it was.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eng/json/Json.h"

namespace eng {
namespace {

// Parses a literal that is expected to be valid. It uses EXPECT because ASSERT macros only compile
// in functions returning void, so a bad literal is recorded as a failure and the test runs on.
Json J(std::string_view text) {
    std::string error;
    std::optional<Json> parsed = ParseJson(text, &error);
    EXPECT_TRUE(parsed.has_value()) << text << ": " << error;
    // The fallback is a null value, which keeps a failed parse from dereferencing an empty
    // optional; the failure itself is already recorded above.
    return parsed.value_or(Json());
}

TEST(JsonDeepEquals, DistinguishesIntegersFromFloatsAndIgnoresOnlyObjectKeyOrder) {
    struct Case {
        Json a;
        Json b;
        bool equal;
    };
    // The pair of -1 and 18446744073709551615 has the same 64 bits, so a comparison that cast one
    // to the other's type would wrongly match them. Zero and negative zero are equal, so floats go
    // by value and not by bits. A key holding null differs from an absent key.
    const Case cases[] = {
        {J("1"), J("1.0"), false},
        {J("1"), J("1"), true},
        {J("1"), Json(std::int64_t{1}), true},  // parsed non-negative integers are unsigned
        {Json(std::int64_t{-1}), Json(std::uint64_t{18446744073709551615u}), false},
        {J("-5"), J("-5"), true},
        {J("1.5"), J("1.5"), true},
        {J("0.0"), J("-0.0"), true},
        {J("true"), J("1"), false},
        {J("\"1\""), J("1"), false},
        {J("null"), J("null"), true},
        {J("[]"), J("{}"), false},
        {J("null"), J("{}"), false},
        {J(R"({"a": 1, "b": [1, 2]})"), J(R"({"b": [1, 2], "a": 1})"), true},
        {J(R"({"a": {"x": 1, "y": 2}})"), J(R"({"a": {"y": 2, "x": 1}})"), true},
        {J(R"({"a": {"x": 1, "y": 2}})"), J(R"({"a": {"y": 2, "x": 1.0}})"), false},
        {J(R"({"a": 1})"), J(R"({"b": 1})"), false},
        {J(R"({"a": null})"), J("{}"), false},
        {J(R"({"a": 1})"), J(R"({"a": 1, "b": 2})"), false},
        {J("[1, 2]"), J("[2, 1]"), false},
        {J("[1, [2, 3]]"), J("[1, [2, 3]]"), true},
        {J("[1, [2, 3]]"), J("[1, [2, 3.0]]"), false},
        {J("[1, 2]"), J("[1, 2, 3]"), false},
    };
    // Both directions are tried because a comparison that looked up only one side's keys would
    // take {"a": 1} and {"a": 1, "b": 2} as equal in one direction and not in the other.
    for (const Case& c : cases) {
        EXPECT_EQ(JsonDeepEquals(c.a, c.b), c.equal) << c.a.dump() << " vs " << c.b.dump();
        EXPECT_EQ(JsonDeepEquals(c.b, c.a), c.equal) << c.b.dump() << " vs " << c.a.dump() << " (swapped)";
    }
}

// The merge edits its target in place. Objects merge key by key at any depth, the mode decides
// what happens where array meets array, and any other pairing lets the patch value win.
TEST(JsonMerge, MergesObjectsRecursivelyAndCombinesArraysPerMode) {
    struct Case {
        const char* name;
        const char* target;
        const char* patch;
        MergeArrays mode;
        const char* expected;  // compared as dumped text, so key order and 1 vs 1.0 both count
    };
    // In the union case, 2 is already there, 3 is appended, 1.0 is appended because it does not
    // equal the integer 1, {"k": 1} is found, and the second 3 matches the one just added. In the
    // first merge-by-index case, slot 0 merges two objects, slot 1 has its object replaced by 5,
    // and 6 lies past the target's end, so it is appended.
    const Case cases[] = {
        {.name = "nested objects merge",
         .target = R"({"a": {"x": 1, "y": 2}, "b": 1})",
         .patch = R"({"a": {"y": 3, "z": 4}})",
         .mode = MergeArrays::Replace,
         .expected = R"({"a": {"x": 1, "y": 3, "z": 4}, "b": 1})"},
        {.name = "existing keys keep their place, new ones go last",
         .target = R"({"b": 1, "a": 2})",
         .patch = R"({"c": 3, "a": 4})",
         .mode = MergeArrays::Replace,
         .expected = R"({"b": 1, "a": 4, "c": 3})"},
        {.name = "null sets rather than deletes",
         .target = R"({"a": 1, "b": 2})",
         .patch = R"({"a": null})",
         .mode = MergeArrays::Replace,
         .expected = R"({"a": null, "b": 2})"},
        {.name = "a scalar replaces an object",
         .target = R"({"a": {"x": 1}})",
         .patch = R"({"a": 5})",
         .mode = MergeArrays::Replace,
         .expected = R"({"a": 5})"},
        {.name = "an object replaces a scalar",
         .target = R"({"a": 5})",
         .patch = R"({"a": {"x": 1}})",
         .mode = MergeArrays::Replace,
         .expected = R"({"a": {"x": 1}})"},
        {.name = "a float replaces an integer",
         .target = R"({"a": 1})",
         .patch = R"({"a": 1.0})",
         .mode = MergeArrays::Replace,
         .expected = R"({"a": 1.0})"},
        {.name = "a non-object patch replaces the whole target",
         .target = R"({"a": 1})",
         .patch = "[1]",
         .mode = MergeArrays::Merge,
         .expected = "[1]"},
        {.name = "replace",
         .target = R"({"l": [1, 2]})",
         .patch = R"({"l": [3]})",
         .mode = MergeArrays::Replace,
         .expected = R"({"l": [3]})"},
        {.name = "concat keeps duplicates",
         .target = R"({"l": [1, 2]})",
         .patch = R"({"l": [2, 3]})",
         .mode = MergeArrays::Concat,
         .expected = R"({"l": [1, 2, 2, 3]})"},
        {.name = "union adds what is missing, once, by deep equality",
         .target = R"({"l": [1, 2, {"k": 1}]})",
         .patch = R"({"l": [2, 3, 1.0, {"k": 1}, 3]})",
         .mode = MergeArrays::Union,
         .expected = R"({"l": [1, 2, {"k": 1}, 3, 1.0]})"},
        {.name = "merge by index, extra patch elements appended",
         .target = R"({"l": [{"a": 1}, {"b": 2}]})",
         .patch = R"({"l": [{"c": 3}, 5, 6]})",
         .mode = MergeArrays::Merge,
         .expected = R"({"l": [{"a": 1, "c": 3}, 5, 6]})"},
        {.name = "merge by index keeps the target's tail",
         .target = R"({"l": [1, 2, 3]})",
         .patch = R"({"l": [9]})",
         .mode = MergeArrays::Merge,
         .expected = R"({"l": [9, 2, 3]})"},
        {.name = "the mode applies to arrays nested in arrays",
         .target = R"({"l": [[1], [2]]})",
         .patch = R"({"l": [[3]]})",
         .mode = MergeArrays::Concat,
         .expected = R"({"l": [[1], [2], [3]]})"},
        {.name = "the mode applies to arrays nested in merged elements",
         .target = R"([{"t": [1]}])",
         .patch = R"([{"t": [2]}])",
         .mode = MergeArrays::Merge,
         .expected = R"([{"t": [2]}])"},
        {.name = "an array replaces a non-array in every mode",
         .target = R"({"l": 5})",
         .patch = R"({"l": [1]})",
         .mode = MergeArrays::Concat,
         .expected = R"({"l": [1]})"},
        {.name = "an empty patch changes nothing",
         .target = R"({"a": [1]})",
         .patch = "{}",
         .mode = MergeArrays::Concat,
         .expected = R"({"a": [1]})"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, since the merge changes it.
        Json target = J(c.target);
        JsonMerge(target, J(c.patch), c.mode);
        // The expected text is parsed and dumped too, so its spacing does not matter while its key
        // order and number kinds still do.
        EXPECT_EQ(target.dump(), J(c.expected).dump()) << c.name;
    }
}

// The patch must act as it stood before the merge began, even when writing to the target changes
// the very storage the patch is read from.
TEST(JsonMerge, PatchMayBeTheTargetOrPartOfIt) {
    Json self = J(R"({"l": [1, 2]})");
    // Appending to the array while walking it could run on without end or read moved elements; the
    // right answer is the two original elements appended exactly once.
    JsonMerge(self, self, MergeArrays::Concat);
    EXPECT_EQ(self.dump(), J(R"({"l": [1, 2, 1, 2]})").dump());

    // The patch {"a": {"b": 1}} is itself the value under "a", and merging gives that value a new
    // "b". A patch read live would then show "b" as one of its own keys and copy it to the top
    // level, which the expected text rules out. No arrays are involved, so the default mode plays
    // no part.
    Json nested = J(R"({"a": {"a": {"b": 1}}, "c": 2})");
    JsonMerge(nested, nested["a"]);
    EXPECT_EQ(nested.dump(), J(R"({"a": {"a": {"b": 1}, "b": 1}, "c": 2})").dump());
}

// Malformed text must come back as an empty optional plus a message holding a fixed lead, a
// position where there is one, and the cause. An exception escaping from the parser would fail the
// test.
TEST(ParseJson, ReportsWhereTheTextGoesWrongWithoutThrowing) {
    struct Case {
        std::string text;
        std::string position;  // "" when the failure has no position
        std::string detail;
    };
    // Byte offsets count from 0, lines and columns from 1. In the three-line case the first line
    // takes 2 bytes and the second 10, so the stray bracket, 7 bytes into the third line, is at
    // offset 19 and column 8. A broken literal is reported where it stops matching: "tru" fails at
    // the brace in offset 9, not at its t. The number 1e999 is well formed but too large for a
    // double.
    const Case cases[] = {
        {"", "byte offset 0 (line 1, column 1)", "unexpected end of input"},
        {R"({"a": tru})", "byte offset 9 (line 1, column 10)", "invalid literal"},
        {"{\n  \"a\": 1,\n  \"b\": ]\n}", "byte offset 19 (line 3, column 8)", "unexpected ']'"},
        {"[1, 2,]", "byte offset 6 (line 1, column 7)", "unexpected ']'"},
        {"[1] x", "byte offset 4 (line 1, column 5)", "expected end of input"},
        {"{\"a\" 1}", "byte offset 5 (line 1, column 6)", "expected ':'"},
        {"\"\xff\"", "byte offset 1 (line 1, column 2)", "ill-formed UTF-8"},
        {"// comment\n1", "byte offset 0 (line 1, column 1)", "invalid literal"},
        {"1e999", "", "number overflow"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find("JSON parse error"), std::string::npos) << error;
        // An empty position is found in every string, so this check passes by itself for the
        // overflow case.
        EXPECT_NE(error.find(c.position), std::string::npos) << "text " << c.text << " gave: " << error;
        EXPECT_NE(error.find(c.detail), std::string::npos) << "text " << c.text << " gave: " << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "library prefix leaked: " << error;
        // The error argument may be left out, and the failure must then still be reported through
        // the empty result alone.
        EXPECT_FALSE(ParseJson(c.text).has_value()) << "no error out-parameter: " << c.text;
    }
}

// Nesting past the limit is refused before anything recursive sees the value: a hostile answer 100,000 levels deep
// parses to a clean error rather than exhausting the stack when it is copied or freed.
TEST(ParseJson, RefusesNestingDeeperThanTheLimitWithoutRecursing) {
    // Wraps the inner text in the given number of brackets. An object level opens with five bytes,
    // brace, quoted key and colon, so the 65th brace is at offset 64 * 5 = 320, while the 65th
    // square bracket is at offset 64.
    const auto nested = [](int depth, char open, char close, std::string_view inner) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
        text += inner;
        text.append(static_cast<size_t>(depth), close);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        bool parses;
        std::string position;  // of the refused bracket
    };
    // The long answer opens three objects in its first 23 bytes, which leaves room for 61 arrays;
    // the next bracket, at 23 + 61 = 84, is the one refused. The text with brackets inside a
    // string starts that string with an escaped quote, so a scan that ignored the backslash would
    // think the string had ended and count the 200 brackets.
    const Case cases[] = {
        {"arrays at the limit", nested(kMaxJsonDepth, '[', ']', "1"), true, ""},
        {"objects at the limit", nested(kMaxJsonDepth, '{', '}', "1"), true, ""},
        {"arrays one past", nested(kMaxJsonDepth + 1, '[', ']', "1"), false, "byte offset 64 (line 1, column 65)"},
        {"objects one past", nested(kMaxJsonDepth + 1, '{', '}', "1"), false, "byte offset 320 (line 1, column 321)"},
        {"brackets in strings do not count", "[" + std::string(200, '[').insert(0, "\"\\\"") + "\"]", true, ""},
        {"a hostile answer", R"({"config":{"conf":{"K":)" + nested(100000, '[', ']', "") + "}}}", false,
         "byte offset 84 (line 1, column 85)"},
        {"unclosed and deep", std::string(100000, '['), false, "byte offset 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<Json> parsed = ParseJson(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.parses) << error;
        if (c.parses) continue;
        // The limit is spelled out here and built into the expected offsets, so changing
        // kMaxJsonDepth means reworking both.
        EXPECT_NE(error.find("nesting deeper than 64"), std::string::npos) << error;
        EXPECT_NE(error.find(c.position), std::string::npos) << error;
    }
}

TEST(ParseJson, KeepsNumberKindsAndPropertyOrder) {
    // The last number is the largest unsigned 64-bit value. It does not fit a signed integer and
    // would lose digits as a double, so the unchanged dump shows it was kept as unsigned.
    const std::optional<Json> parsed = ParseJson(R"({"z": 1, "a": 1.0, "m": -2, "big": 18446744073709551615})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->dump(), R"({"z":1,"a":1.0,"m":-2,"big":18446744073709551615})");
    // The library's is_number_integer holds for signed and unsigned values alike, so it accepts
    // the 1 that is stored as unsigned.
    EXPECT_TRUE((*parsed)["z"].is_number_integer());
    EXPECT_TRUE((*parsed)["a"].is_number_float());
}

// One designer record read into fields of every supported type.
class ReadFieldTest : public ::testing::Test {
protected:
    // The numbers sit on either side of type limits: "big" fits int64 but not int32, "huge" fits
    // only uint64, and "tooLarge" fits double but not float.
    const Json record = J(R"({
        "i": 5, "neg": -3, "big": 5000000000, "huge": 18446744073709551615, "f": 1.5, "tooLarge": 1e300,
        "b": true, "s": "hi", "n": null, "o": {}, "li": [1, 2, 3], "lmixed": [1, "x"], "lf": [1, 2.5]
    })");

    template <class T>
    struct Case {
        const char* field;
        T expected;         // the value afterwards: the read value, or the untouched initial one
        const char* error;  // "" when the read succeeds
    };

    // Reads each field into a fresh copy of the initial value. The error text starts with a
    // marker, so a successful read that wrote to it would be noticed as well as a failed read that
    // changed the output.
    template <class T>
    void Check(const T& initial, const std::vector<Case<T>>& cases) {
        for (const Case<T>& c : cases) {
            T out = initial;
            std::string error = "untouched";
            const bool ok = ReadField(record, c.field, out, error);
            EXPECT_EQ(ok, *c.error == '\0') << c.field;
            EXPECT_EQ(out, c.expected) << c.field;
            EXPECT_EQ(error, *c.error == '\0' ? "untouched" : c.error) << c.field;
        }
    }
};

// A missing field counts as success and keeps the initial value, which lets callers preset
// defaults. A field that is present but null is an error, not a missing one.
TEST_F(ReadFieldTest, IntegersTakeOnlyInRangeJsonIntegers) {
    Check<std::int32_t>(42, {
                                {"i", 5, ""},
                                {"neg", -3, ""},
                                {"missing", 42, ""},
                                {"f", 42, "field 'f': expected integer, got float"},
                                {"s", 42, "field 's': expected integer, got string"},
                                {"n", 42, "field 'n': expected integer, got null"},
                                {"b", 42, "field 'b': expected integer, got boolean"},
                                {"li", 42, "field 'li': expected integer, got array"},
                                {"big", 42, "field 'big': integer 5000000000 out of range for int32"},
                            });
    // "huge" is above the int64 maximum of 9223372036854775807; a plain cast would turn it into -1
    // instead of refusing it.
    Check<std::int64_t>(7, {
                               {"big", 5000000000, ""},
                               {"neg", -3, ""},
                               {"huge", 7, "field 'huge': integer 18446744073709551615 out of range for int64"},
                               {"o", 7, "field 'o': expected integer, got object"},
                           });
}

// Widening from integer to float is the one conversion between kinds allowed here. 1e300 is far
// above the float maximum of about 3.4e38 and is refused rather than read as infinity, while
// double takes it unchanged.
TEST_F(ReadFieldTest, FloatsTakeIntegersAndFloatsAndOtherTypesTakeOnlyTheirOwnKind) {
    Check<float>(0.25f, {
                            {"i", 5.0f, ""},
                            {"f", 1.5f, ""},
                            {"missing", 0.25f, ""},
                            {"s", 0.25f, "field 's': expected number, got string"},
                            {"b", 0.25f, "field 'b': expected number, got boolean"},
                            {"tooLarge", 0.25f, "field 'tooLarge': number 1e+300 out of range for float"},
                        });
    Check<double>(0.25,
                  {{"tooLarge", 1e300, ""}, {"neg", -3.0, ""}, {"n", 0.25, "field 'n': expected number, got null"}});
    // The integer 5 does not count as true.
    Check<bool>(false, {{"b", true, ""}, {"i", false, "field 'i': expected boolean, got integer"}});
    Check<std::string>("default", {
                                      {"s", "hi", ""},
                                      {"missing", "default", ""},
                                      {"i", "default", "field 'i': expected string, got integer"},
                                      {"o", "default", "field 'o': expected string, got object"},
                                  });
}

// In "lmixed" and "lf" element 0 is a good integer and element 1 is not. The output must still be
// the initial {9}, so elements already read may not show up in it, and the message names the index
// that failed.
TEST_F(ReadFieldTest, ArraysAreReadWholeOrNotAtAll) {
    const std::vector<std::int32_t> initial{9};
    Check<std::vector<std::int32_t>>(initial,
                                     {
                                         {"li", {1, 2, 3}, ""},
                                         {"missing", initial, ""},
                                         {"lmixed", initial, "field 'lmixed[1]': expected integer, got string"},
                                         {"lf", initial, "field 'lf[1]': expected integer, got float"},
                                         {"i", initial, "field 'i': expected array, got integer"},
                                     });
    Check<std::vector<float>>({}, {{"lf", {1.0f, 2.5f}, ""}});
    Check<std::vector<std::string>>({"x"}, {{"li", {"x"}, "field 'li[0]': expected string, got integer"}});
}

// The limit counts bytes and is inclusive: 1024 is read and 1025 is refused. It holds for strings
// inside arrays too.
TEST_F(ReadFieldTest, AStringPastTheLimitIsRefusedWithItsSize) {
    // The library turns a braced list of pairs that each start with a string into an object, so
    // the outer list is a record. The inner {"x", ...} is not made of such pairs and becomes a
    // two-element array.
    const eng::Json long_ = {
        {"at", std::string(1024, 'a')}, {"past", std::string(1025, 'a')}, {"list", {"x", std::string(1'000'000, 'b')}}};
    std::string text = "default";
    std::string error;
    EXPECT_TRUE(ReadField(long_, "at", text, error));
    EXPECT_EQ(text.size(), 1024u);
    // Put back after the successful read, so that the next check can tell an untouched output from
    // a leftover one.
    text = "default";
    EXPECT_FALSE(ReadField(long_, "past", text, error));
    EXPECT_EQ(text, "default");
    EXPECT_EQ(error, "field 'past': a string of 1025 bytes, past the limit of 1024");
    std::vector<std::string> list{"kept"};
    EXPECT_FALSE(ReadField(long_, "list", list, error));
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
    EXPECT_EQ(error, "field 'list[1]': a string of 1000000 bytes, past the limit of 1024");
}

// The required form differs from ReadField in treating absence as an error; type mismatches give
// the same message in both.
TEST_F(ReadFieldTest, RequiredFieldsMustBePresentAndRecordsMustBeObjects) {
    int value = 1;
    std::string error;
    EXPECT_FALSE(ReadRequiredField(record, "missing", value, error));
    EXPECT_EQ(error, "missing field 'missing'");
    EXPECT_TRUE(ReadRequiredField(record, "i", value, error));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(ReadRequiredField(record, "s", value, error));
    EXPECT_EQ(error, "field 's': expected integer, got string");

    // The array is refused before any lookup of "i". The value is still the 5 read earlier, so
    // neither this failure nor the one on "s" wrote to it.
    EXPECT_FALSE(ReadField(J("[1]"), "i", value, error));
    EXPECT_EQ(error, "field 'i': record is not an object (got array)");
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace eng
