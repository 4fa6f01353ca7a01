/*
 * A progression event that carries just the level_id its base writes and differs by its class
 * name.
 */
#pragma once

#include "sdk/core/analytics/ProgressionEvent.h"

namespace sdk::analytics {

class LevelStarted : public ProgressionEvent {
public:
    using ProgressionEvent::ProgressionEvent;

protected:
    std::string_view ClassName() const override { return "LevelStarted"; }
};

}  // namespace sdk::analytics
