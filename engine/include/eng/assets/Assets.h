#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eng/core/Log.h"

namespace eng {

/// Whether the store writes a record's file name (without extension) into its `name` field. A record type that
/// carries its name says so by specialising this to true next to its `ReadAsset`; a type without such a field
/// then fails to compile instead of loading unnamed.
template <class T>
inline constexpr bool kNamedByFile = false;

/// Designer records by folder name: every `<root>/<Folder>/*.json` in file-name order, each read into a T by
/// the `bool ReadAsset(const nlohmann::ordered_json&, T&, std::string& error)` found next to T. A record that
/// does not read is logged as an error naming its file and left out; the others load. Tests register
/// in-memory records for a folder instead of files.
class AssetStore {
public:
    /// The folder that holds the record folders.
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    /// The folder that holds the record folders.
    const std::filesystem::path& Root() const { return root_; }

    /// Every record of `folder` that reads, in file-name order; read once, then cached.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        auto key = Key<T>(folder);
        if (auto it = cache_.find(key); it != cache_.end())
            return *std::static_pointer_cast<std::vector<std::shared_ptr<T>>>(it->second);
        std::shared_ptr<void> records;
        if (auto ahead = recordsAhead_.find(key); ahead != recordsAhead_.end()) {
            // Read during a scene's load: what reading them logged is logged now, as a read now would.
            for (const std::string& fault : ahead->second.faults) Debug::LogError(fault);
            records = std::move(ahead->second.records);
            recordsAhead_.erase(ahead);
        } else {
            records = ReadRecords<T>(folder, nullptr);
        }
        cache_[key] = records;
        return *std::static_pointer_cast<std::vector<std::shared_ptr<T>>>(records);
    }

    /// Whenever `folder` is read ahead (`ReadAhead`), its records are also read into T there, once its files are:
    /// the next `LoadAll<T>(folder)` takes them, and logs then what reading them logged. Declared once, before
    /// the loads (the composition root does), for the folders whose records a scene's build reads.
    template <class T>
    void ReadRecordsAhead(std::string_view folder) {
        recordReaders_.push_back({std::string(folder), [](AssetStore& store, const std::string& name) {
                                      auto key = Key<T>(name);
                                      // Loaded already, or registered in memory: nothing to read.
                                      if (store.cache_.count(key)) return;
                                      RecordsAhead ahead;
                                      ahead.records = store.ReadRecords<T>(name, &ahead.faults);
                                      store.recordsAhead_.insert_or_assign(std::move(key), std::move(ahead));
                                  }});
    }

    /// One record by path without extension ("MetaSystems/Meta Services"); nullptr when missing or broken.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        auto key = Key<T>(std::string("#") + std::string(path));
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> record;
        VisitFile(path, [&](const nlohmann::ordered_json& json) {
            record = std::make_shared<T>();
            if constexpr (kNamedByFile<T>) record->name = std::filesystem::path(std::string(path)).filename().string();
            std::string error;
            if (!Read(json, *record, error)) {
                Debug::LogError("Asset " + std::string(path) + ".json: " + error);
                record = nullptr;
            }
        });
        if (!record) return nullptr;
        cache_[key] = record;
        return record;
    }

    /// In-memory records for a folder, in place of its files.
    template <class T>
    void Register(std::string_view folder, std::vector<std::shared_ptr<T>> records) {
        cache_[Key<T>(folder)] = std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(records));
    }
    /// An in-memory record in place of the file `path`.
    template <class T>
    void RegisterOne(std::string_view path, std::shared_ptr<T> record) {
        cache_[Key<T>(std::string("#") + std::string(path))] = std::move(record);
    }
    /// Drops cached records, so the next load reads the files again.
    void Unload() {
        cache_.clear();
        DropReadAhead();
    }

    /// Queues every `*.json` of these folders (under the root, in file-name order) to be read ahead of its use,
    /// as a scene's asynchronous load does for the folders its build reads: `ReadAheadStep` parses them a few at
    /// a time, and the next read of such a file takes its document (or its fault, logged then as a read from the
    /// disk would log it) instead of the disk, once. Designer files do not change while the game runs.
    void ReadAhead(const std::vector<std::string>& folders);
    /// Parses up to `maxFiles` queued files, then (once every queued file is) reads queued folders' records within
    /// the same count; whether some remain queued.
    bool ReadAheadStep(size_t maxFiles);
    /// Files, and folders' records (`ReadRecordsAhead`), queued and not yet read.
    size_t ReadAheadQueued() const {
        return readAheadQueue_.size() - readAheadNext_ + recordsQueue_.size() - recordsNext_;
    }
    /// Files and folders' records queued or read ahead and not yet taken.
    size_t ReadAheadCount() const { return ReadAheadQueued() + readAhead_.size() + recordsAhead_.size(); }
    /// Forgets what was read ahead and not taken, and the queue: their memory goes, a later read uses the disk.
    void DropReadAhead();

    /// The JSON documents of a folder with their file stems, in file-name order; unreadable files are logged.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> ReadFolder(std::string_view folder) const;
    /// One JSON document by path without extension; nullopt (logged) when missing or malformed.
    std::optional<nlohmann::ordered_json> ReadFile(std::string_view path) const;

