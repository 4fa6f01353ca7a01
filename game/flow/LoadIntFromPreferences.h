#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/DefaultIntInitialisation.h"

namespace game {

/// Starts a data-bank value from a preferences key.
class LoadIntFromPreferences : public sdk::DefaultIntInitialisation {
public:
    /// The value stored under `preferencesKey`; the base's starting value when the key is absent.
    int32_t GetInitialValue() override;

    std::string preferencesKey;
};

}  // namespace game
