/*
 * Runs a banner from its text to its own destruction. Display fills the label and starts a routine
 * that scales up, waits and then runs the scale-down, while Hide cuts in and starts the scale-down
 * directly. Both directions evaluate the same curve, one with progress and the other with one
 * minus progress. They share the Progress clock, whose state lives in each routine's locals, so a
 * stopped routine leaves nothing to reset.
 */
#include "game/screens/MessageUI.h"

#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Helper.h"
#include "game/records/DesignerFields.h"

namespace game {

bool ReadAsset(const eng::Json& json, MessageUIData& data, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    DesignerFields f(json);
    f.Read("perfectTextOptions", data.perfectTextOptions);
    f.Read("animationTime", data.animationTime);
    f.ReadCurve("scaleAnimationCurve", data.scaleAnimationCurve);
    f.Read("displayTime", data.displayTime);
    error = f.Errors();
    return f.Ok();
}

void MessageUI::TakeDesignerValues(const MessageUIData& data) {
    perfectTextOptions = data.perfectTextOptions;
    animationTime = data.animationTime;
    scaleAnimationCurve = data.scaleAnimationCurve;
    displayTime = data.displayTime;
}

void MessageUI::Display(MessageUIType type) {
    messageType = type;
    eng::ui::Label* label = messageText.Get();
    if (type == MessageUIType::congrats && label && !perfectTextOptions.empty()) {
        // The pick is used directly as an index, so this relies on Range leaving out its upper
        // bound; the empty check above keeps the range from being 0 to 0.
        const int32_t pick = eng::Random::Range(0, static_cast<int32_t>(perfectTextOptions.size()));
        label->SetText(perfectTextOptions[static_cast<size_t>(pick)]);
    }
    gameObject()->SetActive(true);
    if (!messageTextRectTransform && label) messageTextRectTransform = label->GetComponent<eng::ui::RectTransform>();
    // A second Display, or one during a scale-down, must end the running routine first, or two of
    // them would set the scale in turn and the older one could destroy the banner.
    StopAllRoutines();
    StartRoutine(ScaleUp());
}

void MessageUI::Hide() {
    if (!gameObject()->activeInHierarchy()) return;
    StopAllRoutines();
    StartRoutine(ScaleDown());
}

eng::Transform* MessageUI::Scaled() const {
    if (const eng::ui::RectTransform* rect = messageTextRectTransform.Get()) return rect->transform();
    if (const eng::ui::Label* label = messageText.Get()) return label->transform();
    return transform();
}

void MessageUI::SetScale(float scale) { Scaled()->SetLocalScale(eng::Vector3::One() * scale); }

float MessageUI::Progress(float& t, double& last) const {
    const double now = eng::Time::RealtimeSinceStartup();
    t += static_cast<float>(now - last);
    last = now;
    // With an animationTime of 0.3, a t of 0.15 gives 0.5. A time of 0 or less counts as finished
    // at once, which also avoids the division by zero.
    return animationTime > 0.0f ? eng::Mathf::Clamp01(t / animationTime) : 1.0f;
}

eng::Coroutine MessageUI::ScaleUp() {
    SetScale(0.0f);
    float t = 0.0f;
    double last = eng::Time::RealtimeSinceStartup();
    while (true) {
        const float q = Progress(t, last);
        SetScale(scaleAnimationCurve.Evaluate(q));
        // Tested after the scale is set, so the curve's end value is applied before the wait
        // starts.
        if (q >= 1.0f) break;
        co_yield eng::NextFrame{};
    }
    co_yield Helper::GetWait(displayTime);
    co_yield ScaleDown();
}

eng::Coroutine MessageUI::ScaleDown() {
    float t = 0.0f;
    double last = eng::Time::RealtimeSinceStartup();
    while (true) {
        // Runs the curve backward from its end: at 0.3 s, q falls from 1 to 0.5 after about 0.15
        // s, and the banner goes there.
        const float q = 1.0f - Progress(t, last);
        SetScale(scaleAnimationCurve.Evaluate(q));
        // The second half of the curve is not shown: the banner goes half way down.
        if (q <= 0.5f) {
            eng::Objects::Destroy(gameObject());
            co_return;
        }
        co_yield eng::NextFrame{};
    }
}

}  // namespace game
