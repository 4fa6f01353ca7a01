#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"
#include "game/records/LevelData.h"
#include "kit/ObjectTemplate.h"

namespace eng {
class Rigidbody;
}

namespace game {

class BodyPartSpawner;
class Enemy;
class ItemCollectable;
class WallSpawner;

/// The track builder of the level being played.
class Level : public eng::Component {
public:
    /// Builds the level of `levelData` from the platform templates named in `levelPlatforms`.
    void Init(const LevelData& levelData, const std::vector<std::string>& levelPlatforms);
    /// The build step of `Init` alone: a custom level when `customLevelResource` is not empty.
    void SpawnAvailableLevel(const std::string& customLevelResource, const std::vector<std::string>& levelPlatforms);
    /// Ends the level once: raises `LevelCompleted`; later calls do nothing until the next `Init`.
    void OnLevelCompleted(bool success);
    bool IsComplete() const { return isComplete_; }
    void SetIsComplete(bool complete) { isComplete_ = complete; }

    /// Whether the level is followed by a bonus level (`LevelManager::currentBonusLevel` is set).
    bool HasBonusLevel() const;
    /// Chooses the bonus level's template for the next build; a template already chosen stays.
    void LoadBonusLevel();
    /// Chooses the seasonal level's template for the next build (used by one build only).
    void LoadChristmasLevel();
    /// Forgets the bonus template, so the next build is a normal level.
    void DeleteBonusLevel();
    /// Finds and caches the level's item pickup, inactive ones included; nullptr when it has none.
    ItemCollectable* FindItemCollectable();
    ItemCollectable* GetItemCollectable() const { return itemCollectable_.Get(); }
    /// The safety re-deal after a wrong part: the next safety platform offers `newPart`, its middle pickup
    /// as `newHero`'s piece.
    void UpdateSafetyBodyparts(Characters newHero, BodyPart newPart);
    /// The end-of-level charge: arrows show once the ejected boss has passed them.
    void ShowArrowsAccordingToEnemyEjectPosition();
    /// The end-of-level charge: labels the wall row with its multipliers.
    void AddMultiToWall();
    Enemy* CurrentLevelEnemy() const { return currentLevelEnemy.Get(); }
    void SetCurrentLevelEnemy(Enemy* enemy);
    /// The damping (per second, linear and angular) that brings a finished level's loose bodies to rest: 10 m/s
    /// slows below the sleeping speed in under a second.
    static constexpr float kSettleDamping = 6.0f;
    /// How far below the runner a body has left the track: it falls on undamped, and sleeps once lost below
    /// everything static.
    static constexpr float kFallenDepth = 1.0f;
    /// A finished level's loose bodies come to rest behind its end screens: every moving body of the track, its
    /// wall row and its boss (never the runner, a kinematic body, one on an inactive object or one fallen off the
    /// track) takes `kSettleDamping`, so it slows smoothly and then falls asleep as any still body does. Their own
    /// damping is kept; a second call changes nothing.
    void SettleLooseBodies();
    /// Gives the settled bodies their own damping back: the level is played on (a revive), or its pooled walls are
    /// about to serve the next one.
    void ReleaseSettledBodies();

    /// Kept for the designers' scene wiring; the road needs no clearing.
    void EleminateRoadEnvironment() {}

    /// Reads an index string: one entry per character, "(" + two digits + ")" for a two-digit entry. Malformed
    /// parts (a "(" without two digits and ")", any other non-digit) are skipped and described in `error`.
    static std::vector<int> GetIndicesAsIntArray(std::string_view text, std::string* error = nullptr);
    /// The body-part order's digits as the track reads them: every 3 becomes 4, then every 1 becomes 3.
    static std::string RemapBodyParts(std::string text);

    /// Raised once per level: true when it was won.
    eng::Event<Level, bool> LevelCompleted;
    std::optional<LevelData> currentLevelData;
    /// The root of the built track.
    eng::Handle<eng::GameObject> spawnedLevel;
    /// The empty platform every generated level starts on (designer-set).
    kit::ObjectTemplate startPlatform;
    /// The whole-level templates chosen for the next build; empty when none is chosen.
    kit::ObjectTemplate loadedBonusLevel;
    kit::ObjectTemplate loadedChristmasLevel;
    std::vector<eng::Handle<eng::GameObject>> safetyPlatforms;
    /// One group per safety platform: its pickups in hierarchy order.
    std::vector<std::vector<eng::Handle<BodyPartSpawner>>> safetyBodyParts;
    /// The safety group the next re-deal changes; carries on across levels.
    int32_t safetyCounter = 0;
    eng::Handle<Enemy> currentLevelEnemy;
    eng::Handle<WallSpawner> wallSpawner;

private:
    void Build(bool customLevel, const std::vector<std::string>& levelPlatforms);
    eng::GameObject* InstantiateWholeLevel(const kit::ObjectTemplate& levelTemplate);
    void SpawnPlatforms(const std::vector<std::string>& levelPlatforms);
    bool SpawnCustomLevel(const std::string& resource);
    eng::GameObject* PlaceTemplate(const kit::ObjectTemplate& platformTemplate, eng::GameObject* holder);
    /// With "CITY_BUILDER" on, a held character across the `index`-th piece of the track (see the source).
    void PlaceWallPnj(eng::GameObject* platform, size_t index);
    void Deal(const std::vector<BodyPartSpawner*>& group);
    void TakeBoss(eng::GameObject* root);
    std::string LevelName() const;
    eng::Coroutine ArrowRoutine();
    eng::Coroutine AddMultiToWallRoutine();

    bool isComplete_ = false;
    // The bodies `SettleLooseBodies` damped, with the damping they had.
    struct SettledBody {
        eng::Handle<eng::Rigidbody> body;
        float drag = 0;
        float angularDrag = 0;
    };
    std::vector<SettledBody> settled_;
    eng::Handle<ItemCollectable> itemCollectable_;
    eng::RoutineHandle arrowRoutine_;
    // The build's cursor: where the next platform starts and the heading it takes.
    eng::Vector3 cursor_{};
    float yaw_ = 0;
    // The body-part deal of the build in progress.
    std::vector<int> bodyPartOrder_;
    size_t dealIndex_ = 0;
};

}  // namespace game
