#pragma once

#include <span>
#include <string_view>

#include "game/kit/NamedValue.h"

namespace game {

/// The shop items; the prefix of a name is the slot the item is worn in.
enum class ItemID {
    None = 0,
    Hand_Axe = 1,
    Hand_Hammer = 2,
    Hand_Knife = 3,
    Hand_Shield = 4,
    Hand_Sword = 5,
    Hand_Christmas = 8,
    Head_Fire = 100,
    Head_Headset = 101,
    Head_InfStones = 102,
    Head_LodrinH = 103,
    Head_Mohawk = 104,
    Head_Christmas = 107,
    Back_Bow = 200,
    Back_DeadSword = 201,
    Back_SBackpack = 202,
    Back_TendrixLegs = 203,
    Back_GratheSword = 204,
    Back_Trident = 205,
    Back_Christmas = 208,
};

/// The item's name as written in the enumeration; empty for a value outside it.
std::string_view ItemIDName(ItemID item);
/// Every value with its name, None first.
std::span<const NamedValue<ItemID>> NamesOf(ItemID);

}  // namespace game
