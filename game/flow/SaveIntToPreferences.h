#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/IntPreprocessor.h"

namespace game {

/// Writes every change of a data-bank value through to a preferences key (flushed by the next save).
class SaveIntToPreferences : public sdk::IntPreprocessor {
public:
    /// Stores `newValue` under `preferencesKey` and keeps it unchanged.
    int32_t OnValueChange(int32_t newValue) override;

    std::string preferencesKey;
};

}  // namespace game
