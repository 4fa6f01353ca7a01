#include "sdk/variables/PexoCollection.h"

namespace Orbane {

std::string NormalizePexoKey(std::string_view key) {
    if (key.size() >= 2 && key[1] == '_') {
        switch (key[0]) {
            case 'B':
            case 'b':
            case 'I':
            case 'i':
            case 'F':
            case 'f':
            case 'S':
            case 's':
                return std::string(key.substr(2));
            default:
                break;
        }
    }
    return std::string(key);
}

std::string FoldPexoKey(std::string_view key) {
    // Invariant folding: ASCII letters only, so a key's other bytes (UTF-8 included) compare exactly.
    std::string out(key);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace Orbane
