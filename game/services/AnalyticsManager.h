#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/kit/Characters.h"
#include "game/kit/GameOverMoment.h"
#include "game/kit/ItemID.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Turns game moments into the SDK's analytics: level started, failed and completed, and the design events of
/// unlocks and upgrades, each with the 1-based level as its one dimension "level_{0}".
class AnalyticsManager : public kit::SceneSingleton<AnalyticsManager> {
public:
    /// The level being played, 1-based, from `levelIndexSource` (level 1 without one).
    int CurrentLevel() const;
    /// Level started, with `CurrentLevel`.
    void OnGameStarted();
    /// Level failed, with the moment's name ("Before_EOL" or "During_EOL") as the reason and no percentage.
    void OnGameOverMoment(GameOverMoment gameOverMoment);
    /// Level completed, without parameters.
    void OnGameWon();
    /// "Characters:Unlocked:{0}" with the hero's name.
    void NewHeroUnlocked(Characters character);
    /// "Items:Unlocked:{0}" with the item's name.
    void NewItemUnlocked(ItemID item);
    /// "Items:Selected:{0}" with the item's name, without dimensions.
    void ItemSelected(ItemID item);
    /// "Upgrades:Buy:{0}:{1}" with the upgrade type's name and its count after the purchase.
    void UpgradeBought(std::string_view upgradeType, int upgradeCount);
    /// Hooks without an event.
    void CurrencyChanged(int currency) {}
    void NoConnectionPopupOpened() {}
    void NoConnectionPopupClosed() {}
    void TrackSoundOnOff(bool isOn) {}

    /// The 0-based index of the level being played; the scene hands it the level manager's, which sits above.
    std::function<int()> levelIndexSource;

private:
    void DesignEvent(const std::string& eventName) const;
};

}  // namespace game
