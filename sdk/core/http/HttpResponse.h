#pragma once

#include <string>
#include <vector>

#include "eng/json/Json.h"

namespace sdk {

/// An answered HTTP request: its status, its body as text and, once read, as JSON.
struct HttpResponse {
    int StatusCode = 0;
    std::string Text;
    /// The Content-Type header values.
    std::vector<std::string> ContentTypes;
    eng::Json Data;
};

}  // namespace sdk
