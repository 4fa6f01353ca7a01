#pragma once

#include <string>
#include <vector>

#include "eng/core/Object.h"
#include "eng/json/Json.h"
#include "eng/math/AnimationCurve.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "game/kit/MessageUIType.h"

namespace eng::ui {
class Label;
class RectTransform;
}  // namespace eng::ui

namespace game {

/// The designer values of the message template ("UIKit/MessageUI").
struct MessageUIData {
    static constexpr std::string_view kDataPath = "UIKit/MessageUI";

    std::vector<std::string> perfectTextOptions;
    float animationTime = 0.3f;
    eng::AnimationCurve scaleAnimationCurve = eng::AnimationCurve::Linear();
    float displayTime = 0.5f;
};

/// Reads the fields present; false (with `error` naming every broken field) when one is of the wrong kind.
bool ReadAsset(const eng::Json& json, MessageUIData& data, std::string& error);

/// A short message banner over the screens, such as a congratulation: its label scales up on real time, stays
/// `displayTime` seconds of game time, scales down and the banner is destroyed half way down. Each banner is a
/// fresh copy of the template.
class MessageUI : public eng::Component {
public:
    /// Shows the banner for `type`: a congratulation shows one of `perfectTextOptions` drawn with the global
    /// generator.
    void Display(MessageUIType type);
    /// Starts the scale-down at once.
    void Hide();
    /// Takes the designer values.
    void TakeDesignerValues(const MessageUIData& data);

    eng::Handle<eng::ui::Label> messageText;
    std::vector<std::string> perfectTextOptions;
    /// Seconds of real time of the scale-up and of the scale-down.
    float animationTime = 0.3f;
    eng::AnimationCurve scaleAnimationCurve = eng::AnimationCurve::Linear();
    /// Seconds of game time the banner stays at full size.
    float displayTime = 0.5f;
    MessageUIType messageType = MessageUIType::congrats;
    eng::Handle<eng::ui::RectTransform> messageTextRectTransform;

private:
    eng::Coroutine ScaleUp();
    eng::Coroutine ScaleDown();
    // The label's object (its rectangle's), else the banner's own, whose scale animates.
    eng::Transform* Scaled() const;
    void SetScale(float scale);
    float Progress(float& t, double& last) const;
};

}  // namespace game
