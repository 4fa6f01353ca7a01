#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "app/Autopilot.h"
#include "eng/World.h"
#include "eng/input/Input.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/city/Building.h"
#include "game/city/CityActors.h"
#include "game/meta/CityBuilderManager.h"

namespace app {

namespace {

// How near the avatar must come to a building's or a villain's centre to stand in it.
constexpr float kStandInRadius = 0.6f;
// The avatar's walk between two looks at full stick (7.5 units a second, 0.3 s).
constexpr float kEaseDistance = 2.25f;
// A villain shown this near the avatar is worth the detour.
constexpr float kVillainDetour = 5.0f;

bool Shown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }

template <class T>
bool Shown(const eng::Handle<T>& handle) {
    const T* target = handle.Get();
    if constexpr (std::is_same_v<T, eng::GameObject>)
        return Shown(target);
    else
        return target && Shown(target->gameObject());
}

float FlatDistance(eng::Vector3 a, eng::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// What a player reads off a building: open to payments (no lock, not at its top level, its amount shown), and
// what is left to pay.
int ShownAmountLeft(const game::Building& building) {
    if (Shown(building.lockedIcon)) return -1;
    const eng::ui::Label* level = building.buildingLevelTMP.Get();
    if (level && level->text() == "LEVEL MAX") return -1;
    const eng::ui::Label* amount = building.amountLeftToPayTMP.Get();
    if (!amount || !Shown(amount->gameObject())) return -1;
    return std::atoi(amount->text().c_str());
}

}  // namespace

bool Autopilot::VisitCity(eng::World& world) {
    sight_.ListButtons(world);
    if (sight_.ShownButton("GoToCityButton")) {
        if (!cityGo_.Running())
            cityGo_.Start(world, CityProposalRoutine());
        else
            cityGo_.Resume(world);
        return true;
    }
    cityGo_.Stop();

    const game::CityBuilderManager* city = world.FindObjectOfType<game::CityBuilderManager>();
    const game::PlayerCityBuilder* avatar = city ? city->playerCityBuilder.Get() : nullptr;
    if (!city || !avatar || !Shown(city->cityBuilderCanvas) || !Shown(avatar->gameObject())) {
        if (cityVisit_.Running()) {
            world.Input().SetAxis("Horizontal", 0);
            world.Input().SetAxis("Vertical", 0);
            cityVisit_.Stop();
            cityVillainsGoneFor_.clear();
        }
        return false;
    }
    city_ = city;
    cityAvatar_ = avatar;
    if (!cityVisit_.Running())
        cityVisit_.Start(world, CityVisitRoutine());
    else
        cityVisit_.Resume(world);
    return true;
}

eng::Coroutine Autopilot::CityProposalRoutine() {
    for (;;) {
        // Read a reaction time from the look it showed at, and pressed a tap interval after the last tap.
        const double since = Now();
        co_yield ReactionAfter(since);
        Press(sight_.ShownButton("GoToCityButton"));
        // Still shown at the next look: read again from there.
        co_yield nullptr;
    }
}

eng::Coroutine Autopilot::CityVisitRoutine() {
    cityWalking_ = false;
    cityStock_.clear();
    double lookAt = Now() + kReactionSeconds;
    for (;;) {
        co_yield eng::WaitUntil([this, lookAt] { return Now() + 1e-9 >= lookAt; });
        lookAt = Now() + rhythm_.Draw(0.2, 0.3);
        // Leaving: the city's going is read a reaction time before anything else.
        if (CityLook(*world_, *city_, *cityAvatar_, Now())) lookAt = Now() + kReactionSeconds;
    }
}

bool Autopilot::CityLook(eng::World& world, const game::CityBuilderManager& cityManager,
                         const game::PlayerCityBuilder& avatarShown, double now) {
    const game::CityBuilderManager* city = &cityManager;
    const game::PlayerCityBuilder* avatar = &avatarShown;
    const eng::ui::Label* stockLabel = avatar->pnjAvailablesToBuildTmp.Get();
    const std::string stock = stockLabel ? stockLabel->text() : std::string();
    if (stock != cityStock_) {
        cityStock_ = stock;
        cityStockSince_ = now;
    }
    const eng::Vector3 here = avatar->transform()->position();

    // Where to go: a villain shown near the way first, else the open building with the least left to pay.
    const game::Building* building = nullptr;
    int least = std::numeric_limits<int>::max();
    world.FindObjectsOfType(cityBuildings_);
    for (const game::Building* b : cityBuildings_) {
        const int left = ShownAmountLeft(*b);
        if (left >= 0 && left < least) {
            least = left;
            building = b;
        }
    }
    const bool nothingToPay = std::atoi(stock.c_str()) <= 0 || !building;
    const bool standingStill = cityWalking_ == false && now - cityStockSince_ > kCityStandStillSeconds;
    eng::ui::Button* leave = sight_.ShownButton("LeaveCityButtonTuto");
    if (!leave) leave = sight_.ShownButton("LeaveCityButton");
    if (leave && (nothingToPay || standingStill || sight_.ShownButton("LeaveCityButtonTuto"))) {
        world.Input().SetAxis("Horizontal", 0);
        world.Input().SetAxis("Vertical", 0);
        // Too soon after the last tap: the avatar stands, and leave is pressed at a later look.
        if (!rhythm_.Rested(now)) return false;
        Press(leave);
        return true;
    }

    eng::Vector3 target = here;
    bool haveTarget = false;
    if (const eng::GameObject* root = city->vilainsRoot.Get()) {
        for (const eng::Transform* child : root->transform()->children()) {
            const eng::GameObject* villain = child->gameObject();
            if (!Shown(villain) || FlatDistance(villain->transform()->position(), here) > kVillainDetour) continue;
            bool goneFor = false;
            for (const auto& seen : cityVillainsGoneFor_) goneFor = goneFor || seen.Get() == villain;
            if (goneFor) continue;
            target = villain->transform()->position();
            haveTarget = true;
            if (FlatDistance(target, here) < kStandInRadius) {
                cityVillainsGoneFor_.emplace_back(const_cast<eng::GameObject*>(villain));
                haveTarget = false;
                continue;
            }
            break;
        }
    }
    if (!haveTarget && building && !nothingToPay) {
        target = building->transform()->position();
        haveTarget = true;
    }
    const float distance = FlatDistance(target, here);
    if (!haveTarget || distance < kStandInRadius) {
        world.Input().SetAxis("Horizontal", 0);
        world.Input().SetAxis("Vertical", 0);
        if (cityWalking_) cityStockSince_ = now;
        cityWalking_ = false;
        return false;
    }
    cityWalking_ = true;
    // The stick eases off near the goal, so the walk till the next look ends about on it.
    const float push = std::min(1.0f, distance / kEaseDistance) / distance;
    world.Input().SetAxis("Horizontal", (target.x - here.x) * push);
    world.Input().SetAxis("Vertical", (target.z - here.z) * push);
    return false;
}

}  // namespace app
