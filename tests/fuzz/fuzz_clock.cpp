// The wall-clock start of the command line (`--clock`), an ISO local date and time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eng/core/Time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto when = eng::DateTime::ParseIso(text)) (void)when->Ticks();
    return 0;
}
