#pragma once

#include <string>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "game/kit/ItemID.h"

namespace game {

/// The designer record of one shop item (folder "ItemData").
struct ItemData {
    ItemID item = ItemID::None;
    std::string displayName{};
    /// The record's file name without extension.
    std::string name{};
};

/// Reads one item record; `item` must name a shop item.
bool ReadAsset(const eng::Json& json, ItemData& record, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::ItemData> = true;
