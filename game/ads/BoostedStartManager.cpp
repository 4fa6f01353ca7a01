#include "game/ads/BoostedStartManager.h"

#include <algorithm>

#include "eng/prefs/Prefs.h"

namespace game {

namespace {
constexpr const char* kCurrentDronesNumberKey = "CurrentDronesNumber";
}

void BoostedStartManager::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    // Through the setter, so the drone objects match the saved count from the first frame.
    SetCurrentDronesNumber(eng::Prefs::GetInt(kCurrentDronesNumberKey, 0));
}

void BoostedStartManager::Init() {}

void BoostedStartManager::SetCurrentDronesNumber(int value) {
    currentDronesNumber = std::max(value, 0);
    for (size_t i = 0; i < drones.size(); ++i)
        if (eng::GameObject* drone = drones[i].Get()) drone->SetActive(static_cast<int>(i) < currentDronesNumber);
    eng::Prefs::SetInt(kCurrentDronesNumberKey, currentDronesNumber);
}

}  // namespace game
