#pragma once

#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Gradient.h"
#include "game/records/CameraShakeProfile.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The values of the designer tuning; the built-in ones are the shipped record's numbers (gradients and curves
/// aside), so a record that cannot be used leaves a game that plays.
struct GameConfigurationValues {
    float sidewaysSpeed = 40000;
    float rotationAdjustmentSpeed = 8;
    float rotationMultiply = 2.5f;
    float maxRotation = 30;
    float maxRotationTransformed = 20;
    float yVelocityAdjustmentSpeed = 400;
    float jumpForce = 100;
    float normalSpeed = 500;
    float forwardSpeed = 500;
    float forwardLimpSpeed = 300;
    float forwardCrawlSpeed = 150;
    float forwardFlySpeed = 700;
    float wrongBodyPartSpeedDecay = 100;
    int numberOfArmorPieces = 6;
    int numberNeededToGetNextArmorPiece = 1;
    float roadXLim = 3.2f;
    CameraShakeProfile shakeProfile{1.2f, 2.0f, 0.25f};
    float whiteFlashDuration = 0.15f;
    float numberOfWallsICanPass = 5;
    float timeLimitForTap = 3;
    float maxWalls = 15;
    float barDecayAmmount = 0.35f;
    float winScreenDelay = 1.5f;
    float loseScreenDelay = 1.2f;
    float newHeroUnlockScreenTime = 2.5f;
    float timeItTakesToPingPong = 1.6f;
    float timeItTakesToGoAround = 2.4f;
    std::string safetyPlatforms = "(13)(14)(15)";
    float spinSpeed = 360;
    float timeToReach = 0.6f;
    float maxHp = 12;
    float durationOfNewItemPreview = 2;
    eng::Gradient wallColorGradient;
    float punchPower = 1;
    float bodyPartCollectPitchGrowth = 0.05f;
    bool equipBothLimbs = true;
    eng::Gradient bossEjectArrowColorGradient;
    eng::AnimationCurve bossEjectArrowColorMultiplier;
};

/// Designer tuning of the runner, the finish and the screens' timings ("GameConfiguration/GameConfiguration").
/// Read-only once loaded: the run changes its speeds on a live copy that starts from these.
class GameConfiguration : public kit::SceneSingleton<GameConfiguration>, public GameConfigurationValues {
public:
    /// The designer record in the data folder.
    static constexpr std::string_view kDataPath = "GameConfiguration/GameConfiguration";
    /// The largest number a field takes; numbers are also finite and never negative.
    static constexpr double kMaxFieldValue = 1e6;

    /// Takes the values of the designer record at `path`, whole or not at all: a record that is missing, does
    /// not parse, has a field of the wrong kind or a number out of bounds is logged with the file's name and the
    /// built-in values are kept whole.
    void LoadDesignerValues(std::string_view path = kDataPath);
};

/// Reads the fields present in `json` into `config`; false (with `error` naming every broken field) when a field
/// has the wrong kind. The fields that read are taken either way.
bool ReadAsset(const eng::Json& json, GameConfigurationValues& config, std::string& error);
/// Names the first number of `config` that is not finite, negative or past `GameConfiguration::kMaxFieldValue`, or
/// gives an empty text.
std::string OutOfBounds(const GameConfigurationValues& config);

}  // namespace game
