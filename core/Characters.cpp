/*
 * Gives each listed hero its name as a view of a string literal, so the result stays valid for the
 * whole run.
 */
#include "core/Characters.h"

namespace game {

std::string_view CharactersName(Characters hero) {
    // There is no default case, so a compiler with switch warnings on can point out an enumerator
    // that lacks a name.
    switch (hero) {
        case Characters::None:
            return "None";
        case Characters::Vexmoor:
            return "Vexmoor";
        case Characters::Granock:
            return "Granock";
        case Characters::Quillon:
            return "Quillon";
        case Characters::Tendrix:
            return "Tendrix";
        case Characters::Brakka:
            return "Brakka";
        case Characters::Ombrax:
            return "Ombrax";
        case Characters::Cogrim:
            return "Cogrim";
        case Characters::Ravik:
            return "Ravik";
        case Characters::Duskel:
            return "Duskel";
        case Characters::Zephrin:
            return "Zephrin";
        case Characters::Lumark:
            return "Lumark";
        case Characters::Grinzo:
            return "Grinzo";
        case Characters::Altivar:
            return "Altivar";
        case Characters::Hexana:
            return "Hexana";
    }
    // Reached by a value without a case; the empty view differs from the text "None".
    return {};
}

}  // namespace game
