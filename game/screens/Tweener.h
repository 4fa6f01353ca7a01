#pragma once

#include "eng/scene/Component.h"

namespace game {

/// What code and other screens play of a designer-placed tweener, whatever it animates.
class TweenerBase : public eng::Component {
public:
    /// Plays the steps forward from the first, in the tweener's loop mode.
    virtual void Play() = 0;
    /// Plays the steps backward from the last.
    virtual void PlayReversed() = 0;
    /// Rewinds to the first step at its start and stops.
    virtual void Stop() = 0;
    /// Stops where it is.
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
};

}  // namespace game
