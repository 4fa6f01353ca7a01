#pragma once

#include <array>
#include <vector>

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"

namespace game {

class AchievementManager;
class UIAchievement;

/// The missions' toasts: at most `NumberOnScreen` in the manager's corner, the rest waiting oldest first.
class AchievenmentStack : public eng::Component {
public:
    /// A toast of the mission at `index`: shown in the corner when it has room, else queued.
    void ScheduleAchievementDisplay(int index);
    /// Shows the oldest waiting toast, if any.
    void CheckBackLog();
    /// The panel of the manager's corner.
    eng::Transform* GetCurrentStack() const;

    /// One panel per `AchievementStackLocation`.
    std::array<eng::Handle<eng::GameObject>, 4> StackPanels;
    std::vector<eng::Handle<UIAchievement>> BackLog;
    kit::ObjectTemplate achievementTemplate;
    eng::Handle<AchievementManager> AM;

protected:
    void OnStart() override;
};

}  // namespace game
