#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace support {

/// The app's frame.
inline constexpr float kFrame = 1.0f / 60;
/// A frame of exactly one physics step, for tests that count steps.
inline constexpr float kPhysicsFrame = 0.02f;

/// Build indices of the game's scenes.
inline constexpr int kSplashScene = 0;
inline constexpr int kGameScene = 1;
inline constexpr int kLevelEditorScene = 2;
inline constexpr int kEquipScene = 3;

/// A fresh test world (virtual clock from a fixed date, store in memory, no network, seed 1) with the game's scenes
/// registered in their build order.
class GameWorld : public eng::testing::World {
public:
    explicit GameWorld(eng::WorldSettings settings = eng::testing::TestSettings());

    /// Loads a registered scene now and runs the frame that starts it: creation, scene start and, in the game
    /// scene, the whole start-up up to the menu.
    eng::Scene* Start(int buildIndex = kGameScene, float dt = kFrame);
    /// Runs whole frames of `dt` for `seconds`, the count rounded to the nearest frame.
    void Run(float seconds, float dt = kFrame);
    /// Runs frames of `dt` until `done` holds after one, for at most `maxSeconds`; whether it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds, float dt = kFrame);

    /// The first live component of type T, on a shown or a hidden object; a test failure when there is none.
    template <class T>
    T* Get() const {
        T* found = FindObjectOfType<T>(true);
        if (!found) ADD_FAILURE() << "no component " << typeid(T).name() << " in the world";
        return found;
    }

    /// Whether some error was logged whose message holds every fragment.
    bool LoggedErrorContaining(std::initializer_list<std::string_view> fragments) const;
    /// The warnings of the required lookups that found no collaborator ("Could not find [T] Singleton! ..."), in order.
    std::vector<std::string> MissingCollaborators() const;
    /// The placements of the ads requested so far, in order.
    std::vector<std::string> AdRequests() const;
};

}  // namespace support
