#pragma once

#include <string>

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// One variant of the display-only statistics of a hero card: two numbers, or the record's percentage text.
class FakeStatsView : public eng::Component {
public:
    /// Text-only: hides itself for an empty percentage text, else shows that text in the power label. Otherwise
    /// writes power and speed as decimal numbers.
    void SetTextValues(int power, int speed, const std::string& percentage);

    eng::Handle<eng::ui::Label> _fakePowerText;
    eng::Handle<eng::ui::Label> _fakeSpeedText;
    bool _isTextOnly = false;
};

}  // namespace game
