/*
 * Turns packed arguments into text by a pattern with {index,alignment:specifier} fields, and also
 * formats numbers to a fixed count of decimals. FormatPacked() walks the pattern and passes each
 * argument to FormatOne(), which picks one of four routes: default float text, integer digits, a
 * custom number format or the fmt library. The first three work on Decimal, a number held as
 * digits and a scale, so their rounding and padding are done on text and not in binary. A
 * malformed pattern or an absent argument raises fmt::format_error.
 */
#include "eng/core/Format.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace eng {

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string s = fmt::format("{:.{}f}", value, decimals);
    // -0.004 at two decimals comes out as "-0.00" and loses its sign; a text with another digit in
    // it keeps it.
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0"
    return s;
}

namespace detail {

namespace {

bool IsFloating(const FormatArg& a) {
    return a.kind == FormatArg::Kind::Float || a.kind == FormatArg::Kind::Double ||
           a.kind == FormatArg::Kind::LongDouble;
}
bool IsInteger(const FormatArg& a) { return a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned; }
// Gives 0 for kinds that are not numbers. Large 64-bit integers may lose digits here, so
// ToDecimal() reads those directly.
double AsDouble(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Float:
            return a.floatValue;
        case FormatArg::Kind::Double:
            return a.doubleValue;
        case FormatArg::Kind::LongDouble:
            return static_cast<double>(a.longDoubleValue);
        case FormatArg::Kind::Signed:
            return static_cast<double>(a.signedValue);
        case FormatArg::Kind::Unsigned:
            return static_cast<double>(a.unsignedValue);
        default:
            return 0;
    }
}

/// A number as decimal digits: value = 0.d1d2d3... × 10^scale, no trailing zeros in `digits` ("" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// Reads the mantissa and exponent of a "d.ddde±x" text into digits and a scale.
Decimal FromScientific(std::string_view text, bool negative) {
    // "1.25e+02" gives digits "125" and exponent 2; the scale is one more, 3, because Decimal puts
    // the point before the first digit: 0.125 x 10^3.
    Decimal d;
    d.negative = negative;
    const size_t e = text.find_first_of("eE");
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') d.digits.push_back(c);
    const int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
    d.scale = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has one form, no digits and scale 0, which the callers rely on when they pad.
    if (d.digits.empty()) d.scale = 0;
    return d;
}

// The shortest digits that read back as the same float or double.
Decimal Shortest(const FormatArg& a) {
    char buffer[64];
    std::to_chars_result r{};
    const double value = AsDouble(a);
    // A float must go through the float overload: widened to double, 0.1f would give the digits of
    // 0.10000000149011612.
    if (a.kind == FormatArg::Kind::Float)
        r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(a.floatValue), std::chars_format::scientific);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)), std::signbit(value));
}

// A number to at most `precision` significant digits (integers exactly), as the custom formats start from.
Decimal ToDecimal(const FormatArg& a, int precision) {
    if (a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned) {
        const bool negative = a.kind == FormatArg::Kind::Signed && a.signedValue < 0;
        // The magnitude is negated as unsigned, since the lowest signed value has no positive
        // counterpart in its own type.
        const unsigned long long magnitude = a.kind == FormatArg::Kind::Unsigned
                                                 ? a.unsignedValue
                                                 : (negative ? 0ULL - static_cast<unsigned long long>(a.signedValue)
                                                             : static_cast<unsigned long long>(a.signedValue));
        const std::string text = std::to_string(magnitude);
        Decimal d;
        d.negative = negative;
        d.digits = text;
        // The scale is set before the trailing zeros go: 1200 becomes "12" with scale 4.
        d.scale = static_cast<int>(text.size());
        while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
        if (d.digits.empty()) d.scale = 0;
        return d;
    }
    const double value = AsDouble(a);
    // The 'e' format writes one digit before the point, so precision - 1 follow it. At 7 digits
    // 0.1f gives 1.000000e-01, and its binary tail is gone.
    const std::string text = fmt::format("{:.{}e}", std::fabs(value), precision - 1);
    return FromScientific(text, std::signbit(value));
}

