#pragma once

#include "eng/scene/Component.h"

namespace game {

/// Sends the design event "MainMenu:NotEnoughGems" each time its object is shown (the menu's not-enough-gems
/// notice).
class SendDesignEventWhenEnabled : public eng::Component {
public:
    static constexpr const char* kEventName = "MainMenu:NotEnoughGems";

protected:
    void OnEnable() override;
};

}  // namespace game
