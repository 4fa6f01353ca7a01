#pragma once

#include <string>
#include <string_view>

namespace sdk {

/// Standard base64 with padding.
std::string Base64Encode(std::string_view bytes);

}  // namespace sdk
