#pragma once

#include <optional>
#include <string>

#include "eng/json/Json.h"
#include "sdk/variants/DebugOptions.h"

namespace Verdex {

/// The body of a configuration request. Absent values are written as JSON null.
struct PostConfigRequestBody {
    std::string UserAgent;
    std::string AppVersion;
    std::optional<std::string> SdkVersion;
    std::optional<std::string> TokenId;
    std::optional<std::string> DebugParameter;
    std::optional<std::string> ConfigHash;
    std::string UserId;
    eng::Json Attributes = eng::Json::object();
    std::optional<std::string> EnvironmentName;

    /// "ua", "av", "sv", "ti", "dbg", "ch", "di", "attrs", "env", in that order.
    eng::Json ToJson() const;
    /// The "dbg" text: base64 of the debug object's compact UTF-8 JSON.
    static std::string EncodeDebugParameter(const DebugOptions& options);
};

}  // namespace Verdex
