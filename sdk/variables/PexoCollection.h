#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sdk/variables/Observable.h"

namespace Orbane {

/// The key as collections store it: a legacy two-character type prefix ("b_", "i_", "f_", "s_", either case)
/// is removed; every other key is kept as it is.
std::string NormalizePexoKey(std::string_view key);
/// The normalised key folded to one case, for case-insensitive lookups.
std::string FoldPexoKey(std::string_view key);

/// Remote-variable cells of one value type by key. Keys compare case-insensitively after normalisation.
/// Cells live as long as the collection (until `Clear`), so a reference from `GetOrCreate` stays valid.
template <class T>
class PexoCollection {
public:
    using Cell = Observable<T>;

    /// The key's cell; a new cell holding `defaultValue` when the key has none (an existing cell keeps its
    /// value and the default is ignored).
    Cell& GetOrCreate(std::string_view key, T defaultValue) {
        const std::string normalized = NormalizePexoKey(key);
        if (Cell* cell = Find(normalized)) return *cell;
        return Insert(normalized, std::move(defaultValue));
    }

    /// The key's cell, or nullptr.
    Cell* TryGet(std::string_view key) const { return Find(NormalizePexoKey(key)); }
    bool TryGet(std::string_view key, Cell*& cell) const {
        cell = TryGet(key);
        return cell != nullptr;
    }

    /// Sets the key's cell to `value` (raising its `ValueChanged` on a change), creating it when absent.
    void AddOrSet(std::string_view key, T value) {
        const std::string normalized = NormalizePexoKey(key);
        if (Cell* cell = Find(normalized))
            cell->SetValue(std::move(value));
        else
            Insert(normalized, std::move(value));
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }
    int Count() const { return static_cast<int>(entries_.size()); }

    /// The key as the collection files it (normalised and folded to one case).
    static std::string Normalize(std::string_view key) { return FoldPexoKey(NormalizePexoKey(key)); }

    /// (key, cell) pairs in the order the keys were first stored; keys are the normalised keys.
    struct Entry {
        std::string key;
        std::shared_ptr<Cell> cell;
    };
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    Cell* Find(const std::string& normalized) const {
        auto it = index_.find(FoldPexoKey(normalized));
        return it == index_.end() ? nullptr : entries_[it->second].cell.get();
    }
    Cell& Insert(const std::string& normalized, T value) {
        index_.emplace(FoldPexoKey(normalized), entries_.size());
        entries_.push_back({normalized, std::make_shared<Cell>(std::move(value))});
        return *entries_.back().cell;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace Orbane
