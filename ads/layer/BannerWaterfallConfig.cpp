/*
 * Reads and writes the banner's default style as JSON and registers the banner waterfall record
 * with the configuration system. Describe adds the style to the member table with ReadStyle and
 * WriteStyle as its converters. Malformed input ends in a ConfigMemberError that quotes the
 * offending JSON.
 */
#include "ads/layer/BannerWaterfallConfig.h"

#include <cstdio>

#include "eng/math/Color32.h"

#include "sdk/config/ConfigInfo.h"
#include "sdk/config/serialization/CustomConverters.h"

namespace ads {

namespace {

using sdk::configuration::ConfigMemberError;

// Names match exactly and numbers must be integers, so "top", 2, 1.0 and true all end at the
// throw.
sdk::BannerPosition ReadPosition(const eng::Json& json) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (text == "Top") return sdk::BannerPosition::Top;
        if (text == "Bottom") return sdk::BannerPosition::Bottom;
    } else if (json.is_number_integer()) {
        const auto value = json.get<int64_t>();
        if (value == 0) return sdk::BannerPosition::Top;
        if (value == 1) return sdk::BannerPosition::Bottom;
    }
    throw ConfigMemberError("the position " + json.dump() + " is neither \"Top\" nor \"Bottom\"");
}

/// Reads the whole style before storing it, so a bad member leaves the style as it was.
void ReadStyle(const eng::Json& json, BannerWaterfallConfig& record, const std::string&) {
    // An explicit null resets both members, whereas an object changes only the members it names.
    if (json.is_null()) {
        record.DefaultBannerStyle = BannerWaterfallConfig::NullStyle();
        return;
    }
    if (!json.is_object()) throw ConfigMemberError("the banner style " + json.dump() + " is not an object");
    // Works on a copy of the current style: with only "Position": "Top" given, the colour already
    // in the record survives.
    BannerStyleRecord style = record.DefaultBannerStyle;
    if (const auto position = json.find("Position"); position != json.end()) style.position = ReadPosition(*position);
    if (const auto color = json.find("BackgroundColor"); color != json.end()) {
        // A value that is not a string becomes an empty optional, so it fails with the same error
        // as text that does not parse.
        const auto parsed = color->is_string() ? sdk::configuration::ParseHtmlColor(color->get<std::string>())
                                               : std::optional<eng::Color>();
        if (!parsed) throw ConfigMemberError("the background colour " + color->dump() + " is not a colour");
        style.backgroundColor = *parsed;
    }
    record.DefaultBannerStyle = style;
}

eng::Json WriteStyle(const BannerWaterfallConfig& record) {
    const BannerStyleRecord& style = record.DefaultBannerStyle;
    const eng::Color32 c = eng::Color32::FromColor(style.backgroundColor);
    // Room for '#', four channels of two hex digits and the terminator: 1 + 8 + 1 = 10. The
    // transparent default is written as "#00000000".
    char hex[10];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return eng::Json{{"Position", style.position == sdk::BannerPosition::Top ? "Top" : "Bottom"},
                     {"BackgroundColor", hex}};
}

}  // namespace

const BannerStyleRecord& BannerWaterfallConfig::NullStyle() {
    // Built on first use, so a record constructed during static initialisation elsewhere still
    // gets a finished style to copy.
    static const BannerStyleRecord style(sdk::BannerPosition::Bottom, eng::Color{0, 0, 0, 0});
    return style;
}

void BannerWaterfallConfig::Describe(sdk::configuration::MemberTable<BannerWaterfallConfig>& m) {
    // The base describes itself into the same table first; the style is then added to it.
    AdWaterfallConfig::Describe(m);
    m.AddCustom("DefaultBannerStyle", ReadStyle, WriteStyle);
}

void RegisterBannerConfigs() {
    sdk::configuration::ConfigInfo::Register<BannerWaterfallConfig>("BannerWaterfallConfig");
}

}  // namespace ads
