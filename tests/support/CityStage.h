#pragma once

#include <string>
#include <vector>

#include "eng/physics/Rigidbody.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "game/city/Building.h"
#include "game/city/CityActors.h"
#include "game/meta/CityBuilderManager.h"
#include "game/services/ABManager.h"
#include "support/DesignEvents.h"
#include "support/GameSceneTest.h"

namespace citytest {

using support::DesignEvent;

/// The game scene with "CITY_BUILDER" on, and ways into the city and its buildings.
struct CityStage : support::GameSceneTest {
    game::CityBuilderManager* city = nullptr;

    void TestBody() override {}
    void Open() {
        Start();
        // As the live-ops answer would: the menu entries copy it again.
        Remote().Booleans.AddOrSet("CITY_BUILDER", true);
        game::ABManager::Instance()->cityBuilder = true;
        city = game::CityBuilderManager::Instance();
    }
    game::Building* BuildingNamed(const std::string& name) const {
        for (game::Building* b : world.FindObjectsOfType<game::Building>(true))
            if (b->baseSavingString == name) return b;
        ADD_FAILURE() << "no building " << name;
        return nullptr;
    }
    game::PlayerCityBuilder* Avatar() const { return city->playerCityBuilder.Get(); }
    /// Frees `merged` characters and enters the city, through to the end of the enter sequence.
    void Enter(int merged) {
        for (int i = 0; i < merged; ++i) city->SetNumberOfPnjsMerged(city->NumberOfPnjsMerged() + 1);
        city->InitializeCityBuilder();
        world.Run(2.8f);
    }
    /// Puts the avatar at `at` (world), as the joystick would after a walk.
    void PutAvatar(eng::Vector3 at) {
        game::PlayerCityBuilder* avatar = Avatar();
        avatar->transform()->SetPosition(at);
        if (eng::Rigidbody* body = avatar->rb.Get()) body->SetPosition(at);
    }
    void StandIn(const std::string& name) { PutAvatar(BuildingNamed(name)->transform()->position()); }
    void StepOut() { PutAvatar(city->cityBuilderGo->transform()->position()); }
    /// The traced design events whose name starts with `prefix`.
    std::vector<DesignEvent> Events(const std::string& prefix) const { return support::DesignEvents(world, prefix); }
};

}  // namespace citytest
