#include "game/records/GameConfiguration.h"

#include "eng/scene/Facades.h"
#include "game/records/DesignerFields.h"

namespace game {

void GameConfiguration::LoadDesignerValues(std::string_view path) {
    auto json = eng::Resources::Store().ReadFile(path);
    if (!json) return;  // already logged: the scene's values stay
    std::string error;
    if (!ReadAsset(*json, *this, error)) eng::Debug::LogError("Asset " + std::string(path) + ".json: " + error);
}

bool ReadAsset(const eng::Json& json, GameConfiguration& config, std::string& error) {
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
    f.ReadGradient("wallColorGradient", config.wallColorGradient);
    f.Read("punchPower", config.punchPower);
    f.Read("bodyPartCollectPitchGrowth", config.bodyPartCollectPitchGrowth);
    f.Read("equipBothLimbs", config.equipBothLimbs);
    f.ReadGradient("bossEjectArrowColorGradient", config.bossEjectArrowColorGradient);
    f.ReadCurve("bossEjectArrowColorMultiplier", config.bossEjectArrowColorMultiplier);
    error = f.Errors();
    return f.Ok();
}

}  // namespace game
