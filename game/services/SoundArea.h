#pragma once

#include <string>

#include "eng/audio/Audio.h"
#include "eng/physics/Collider.h"
#include "eng/physics/LayerMask.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"

namespace game {

/// Plays its sound while something on one of its layers (and with its tag, when one is set) is inside its
/// trigger area.
class SoundArea : public eng::Component {
public:
    /// Plays (true) or stops (false) the source; nothing while the area's object is inactive.
    void TogglePlay(bool play);
    /// Plays the source when the object is active (moving obstacles call it).
    void DirectPlay();

    // Contacts come from the physics steps; they are public so that contacts can also be fed by hand.
    ContactCallbacks ContactCallbacksUsed() const override {
        return ContactCallbacks::TriggerEnter | ContactCallbacks::TriggerExit;
    }
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    /// The source to play; when empty, the first one on the object or its children.
    eng::Handle<eng::AudioSource> SoundSource;
    eng::LayerMask SensorMask;
    /// Empty: any object on the layers.
    std::string Tag;
    game::SoundContext SoundContext = game::SoundContext::ObstacleGeneral;
    game::SoundType SoundType = game::SoundType::Obstacle_Idle;
    /// The looked-up clip, set on the source at start.
    eng::AudioClip clip;

protected:
    void OnStart() override;
    void OnDisable() override;
};

}  // namespace game
