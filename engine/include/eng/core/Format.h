#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

namespace detail {

/// One argument of `Format`, with the kind it prints as (a float prints as a float, not as the double it
/// widens to; a `char` as a character, other small integers as numbers).
struct FormatArg {
    enum class Kind : std::uint8_t { None, Bool, Char, Signed, Unsigned, Float, Double, LongDouble, Text, Pointer };

    FormatArg() = default;
    template <class T>
    FormatArg(const T& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            kind = Kind::Bool;
            boolean = value;
        } else if constexpr (std::is_same_v<U, char>) {
            kind = Kind::Char;
            character = value;
        } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
            kind = Kind::Signed;
            signedValue = value;
        } else if constexpr (std::is_integral_v<U>) {
            kind = Kind::Unsigned;
            unsignedValue = value;
        } else if constexpr (std::is_same_v<U, float>) {
            kind = Kind::Float;
            floatValue = value;
        } else if constexpr (std::is_same_v<U, double>) {
            kind = Kind::Double;
            doubleValue = value;
        } else if constexpr (std::is_same_v<U, long double>) {
            kind = Kind::LongDouble;
            longDoubleValue = value;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            kind = Kind::Text;
            const std::string_view view(value);
            text = {view.data(), view.size()};
        } else if constexpr (std::is_same_v<U, const void*> || std::is_same_v<U, void*>) {
            kind = Kind::Pointer;
            pointer = value;
        } else {
            static_assert(std::is_void_v<T>, "eng::Format takes numbers, characters, booleans and texts");
        }
    }

    struct Text {
        const char* data;
        std::size_t size;
    };

    Kind kind = Kind::None;
    union {
        bool boolean;
        char character;
        long long signedValue;
        unsigned long long unsignedValue;
        float floatValue;
        double doubleValue;
        long double longDoubleValue;
        Text text;
        const void* pointer = nullptr;
    };
};

/// `Format` once its arguments are packed.
std::string FormatPacked(std::string_view pattern, const FormatArg* args, std::size_t count);

}  // namespace detail

/// Fills a text with `{0}`, `{1}`... placeholders, as the system's messages are written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const detail::FormatArg packed[] = {detail::FormatArg(args)..., detail::FormatArg()};
    return detail::FormatPacked(pattern, packed, sizeof...(Args));
}

/// A number with `decimals` digits after the point, rounded to nearest (ties to even).
std::string FormatFixed(double value, int decimals);

}  // namespace eng
