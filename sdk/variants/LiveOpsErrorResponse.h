#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Verdex {

/// An error answer: exactly "status" and "message".
struct LiveOpsErrorResponse {
    std::string status;
    std::string message;

    /// Reads strictly: nothing for a text that is not JSON, not an object, lacks a member, has a member of the
    /// wrong kind or has any other member.
    static std::optional<LiveOpsErrorResponse> ParseStrict(std::string_view text);
};

}  // namespace Verdex
