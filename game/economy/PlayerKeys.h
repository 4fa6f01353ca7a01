#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "eng/core/Event.h"
#include "eng/math/Vector2.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tween.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The key wallet: keys picked up in a level stay pending until a finish line or a wall banks them; at most 3
/// are banked. Every change of the banked keys is traced (kind "wallet", currency "keys").
class PlayerKeys : public kit::SceneSingleton<PlayerKeys> {
public:
    static constexpr int kMaxKeys = 3;

    PlayerKeys();

    int CollectedKeys() const { return collectedKeys_; }
    /// Kept within 0 to 3 (traced as operation "SetCollectedKeys").
    void SetCollectedKeys(int keys);
    /// Takes the saved keys at start (traced as operation "load"); a count outside 0 to 3 is logged and clamped.
    void LoadSavedKeys(int keys);
    /// Keys picked up in this level and not banked yet.
    int CollectedCurrentLevel() const { return collectedCurrentLevel_; }
    int TotalCollectedKeys() const { return collectedKeys_ + collectedCurrentLevel_; }
    /// Adds to the level's pending keys; shows the total unless `doNotInvokeOnKeysChanged`.
    void AddKeysLevel(int amount, bool doNotInvokeOnKeysChanged);
    /// Flies a key icon from `start` (canvas coordinates) to the HUD key holder in `flyTime` (ease-in sine); on
    /// arrival adds `value` pending keys. Icons are kept hidden under the canvas after arrival and flown again.
    void CollectKeyVisually(eng::Vector2 start, int value, float flyTime);
    /// Banks the pending keys, at most 3 in all, and drops the rest.
    void FinaliseKeysForLevel();
    /// Drops the pending keys and shows the banked ones.
    void ResetCurrentLevelCollectedKeys();
    /// Ends the key flights under way at a level reset (their keys would be dropped with the pending ones).
    void ResetFlyingKeys();
    /// Key icons in flight.
    int FlyingCount() const { return static_cast<int>(flights_.size()); }
    /// Where the key icons fly to; none before the first flight.
    eng::GameObject* KeyMarker() const { return keyMarker_.Get(); }

    /// The key count to show.
    eng::Event<PlayerKeys, int> OnKeysChanged;
    /// The screens' canvas the key icons fly on, and the keys holder of the level bar in use that they fly to;
    /// the scene hands both down from the screens, which sit above.
    std::function<eng::GameObject*()> canvasSource;
    std::function<eng::GameObject*()> keysHolderSource;

private:
    struct Flight {
        uint64_t id = 0;
        eng::Handle<eng::GameObject> icon;
        int value = 0;
        eng::Tween tween;
    };
    void ChangeBanked(int keys, const char* operation);
    eng::GameObject* TakeIcon(eng::GameObject* canvas);
    void Arrive(uint64_t id);

    int collectedKeys_ = 0;
    int collectedCurrentLevel_ = 0;
    eng::Handle<eng::GameObject> keyMarker_;
    std::vector<Flight> flights_;
    std::vector<eng::Handle<eng::GameObject>> idleIcons_;
    uint64_t nextId_ = 0;
};

}  // namespace game
