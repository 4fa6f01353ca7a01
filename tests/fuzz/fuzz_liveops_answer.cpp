// The live-ops answer as it comes off the network and the cached answer as it comes off the disk: both are read
// from the same bytes here, each by its own reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "sdk/variants/LiveOpsConfigResponse.h"
#include "sdk/variants/VerdexResponseData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<eng::Json> json = eng::ParseJson(text, &error);
    if (!json) return 0;
    try {
        Verdex::LiveOpsConfigResponse answer;
        (void)Verdex::LiveOpsConfigResponse::FromJson(*json, answer, error);
        Verdex::VerdexResponseData cached;
        if (Verdex::VerdexResponseData::FromJson(*json, cached, error)) (void)cached.ToJson().dump();
    } catch (const std::exception&) {
        // The cache's caller takes an exception as a broken cache; only a crash is a finding.
    }
    return 0;
}
