#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "meta/runtime/TimeUtilities.h"

namespace eng::ui {
class Button;
class Image;
class Label;
}  // namespace eng::ui

namespace meta {

/// The chest's gauge: the time left as text and fill, and the claim button once the wait is over.
class IdleRoomClaimGauge : public eng::Component {
public:
    /// Ready only once nothing is left, whole days included; the text counts days in its hours ("27h").
    void SetTimeLeft(TimeSpan timeLeft, int claimDurationSeconds);
    bool IsReady() const { return ready_; }
    /// The claim button's press.
    void OnClaimClicked() { Claimed.Invoke(); }

    /// The duration text: hours (days counted in), minutes and seconds (rounded up) with " ", "h", "min", "s", by
    /// the rules of `TimeUtilities::ToHmsString`.
    static std::string RemainingText(TimeSpan timeLeft);

    eng::Handle<eng::GameObject> claimButton;
    eng::Handle<eng::GameObject> claimDisabled;
    eng::Handle<eng::ui::Image> gauge;
    eng::Handle<eng::ui::Label> remainingTime;
    std::string timeOverText = "READY";
    eng::Event<IdleRoomClaimGauge> Claimed;

protected:
    virtual std::string ReadyText() const { return timeOverText; }

private:
    bool ready_ = false;
};

/// The gauge whose ready text is the translation of `readyToClaimTermKey`.
class LocalizedIdleRoomClaimGauge : public IdleRoomClaimGauge {
public:
    std::string readyToClaimTermKey = "IdleRoom_ReadyToClaim";

protected:
    std::string ReadyText() const override;
};

}  // namespace meta