// Rounds to `count` digits after the decimal point, half away from zero.
void RoundTo(Decimal& d, int count) {
    // The number of digits that survive: 12.345 has scale 2, so two decimals keep 4. Only the
    // magnitude is rounded, hence half goes away from zero.
    const int keep = d.scale + count;
    // Even the first digit lies past the one that decides the rounding, so the value is zero:
    // 0.004 to one decimal gives keep = -2 + 1 = -1.
    if (keep < 0) {
        d.digits.clear();
    } else if (keep < static_cast<int>(d.digits.size())) {
        const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up) {
            // The carry passes over nines, which become zeros and are dropped: 1.296 to two
            // decimals goes from "129" to "13".
            int i = keep - 1;
            while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') --i;
            // All kept digits were nines, or none were kept: 9.96 to one decimal turns "99" into
            // "1" with scale 2, which is 10.
            if (i < 0) {
                d.digits = "1";
                ++d.scale;
            } else {
                d.digits.resize(static_cast<size_t>(i) + 1);
                ++d.digits[static_cast<size_t>(i)];
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

bool IsZero(const Decimal& d) { return d.digits.empty(); }

// The default text of a float or double: the shortest digits that read back, in exponent form ("1E+20", "1E-05")
// once the point would lie past the type's usual digits (7 for float, 15 for double) or before 0.0001.
std::string DefaultFloatText(const FormatArg& a) {
    const double value = AsDouble(a);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal d = Shortest(a);
    std::string out = d.negative ? "-" : "";
    if (IsZero(d)) return out + "0";
    // A number whose shortest digits outnumber the usual limit is still written plainly: the float
    // 16777216 needs 8, while 1e8 has one digit and scale 9 and becomes "1E+08".
    const int maxDigits = std::max(static_cast<int>(d.digits.size()), a.kind == FormatArg::Kind::Float ? 7 : 15);
    if (d.scale > maxDigits || d.scale < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        const int exponent = d.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    // The point falls before, after or within the digits: 0.05 is "5" at scale -1, 1200 is "12" at
    // scale 4, 12.5 is "125" at scale 2.
    if (d.scale <= 0) {
        out += "0." + std::string(static_cast<size_t>(-d.scale), '0') + d.digits;
    } else if (d.scale >= static_cast<int>(d.digits.size())) {
        out += d.digits + std::string(static_cast<size_t>(d.scale) - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, static_cast<size_t>(d.scale)) + "." + d.digits.substr(static_cast<size_t>(d.scale));
    }
    return out;
}

// "D" and "Dn": an integer with at least n digits, the sign before them.
std::string DecimalDigits(const FormatArg& a, int minDigits) {
    const Decimal d = ToDecimal(a, 0);
    std::string digits = d.digits + std::string(static_cast<size_t>(d.scale) - d.digits.size(), '0');
    if (digits.empty()) digits = "0";
    // The sign is not counted in the width: -7 under "D3" gives "-007".
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return (d.negative && digits.find_first_not_of('0') != std::string::npos ? "-" : "") + digits;
}

// Splits a custom format at the section separators that are not quoted or escaped.
std::vector<std::string_view> Sections(std::string_view specifier) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < specifier.size(); ++i) {
        const char c = specifier[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // Steps over the escaped character, so "\;" does not split.
            ++i;
        } else if (c == ';') {
            sections.push_back(specifier.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when empty, so there is at least one section and sections[0] exists.
    sections.push_back(specifier.substr(start));
    return sections;
}

// What a section asks for, counted before any output, since placeholders are filled from the
// right. "#,#00.0#" has four integer placeholders with firstZero 2, two fraction placeholders and
// lastFractionZero 1.
struct SectionShape {
    int integerPlaceholders = 0;
    int firstZero = -1;  // index among the integer placeholders of the first '0'
    int fractionPlaceholders = 0;
    int lastFractionZero = 0;  // 1-based index of the last '0' after the point, 0 when none
    bool grouping = false;
    int percents = 0;
};

SectionShape ShapeOf(std::string_view section) {
    // Must skip quotes and escapes just as CustomNumber() does when it writes, or the counts would
    // not fit the output.
    SectionShape s;
    bool afterPoint = false;
    bool pendingComma = false;
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '\'':
            case '"':
                quote = c;
                break;
            case '\\':
                ++i;
                break;
            case '0':
            case '#':
                if (afterPoint) {
                    ++s.fractionPlaceholders;
                    if (c == '0') s.lastFractionZero = s.fractionPlaceholders;
                } else {
                    // A comma groups only between integer placeholders: "#,##0" does, "#0," and
                    // ",#" do not.
                    if (pendingComma && s.integerPlaceholders > 0) s.grouping = true;
                    pendingComma = false;
                    if (c == '0' && s.firstZero < 0) s.firstZero = s.integerPlaceholders;
                    ++s.integerPlaceholders;
                }
                break;
            case '.':
                afterPoint = true;
                break;
            case ',':
                if (!afterPoint) pendingComma = true;
                break;
            case '%':
                ++s.percents;
                break;
            default:
                break;
        }
    }
    return s;
}

// The platform's custom numeric format ("##", "0.00", "#,##0", "+#;-#;zero", literals quoted or escaped): the
// number is rounded half away from zero to the digits the format shows.
std::string CustomNumber(const FormatArg& a, std::string_view specifier) {
    if (IsFloating(a) && !std::isfinite(AsDouble(a))) return DefaultFloatText(a);
    const std::vector<std::string_view> sections = Sections(specifier);
    Decimal d = ToDecimal(a, a.kind == FormatArg::Kind::Float ? 7 : 15);
    std::string_view section = sections[0];
    bool sectionSigns = false;
    // The negative section writes its own sign, so none is added later. It is chosen before
    // rounding; when it is empty the first section is used, with a minus.
    if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        sectionSigns = true;
    }
    SectionShape shape = ShapeOf(section);
    // Each percent sign multiplies by 100, before rounding, so that 0.256 under "#%" rounds as
    // 25.6 to 26.
    if (!IsZero(d)) d.scale += 2 * shape.percents;
    RoundTo(d, shape.fractionPlaceholders);
    // Tested after rounding, so 0.3 under "#;-#;zero" gives "zero". No second rounding is needed,
    // as zero has no digits.
    if (IsZero(d) && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
        shape = ShapeOf(section);
        sectionSigns = true;
    }

    // A value below 1 has no integer digits: 0.05 under "#.##" gives ".05", as a '#' alone does
    // not force a zero.
    std::string integer =
        d.scale > 0 ? d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.scale))) : std::string();
    if (d.scale > static_cast<int>(integer.size())) integer.append(static_cast<size_t>(d.scale) - integer.size(), '0');
    // Each placeholder from the first '0' on must show a digit: "#,#00" has four, the first '0' at
    // index 2, so 5 becomes "05".
    const int minInteger = shape.firstZero < 0 ? 0 : shape.integerPlaceholders - shape.firstZero;
    if (static_cast<int>(integer.size()) < minInteger)
        integer.insert(0, static_cast<size_t>(minInteger) - integer.size(), '0');
    std::string fraction = d.scale < 0 ? std::string(static_cast<size_t>(-d.scale), '0') : std::string();
    if (d.scale < static_cast<int>(d.digits.size()))
        fraction += d.digits.substr(static_cast<size_t>(std::max(d.scale, 0)));
    // Pads to full width, then the loop cuts zeros back to the last '0' placeholder: 1.5 under
    // "#.00#" goes from "500" to "50". No digit is lost, since RoundTo() has already limited them.
    fraction.resize(static_cast<size_t>(shape.fractionPlaceholders), '0');
    while (static_cast<int>(fraction.size()) > shape.lastFractionZero && fraction.back() == '0') fraction.pop_back();

    std::string out;
    if (d.negative && !IsZero(d) && !sectionSigns) out += '-';
    const int length = static_cast<int>(integer.size());
    int placeholder = 0;  // integer placeholders met so far
    int fractionIndex = 0;
    bool afterPoint = false;
    auto emitInteger = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            out += integer[static_cast<size_t>(i)];
            // left counts the digits still to come: in 1234567 commas follow the 1 and the 4.
            const int left = length - 1 - i;
            if (shape.grouping && left > 0 && left % 3 == 0) out += ',';
        }
    };
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        switch (c) {
            case '\'':
            case '"':
                quote = c;
                break;
            case '\\':
                if (i + 1 < section.size()) out += section[++i];
                break;
            case '0':
            case '#':
                if (afterPoint) {
                    if (fractionIndex < static_cast<int>(fraction.size()))
                        out += fraction[static_cast<size_t>(fractionIndex)];
                    ++fractionIndex;
                } else {
                    // The first placeholder takes every digit the format has no room for.
                    const int first = placeholder == 0 ? 0 : length - shape.integerPlaceholders + placeholder;
                    // Digits are matched to placeholders from the right. With "##" and 12345, the
                    // first takes indexes 0 to 3 and the second index 4; with "####" and 12, last
                    // is -1 and 0 for the first two, which write nothing.
                    const int last = length - shape.integerPlaceholders + placeholder + 1;
                    if (last > 0) emitInteger(std::max(first, 0), last);
                    ++placeholder;
                }
                break;
            case '.':
                // With no decimals left the point goes too: 3 under "#.##" is "3".
                if (!afterPoint && !fraction.empty()) out += '.';
                afterPoint = true;
                break;
            case ',':
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// Only a '#' marks a custom format; a number's specifier without one, such as ".3f", goes on to
// the library.
bool IsCustomNumeric(std::string_view specifier) { return specifier.find('#') != std::string_view::npos; }

bool IsDecimalSpec(std::string_view specifier, int& minDigits) {
    if (specifier.empty() || (specifier[0] != 'D' && specifier[0] != 'd')) return false;
    if (specifier.size() > 3) return false;
    minDigits = 0;
    for (char c : specifier.substr(1)) {
        if (c < '0' || c > '9') return false;
        minDigits = minDigits * 10 + (c - '0');
    }
    return true;
}

// One argument through the formatting library, for the specifiers it speaks ("02", ".3f", ">5").
std::string LibraryFormat(const FormatArg& a, std::string_view specifier) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    switch (a.kind) {
        case FormatArg::Kind::Bool:
            store.push_back(a.boolean);
            break;
        case FormatArg::Kind::Char:
            store.push_back(a.character);
            break;
        case FormatArg::Kind::Signed:
            store.push_back(a.signedValue);
            break;
        case FormatArg::Kind::Unsigned:
            store.push_back(a.unsignedValue);
            break;
        case FormatArg::Kind::Float:
            store.push_back(a.floatValue);
            break;
        case FormatArg::Kind::Double:
            store.push_back(a.doubleValue);
            break;
        case FormatArg::Kind::LongDouble:
            store.push_back(a.longDoubleValue);
            break;
        case FormatArg::Kind::Text:
            store.push_back(fmt::string_view(a.text.data, a.text.size));
            break;
        case FormatArg::Kind::Pointer:
            store.push_back(a.pointer);
            break;
        // With nothing stored, the pattern's field has no argument and vformat() throws.
        case FormatArg::Kind::None:
            break;
    }
    std::string pattern = "{:";
    pattern.append(specifier);
    pattern += '}';
    return fmt::vformat(pattern, store);
}

