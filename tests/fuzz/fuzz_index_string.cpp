// The designers' index strings ("0123(12)4"): the platform and body-part orders of the level records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<int> indices;
    std::string error;
    if (game::ParseIndexString(text, indices, error))
        for (const int index : indices)
            if (index < 0 || index > 99) __builtin_trap();
    return 0;
}
