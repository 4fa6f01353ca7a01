/*
 * Turns one shop item's JSON into an ItemData; both fields are required, and the first failure
 * ends the read.
 */
#include "game/records/ItemData.h"

#include "game/records/RecordFields.h"

namespace game {

bool ReadAsset(const eng::Json& json, ItemData& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    if (!ReadRequiredEnumField(json, "item", record.item, error) ||
        !eng::ReadRequiredField(json, "displayName", record.displayName, error))
        return false;
    // A missing item has already failed, so this catches None given as the value.
    if (record.item == ItemID::None) {
        error = FieldError("item", "an item record needs one of the shop items");
        return false;
    }
    return true;
}

}  // namespace game
