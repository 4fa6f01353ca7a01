/*
 * Turns one hero's JSON into a HeroData and checks its values. The fields are read first, in a
 * fixed order that stops at the first failure, and the values are checked only once everything has
 * been read. The record is written in place, so after a false return it may be half filled, and
 * `error` describes the one field that failed.
 */
#include "game/records/HeroData.h"

#include "game/records/RecordFields.h"

namespace game {

bool ReadAsset(const eng::Json& json, HeroData& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    // The && chain skips every reader after a failing one, so `error` keeps the first message.
    // ReadEnumField accepts a missing animation and leaves the default from HeroData.
    bool ok = ReadRequiredEnumField(json, "hero", record.hero, error) &&
              eng::ReadRequiredField(json, "displayName", record.displayName, error) &&
              ReadEnumField(json, "fullTransformAnim", record.fullTransformAnim, error) &&
              ReadEnumField(json, "attackAnimation", record.attackAnimation, error) &&
              eng::ReadRequiredField(json, "atWhatLevelToUnlock", record.atWhatLevelToUnlock, error) &&
              eng::ReadRequiredField(json, "price", record.price, error) &&
              eng::ReadField(json, "isVideoUnlock", record.isVideoUnlock, error) &&
              eng::ReadField(json, "FakePowerValue", record.FakePowerValue, error) &&
              eng::ReadField(json, "FakeSpeedValue", record.FakeSpeedValue, error) &&
              eng::ReadField(json, "FakeProcentage", record.FakeProcentage, error) &&
              eng::ReadField(json, "replaceModelWhenFull", record.replaceModelWhenFull, error);
    // The first entry spells out std::pair so that the plain braces after it take the same type.
    // The pointers let the loop write into the record.
    for (auto [field, sprite] : {std::pair{"headIcon", &record.headIcon},
                                 {"menuPose", &record.menuPose},
                                 {"gameplayPose", &record.gameplayPose},
                                 {"head", &record.head},
                                 {"torso", &record.torso},
                                 {"rArm", &record.rArm},
                                 {"lArm", &record.lArm},
                                 {"rLeg", &record.rLeg},
                                 {"lLeg", &record.lLeg},
                                 {"idleHead", &record.idleHead},
                                 {"idleTorso", &record.idleTorso},
                                 {"idleArmFar", &record.idleArmFar},
                                 {"idleArmNear", &record.idleArmNear},
                                 {"idleLegFar", &record.idleLegFar},
                                 {"idleLegNear", &record.idleLegNear}})
        ok = ok && eng::ReadField(json, field, *sprite, error);
    if (!ok) return false;
    // A missing hero has already failed above, so this catches a record that gives None itself.
    if (record.hero == Characters::None) {
        error = FieldError("hero", "a hero record needs one of the fourteen heroes");
        return false;
    }
    // Levels count from 0, so 0 passes and -1 fails.
    if (record.atWhatLevelToUnlock < 0) {
        error = FieldError("atWhatLevelToUnlock", "must not be negative");
        return false;
    }
    if (record.price < 0) {
        error = FieldError("price", "must not be negative");
        return false;
    }
    return true;
}

}  // namespace game
