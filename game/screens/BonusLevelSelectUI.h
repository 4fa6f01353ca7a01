#pragma once

#include <vector>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"

namespace game {

class BonusLevelSelectUIStyler;

/// One bonus-level offer screen: its object stays shown while it is the offer in use, and its content (the
/// styler's object, `bonusScreenAssets`) shows while the offer is open. Playing goes through the flow's tap;
/// closing the offer chooses what follows itself (the "EndLevel" interstitial, the city-builder proposal or
/// the next level's menu).
class BonusLevelSelectUI : public eng::Component {
public:
    /// true: the offer opens with its figure (by "BONUS_LEVEL_TYPE"), the spinning model, the confetti, the
    /// suggestion of "PlayBonusLevel", the success screen's continue button hidden, and the close button shown
    /// `newHeroUnlockScreenTime` seconds later; an offer already open only asks for its figure again. false: it
    /// closes.
    void EnableBonusModel(bool trigger);
    /// The close button: the offer closes and, 1 s later, the bonus level is dropped and the game goes on.
    void OnCloseButtonClicked();
    /// The free play button: behind the fade, the offer and the success screen close and 1 s later the
    /// flow's tap starts the bonus level.
    void GoToBonusLevel();
    /// The same after a watched "PlayBonusLevel" video.
    void GoToBonusLevelAfterRV();
    bool IsOpen() const { return open_; }

    eng::Handle<eng::GameObject> bonusLevelModel;
    eng::Handle<BonusLevelSelectUIStyler> bonusScreenAssets;
    eng::Handle<eng::ui::Button> closeButton;
    /// The main canvas, disabled while the offer shows; the offer is drawn on a canvas of its own.
    eng::Handle<eng::ui::Canvas> mainCanvas;
    /// One picture per premade composite model of the runner's model switcher, by its index.
    std::vector<eng::Handle<eng::GameObject>> premadeHeroImage;

    /// Seconds of one turn of the spinning model.
    static constexpr float kTurnSeconds = 3.0f;

protected:
    /// A hidden screen's offer is closed: its waits stop with it.
    void OnDisable() override;

private:
    void Close();
    void ShowFigure();
    eng::Coroutine ShowCloseButtonLater(float seconds);
    eng::Coroutine LeaveAfterClose();

    bool open_ = false;
    eng::RoutineHandle closeTimer_{};
};

}  // namespace game
