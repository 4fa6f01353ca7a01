#include "eng/core/Format.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace eng {

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string s = fmt::format("{:.{}f}", value, decimals);
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0"
    return s;
}

namespace detail {

std::string FormatPacked(std::string_view pattern, const FormatArg* args, std::size_t count) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    store.reserve(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const FormatArg& a = args[i];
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
            case FormatArg::Kind::None:
                break;
        }
    }
    return fmt::vformat(fmt::string_view(pattern.data(), pattern.size()), store);
}

}  // namespace detail
}  // namespace eng
