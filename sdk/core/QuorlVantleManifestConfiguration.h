#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/json/Json.h"

namespace sdk {

/// The SDK's manifest settings: the designer asset "quorl_data" (data/quorl_data.json), a list of dotted keys
/// with text values, read once per world at first use.
class QuorlVantleManifestConfiguration {
public:
    /// The asset's name among the read-only data.
    static constexpr const char* AssetName = "quorl_data";

    /// True and the value when the key (its parts joined with ".") exists; false and none when it is absent;
    /// false and the empty text when the asset itself cannot be loaded.
    static bool TryGetString(std::initializer_list<std::string_view> keyParts, std::optional<std::string>& value);
    static bool TryGetBool(std::initializer_list<std::string_view> keyParts, bool& value);
    static bool TryGetInt(std::initializer_list<std::string_view> keyParts, int& value);
    /// The testing token ("manifest.token"): none when absent, empty when the asset is missing.
    static std::optional<std::string> QuorlLabToken();
};

/// The manifest asset as stored: {"entries": [{"key": "...", "value": "..."}, ...]}.
struct QuorlManifestAsset {
    std::vector<std::pair<std::string, std::string>> entries;
};
bool ReadAsset(const eng::Json& json, QuorlManifestAsset& asset, std::string& error);

}  // namespace sdk