std::string FormatOne(const FormatArg& a, std::string_view specifier) {
    int minDigits = 0;
    // The order counts: an empty specifier must reach the default text before the library would
    // write the float in its own style.
    if (specifier.empty() && IsFloating(a)) return DefaultFloatText(a);
    if (IsInteger(a) && IsDecimalSpec(specifier, minDigits)) return DecimalDigits(a, minDigits);
    if ((IsInteger(a) || IsFloating(a)) && IsCustomNumeric(specifier)) return CustomNumber(a, specifier);
    return LibraryFormat(a, specifier);
}

}  // namespace

std::string FormatPacked(std::string_view pattern, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    std::size_t nextAuto = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw fmt::format_error("unmatched '}' in format string");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the field, so a specifier cannot contain one.
        const std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) throw fmt::format_error("invalid format string");
        std::string_view field = pattern.substr(i + 1, close - i - 1);
        i = close;

        // {index[,alignment][:specifier]}
        std::string_view specifier;
        // The specifier is cut off before the comma is looked for; otherwise the comma in
        // "{0:#,##0}" would be read as an alignment.
        if (const std::size_t colon = field.find(':'); colon != std::string_view::npos) {
            specifier = field.substr(colon + 1);
            field = field.substr(0, colon);
        }
        int alignment = 0;
        if (const std::size_t comma = field.find(','); comma != std::string_view::npos) {
            const std::string_view width = field.substr(comma + 1);
            const auto parsed = std::from_chars(width.data(), width.data() + width.size(), alignment);
            // The whole width must be a number: blanks or a plus sign are refused, a minus is not.
            if (parsed.ec != std::errc() || parsed.ptr != width.data() + width.size())
                throw fmt::format_error("invalid format string");
            field = field.substr(0, comma);
        }
        // Advances for numbered fields too, so in "{0} {}" the second field takes args[1].
        std::size_t index = nextAuto++;
        if (!field.empty()) {
            const auto parsed = std::from_chars(field.data(), field.data() + field.size(), index);
            if (parsed.ec != std::errc() || parsed.ptr != field.data() + field.size())
                throw fmt::format_error("invalid format string");
        }
        if (index >= count) throw fmt::format_error("argument not found");

        std::string text = FormatOne(args[index], specifier);
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        // Positive alignment pads on the left, negative on the right: 42 under "{0,5}" gets three
        // spaces before it. Width counts bytes, and longer text is never cut.
        if (text.size() < width) {
            if (alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

}  // namespace detail
}  // namespace eng
