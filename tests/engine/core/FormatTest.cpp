#include "eng/core/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct Case {
    std::string text;
    const char* expected;
};

TEST(FormatSpecifiers, TheSystemsOwnNumberFormats) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // "Dn": at least n digits, the sign before them.
        {eng::Format("{0:D2}/{1:D2}", 5, 20), "05/20"},
        {eng::Format("{0:D2}:{1:D2}:{2:D2}", 24, 0, 7), "24:00:07"},
        {eng::Format("0:{0:D2}", 123), "0:123"},
        {eng::Format("{0:D3}", -5), "-005"},
        {eng::Format("{0:D}", 42u), "42"},
        // Custom formats: "#" shows significant digits only, rounding half away from zero.
        {eng::Format("+{0:##}%", 0.0f), "+%"},
        {eng::Format("+{0:##}%", 12.5f), "+13%"},
        {eng::Format("+{0:##}%", 0.15f * 100), "+15%"},  // 15.000001 as a float reads as its 7 digits
        {eng::Format("{0:##}", 2.5), "3"},
        {eng::Format("{0:##}", -2.5), "-3"},
        {eng::Format("{0:##}", 0.4), ""},
        {eng::Format("{0:##}", 99.5), "100"},
        {eng::Format("{0:##}", 12345), "12345"},
        {eng::Format("{0:#,##0.00}", 1234567.891), "1,234,567.89"},
        {eng::Format("{0:0.0#}", 3.14159), "3.14"},
        {eng::Format("{0:0.#}", 3.0), "3"},
        {eng::Format("{0:#%}", 0.256), "26%"},
        {eng::Format("{0:#;(#);zero}", -5), "(5)"},
        {eng::Format("{0:#;(#);zero}", 0), "zero"},
        {eng::Format("{0:'#'0}", 7), "#7"},
        // The default float text: shortest digits that read back, exponent form past the type's usual digits.
        {eng::Format("Restoring time scale to {0}", 1.0f), "Restoring time scale to 1"},
        {eng::Format("{0} {1} {2}", 0.1f, 0.5, -2.25f), "0.1 0.5 -2.25"},
        {eng::Format("{0} {1}", 1234567.0f, 1e7f), "1234567 1E+07"},
        {eng::Format("{0} {1}", 16777216.0f, 123456789.0f), "16777216 1.2345679E+08"},
        {eng::Format("{0} {1}", 123456789012345.0, 1e15), "123456789012345 1E+15"},
        {eng::Format("{0} {1}", 0.0001, 1e-5), "0.0001 1E-05"},
        {eng::Format("{0} {1} {2}", kInf, -kInf, std::numeric_limits<double>::quiet_NaN()), "Infinity -Infinity NaN"},
        // Alignment, braces and the library's own specifiers still work.
        {eng::Format("{0,4}|{1,-3}|", "ab", 7), "  ab|7  |"},
        {eng::Format("{{{0}}}", 1), "{1}"},
        {eng::Format("{0:02} {1:.3f}", 7, 1.5f), "07 1.500"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(FormatSpecifiers, MisuseStillThrows) {
    EXPECT_THROW(eng::Format("{0:D2}", 1.5), std::exception);  // digits of an integer only
    EXPECT_THROW(eng::Format("{1}", 1), std::exception);
    EXPECT_THROW(eng::Format("{0", 1), std::exception);
    EXPECT_THROW(eng::Format("}", 1), std::exception);
}

}  // namespace
