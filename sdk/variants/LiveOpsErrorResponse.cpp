/*
 * Reads the server's error body for LiveOpsClient::Convert, which falls back to the bare status
 * name when nothing is returned.
 */
#include "sdk/variants/LiveOpsErrorResponse.h"

#include "eng/json/Json.h"

namespace Verdex {

std::optional<LiveOpsErrorResponse> LiveOpsErrorResponse::ParseStrict(std::string_view text) {
    auto json = eng::ParseJson(text);
    // Exactly two members, with both names found below, rules out any extra one.
    if (!json || !json->is_object() || json->size() != 2) return std::nullopt;
    auto status = json->find("status");
    auto message = json->find("message");
    if (status == json->end() || message == json->end() || !status->is_string() || !message->is_string())
        return std::nullopt;
    return LiveOpsErrorResponse{status->get<std::string>(), message->get<std::string>()};
}

}  // namespace Verdex
