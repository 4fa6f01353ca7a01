#pragma once

#include <map>
#include <string>
#include <string_view>

#include "eng/scene/Component.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The level-success screen's reward wheel: an arrow sweeping -235..235 and back at 470 units a second; where it
/// stands sets the level-end multiplier (x2 at the ends, x3 beside the middle, x5 in the middle), and the video
/// button reads what a payout would bring.
class WheelOfFortune : public eng::Component {
public:
    static constexpr std::string_view parameterKey = "AMOUNT";
    static constexpr float kArrowEnd = 235.0f;

    /// The multiplier the arrow at `x` gives; `current` outside -235..235.
    static int MultiFor(float x, int current);

    /// The arrow and labels of the layout in use: merged while "RGE_REWARDS_SCREENS" is on, else the default ones.
    void SetVariables();
    /// true: the arrow starts sweeping (looping ping-pong over 1 s each way); false starts nothing and ends a sweep
    /// still running.
    void StartPingPongArrow(bool trigger);
    /// `PlayerCurrency::multi` from where the arrow stands.
    void SetMulti();
    /// Stops the arrow; the final amount label shows what the payout brings.
    void StopArrow();

    eng::Handle<eng::ui::RectTransform> arrowDefault;
    eng::Handle<eng::ui::Label> crystalMultiButtonDefault;
    eng::Handle<eng::ui::Label> finalRewardAmountDefault;
    eng::Handle<eng::ui::RectTransform> arrowMerged;
    eng::Handle<eng::ui::Label> crystalMultiButtonMerged;
    eng::Handle<eng::ui::Label> finalRewardAmountMerged;
    eng::Handle<eng::ui::RectTransform> arrow;
    eng::Handle<eng::ui::Label> crystalMultiButton;
    eng::Handle<eng::ui::Label> finalRewardAmount;
    /// The localization parameters of the video button's label.
    std::map<std::string, std::string, std::less<>> parameters{{std::string(parameterKey), "0"}};

private:
    void OnArrowMoved(float x);
    /// Both video-button labels read "Get X" with the amount, or "GET " + amount without a translation.
    void ShowAmount(int amount);
    // The amount the labels show, so the sweep writes them only when it changes.
    int shownAmount_ = -1;
};

}  // namespace game
