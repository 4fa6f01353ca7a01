#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/FloatPreprocessor.h"

namespace game {

/// Writes every change of a data-bank value through to a preferences key (flushed by the next save).
class SaveFloatToPreferences : public sdk::FloatPreprocessor {
public:
    /// Stores `newValue` under `preferencesKey` and keeps it unchanged.
    float OnValueChange(float newValue) override;

    std::string preferencesKey;
};

}  // namespace game
