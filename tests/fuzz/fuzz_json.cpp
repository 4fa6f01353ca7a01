// The JSON reader every file and answer of the system goes through: any text parses or fails cleanly, never
// exhausting the stack, and what parses survives a copy and a print.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eng/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (std::optional<eng::Json> json = eng::ParseJson(text, &error)) {
        const eng::Json copy = *json;
        (void)eng::JsonDeepEquals(copy, *json);
        (void)json->dump(-1, ' ', false, eng::Json::error_handler_t::replace);
    }
    return 0;
}
