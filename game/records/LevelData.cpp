/*
 * Reads one level record and checks that a level can be built from it. The fields are read first,
 * then the hero slots are checked, and after that the path splits: a custom level needs only a
 * usable resource path, while a platform level has both of its index strings parsed. The parsed
 * numbers serve the checks alone; the record keeps the strings as written.
 */
#include "game/records/LevelData.h"

#include <algorithm>

#include "game/kit/AssetPath.h"
#include "game/records/RecordFields.h"

namespace game {

namespace {

// The most platforms a level's order names (shipped levels use about twenty): every one is built when the level
// starts.
constexpr size_t kMaxPlatforms = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The track reads the body-part order after this rewrite of the record's digits, so a record's 1 is a torso.
std::string RemapBodyPartDigits(std::string text) {
    // The order matters: 3 has to become 4 before 1 becomes 3, or a 1 would end up as 4. "0135"
    // becomes "0345".
    std::replace(text.begin(), text.end(), '3', '4');
    std::replace(text.begin(), text.end(), '1', '3');
    return text;
}

}  // namespace

bool ParseIndexString(std::string_view text, std::vector<int>& indices, std::string& error) {
    indices.clear();
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '(') {
            // The length is tested first, so the three characters after "(" are read only when
            // they exist. "(12" has size 3, and 0 + 3 >= 3 fails it.
            if (i + 3 >= text.size() || !IsDigit(text[i + 1]) || !IsDigit(text[i + 2]) || text[i + 3] != ')') {
                error = "\"(\" at position " + std::to_string(i) + " is not followed by two digits and \")\"";
                return false;
            }
            // "(12)" gives 1 * 10 + 2 = 12, and the index then moves past all four characters.
            indices.push_back((text[i + 1] - '0') * 10 + (text[i + 2] - '0'));
            i += 4;
            continue;
        }
        if (!IsDigit(text[i])) {
            error = "'" + std::string(1, text[i]) + "' at position " + std::to_string(i) + " is not an index";
            return false;
        }
        indices.push_back(text[i] - '0');
        ++i;
    }
    return true;
}

bool ReadAsset(const eng::Json& json, LevelData& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    if (!eng::ReadField(json, "seedMultiplier", record.seedMultiplier, error) ||
        !eng::ReadField(json, "customLevelResource", record.customLevelResource, error) ||
        !eng::ReadField(json, "punchingMachine", record.punchingMachine, error) ||
        !eng::ReadField(json, "platformsOrder", record.platformsOrder, error) ||
        !eng::ReadField(json, "bodyPartsOrder", record.bodyPartsOrder, error) ||
        !ReadRequiredEnumField(json, "hero1", record.hero1, error) ||
        !ReadRequiredEnumField(json, "hero2", record.hero2, error) ||
        !ReadRequiredEnumField(json, "hero3", record.hero3, error) ||
        !ReadEnumField(json, "enemy", record.enemy, error) ||
        !eng::ReadField(json, "hideCrystals", record.hideCrystals, error) ||
        !eng::ReadField(json, "hideObstacles", record.hideObstacles, error))
        return false;

    for (auto [field, hero] : {std::pair{"hero1", record.hero1}, {"hero2", record.hero2}, {"hero3", record.hero3}})
        if (hero == Characters::None) {
            error = FieldError(field, "every hero slot needs a hero");
            return false;
        }

    // A custom level returns from this block, so its platform and body-part orders are not
    // checked, even when they are filled in.
    if (!record.customLevelResource.empty()) {
        if (AssetPath::ConvertToResourcesPath(record.customLevelResource).empty()) {
            error = FieldError("customLevelResource",
                               "\"" + record.customLevelResource + "\" is not a path under \"/Resources/\"");
            return false;
        }
        return true;
    }

    std::vector<int> indices;
    std::string why;
    if (record.platformsOrder.empty()) {
        error = FieldError("platformsOrder", "a level built from platforms needs at least one platform");
        return false;
    }
    if (!ParseIndexString(record.platformsOrder, indices, why)) {
        error = FieldError("platformsOrder", why);
        return false;
    }
    // The limit counts entries, not characters: "(13)(14)5" is nine characters but three
    // platforms.
    if (indices.size() > kMaxPlatforms) {
        error = FieldError("platformsOrder", std::to_string(indices.size()) + " platforms, past the limit of " +
                                                 std::to_string(kMaxPlatforms));
        return false;
    }
    if (record.bodyPartsOrder.empty()) {
        error = FieldError("bodyPartsOrder", "a level built from platforms needs at least one body part");
        return false;
    }
    // The remap works on a copy and swaps one character for one, so positions in the message still
    // match the record's text. `indices` is reused because the parser clears it first.
    if (!ParseIndexString(RemapBodyPartDigits(record.bodyPartsOrder), indices, why)) {
        error = FieldError("bodyPartsOrder", why);
        return false;
    }
    // The slots here are the remapped ones: record digits 0 to 5 become 0, 3, 2, 4, 4, 5 and pass,
    // while a 6 stays 6 and fails. The parser yields no negative numbers, so only the upper end
    // needs a test.
    for (int slot : indices)
        if (slot > 5) {
            error = FieldError("bodyPartsOrder", "reads as slot " + std::to_string(slot) +
                                                     ", and there are six (a record's digits run from 0 to 5)");
            return false;
        }
    return true;
}

}  // namespace game
