#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/DefaultFloatInitialisation.h"

namespace game {

/// Starts a data-bank value from a preferences key.
class LoadFloatFromPreferences : public sdk::DefaultFloatInitialisation {
public:
    /// The value stored under `preferencesKey`; the base's starting value when the key is absent.
    float GetInitialValue() override;

    std::string preferencesKey;
};

}  // namespace game
