#pragma once

#include <string>

#include "eng/audio/Audio.h"
#include "eng/physics/Collider.h"
#include "eng/physics/LayerMask.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"

namespace game {

/// Plays its sound once when something on one of its layers (and with its tag, when one is set) enters its
/// trigger; it never stops by itself.
class SoundTrigger : public eng::Component {
public:
    /// Takes the source (or the first one on the object or its children) and sets the looked-up clip on it.
    void Init();
    /// Plays (true) or stops (false) the source.
    void TogglePlay(bool play);

    // Contacts come from the physics steps; public so that contacts can also be fed by hand.
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

    eng::Handle<eng::AudioSource> SoundSource;
    eng::LayerMask SensorMask;
    std::string Tag;
    game::SoundContext SoundContext = game::SoundContext::ObstacleGeneral;
    game::SoundType SoundType = game::SoundType::Obstacle_Appear;
    eng::AudioClip clip;

private:
    bool initialized_ = false;
};

}  // namespace game
