#pragma once

#include <string>

#include "eng/json/Json.h"

namespace Verdex {

/// The service's configuration snapshot: a hash and the parameter values by key (a JSON object).
struct VerdexConfig {
    std::string Hash;
    eng::Json Parameters = eng::Json::object();
};

}  // namespace Verdex
