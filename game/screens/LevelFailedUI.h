#pragma once

#include <string>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The level-failed screen. So far: which rewarded offer it makes (revive or skip) and the restart that hands
/// the game back to the flow; the rewarded buttons come with the advertising work.
class LevelFailedUI : public eng::Component {
public:
    void Display();
    void Hide();
    /// The screen offers the revive video ("Revive", or the skip's placement after a loss at a finish).
    void EnableRevive();
    /// The screen offers the level skip (a loss at a finish) instead of the revive.
    void EnableSkip();
    /// After the fade and 1 s, the flow moves on.
    void RestartOnClick();

    eng::Handle<eng::ui::Button> restartButton;
    std::string rewardedPlacementId;
    bool offersSkip = false;
    bool offersRevive = false;

protected:
    void OnCreate() override;

private:
    eng::Coroutine RestartAfterFade();
    bool isProcessingClick_ = false;
};

}  // namespace game
