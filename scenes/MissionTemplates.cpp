/*
 * Builds the missions screens in code and connects them to the achievement manager. One row
 * builder serves two registered templates, the full mission row and the toast, and the panel and
 * the toast stack each look theirs up by name, so registration has to come first. The tier names
 * come from the designer record, or from an empty fallback when there is none. Once the objects
 * exist, the manager's events are bound to them: resets and prizes go to the panel, toasts to the
 * stack.
 */
#include "scenes/MissionTemplates.h"

#include <string>

#include "eng/World.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Scene.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonsRewards.h"
#include "game/economy/AchievementManager.h"
#include "game/records/AchievementData.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/AchievenmentStack.h"
#include "game/screens/PopupMissionComplete.h"
#include "game/screens/UIAchievement.h"
#include "game/screens/UIManager.h"
#include "game/services/AdPlacements.h"
#include "kit/TemplateRegistry.h"
#include "scenes/UiKitTemplates.h"

namespace scenes {

namespace {

using namespace game;

// The active state is set before the object is returned, so components that callers add to an
// inactive object join it while it is already switched off.
eng::GameObject* Make(const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = eng::World::Current().CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

eng::ui::Label* LabelOn(const char* name, eng::Transform* parent) {
    return Make(name, parent)->AddComponent<eng::ui::Label>();
}

eng::ui::Image* ImageOn(const char* name, eng::Transform* parent, bool active = true) {
    return Make(name, parent, active)->AddComponent<eng::ui::Image>();
}

// A mission row, or a toast without its buttons.
eng::GameObject* MissionRow(bool toast) {
    // Made without a parent: placing the row is left to whoever calls the template.
    eng::GameObject* row = eng::World::Current().CreateObject(toast ? "MissionToast" : "MissionRow");
    row->AddComponent<eng::ui::RectTransform>()->sizeDelta = {900, 130};
    auto* ui = row->AddComponent<UIAchievement>();
    // The visible parts hang from this holder while the component sits on the row itself, so the
    // holder can be switched off without deactivating the component's own object.
    eng::GameObject* holder = Make("Holder", row->transform());
    eng::Transform* at = holder->transform();
    ui->achievementHolder = holder;
    ui->Title = LabelOn("MissionTitle", at);
    ui->Percent = LabelOn("MissionProgress", at);
    ui->Reward = LabelOn("MissionReward", at);
    ui->Icon = ImageOn("Icon", at);
    // Parts that depend on the mission's state start inactive. Labels nested in them are left
    // active, so they appear together with their overlay.
    ui->OverlayIcon = ImageOn("OverlayIcon", at, false);
    ui->ProgressBar = ImageOn("ProgressBar", at);
    ui->iconChara = ImageOn("IconChara", at, false);
    ui->cellOverlay = ImageOn("CellOverlay", at, false);
    eng::GameObject* spoiler = Make("SpoilerOverlay", at, false);
    ui->SpoilerOverlay = spoiler;
    ui->SpoilerText = LabelOn("SpoilerText", spoiler->transform());
    eng::GameObject* complete = Make("CompleteUI", at, false);
    ui->CompleteUI = complete;
    ui->RewardCompleted = LabelOn("MissionRewardCompleted", complete->transform());
    eng::GameObject* timer = Make("TimerOverlay", at, false);
    ui->timerOverlay = timer;
    ui->timerTMP = LabelOn("MissionTimer", timer->transform());
    eng::GameObject* watchAd = Make("WatchAdButton", at, false);
    ui->watchAdButton = watchAd;
    // A toast ends here, so its claim and skip buttons are never made and the component's skip
    // fields keep their defaults. Code that handles both kinds must not count on those fields
    // being set.
    if (toast) return row;
    auto* claim = Make("MissionClaimButton", complete->transform())->AddComponent<eng::ui::Button>();
    claim->onClick.Add<&UIAchievement::GetRewardOnClick>(ui);
    eng::GameObject* skipMission = Make("SkipMissionButton", at, false);
    skipMission->AddComponent<eng::ui::Button>();
    auto* skipMissionVideo = skipMission->AddComponent<RewardVideoButtonSkipMission>();
    skipMissionVideo->rvPlacementName = RewardedPlacements::SKIP_MISSION;
    ui->skipMissionVideo = skipMissionVideo;
    // The template runs without a scene argument, so the icon goes to whichever scene is active at
    // that moment. There must be one whenever a full row is made; a toast returns before this
    // point.
    AddLoadingIcon(*eng::World::Current().ActiveScene(), skipMission->transform());
    ui->skipMissionButton = skipMission;
    // Left active because its parent, the timer overlay, starts hidden: the button shows and hides
    // with the timer. The skip-mission button hangs from the holder and so needs its own inactive
    // state.
    eng::GameObject* skipTimer = Make("SkipTimerButton", timer->transform());
    skipTimer->AddComponent<eng::ui::Button>();
    auto* skipTimerVideo = skipTimer->AddComponent<RewardVideoButtonSkipTimer>();
    skipTimerVideo->rvPlacementName = RewardedPlacements::SKIP_TIMER_MISSION;
    skipTimerVideo->uiAchievement = ui;
    AddLoadingIcon(*eng::World::Current().ActiveScene(), skipTimer->transform());
    ui->skipTimerButton = skipTimer;
    return row;
}

PopupMissionComplete* BuildPopup(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* object = scene.CreateObject("PopupMissionComplete", parent);
    auto* popup = object->AddComponent<PopupMissionComplete>();
    popup->prizeText = scene.CreateObject("PrizeText", object->transform())->AddComponent<eng::ui::Label>();
    eng::GameObject* multiply = scene.CreateObject("MultiplyRewardButton", object->transform());
    multiply->AddComponent<eng::ui::Button>()->onClick.Add<&PopupMissionComplete::ClaimAmountMultiOnClick>(popup);
    popup->buttonText = scene.CreateObject("ButtonText", multiply->transform())->AddComponent<eng::ui::Label>();
    AddLoadingIcon(scene, multiply->transform());
    // The plain claim sits beside the video offer, as its decline.
    auto* plain = scene.CreateObject("NoThanksButton", object->transform())->AddComponent<eng::ui::Button>();
    plain->onClick.Add<&PopupMissionComplete::ClaimAmountEarnedOnClick>(popup);
    // Only the popup's root is hidden, after its parts are in place; the children stay active, so
    // activating the root shows them all.
    object->SetActive(false);
    return popup;
}

}  // namespace

void BuildMissions(eng::Scene& scene, UIManager* /*ui*/, eng::Transform* root) {
    kit::TemplateRegistry::Register("MissionRow", [] { return MissionRow(false); });
    kit::TemplateRegistry::Register("MissionToast", [] { return MissionRow(true); });
    // The store's record, read during the load; a missing or broken one gives the record's fallback.
    static const AchievementData kNoMissions;
    // This local pointer keeps the record alive for as long as the reference below is used.
    const std::shared_ptr<const AchievementData> designed = AchievementData::Shared();
    const AchievementData& data = designed ? *designed : kNoMissions;

    eng::GameObject* panelObject = scene.CreateObject("AchievenmentListIngame", root);
    auto* panel = panelObject->AddComponent<AchievenmentListIngame>();
    // Finds the template registered at the top of this function; the lookup has to stay after that
    // registration.
    panel->defaultTemplate = kit::TemplateRegistry::Find("MissionRow");
    panel->tiersNames = data.tiersNames;
    eng::GameObject* menu = scene.CreateObject("MissionsMenu", panelObject->transform());
    panel->Menu = menu;
    eng::GameObject* items = scene.CreateObject("ItemsContainer", menu->transform());
    items->AddComponent<eng::ui::RectTransform>();
    panel->itemsContainer = items;
    panel->Filter = scene.CreateObject("Filter", menu->transform())->AddComponent<MissionFilter>();
    auto* close = scene.CreateObject("CloseMissionsButton", menu->transform())->AddComponent<eng::ui::Button>();
    close->onClick.Add<&AchievenmentListIngame::CloseWindow>(panel);
    panel->closeButton = close;
    panel->backgroundButton =
        scene.CreateObject("BackgroundButton", menu->transform())->AddComponent<eng::ui::Button>();
    eng::GameObject* holder = scene.CreateObject("ProgressionHolder", menu->transform());
    // The manager's own constant sets the number of toggles, one for each claim that counts
    // towards a prize, all starting unchecked.
    for (int i = 0; i < AchievementManager::kClaimsPerPrize; ++i) {
        eng::GameObject* toggleObject = scene.CreateObject("ProgressToggle", holder->transform());
        auto* toggle = toggleObject->AddComponent<MissionProgressToggle>();
        eng::GameObject* mark = scene.CreateObject("Checkmark", toggleObject->transform());
        mark->SetActive(false);
        toggle->checkmark = mark;
    }
    // Index i in the visuals matches index i in the tier names. With three names, TierVisual_0
    // starts shown and TierVisual_1 and TierVisual_2 hidden; with no names the list stays empty.
    for (size_t i = 0; i < data.tiersNames.size(); ++i) {
        eng::GameObject* visual = scene.CreateObject("TierVisual_" + std::to_string(i), menu->transform());
        visual->SetActive(i == 0);
        panel->tiersVisuals.emplace_back(visual);
    }
    eng::GameObject* plainVisual = scene.CreateObject("DefaultTierVisual", menu->transform());
    plainVisual->SetActive(false);
    panel->defaultTierVisual = plainVisual;
    // Only the menu is hidden. The panel's object stays active, and the popup is the menu's
    // sibling, so it can appear while the menu is closed.
    menu->SetActive(false);
    panel->popUp = BuildPopup(scene, panelObject->transform());

    // The toasts' corners, over the screens.
    eng::GameObject* stackObject = scene.CreateObject("AchievenmentStack", root);
    auto* stack = stackObject->AddComponent<AchievenmentStack>();
    static constexpr const char* kCorners[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    // The panel's index picks the corner: 0 is TopLeft, 3 is BottomRight. The stack may have at
    // most as many panels as there are names here.
    for (size_t i = 0; i < stack->StackPanels.size(); ++i)
        stack->StackPanels[i] = scene.CreateObject(kCorners[i], stackObject->transform());
    stack->achievementTemplate = kit::TemplateRegistry::Find("MissionToast");

    // Without a manager the screens are still built, but nothing drives them.
    if (AchievementManager* manager = AchievementManager::Instance()) {
        // The same record sized the panel's tier lists above, so manager and panel work from the
        // same tiers.
        manager->TakeDesignerValues(data);
        // The panel shows the missions and holds their tier; the stack shows their toasts.
        manager->tierSource = [shown = eng::Handle<AchievenmentListIngame>(panel)] {
            const AchievenmentListIngame* list = shown.Get();
            return list ? list->CurrentTier() : 0;
        };
        manager->MissionsReset.Add<&AchievenmentListIngame::RefreshWindow>(panel);
        // The popup opens before the tier goes up, so the panel is still on the finished tier when
        // the prize is shown.
        manager->FinalPrizeReached.Add(panel, [panel](int prize) {
            panel->OpenPopup(prize);
            panel->UpgradeTier();
        });
        manager->ToastDue.Add<&AchievenmentStack::ScheduleAchievementDisplay>(stack);
        // The manager gets the toggles' parent directly, not through the panel.
        manager->progressionHolder = holder;
        stack->AM = manager;
    }
}

}  // namespace scenes
