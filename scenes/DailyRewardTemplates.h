#pragma once

#include "eng/scene/Scene.h"

namespace eng {
class Transform;
}

namespace game {
class DailyRewardsPanel;
class UIManager;
}  // namespace game

namespace scenes {

/// The day buttons of the daily-rewards panel: "DailyRewardButtonDefault" and "DailyRewardButtonWithAmount".
void RegisterDailyRewardTemplates();
/// The calendar ("DailyRewardsManager" with the three calendars of "DailyRewards/Calendar1" to "Calendar3"), the
/// panel under `root` (its day rows, close button and double-reward offer with its video "DoubleDailyRewards"),
/// and on each main menu the "OpenDailyRewardsButton" with its badge "DailyRewardsNotif".
game::DailyRewardsPanel* BuildDailyRewards(eng::Scene& scene, game::UIManager* ui, eng::Transform* root);

}  // namespace scenes
