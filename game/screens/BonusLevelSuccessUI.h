#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The bonus level's result: the gems the bonus level earned, and the tap that takes the game on.
class BonusLevelSuccessUI : public eng::Component {
public:
    /// The continue button: the screen hides behind the fade, the level's gems are cleared, and the game goes on
    /// (`GameManager::TapCallback`) after 0.05 s of game time per whole ten gems, at once under ten.
    void ContinueOnClick();
    /// The delay of the continue for `collected` gems, in seconds of game time.
    static float ContinueDelay(int collected);

    eng::Handle<eng::ui::Label> amountEarned;

protected:
    /// Shows the level's collected gems.
    void OnEnable() override;
};

}  // namespace game
