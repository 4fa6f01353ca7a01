#pragma once

#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Gradient.h"
#include "game/records/CameraShakeProfile.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Designer tuning of the runner, the finish and the screens' timings ("GameConfiguration/GameConfiguration").
/// Read-only once loaded: the run changes its speeds on a live copy that starts from these.
class GameConfiguration : public kit::SceneSingleton<GameConfiguration> {
public:
    /// The designer record in the data folder.
    static constexpr std::string_view kDataPath = "GameConfiguration/GameConfiguration";

    /// Takes the values of the designer record at `path`; a broken field is logged with the file's name and
    /// keeps its value, the other fields are read.
    void LoadDesignerValues(std::string_view path = kDataPath);

    float sidewaysSpeed = 0;
    float rotationAdjustmentSpeed = 0;
    float rotationMultiply = 0;
    float maxRotation = 0;
    float maxRotationTransformed = 0;
    float yVelocityAdjustmentSpeed = 0;
    float jumpForce = 0;
    float normalSpeed = 0;
    float forwardSpeed = 0;
    float forwardLimpSpeed = 0;
    float forwardCrawlSpeed = 0;
    float forwardFlySpeed = 0;
    float wrongBodyPartSpeedDecay = 0;
    int numberOfArmorPieces = 0;
    int numberNeededToGetNextArmorPiece = 0;
    float roadXLim = 0;
    CameraShakeProfile shakeProfile;
    float whiteFlashDuration = 0;
    float numberOfWallsICanPass = 0;
    float timeLimitForTap = 0;
    float maxWalls = 0;
    float barDecayAmmount = 0;
    float winScreenDelay = 0;
    float loseScreenDelay = 0;
    float newHeroUnlockScreenTime = 0;
    float timeItTakesToPingPong = 0;
    float timeItTakesToGoAround = 0;
    std::string safetyPlatforms;
    float spinSpeed = 0;
    float timeToReach = 0;
    float maxHp = 0;
    float durationOfNewItemPreview = 0;
    eng::Gradient wallColorGradient;
    float punchPower = 0;
    float bodyPartCollectPitchGrowth = 0;
    bool equipBothLimbs = false;
    eng::Gradient bossEjectArrowColorGradient;
    eng::AnimationCurve bossEjectArrowColorMultiplier;
};

/// Reads the fields present in `json` into `config`; false (with `error` naming every broken field) when a field
/// has the wrong kind. The fields that read are taken either way.
bool ReadAsset(const eng::Json& json, GameConfiguration& config, std::string& error);

}  // namespace game
