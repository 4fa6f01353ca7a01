/*
 * A progression event with no properties of its own: its data is the level_id written by the base.
 */
#pragma once

#include "sdk/core/analytics/ProgressionEvent.h"

namespace sdk::analytics {

class LevelCompleted : public ProgressionEvent {
public:
    using ProgressionEvent::ProgressionEvent;

protected:
    std::string_view ClassName() const override { return "LevelCompleted"; }
};

}  // namespace sdk::analytics
