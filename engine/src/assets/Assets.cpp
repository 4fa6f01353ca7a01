/*
 * Loads JSON data files from folders under one root and hands them out by name, on demand or from
 * documents read ahead in small steps. ReadAhead lists folders and queues their files,
 * ReadAheadStep parses them within a budget and then runs the folders' record readers, and
 * ReadFolder and ReadFile take what is ready or go to disk. Even these const readers remove
 * entries from the shared read-ahead maps, so a document read ahead serves one read.
 */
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

// The `*.json` files of `dir` in file-name order.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
    // A missing folder gives an empty list, not an error. The sort is needed because directory
    // iteration has no specified order.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

// The result of reading one file. The fault is kept here rather than reported, because a
// read-ahead has neither the caller's label nor its fault list; ParseFile words it later. `size`
// is set only for TooLarge.
struct AssetStore::Document {
    enum class Fault { None, TooLarge, Unopened, Invalid };
    std::optional<nlohmann::ordered_json> json;
    Fault fault = Fault::None;
    std::uintmax_t size = 0;
};

std::shared_ptr<AssetStore::Document> AssetStore::ReadDocument(const std::filesystem::path& file) {
    // A file past the limit is refused before it is read: parsing it, and what a record built from it, would take
    // memory and time without end.
    auto read = std::make_shared<Document>();
    Document& document = *read;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A failed size query returns the largest uintmax_t, so without the `ec` test a missing file
    // would count as too large instead of Unopened. A file of exactly 1048576 bytes is still read.
    if (!ec && size > kMaxFileBytes) {
        document.fault = Document::Fault::TooLarge;
        document.size = size;
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        document.fault = Document::Fault::Unopened;
        return read;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The one reader of the system, which refuses texts nested too deep to copy safely.
    document.json = ParseJson(buffer.str());
    if (!document.json) document.fault = Document::Fault::Invalid;
    return read;
}

std::optional<nlohmann::ordered_json> AssetStore::ParseFile(const std::filesystem::path& file, std::string_view label,
                                                            std::vector<std::string>* faults) const {
    std::shared_ptr<Document> read;
    // The key is the path as spelled, so a document is found only when the path is built as
    // ReadAheadStep had it; otherwise the file is read now.
    if (auto ahead = readAhead_.find(file.native()); ahead != readAhead_.end()) {
        read = std::move(ahead->second);
        // The entry must go, since the JSON is moved out of the document below and a second lookup
        // would find a moved-from value.
        readAhead_.erase(ahead);
    } else {
        read = ReadDocument(file);
    }
    Document& document = *read;
    std::string fault;
    switch (document.fault) {
        case Document::Fault::None:
            break;
        case Document::Fault::TooLarge:
            fault = "Asset " + std::string(label) + " is " + std::to_string(document.size) +
                    " bytes, past the limit of " + std::to_string(kMaxFileBytes) + "; it is not read";
            break;
        case Document::Fault::Unopened:
            fault = "Asset " + std::string(label) + " could not be opened";
            break;
        case Document::Fault::Invalid:
            fault = "Asset " + std::string(label) + " is not valid JSON";
            break;
    }
    if (!fault.empty()) {
        // With a list the caller gets the fault and nothing is logged here.
        if (faults)
            faults->push_back(std::move(fault));
        else
            Debug::LogError(fault);
    }
    return std::move(document.json);
}

void AssetStore::ReadAhead(const std::vector<std::string>& folders) {
    if (root_.empty()) return;
    for (const std::string& folder : folders) {
        std::vector<std::filesystem::path> files = JsonFiles(root_ / folder);
        // Copied into the queue before the listing is moved into the map, as both need the paths.
        readAheadQueue_.insert(readAheadQueue_.end(), files.begin(), files.end());
        readAheadListings_.insert_or_assign(folder, std::move(files));
        for (const RecordReader& reader : recordReaders_)
            if (reader.folder == folder) recordsQueue_.push_back(static_cast<size_t>(&reader - recordReaders_.data()));
    }
}

// Returns true while work is left. Files and record readers share the budget: with maxFiles 4,
// three files and two readers, the first call reads the files and runs one reader, and the second
// runs the other and returns false. A budget of 0 makes no progress.
bool AssetStore::ReadAheadStep(size_t maxFiles) {
    size_t read = 0;
    for (; read < maxFiles && readAheadNext_ < readAheadQueue_.size(); ++read) {
        const std::filesystem::path& file = readAheadQueue_[readAheadNext_++];
        readAhead_.insert_or_assign(file.native(), ReadDocument(file));
    }
    if (readAheadNext_ < readAheadQueue_.size()) return true;
    readAheadQueue_.clear();
    readAheadNext_ = 0;
    // A folder's records are read from its documents, which are all read by now.
    for (; read < maxFiles && recordsNext_ < recordsQueue_.size(); ++read) {
        const RecordReader& reader = recordReaders_[recordsQueue_[recordsNext_++]];
        reader.read(*this, reader.folder);
    }
    if (recordsNext_ < recordsQueue_.size()) return true;
    recordsQueue_.clear();
    recordsNext_ = 0;
    return false;
}

void AssetStore::DropReadAhead() {
    readAheadQueue_.clear();
    // The cursor goes back with its queue: left at 5, it would skip the first five files queued
    // next.
    readAheadNext_ = 0;
    readAhead_.clear();
    readAheadListings_.clear();
    recordsQueue_.clear();
    recordsNext_ = 0;
    recordsAhead_.clear();
}

std::vector<std::pair<std::string, nlohmann::ordered_json>> AssetStore::ReadFolder(std::string_view folder) const {
    return ReadFolder(folder, nullptr);
}

// Pairs come in file-name order, keyed by file name without extension. A file that fails is left
// out, so the result can be shorter than the folder.
std::vector<std::pair<std::string, nlohmann::ordered_json>> AssetStore::ReadFolder(
    std::string_view folder, std::vector<std::string>* faults) const {
    std::vector<std::pair<std::string, nlohmann::ordered_json>> out;
    if (root_.empty()) return out;  // no data folder: nothing to read, and not the working folder
    std::vector<std::filesystem::path> files;
    if (auto listed = readAheadListings_.find(std::string(folder)); listed != readAheadListings_.end()) {
        // The listing dates from ReadAhead, so files added since are not seen by this call; the
        // next one scans the folder again.
        files = std::move(listed->second);
        readAheadListings_.erase(listed);
    } else {
        files = JsonFiles(root_ / std::string(folder));
    }
    for (const auto& file : files) {
        const std::string label = std::string(folder) + "/" + file.filename().string();
        if (auto json = ParseFile(file, label, faults)) out.emplace_back(file.stem().string(), std::move(*json));
    }
    return out;
}

std::optional<nlohmann::ordered_json> AssetStore::ReadFile(std::string_view path) const {
    const auto file = root_ / (std::string(path) + ".json");
    std::error_code ec;
    // Checked on disk even for a document read ahead. An empty root would make the path relative
    // to the working folder.
    if (root_.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Debug::LogError("Asset " + std::string(path) + ".json is missing");
        return std::nullopt;
    }
    return ParseFile(file, std::string(path) + ".json");
}

// The references given to `visit` last only until the loop ends, so a visitor copies what it
// keeps.
void AssetStore::VisitFolder(std::string_view folder,
                             const std::function<void(const std::string&, const nlohmann::ordered_json&)>& visit,
                             std::vector<std::string>* faults) const {
    // Every file is read (and its faults logged) before the first record is, as the records' own faults follow.
    for (const auto& [name, json] : ReadFolder(folder, faults)) visit(name, json);
}

void AssetStore::VisitFile(std::string_view path,
                           const std::function<void(const nlohmann::ordered_json&)>& visit) const {
    // On failure `visit` is not called, and ReadFile has already logged why.
    if (auto json = ReadFile(path)) visit(*json);
}

}  // namespace eng
