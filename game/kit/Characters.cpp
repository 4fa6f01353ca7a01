/*
 * Holds the name table of the heroes, which serves both the direct name lookup and callers that
 * walk or search the whole list.
 */
#include "game/kit/Characters.h"

#include <array>

namespace game {

namespace {
// Names are compared exactly by ValueIn, so changing the spelling or case of one stops data that
// uses the old name from being matched.
constexpr std::array<NamedValue<Characters>, 15> kNames{{
    {Characters::None, "None"},
    {Characters::Vexmoor, "Vexmoor"},
    {Characters::Granock, "Granock"},
    {Characters::Quillon, "Quillon"},
    {Characters::Tendrix, "Tendrix"},
    {Characters::Brakka, "Brakka"},
    {Characters::Ombrax, "Ombrax"},
    {Characters::Cogrim, "Cogrim"},
    {Characters::Ravik, "Ravik"},
    {Characters::Duskel, "Duskel"},
    {Characters::Zephrin, "Zephrin"},
    {Characters::Lumark, "Lumark"},
    {Characters::Grinzo, "Grinzo"},
    {Characters::Altivar, "Altivar"},
    {Characters::Hexana, "Hexana"},
}};
}  // namespace

// Searches the table from the front, so a number outside it, such as 15, ends in an empty view.
std::string_view CharactersName(Characters hero) { return NameIn<Characters>(kNames, hero); }

std::span<const NamedValue<Characters>> NamesOf(Characters) { return kNames; }

}  // namespace game
