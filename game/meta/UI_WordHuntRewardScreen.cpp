/*
 * Adds a staggered entrance to the base reward screen. Init lets the base choose and show the
 * buttons, rewinds any entrance still running, then starts a routine that plays the button tweens
 * in list order.
 */
#include "game/meta/UI_WordHuntRewardScreen.h"

#include <utility>

#include "eng/trace/Trace.h"
#include "game/kit/TransformTweener.h"

namespace game {

void UI_WordHuntRewardScreen::Init(const std::string& word, std::shared_ptr<const BaseWordHuntRewardData> reward,
                                   std::shared_ptr<const BaseWordHuntRewardData> additionalReward, bool claimWithRv,
                                   bool claimExtraWithRv, Callback onRewardClaimed, Callback onAdditionalRewardClaimed,
                                   Callback onRewardNotClaimed) {
    // Has to come first: it activates the screen and settles which claim buttons are active, and
    // ShowButtons skips the inactive ones.
    UI_WordHuntRewardScreenBase::Init(word, std::move(reward), std::move(additionalReward), claimWithRv,
                                      claimExtraWithRv, std::move(onRewardClaimed),
                                      std::move(onAdditionalRewardClaimed), std::move(onRewardNotClaimed));
    // An opening while the controls still come in starts them again.
    StopAllRoutines();
    for (eng::Handle<ScaleTweener>& handle : allButtons)
        if (ScaleTweener* tween = handle.Get()) tween->Stop();
    StartRoutine(ShowButtons());
}

eng::Coroutine UI_WordHuntRewardScreen::ShowButtons() {
    for (size_t i = 0; i < allButtons.size(); ++i) {
        ScaleTweener* tween = allButtons[i].Get();
        // A button that is not offered costs no delay.
        if (!tween || !tween->gameObject()->activeSelf()) continue;
        // The long delay belongs to the last list entry, not the last visible one. Three active
        // buttons start at about 0.2, 0.4 and 2.4 seconds.
        co_yield eng::WaitForSecondsRealtime{i + 1 == allButtons.size() ? kLastButtonDelay : kButtonDelay};
        // The screen may have been answered during the wait.
        tween = allButtons[i].Get();
        if (!tween || !tween->gameObject()->activeInHierarchy()) continue;
        tween->Play();
        if (eng::Trace::Enabled())
            eng::Trace::Emit("wordHunt", {{"op", "button"}, {"object", tween->gameObject()->name()}});
    }
}

}  // namespace game
