/*
 * Reads one bonus level and stops at the first problem, so the error names a single field, and the
 * fields read before it have already been written to the record.
 */
#include "game/records/BonusLevelData.h"

#include "game/records/RecordFields.h"

namespace game {

bool ReadAsset(const eng::Json& json, BonusLevelData& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    if (!eng::ReadRequiredField(json, "levelTemplate", record.levelTemplate, error) ||
        !eng::ReadRequiredField(json, "levelTemplateMale", record.levelTemplateMale, error) ||
        !eng::ReadRequiredField(json, "levelTemplateComposite", record.levelTemplateComposite, error) ||
        !ReadRequiredEnumField(json, "bonusCharacter", record.bonusCharacter, error) ||
        !eng::ReadRequiredField(json, "bonusAmountToEarn", record.bonusAmountToEarn, error))
        return false;
    // An empty string passes the required-field read above, so it is caught here. Pairing names
    // with pointers lets one loop check the three templates without copying them.
    for (auto [field, value] : {std::pair{"levelTemplate", &record.levelTemplate},
                                {"levelTemplateMale", &record.levelTemplateMale},
                                {"levelTemplateComposite", &record.levelTemplateComposite}})
        if (value->empty()) {
            error = FieldError(field, "names no template");
            return false;
        }
    // Zero is accepted: a chest may hold no gems.
    if (record.bonusAmountToEarn < 0) {
        error = FieldError("bonusAmountToEarn", "must not be negative");
        return false;
    }
    return true;
}

}  // namespace game
