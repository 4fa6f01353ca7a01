/*
 * Cycles a label through four texts for as long as its routine runs.
 */
#include "game/meta/LoadingText.h"

namespace game {

namespace {

constexpr const char* kTexts[] = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};

}  // namespace

void LoadingText::OnEnable() { StartRoutine(Animate()); }

eng::Coroutine LoadingText::Animate() {
    // The step wraps from 3 to 0, so a full cycle takes 4 x 0.3 = 1.2 s.
    for (size_t step = 0;; step = (step + 1) % std::size(kTexts)) {
        if (eng::ui::Label* label = loadingTmp.Get()) label->SetText(kTexts[step]);
        co_yield eng::WaitForSeconds{kStepSeconds};
    }
}

}  // namespace game
