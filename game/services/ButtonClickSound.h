#pragma once

#include "eng/scene/Component.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"

namespace game {

/// Plays a sound whenever the button on its object is clicked, while this component is enabled.
class ButtonClickSound : public eng::Component {
public:
    game::SoundContext SoundContext = game::SoundContext::UI;
    game::SoundType SoundType = game::SoundType::UI_ClickButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
};

}  // namespace game
