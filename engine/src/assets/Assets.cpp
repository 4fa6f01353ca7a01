#include "eng/assets/Assets.h"

#include "eng/json/Json.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
// The largest data file read, in bytes (the largest shipped one is under 16 KB).
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

std::optional<nlohmann::ordered_json> ParseFile(const std::filesystem::path& file, std::string_view label) {
    // A file past the limit is refused before it is read: parsing it, and what a record built from it, would take
    // memory and time without end.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxFileBytes) {
        Debug::LogError("Asset " + std::string(label) + " is " + std::to_string(size) + " bytes, past the limit of " +
                        std::to_string(kMaxFileBytes) + "; it is not read");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Asset " + std::string(label) + " could not be opened");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The one reader of the system, which refuses texts nested too deep to copy safely.
    auto json = ParseJson(buffer.str());
    if (!json) Debug::LogError("Asset " + std::string(label) + " is not valid JSON");
    return json;
}
}  // namespace

std::vector<std::pair<std::string, nlohmann::ordered_json>> AssetStore::ReadFolder(std::string_view folder) const {
    std::vector<std::pair<std::string, nlohmann::ordered_json>> out;
    if (root_.empty()) return out;  // no data folder: nothing to read, and not the working folder
    const auto dir = root_ / std::string(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string label = std::string(folder) + "/" + file.filename().string();
        if (auto json = ParseFile(file, label)) out.emplace_back(file.stem().string(), std::move(*json));
    }
    return out;
}

std::optional<nlohmann::ordered_json> AssetStore::ReadFile(std::string_view path) const {
    const auto file = root_ / (std::string(path) + ".json");
    std::error_code ec;
    if (root_.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Debug::LogError("Asset " + std::string(path) + ".json is missing");
        return std::nullopt;
    }
    return ParseFile(file, std::string(path) + ".json");
}

void AssetStore::VisitFolder(
    std::string_view folder,
    const std::function<void(const std::string&, const nlohmann::ordered_json&)>& visit) const {
    // Every file is read (and its faults logged) before the first record is, as the records' own faults follow.
    for (const auto& [name, json] : ReadFolder(folder)) visit(name, json);
}

void AssetStore::VisitFile(std::string_view path,
                           const std::function<void(const nlohmann::ordered_json&)>& visit) const {
    if (auto json = ReadFile(path)) visit(*json);
}

}  // namespace eng
