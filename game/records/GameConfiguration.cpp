/*
 * Replaces the built-in tuning with the designer's file, as a whole or not at all.
 * `LoadDesignerValues` takes the record that `ReadAsset` filled during the folder's read, passes
 * it through `OutOfBounds`, and copies it over this object's values once both agree. Types are
 * checked while reading and ranges afterwards, so the two faults reach the log from different
 * steps.
 */
#include "game/records/GameConfiguration.h"

#include <cmath>
#include <utility>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "game/records/DesignerFields.h"
#include "game/records/DesignerFile.h"

namespace game {

// Each failure returns before the assignment at the end, so the object keeps the values it had on
// entry. The path has no extension; it is added here for the log.
void GameConfiguration::LoadDesignerValues(std::string_view path) {
    const std::string name = "Asset " + std::string(path) + ".json";
    eng::AssetStore& store = eng::Resources::Store();
    // Taken from its folder's records, which the game scene's load reads ahead.
    const auto file = TakeDesignerFile<GameConfigurationValues>(store, path);
    // Null means no readable document of that name. A document that parsed but has a mistyped
    // field still gives a file, with a null record and its reason in `error`, and is handled
    // further down.
    if (!file) {
        // Malformed, and logged by the folder's read; else missing, which the store logs as it reads.
        if (!DesignerFileExists(store, path)) store.ReadFile(path);
        // Half a tuning (a speed of 0, a limit of 1e38) stalls every level, so none is taken.
        eng::Debug::LogError(name + " cannot be used; the built-in tuning is used.");
        return;
    }
    // The dereference at the end relies on this choice: a null record must come with a non-empty
    // reason, which the reader below supplies whenever it returns false. Ranges can be checked
    // only on a record that exists.
    const std::string error = file->record ? OutOfBounds(*file->record) : file->error;
    if (!error.empty()) {
        eng::Debug::LogError(name + ": " + error + "; the built-in tuning is used.");
        return;
    }
    // Assigns the base part alone, so members that `GameConfiguration` adds are untouched. The
    // record was read into a fresh object, so a field missing from the file brings its built-in
    // default, not the value held here before the call.
    static_cast<GameConfigurationValues&>(*this) = *file->record;
}

// Gives the first number out of bounds in table order, or an empty string when all of them fit.
// Later faults show up only once the first is corrected.
std::string OutOfBounds(const GameConfigurationValues& c) {
    // Widened to double so that fields of different numeric types share one loop. The names repeat
    // the file's spelling, dotted for the nested shake, because they go into the message. A new
    // numeric field needs a row here as well as a `Read` below, or its range goes unchecked. The
    // gradients and the curve have no row.
    const std::pair<const char*, double> numbers[] = {
        {"sidewaysSpeed", c.sidewaysSpeed},
        {"rotationAdjustmentSpeed", c.rotationAdjustmentSpeed},
        {"rotationMultiply", c.rotationMultiply},
        {"maxRotation", c.maxRotation},
        {"maxRotationTransformed", c.maxRotationTransformed},
        {"yVelocityAdjustmentSpeed", c.yVelocityAdjustmentSpeed},
        {"jumpForce", c.jumpForce},
        {"normalSpeed", c.normalSpeed},
        {"forwardSpeed", c.forwardSpeed},
        {"forwardLimpSpeed", c.forwardLimpSpeed},
        {"forwardCrawlSpeed", c.forwardCrawlSpeed},
        {"forwardFlySpeed", c.forwardFlySpeed},
        {"wrongBodyPartSpeedDecay", c.wrongBodyPartSpeedDecay},
        {"numberOfArmorPieces", c.numberOfArmorPieces},
        {"numberNeededToGetNextArmorPiece", c.numberNeededToGetNextArmorPiece},
        {"roadXLim", c.roadXLim},
        {"shakeProfile.shakeAmplitude", c.shakeProfile.shakeAmplitude},
        {"shakeProfile.shakeFrequency", c.shakeProfile.shakeFrequency},
        {"shakeProfile.shakeDuration", c.shakeProfile.shakeDuration},
        {"whiteFlashDuration", c.whiteFlashDuration},
        {"numberOfWallsICanPass", c.numberOfWallsICanPass},
        {"timeLimitForTap", c.timeLimitForTap},
        {"maxWalls", c.maxWalls},
        {"barDecayAmmount", c.barDecayAmmount},
        {"winScreenDelay", c.winScreenDelay},
        {"loseScreenDelay", c.loseScreenDelay},
        {"newHeroUnlockScreenTime", c.newHeroUnlockScreenTime},
        {"timeItTakesToPingPong", c.timeItTakesToPingPong},
        {"timeItTakesToGoAround", c.timeItTakesToGoAround},
        {"spinSpeed", c.spinSpeed},
        {"timeToReach", c.timeToReach},
        {"maxHp", c.maxHp},
        {"durationOfNewItemPreview", c.durationOfNewItemPreview},
        {"punchPower", c.punchPower},
        {"bodyPartCollectPitchGrowth", c.bodyPartCollectPitchGrowth},
    };
    // Both ends are allowed, so 0 passes and -0.5 does not. The finite test is what catches NaN,
    // which is neither below 0 nor above the limit.
    for (const auto& [field, value] : numbers)
        if (!std::isfinite(value) || value < 0 || value > GameConfiguration::kMaxFieldValue)
            return eng::Format("field '{0}' is {1}, outside [0, {2}]", field, value, GameConfiguration::kMaxFieldValue);
    return {};
}

// Checks kinds, not ranges: a speed of -3 reads without error here and is refused by
// `OutOfBounds`. On false, the fields that did read are already written to `config`, so a caller
// should drop it, as the folder's read does.
bool ReadAsset(const eng::Json& json, GameConfigurationValues& config, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    DesignerFields f(json);
    f.Read("sidewaysSpeed", config.sidewaysSpeed);
    f.Read("rotationAdjustmentSpeed", config.rotationAdjustmentSpeed);
    f.Read("rotationMultiply", config.rotationMultiply);
    f.Read("maxRotation", config.maxRotation);
    f.Read("maxRotationTransformed", config.maxRotationTransformed);
    f.Read("yVelocityAdjustmentSpeed", config.yVelocityAdjustmentSpeed);
    f.Read("jumpForce", config.jumpForce);
    f.Read("normalSpeed", config.normalSpeed);
    f.Read("forwardSpeed", config.forwardSpeed);
    f.Read("forwardLimpSpeed", config.forwardLimpSpeed);
    f.Read("forwardCrawlSpeed", config.forwardCrawlSpeed);
    f.Read("forwardFlySpeed", config.forwardFlySpeed);
    f.Read("wrongBodyPartSpeedDecay", config.wrongBodyPartSpeedDecay);
    f.Read("numberOfArmorPieces", config.numberOfArmorPieces);
    f.Read("numberNeededToGetNextArmorPiece", config.numberNeededToGetNextArmorPiece);
    f.Read("roadXLim", config.roadXLim);
    // Has its own `ReadAsset`, whose problems come back prefixed with "field 'shakeProfile': ".
    // The shake's own missing fields keep their defaults.
    f.ReadRecord("shakeProfile", config.shakeProfile);
    f.Read("whiteFlashDuration", config.whiteFlashDuration);
    f.Read("numberOfWallsICanPass", config.numberOfWallsICanPass);
    f.Read("timeLimitForTap", config.timeLimitForTap);
    f.Read("maxWalls", config.maxWalls);
    f.Read("barDecayAmmount", config.barDecayAmmount);
    f.Read("winScreenDelay", config.winScreenDelay);
    f.Read("loseScreenDelay", config.loseScreenDelay);
    f.Read("newHeroUnlockScreenTime", config.newHeroUnlockScreenTime);
    f.Read("timeItTakesToPingPong", config.timeItTakesToPingPong);
    f.Read("timeItTakesToGoAround", config.timeItTakesToGoAround);
    f.Read("safetyPlatforms", config.safetyPlatforms);
    f.Read("spinSpeed", config.spinSpeed);
    f.Read("timeToReach", config.timeToReach);
    f.Read("maxHp", config.maxHp);
    f.Read("durationOfNewItemPreview", config.durationOfNewItemPreview);
    // Gradients and curves are written as lists of keys, so they go through their own readers
    // instead of the plain `Read`.
    f.ReadGradient("wallColorGradient", config.wallColorGradient);
    f.Read("punchPower", config.punchPower);
    f.Read("bodyPartCollectPitchGrowth", config.bodyPartCollectPitchGrowth);
    f.Read("equipBothLimbs", config.equipBothLimbs);
    f.ReadGradient("bossEjectArrowColorGradient", config.bossEjectArrowColorGradient);
    f.ReadCurve("bossEjectArrowColorMultiplier", config.bossEjectArrowColorMultiplier);
    // Taken after the last field, so that one log line names each mistyped field, not just the
    // first.
    error = f.Errors();
    return f.Ok();
}

}  // namespace game
