/*
 * Shows mission toasts in one of four corner panels and queues those that find no room.
 * ScheduleAchievementDisplay makes and fills the toast, then either parents it and starts its
 * timer or hides it in BackLog. CheckBackLog later moves the oldest survivor into the panel and
 * starts its timer then, so waiting does not use up display time.
 */
#include "game/screens/AchievenmentStack.h"

#include "eng/scene/Facades.h"
#include "game/economy/AchievementManager.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIAchievement.h"

namespace game {

void AchievenmentStack::OnStart() {
    if (!AM) AM = AchievementManager::Instance();
}

// Looks the corner up at each call, so a changed designer setting applies to the next toast.
// Without a manager the top right is used; the location indexes StackPanels directly and must stay
// within its four entries.
eng::Transform* AchievenmentStack::GetCurrentStack() const {
    const AchievementManager* manager = AM.Get();
    if (!manager) manager = AchievementManager::Instance();
    const auto location =
        static_cast<size_t>(manager ? manager->Designer().StackLocation : AchievementStackLocation::TopRight);
    eng::GameObject* panel = StackPanels[location].Get();
    return panel ? panel->transform() : nullptr;
}

void AchievenmentStack::ScheduleAchievementDisplay(int index) {
    AchievementManager* manager = AM.Get();
    if (!manager) manager = AchievementManager::Instance();
    // Only the size of States is checked, yet the same index is used on AchievementList, so the
    // two lists must keep equal length.
    if (!manager || !achievementTemplate || index < 0 || index >= static_cast<int>(manager->States.size())) return;
    eng::GameObject* copy = eng::Objects::Instantiate(achievementTemplate);
    if (!copy) return;
    auto* toast = copy->GetComponent<UIAchievement>();
    if (!toast) {
        eng::Objects::Destroy(copy);
        return;
    }
    toast->AS = this;
    toast->Set(manager->AchievementList[static_cast<size_t>(index)], manager->States[static_cast<size_t>(index)], false,
               index);
    if (MainMenuUI* menu = MainMenuUI::Current()) menu->TriggerAchiNotif(true);
    eng::Transform* current = GetCurrentStack();
    // With a limit of 3, a toast joins a panel of two children and waits at three. It also waits
    // when the corner has no panel.
    if (current && static_cast<int>(current->childCount()) < manager->Designer().NumberOnScreen) {
        copy->transform()->SetParent(current, false);
        toast->StartDeathTimer();
        return;
    }
    // Outside the panel while it waits, so that only shown toasts take the panel's room.
    copy->SetActive(false);
    BackLog.emplace_back(toast);
}

// Releases at most one toast per call and does not count the panel's children, so a call should
// stand for one freed place.
void AchievenmentStack::CheckBackLog() {
    while (!BackLog.empty()) {
        UIAchievement* next = BackLog.front().Get();
        BackLog.erase(BackLog.begin());
        if (!next) continue;  // destroyed while it waited
        if (eng::Transform* current = GetCurrentStack()) next->transform()->SetParent(current, false);
        next->gameObject()->SetActive(true);
        next->StartDeathTimer();
        return;
    }
}

}  // namespace game
