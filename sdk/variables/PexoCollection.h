#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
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

namespace detail {

/// `NormalizePexoKey` as a view of the caller's text, so a lookup copies nothing.
constexpr std::string_view StripPexoPrefix(std::string_view key) {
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
                return key.substr(2);
            default:
                break;
        }
    }
    return key;
}

/// One byte as `FoldPexoKey` folds it: ASCII lower-case letters only.
constexpr char FoldPexoByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// Eight bytes folded as `FoldPexoByte` folds each: the lower-case ASCII letters lose their case bit, every other
/// byte (a high-bit byte of UTF-8, '{' or '`' included) stays.
constexpr uint64_t FoldPexoWord(uint64_t bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = kOnes * 0x80;
    const uint64_t low7 = bytes & ~kHigh;
    // No byte carries into the next: each sum stays below 0x100.
    const uint64_t atLeastA = low7 + kOnes * (0x80 - 'a');
    const uint64_t aboveZ = low7 + kOnes * (0x80 - 'z' - 1);
    const uint64_t lower = atLeastA & ~aboveZ & ~bytes & kHigh;
    return bytes - (lower >> 2);
}

/// Hash and equality of keys as folded, computed on the fly: the index keeps the key as first stored, and a
/// lookup in any spelling folds nothing into a string of its own. The keys are long names, so the hash takes
/// eight bytes a step.
struct FoldedKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const {
        constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
        uint64_t hash = key.size() * kMix;
        size_t at = 0;
        for (; at + 8 <= key.size(); at += 8) {
            uint64_t word;
            std::memcpy(&word, key.data() + at, 8);
            hash = (hash ^ FoldPexoWord(word)) * kMix;
            hash ^= hash >> 29;
        }
        if (at < key.size()) {
            uint64_t word = 0;
            for (size_t i = at; i < key.size(); ++i)
                word |= static_cast<uint64_t>(static_cast<unsigned char>(key[i])) << (8 * (i - at));
            hash = (hash ^ FoldPexoWord(word)) * kMix;
            hash ^= hash >> 29;
        }
        return static_cast<size_t>(hash);
    }
};
struct FoldedKeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        // Most lookups spell the key as it was stored.
        if (a == b) return true;
        for (size_t i = 0; i < a.size(); ++i)
            if (FoldPexoByte(a[i]) != FoldPexoByte(b[i])) return false;
        return true;
    }
};

}  // namespace detail

/// Remote-variable cells of one value type by key. Keys compare case-insensitively after normalisation.
/// Cells live as long as the collection (until `Clear`), so a reference from `GetOrCreate` stays valid.
template <class T>
class PexoCollection {
public:
    PexoCollection() = default;
    // The index views the entries' own keys: a copy would view the original's.
    PexoCollection(const PexoCollection&) = delete;
    PexoCollection& operator=(const PexoCollection&) = delete;
    using Cell = Observable<T>;

    /// The key's cell; a new cell holding `defaultValue` when the key has none (an existing cell keeps its
    /// value and the default is ignored).
    Cell& GetOrCreate(std::string_view key, T defaultValue) {
        const std::string_view normalized = detail::StripPexoPrefix(key);
        if (Cell* cell = Find(normalized)) return *cell;
        return Insert(normalized, std::move(defaultValue));
    }

    /// The key's cell, or nullptr.
    Cell* TryGet(std::string_view key) const { return Find(detail::StripPexoPrefix(key)); }
    bool TryGet(std::string_view key, Cell*& cell) const {
        cell = TryGet(key);
        return cell != nullptr;
    }

    /// Sets the key's cell to `value` (raising its `ValueChanged` on a change), creating it when absent.
    void AddOrSet(std::string_view key, T value) {
        const std::string_view normalized = detail::StripPexoPrefix(key);
        if (Cell* cell = Find(normalized))
            cell->SetValue(std::move(value));
        else
            Insert(normalized, std::move(value));
    }

    void Clear() {
        index_.clear();
        entries_.clear();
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
    Cell* Find(std::string_view normalized) const {
        auto it = index_.find(normalized);
        return it == index_.end() ? nullptr : entries_[it->second].cell.get();
    }
    Cell& Insert(std::string_view normalized, T value) {
        entries_.push_back({std::string(normalized), std::make_shared<Cell>(std::move(value))});
        index_.emplace(std::string_view(entries_.back().key), entries_.size() - 1);
        return *entries_.back().cell;
    }

    // A deque, so an entry (and the key text the index views) stays where it is as the collection grows.
    std::deque<Entry> entries_;
    // The entries' keys (normalised, as first stored) to their places, compared as folded.
    std::unordered_map<std::string_view, size_t, detail::FoldedKeyHash, detail::FoldedKeyEqual> index_;
};

}  // namespace Orbane
