/*
 * Builds the JSON body of a configuration request from values that VerdexClient has gathered,
 * including the encoded debug switches.
 */
#include "sdk/variants/PostConfigRequestBody.h"

#include "sdk/core/Base64.h"

namespace Verdex {

namespace {
eng::Json OrNull(const std::optional<std::string>& value) { return value ? eng::Json(*value) : eng::Json(nullptr); }
}  // namespace

// Only the optional members can become null; an empty UserAgent, AppVersion or UserId is sent as
// an empty text. Attributes that are not an object are sent as an empty object.
eng::Json PostConfigRequestBody::ToJson() const {
    return eng::Json{{"ua", UserAgent},
                     {"av", AppVersion},
                     {"sv", OrNull(SdkVersion)},
                     {"ti", OrNull(TokenId)},
                     {"dbg", OrNull(DebugParameter)},
                     {"ch", OrNull(ConfigHash)},
                     {"di", UserId},
                     {"attrs", Attributes.is_object() ? Attributes : eng::Json::object()},
                     {"env", OrNull(EnvironmentName)}};
}

// The switches are written even when both are false, so the result is never empty.
std::string PostConfigRequestBody::EncodeDebugParameter(const DebugOptions& options) {
    const eng::Json debug{{"force_config_refresh", options.ForceConfigRefresh},
                          {"show_validation_details", options.ShowUserAttributesWarnings}};
    return sdk::Base64Encode(debug.dump());
}

}  // namespace Verdex
