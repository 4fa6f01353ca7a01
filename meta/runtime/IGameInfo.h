#pragma once

#include "eng/core/Event.h"

namespace meta {

/// What the game tells the meta packages about the player's progress. The game implements it; the runtime
/// initialises it once and disposes of it when the settings go.
class IGameInfo {
public:
    virtual ~IGameInfo() = default;
    virtual void Initialize() = 0;
    /// The 1-based level the player is on.
    virtual int CurrentLevel() const = 0;
    /// Raised with the new level whenever `CurrentLevel` changes.
    virtual eng::EventSink<int>& CurrentLevelChanged() = 0;
    virtual void Dispose() = 0;
};

}  // namespace meta
