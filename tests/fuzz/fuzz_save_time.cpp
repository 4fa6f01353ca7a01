// The saved game's save time, the binary date form as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eng/core/Time.h"
#include "game/flow/SaveGameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto ticks = game::SaveGameManager::ParseSaveTime(text))
        if (*ticks < 0 || *ticks > eng::DateTime::MaxTicks) __builtin_trap();
    return 0;
}
