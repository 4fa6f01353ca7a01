#pragma once

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"

namespace game {

/// Plays a sound each time its object appears: at once, or `delayAmount` seconds of game time later.
class ButtonIntroSound : public eng::Component {
public:
    game::SoundContext SoundContext = game::SoundContext::UI;
    game::SoundType SoundType = game::SoundType::UI_ButtonPop;
    bool delay = false;
    float delayAmount = 0;

protected:
    void OnEnable() override;

private:
    eng::Coroutine PlayLater(float seconds);
    void Play();
};

}  // namespace game
