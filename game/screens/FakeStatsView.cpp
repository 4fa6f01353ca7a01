/*
 * Fills the labels with either the percentage text or the two numbers, skipping a label that is
 * not set.
 */
#include "game/screens/FakeStatsView.h"

#include "eng/scene/GameObject.h"

namespace game {

void FakeStatsView::SetTextValues(int power, int speed, const std::string& percentage) {
    // In text-only mode both numbers are ignored and the speed label keeps its text.
    if (_isTextOnly) {
        if (percentage.empty()) {
            gameObject()->SetActive(false);
            return;
        }
        if (eng::ui::Label* label = _fakePowerText.Get()) label->SetText(percentage);
        return;
    }
    if (eng::ui::Label* label = _fakePowerText.Get()) label->SetText(std::to_string(power));
    if (eng::ui::Label* label = _fakeSpeedText.Get()) label->SetText(std::to_string(speed));
}

}  // namespace game
