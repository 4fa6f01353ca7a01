/*
 * Assembles the boosted-start popup and the HUD's drone icons and stores both in the manager. The
 * popup is left inactive, and the icons must be in the manager's list before the final call
 * applies the current drone count to them.
 */
#include "scenes/BoostedStartTemplates.h"

#include <string>

#include "eng/scene/Scene.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonsRewards.h"
#include "game/economy/BoostedStartManager.h"
#include "scenes/UiKitTemplates.h"

namespace scenes {

void BuildBoostedStart(eng::Scene& scene, eng::Transform* root, game::BoostedStartManager& manager) {
    eng::GameObject* popup = scene.CreateObject("BoostedStartPopUp", root);
    eng::GameObject* video = scene.CreateObject("BoostedStartButton", popup->transform());
    video->AddComponent<eng::ui::Button>();
    auto* reward = video->AddComponent<game::RewardVideoButtonBoostedStart>();
    reward->rvPlacementName = "BoostedStart";
    reward->objectToCloseAfterReward = popup;
    AddLoadingIcon(scene, video->transform());
    auto* decline = scene.CreateObject("NoThanksButton", popup->transform())->AddComponent<eng::ui::Button>();
    // The popup is looked up again at each click, so one that no longer exists is skipped.
    decline->onClick.Add(popup, [offer = eng::Handle<eng::GameObject>(popup)] {
        if (eng::GameObject* shown = offer.Get()) shown->SetActive(false);
    });
    popup->SetActive(false);
    manager.boostedStartPopUp = popup;

    // The drones left, shown on the HUD's corner from the saved count on.
    eng::GameObject* drones = scene.CreateObject("Drones", root);
    // Counting from 1 makes the names match the icon order: the list's index 0 holds Drone1.
    for (int i = 1; i <= game::RewardVideoButtonBoostedStart::kDrones; ++i)
        manager.drones.emplace_back(scene.CreateObject("Drone" + std::to_string(i), drones->transform()));
    manager.SetCurrentDronesNumber(manager.CurrentDronesNumber());
}

}  // namespace scenes