private:
    // The templates above reach the documents through these, so that this header needs no JSON.
    // With `faults`, what would be logged is kept there instead, in the order it would be logged.
    void VisitFolder(std::string_view folder,
                     const std::function<void(const std::string&, const nlohmann::ordered_json&)>& visit,
                     std::vector<std::string>* faults = nullptr) const;
    void VisitFile(std::string_view path, const std::function<void(const nlohmann::ordered_json&)>& visit) const;

    // A reader that throws on a record of the wrong shape fails that record only.
    template <class T>
    static bool Read(const nlohmann::ordered_json& json, T& record, std::string& error) {
        try {
            return ReadAsset(json, record, error);
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    template <class T>
    std::shared_ptr<std::vector<std::shared_ptr<T>>> ReadRecords(std::string_view folder,
                                                                 std::vector<std::string>* faults) const {
        auto records = std::make_shared<std::vector<std::shared_ptr<T>>>();
        VisitFolder(
            folder,
            [&](const std::string& name, const nlohmann::ordered_json& json) {
                auto record = std::make_shared<T>();
                if constexpr (kNamedByFile<T>) record->name = name;
                std::string error;
                if (Read(json, *record, error)) {
                    records->push_back(std::move(record));
                } else {
                    std::string fault = "Asset " + std::string(folder) + "/" + name + ".json: " + error;
                    if (faults)
                        faults->push_back(std::move(fault));
                    else
                        Debug::LogError(fault);
                }
            },
            faults);
        return records;
    }
    template <class T>
    static std::pair<std::type_index, std::string> Key(std::string_view folder) {
        return {std::type_index(typeid(T)), std::string(folder)};
    }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> ReadFolder(std::string_view folder,
                                                                           std::vector<std::string>* faults) const;
    // A file's outcome as read from the disk: its document, or why there is none.
    struct Document;
    static std::shared_ptr<Document> ReadDocument(const std::filesystem::path& file);
    // The document of `file`, read ahead or from the disk, its fault logged under `label` (or kept in `faults`).
    std::optional<nlohmann::ordered_json> ParseFile(const std::filesystem::path& file, std::string_view label,
                                                    std::vector<std::string>* faults = nullptr) const;

    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::vector<std::filesystem::path> readAheadQueue_;
    size_t readAheadNext_ = 0;
    // Taken by the const reads that use them: documents by file path, folder listings by folder.
    mutable std::unordered_map<std::string, std::shared_ptr<Document>> readAhead_;
    mutable std::unordered_map<std::string, std::vector<std::filesystem::path>> readAheadListings_;
    // Folders whose records are read ahead too, with their readers (one per `ReadRecordsAhead`), in declaration
    // order; the readers queued by `ReadAhead`; and the records read, with what reading them would have logged.
    struct RecordReader {
        std::string folder;
        void (*read)(AssetStore&, const std::string&);
    };
    struct RecordsAhead {
        std::shared_ptr<void> records;
        std::vector<std::string> faults;
    };
    std::vector<RecordReader> recordReaders_;
    std::vector<size_t> recordsQueue_;  // indices in recordReaders_
    size_t recordsNext_ = 0;
    std::map<std::pair<std::type_index, std::string>, RecordsAhead> recordsAhead_;
};

}  // namespace eng
