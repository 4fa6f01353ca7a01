#include "tools/loc/TermTables.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace loc {

namespace fs = std::filesystem;

namespace {

// The terms of one table in file order, from the parser's events: an object of term to text, nothing else.
struct TableReader : nlohmann::json_sax<nlohmann::json> {
    std::vector<std::pair<std::string, std::string>> entries;
    std::optional<std::string> notText;  // the first term whose value is not a text
    int depth = 0;
    bool object = false;
    std::string key_;

    bool IsTable() const { return object && !notText; }
    // A value at the table's own level that is not a text ends the read.
    bool Other() {
        if (depth == 1) {
            notText = key_;
            return false;
        }
        return depth > 1;
    }
    bool null() override { return Other(); }
    bool boolean(bool) override { return Other(); }
    bool number_integer(number_integer_t) override { return Other(); }
    bool number_unsigned(number_unsigned_t) override { return Other(); }
    bool number_float(number_float_t, const string_t&) override { return Other(); }
    bool binary(binary_t&) override { return Other(); }
    bool string(string_t& value) override {
        if (depth != 1) return Other();
        entries.emplace_back(std::move(key_), std::move(value));
        return true;
    }
    bool start_object(std::size_t) override {
        if (depth == 0) object = true;
        if (depth >= 1) return Other();
        ++depth;
        return true;
    }
    bool key(string_t& value) override {
        key_ = value;
        return true;
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override { return Other(); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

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
        // Read as a stream of term and text: a parsed object that keeps its order looks each key up among the keys
        // before it, which grows with the square of the terms.
        TableReader reader;
        const bool parsed = in && nlohmann::json::sax_parse(text.str(), &reader) && reader.IsTable();
        if (!parsed && !reader.notText) {
            error = "The table " + file.string() + " is not a JSON object of term to text.";
            return false;
        }
        if (reader.notText) {
            error = "The term \"" + *reader.notText + "\" of " + file.string() + " is not a text.";
            return false;
        }
        for (auto& [term, value] : reader.entries) {
            auto [it, added] = termIndex.emplace(term, data.mTerms.size());
            if (added) data.mTerms.push_back({term, {}});
            TermData& entry = data.mTerms[it->second];
            if (entry.Languages.size() <= language) entry.Languages.resize(language + 1);
            entry.Languages[language] = std::move(value);
        }
    }
    return true;
}

bool TermTables::Write(const fs::path& folder, const LanguageSourceData& data, size_t index, std::string& error) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    // Appended in term order without a look-up (the terms are distinct), so the table is written in linear time.
    auto& entries = static_cast<std::vector<std::pair<const std::string, nlohmann::ordered_json>>&>(
        table.get_ref<nlohmann::ordered_json::object_t&>());
    entries.reserve(data.mTerms.size());
    for (const TermData& term : data.mTerms)
        if (term.Languages.size() > index && !term.Languages[index].empty())
            entries.emplace_back(term.Term, term.Languages[index]);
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
