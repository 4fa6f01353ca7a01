#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"

namespace game {

/// One designer file of a folder, read as a record of T with the folder's other files: the record, or why it did
/// not read. A folder of such files can be read during a scene's load (`AssetStore::ReadRecordsAhead`), and the
/// file's taker logs its fault then, as reading the file alone would have.
template <class T>
struct DesignerFile {
    std::string name;
    std::shared_ptr<const T> record;  // nullptr when it did not read
    std::string error;
};

/// Never fails the folder's read: a record that does not read keeps its reason for the taker.
template <class T>
bool ReadAsset(const eng::Json& json, DesignerFile<T>& file, std::string& /*error*/) {
    auto record = std::make_shared<T>();
    if constexpr (eng::kNamedByFile<T>) record->name = file.name;
    std::string problem;
    bool read = false;
    try {
        read = ReadAsset(json, *record, problem);
    } catch (const std::exception& e) {
        // As the store's own read reports a reader that throws.
        problem = e.what();
    }
    if (read)
        file.record = std::move(record);
    else
        file.error = std::move(problem);
    return true;
}

/// The file `path` ("Folder/File", no extension) among its folder's records (read ahead, or read now with the
/// folder's other files); nullptr when the folder has no readable document of that name, its fault (a malformed
/// document) logged by the read of the folder.
template <class T>
std::shared_ptr<const DesignerFile<T>> TakeDesignerFile(eng::AssetStore& store, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    const std::string_view name = path.substr(slash + 1);
    for (const auto& file : store.LoadAll<DesignerFile<T>>(path.substr(0, slash)))
        if (file->name == name) return file;
    return nullptr;
}

/// Whether the data folder holds `path` ("Folder/File", no extension): a file its folder's read did not give
/// was malformed, and was logged there.
inline bool DesignerFileExists(const eng::AssetStore& store, std::string_view path) {
    std::error_code ec;
    return !store.Root().empty() && std::filesystem::is_regular_file(store.Root() / (std::string(path) + ".json"), ec);
}

/// The record of `path` ("Folder/File", no extension) from its folder's records, logged as a read of the file
/// alone logs it: a record that does not read as "Asset <path>.json: <why>" and `suffix`, a malformed document by
/// the folder's read, a missing file by the store; nullptr for each.
template <class T>
std::shared_ptr<const T> TakeDesignerRecord(eng::AssetStore& store, std::string_view path,
                                            std::string_view suffix = {}) {
    if (const auto file = TakeDesignerFile<T>(store, path)) {
        if (file->record) return file->record;
        eng::Debug::LogError("Asset " + std::string(path) + ".json: " + file->error + std::string(suffix));
        return nullptr;
    }
    if (!DesignerFileExists(store, path)) store.ReadFile(path);  // which logs it missing
    return nullptr;
}

}  // namespace game

template <class T>
inline constexpr bool eng::kNamedByFile<game::DesignerFile<T>> = true;
