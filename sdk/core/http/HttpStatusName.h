#pragma once

#include <string>

namespace sdk {

/// The PascalCase name of an HTTP status (404 -> "NotFound"); the number itself for a status without a name.
std::string HttpStatusName(int statusCode);

}  // namespace sdk
