#include "sdk/variables/PexoCollection.h"

namespace Orbane {

std::string NormalizePexoKey(std::string_view key) { return std::string(detail::StripPexoPrefix(key)); }

std::string FoldPexoKey(std::string_view key) {
    // Invariant folding: ASCII letters only, so a key's other bytes (UTF-8 included) compare exactly.
    std::string out(key);
    for (char& c : out) c = detail::FoldPexoByte(c);
    return out;
}

}  // namespace Orbane
