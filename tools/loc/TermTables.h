#pragma once

#include <filesystem>
#include <string>

#include "tools/loc/LocalizationXml.h"

namespace loc {

/// The game's term tables as a localization source: every "<Language>.json" of a folder (term to text) is a
/// language, its code the file's stem; languages in name order, terms in order of first appearance.
class TermTables {
public:
    /// False and `error` set when the folder or a table cannot be read.
    static bool Read(const std::filesystem::path& folder, LanguageSourceData& data, std::string& error);
    /// Writes the language at `index` back to its table (its non-empty texts, in term order), through a temporary
    /// file so a failed write leaves the table as it was. An empty text is no translation to the game.
    static bool Write(const std::filesystem::path& folder, const LanguageSourceData& data, size_t index,
                      std::string& error);
};

}  // namespace loc
