#include "tools/loc/TermTables.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace loc {

namespace fs = std::filesystem;

bool TermTables::Read(const fs::path& folder, LanguageSourceData& data, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "The folder " + folder.string() + " does not exist.";
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    data = {};
    std::map<std::string, size_t, std::less<>> termIndex;
    for (size_t language = 0; language < files.size(); ++language) {
        const fs::path& file = files[language];
        data.mLanguages.push_back({file.stem().string()});
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::ordered_json table = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (!in || table.is_discarded() || !table.is_object()) {
            error = "The table " + file.string() + " is not a JSON object of term to text.";
            return false;
        }
        for (const auto& [term, value] : table.items()) {
            if (!value.is_string()) {
                error = "The term \"" + term + "\" of " + file.string() + " is not a text.";
                return false;
            }
            auto [it, added] = termIndex.emplace(term, data.mTerms.size());
            if (added) data.mTerms.push_back({term, {}});
            TermData& entry = data.mTerms[it->second];
            if (entry.Languages.size() <= language) entry.Languages.resize(language + 1);
            entry.Languages[language] = value.get<std::string>();
        }
    }
    return true;
}

bool TermTables::Write(const fs::path& folder, const LanguageSourceData& data, size_t index, std::string& error) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const TermData& term : data.mTerms)
        if (term.Languages.size() > index && !term.Languages[index].empty()) table[term.Term] = term.Languages[index];
    // The code was found among the folder's own tables, so the path stays in the folder.
    const fs::path target = folder / (data.mLanguages.at(index).Code + ".json");
    const fs::path temporary = fs::path(target).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << table.dump(2) << '\n';
        if (!out.flush()) {
            error = "Cannot write " + temporary.string() + ".";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "Cannot replace " + target.string() + ".";
        return false;
    }
    return true;
}

}  // namespace loc
