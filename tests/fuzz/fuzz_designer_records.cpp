// The designer records as the asset store reads them: one JSON text handed to every record reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eng/World.h"
#include "eng/json/Json.h"
#include "game/records/BonusLevelData.h"
#include "game/records/CameraShakeProfile.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/records/HeroData.h"
#include "game/records/ItemData.h"
#include "game/records/LevelData.h"
#include "game/records/LevelPlatformData.h"
#include "game/records/UpgradesTuning.h"
#include "game/records/World.h"

namespace {
template <class T>
void ReadAs(const eng::Json& json) {
    T record{};
    std::string error;
    try {
        (void)ReadAsset(json, record, error);
    } catch (const std::exception&) {
        // The store takes a throwing reader as a broken record; only a crash is a finding.
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Some records are scene components, which register with the running world when they are made.
    static eng::World* const world = new eng::World();
    (void)world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<eng::Json> json = eng::ParseJson(text);
    if (!json) return 0;
    ReadAs<game::BonusLevelData>(*json);
    ReadAs<game::CameraShakeProfile>(*json);
    ReadAs<game::GameConfiguration>(*json);
    ReadAs<game::GameResources>(*json);
    ReadAs<game::HeroData>(*json);
    ReadAs<game::ItemData>(*json);
    ReadAs<game::LevelData>(*json);
    ReadAs<game::LevelPlatformData>(*json);
    ReadAs<game::UpgradesTuning>(*json);
    ReadAs<game::World>(*json);
    return 0;
}
