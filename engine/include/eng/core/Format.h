#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace eng {

/// Fills a text with `{0}`, `{1}`... placeholders, as the system's messages are written.
template <class... Args>
std::string Format(std::string_view pattern, Args&&... args) {
    return fmt::format(fmt::runtime(pattern), std::forward<Args>(args)...);
}

/// A number with `decimals` digits after the point, rounded to nearest (ties to even).
std::string FormatFixed(double value, int decimals);

}  // namespace eng
