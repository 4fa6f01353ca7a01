/*
 * Holds the name table of the shop items, for finding an item's name from its value and for
 * walking or searching the whole list.
 */
#include "game/kit/ItemID.h"

#include <array>

namespace game {

namespace {
// The item numbers have gaps, so a position in this table is not an item number: Head_Fire is 100
// but stands at index 7. Look entries up by value and never index the table with an item.
constexpr std::array<NamedValue<ItemID>, 20> kNames{{
    {ItemID::None, "None"},
    {ItemID::Hand_Axe, "Hand_Axe"},
    {ItemID::Hand_Hammer, "Hand_Hammer"},
    {ItemID::Hand_Knife, "Hand_Knife"},
    {ItemID::Hand_Shield, "Hand_Shield"},
    {ItemID::Hand_Sword, "Hand_Sword"},
    {ItemID::Hand_Christmas, "Hand_Christmas"},
    {ItemID::Head_Fire, "Head_Fire"},
    {ItemID::Head_Headset, "Head_Headset"},
    {ItemID::Head_InfStones, "Head_InfStones"},
    {ItemID::Head_LodrinH, "Head_LodrinH"},
    {ItemID::Head_Mohawk, "Head_Mohawk"},
    {ItemID::Head_Christmas, "Head_Christmas"},
    {ItemID::Back_Bow, "Back_Bow"},
    {ItemID::Back_DeadSword, "Back_DeadSword"},
    {ItemID::Back_SBackpack, "Back_SBackpack"},
    {ItemID::Back_TendrixLegs, "Back_TendrixLegs"},
    {ItemID::Back_GratheSword, "Back_GratheSword"},
    {ItemID::Back_Trident, "Back_Trident"},
    {ItemID::Back_Christmas, "Back_Christmas"},
}};
}  // namespace

// A number in a gap, such as 6, matches no entry and gives an empty name.
std::string_view ItemIDName(ItemID item) { return NameIn<ItemID>(kNames, item); }

std::span<const NamedValue<ItemID>> NamesOf(ItemID) { return kNames; }

}  // namespace game
