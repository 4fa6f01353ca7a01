/*
 * Parses "#RRGGBB" or "#RRGGBBAA", in either letter case, into a Color with channels from 0 to 1,
 * or nullopt for anything else.
 */
#include "eng/math/Color.h"

namespace eng {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Two digits per channel: "#FF8000" gives 1, 128/255 and 0, and alpha keeps its preset 1.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int high = HexDigit(hex[1 + i * 2]);
        const int low = HexDigit(hex[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace eng
