#pragma once

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The level-success screen. So far it holds the continue path that hands the game back to the flow; the
/// reward wheel, the next-hero bar and the item offer come with the screens' own work.
class LevelSuccessUI : public eng::Component {
public:
    void Display();
    void Hide();
    /// Shows or hides the continue button.
    void TriggerContinueButton(bool on);
    /// Once per opening: straight on when a bonus level follows, else after the fade and 1 s.
    void ContinueOnClick();
    /// Readies the screen for its next opening.
    void SetNextLevelValues();

    eng::Handle<eng::ui::Button> continueButton;
    bool isProcessingClick = false;
    bool isProcessingReward = false;

protected:
    void OnCreate() override;

private:
    eng::Coroutine ContinueAfterFade();
};

}  // namespace game
