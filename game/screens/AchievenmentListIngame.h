#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "kit/ObjectTemplate.h"
#include "kit/SceneSingleton.h"

namespace game {

struct AchievementInfromation;
struct AchievementState;
class PopupMissionComplete;

/// The panel's filter: one of its options is selected.
class MissionFilter : public eng::Component {
public:
    static constexpr std::array<std::string_view, 3> kOptions = {"All", "Achieved", "Unachieved"};
    int value = 0;
    std::string_view Selected() const {
        return value >= 0 && value < static_cast<int>(kOptions.size()) ? kOptions[static_cast<size_t>(value)]
                                                                       : kOptions[0];
    }
};

/// The missions panel: lists the first unclaimed missions as rows, of which the first three count progress, and
/// holds the mission tier.
class AchievenmentListIngame : public kit::SceneSingleton<AchievenmentListIngame> {
public:
    /// The saved tier of the missions (when tiers are on).
    static constexpr const char* kCurrentTierKey = "CurrentTier";

    /// Start-up (after the body parts): follows level loads, lists the missions from the second level on, takes
    /// the saved tier when tiers are on.
    void Init();
    void OnLevelLoaded(int levelIndex);
    /// Rebuilds the rows for `filter` ("All", "Achieved", "Unachieved"). Asked again while it builds (a row's
    /// timer ending), it builds once more when done.
    void AddAchievements(std::string_view filter);
    /// A new row for the mission, last in the container; nullptr without a template.
    eng::GameObject* AddAchievementToUI(const AchievementInfromation& definition, const AchievementState& state,
                                        bool isNew, int index);
    void RefreshWindow() { AddAchievements("All"); }
    void OpenWindow();
    void CloseWindow();
    /// The main menu's missions button.
    void ToggleWindow();
    /// The filter's choice: rebuilds with its option.
    void ChangeFilter(int option);
    /// Slides the rows up after a claim.
    void MoveAchiList();
    /// One tier up, to the last of `tiersNames`; saved and reported.
    void UpgradeTier();
    void OpenPopup(int prize);

    int CurrentTier() const { return currentTier; }
    void SetCurrentTier(int tier);

    eng::Handle<eng::GameObject> itemsContainer;
    eng::Handle<eng::GameObject> Menu;
    eng::Handle<MissionFilter> Filter;
    kit::ObjectTemplate defaultTemplate;
    eng::Handle<PopupMissionComplete> popUp;
    eng::Handle<eng::ui::Button> backgroundButton;
    eng::Handle<eng::ui::Button> closeButton;
    bool MenuOpen = false;
    std::vector<std::string> tiersNames;
    std::vector<eng::Handle<eng::GameObject>> tiersVisuals;
    eng::Handle<eng::GameObject> defaultTierVisual;
    int currentTier = 0;
    kit::ObjectTemplate achievementTemplate;

    static constexpr int kActiveMissions = 3;

protected:
    void OnDestroy() override;

private:
    bool building_ = false;
    bool buildAgain_ = false;
    bool listening_ = false;
};

}  // namespace game
