#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Toggle.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"

namespace game {

/// The sound of a toggle control: every change of the toggle beside it gives the button-click haptic and plays
/// its clip once. It listens only while enabled.
class ToggleSFX : public eng::Component {
public:
    SoundContext soundContext = SoundContext::UI;
    SoundType soundType = SoundType::UI_ClickButton;
    /// The toggle it listens to; the one on its object when not set.
    eng::Handle<eng::ui::Toggle> toggle;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(bool on);

    eng::Handle<eng::ui::Toggle> listening_;
};

}  // namespace game
