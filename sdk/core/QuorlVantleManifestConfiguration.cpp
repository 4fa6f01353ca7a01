/*
 * Answers lookups of dotted keys from a map built at the first lookup in each world. ReadAsset
 * turns the JSON into a list of entries, Manifest copies that list into the map, and the typed
 * getters parse the text TryGetString finds. When a typed getter fails it leaves the caller's
 * value untouched, so a default set beforehand survives.
 */
#include "sdk/core/QuorlVantleManifestConfiguration.h"

#include <charconv>
#include <unordered_map>

#include "eng/World.h"

namespace sdk {

namespace {

struct ManifestState {
    bool loaded = false;
    bool available = false;
    std::unordered_map<std::string, std::string> values;
};

ManifestState& Manifest() {
    ManifestState& s = eng::World::Current().Service<ManifestState>();
    if (!s.loaded) {
        // Set before the load, so a missing asset is not looked for again at every lookup.
        s.loaded = true;
        if (auto asset =
                eng::World::Current().Assets().Load<QuorlManifestAsset>(QuorlVantleManifestConfiguration::AssetName)) {
            s.available = true;
            for (const auto& [key, value] : asset->entries) s.values.insert_or_assign(key, value);  // later wins
        }
    }
    return s;
}

std::string JoinKey(std::initializer_list<std::string_view> parts) {
    std::string key;
    for (std::string_view part : parts) {
        // The parts "manifest" and "token" give "manifest.token"; the dot waits until the key has
        // text, so an empty first part adds none.
        if (!key.empty()) key += '.';
        key += part;
    }
    return key;
}

}  // namespace

bool ReadAsset(const eng::Json& json, QuorlManifestAsset& asset, std::string& error) {
    if (!json.is_object() || !json.contains("entries") || !json["entries"].is_array()) {
        error = "expected an object with an array \"entries\"";
        return false;
    }
    for (const auto& entry : json["entries"]) {
        // A missing "value" is accepted and stored as empty text, but one that is not text fails
        // the read. Entries before the bad one are already in `asset` by then.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            (entry.contains("value") && !entry["value"].is_string())) {
            error = "every entry needs a text \"key\" and a text \"value\"";
            return false;
        }
        asset.entries.emplace_back(entry["key"].get<std::string>(), entry.value("value", std::string()));
    }
    return true;
}

bool QuorlVantleManifestConfiguration::TryGetString(std::initializer_list<std::string_view> keyParts,
                                                    std::optional<std::string>& value) {
    const ManifestState& s = Manifest();
    if (!s.available) {
        value = std::string();
        return false;
    }
    auto it = s.values.find(JoinKey(keyParts));
    if (it == s.values.end()) {
        value.reset();
        return false;
    }
    value = it->second;
    return true;
}

bool QuorlVantleManifestConfiguration::TryGetBool(std::initializer_list<std::string_view> keyParts, bool& value) {
    std::optional<std::string> text;
    if (!TryGetString(keyParts, text)) return false;
    // Only these exact spellings count, with no trimming: "yes" or " true" makes the lookup fail.
    if (*text == "true" || *text == "True" || *text == "TRUE" || *text == "1") {
        value = true;
        return true;
    }
    if (*text == "false" || *text == "False" || *text == "FALSE" || *text == "0") {
        value = false;
        return true;
    }
    return false;
}

bool QuorlVantleManifestConfiguration::TryGetInt(std::initializer_list<std::string_view> keyParts, int& value) {
    std::optional<std::string> text;
    if (!TryGetString(keyParts, text)) return false;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    // The whole text must be a number that fits an int: "12" gives 12, while "12px", "+5",
    // "99999999999" and empty text fail.
    if (ec != std::errc() || end != text->data() + text->size()) return false;
    value = parsed;
    return true;
}

std::optional<std::string> QuorlVantleManifestConfiguration::QuorlLabToken() {
    std::optional<std::string> token;
    // The returned flag can be dropped, since `token` itself tells an absent key from a missing
    // asset.
    TryGetString({"manifest", "token"}, token);
    return token;
}

}  // namespace sdk
