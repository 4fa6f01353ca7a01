#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// The rate-the-game popup service. No store's rating prompt is attached, so it records what it is asked: every
/// request to show the prompt when its conditions allow and every custom event counted towards them, both traced
/// (kind "rate"). Its own conditions never allow the prompt here, so nothing is shown.
class RateGamePrompt : public kit::SceneSingleton<RateGamePrompt> {
public:
    /// Shows the rating prompt if the service's own conditions allow it.
    void ShowIfAllowed();
    /// Counts one custom event towards the prompt's conditions.
    void CountCustomEvent();

    int promptRequests = 0;
    int customEvents = 0;
};

}  // namespace game
