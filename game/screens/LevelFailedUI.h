#pragma once

#include <string>
#include <string_view>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

class RewardVideoButtonRevive;
class RewardVideoButtonSkipLevel;

/// The level-failed screen: the rewarded revive ("Revive") or the rewarded skip ("LevelSkip:<level index>"),
/// whichever the loss allows, and the restart that hands the game back to the flow.
class LevelFailedUI : public eng::Component {
public:
    static constexpr std::string_view kRevivePlacement = "Revive";

    /// The placement of a skip of the level being played.
    static std::string SkipPlacement();

    /// Opens the screen: the video buttons get their placements, and the offer this loss makes is reported.
    void Display();
    void Hide();
    /// The loss offers the revive (the skip's placement after a loss at a finish line).
    void EnableRevive();
    /// The loss offers the level skip instead of the revive.
    void EnableSkip();
    void TriggerReviveButton(bool on);
    void TriggerSkipButton(bool on);
    /// After the fade and 1 s, the flow moves on (the level is played again).
    void RestartOnClick();
    /// The level counts as passed: the next one is prepared, or the bonus offer opens when the level has one.
    void SkipToNextLevel();

    eng::Handle<eng::ui::Button> restartButton;
    eng::Handle<eng::ui::Button> reviveButton;
    eng::Handle<eng::ui::Button> skipButton;
    /// The placement the loss's offer is reported under.
    std::string rewardedPlacementId;
    /// The videos of the revive and skip buttons, beside them; their placements are set when the screen opens.
    eng::Handle<RewardVideoButtonRevive> reviveVideo;
    eng::Handle<RewardVideoButtonSkipLevel> skipVideo;
    bool offersSkip = false;
    bool offersRevive = false;

protected:
    void OnCreate() override;

private:
    /// Reports the offer once per opening, when both the screen is open and the loss has chosen it.
    void SuggestOffer();
    eng::Coroutine RestartAfterFade();
    bool isProcessingClick_ = false;
    // This opening's state: shown, the loss's offer chosen, the offer reported.
    bool displayed_ = false;
    bool offerChosen_ = false;
    bool offerSuggested_ = false;
};

}  // namespace game
