/*
 * Turns the wait left into the gauge's button state, fill and text. The room calls `SetTimeLeft`
 * and gets the player's press back through `Claimed`; the gauge keeps no time of its own.
 */
#include "meta/idleroom/IdleRoomClaimGauge.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "eng/ui/Localization.h"
#include "eng/ui/Widgets.h"

namespace meta {

std::string IdleRoomClaimGauge::RemainingText(TimeSpan timeLeft) {
    // Whole seconds rounded up, so a wait not yet over never reads "0s".
    const int64_t total = std::max<int64_t>(std::chrono::ceil<std::chrono::seconds>(timeLeft).count(), 0);
    const int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    const bool showHours = h != 0;
    // Zero minutes are shown only between hours and seconds: 3605 seconds gives "1h 0min 5s",
    // while 3600 gives "1h" and 5 gives "5s".
    const bool showMinutes = !(h == 0 && m == 0) && !(showHours && m == 0 && s == 0);
    // Falls back to "0s" when there is nothing else to show, so the text is never empty.
    const bool showSeconds = s != 0 || (!showHours && !showMinutes);
    std::string text;
    auto part = [&](int64_t value, const char* suffix) {
        if (!text.empty()) text += ' ';
        text += std::to_string(value) + suffix;
    };
    if (showHours) part(h, "h");
    if (showMinutes) part(m, "min");
    if (showSeconds) part(s, "s");
    return text;
}

void IdleRoomClaimGauge::SetTimeLeft(TimeSpan timeLeft, int claimDurationSeconds) {
    ready_ = timeLeft.count() <= 0;
    if (eng::GameObject* go = claimButton.Get()) go->SetActive(ready_);
    if (eng::GameObject* go = claimDisabled.Get()) go->SetActive(!ready_);
    if (eng::ui::Image* fill = gauge.Get()) {
        const double seconds = std::chrono::duration<double>(timeLeft).count();
        // A duration of zero or less is replaced by 1 to avoid dividing by zero.
        const double duration = claimDurationSeconds > 0 ? claimDurationSeconds : 1;
        // The fill grows as the wait runs down: 5400 seconds left of 21600 gives 1 - 0.25 = 0.75.
        fill->SetFillAmount(static_cast<float>(1.0 - seconds / duration));
    }
    if (eng::ui::Label* text = remainingTime.Get()) text->SetText(ready_ ? ReadyText() : RemainingText(timeLeft));
}

std::string LocalizedIdleRoomClaimGauge::ReadyText() const {
    std::string translated;
    // Without a translation for the term, the plain `timeOverText` is used.
    if (eng::ui::Localization::TryGetTranslation(readyToClaimTermKey, translated)) return translated;
    return timeOverText;
}

}  // namespace meta
