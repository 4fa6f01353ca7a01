#include "game/economy/BoostedStartManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ABManager.h"

namespace game {

namespace {
constexpr const char* kDateTimeBoostedStartKey = BoostedStartManager::kDateTimeBoostedStartKey;

/// The stored offer time, or none when absent or not a whole number of ticks in the calendar's range.
std::optional<eng::DateTime> LastProposal() {
    if (!eng::Prefs::HasKey(kDateTimeBoostedStartKey)) return std::nullopt;
    const std::string text = eng::Prefs::GetString(kDateTimeBoostedStartKey);
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > eng::DateTime::MaxTicks) {
        // Start-up goes on past a damaged value: the offer is simply due again.
        eng::Debug::LogWarning("BoostedStartManager: the saved DateTimeBoostedStart \"" + text +
                               "\" is not a time; it counts as no earlier offer.");
        return std::nullopt;
    }
    return eng::DateTime(ticks);
}
}  // namespace

void BoostedStartManager::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    // Through the setter, so the drone objects match the saved count from the first frame.
    SetCurrentDronesNumber(eng::Prefs::GetInt(kCurrentDronesNumberKey, 0));
}

void BoostedStartManager::Init() {
    const ABManager* ab = ABManager::Instance();
    if (ab && ab->BoostedStart() && ShouldShowProposal()) ShowProposal();
}

bool BoostedStartManager::ShouldShowProposal() const {
    const LevelManager* levels = LevelManager::Instance();
    const int level = levels ? levels->CurrentLevelIndex() + 1 : 1;
    if (level < levelMiniToGetProposal || currentDronesNumber > 0) return false;
    const std::optional<eng::DateTime> last = LastProposal();
    if (!last) return true;
    const double hours = eng::Clock::Now().SecondsSince(*last) / 3600.0;
    return hours >= hoursBetween2Proposals;
}

void BoostedStartManager::ShowProposal() {
    eng::Prefs::SetString(kDateTimeBoostedStartKey, std::to_string(eng::Clock::Now().Ticks()));
    if (eng::GameObject* popup = boostedStartPopUp.Get()) popup->SetActive(true);
}

void BoostedStartManager::SetCurrentDronesNumber(int value) {
    currentDronesNumber = std::max(value, 0);
    for (size_t i = 0; i < drones.size(); ++i)
        if (eng::GameObject* drone = drones[i].Get()) drone->SetActive(static_cast<int>(i) < currentDronesNumber);
    eng::Prefs::SetInt(kCurrentDronesNumberKey, currentDronesNumber);
}

}  // namespace game
