#pragma once

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/variables/Observable.h"

namespace Orbane {

/// The cells of one value type by key. Keys compare without regard to case, and a legacy two-character type
/// prefix ("b_", "i_", "f_", "s_") is ignored.
template <class T>
class PexoCollection {
public:
    /// The key's cell; a new one holding `defaultValue` when the key is unknown (a known key keeps its value).
    Observable<T>& GetOrCreate(std::string_view key, T defaultValue) {
        auto& slot = cells_[Normalize(key)];
        if (!slot) slot = std::make_unique<Observable<T>>(std::move(defaultValue));
        return *slot;
    }
    /// The key's cell, or nullptr.
    Observable<T>* TryGet(std::string_view key) const {
        auto it = cells_.find(Normalize(key));
        return it == cells_.end() ? nullptr : it->second.get();
    }
    /// Sets the key's cell to `value`, creating it when absent.
    void AddOrSet(std::string_view key, T value) {
        auto& slot = cells_[Normalize(key)];
        if (slot)
            slot->SetValue(std::move(value));
        else
            slot = std::make_unique<Observable<T>>(std::move(value));
    }
    int Count() const { return static_cast<int>(cells_.size()); }
    void Clear() { cells_.clear(); }

    /// The key as the collection files it.
    static std::string Normalize(std::string_view key) {
        if (key.size() >= 2 && key[1] == '_') {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
            if (c == 'b' || c == 'i' || c == 'f' || c == 's') key.remove_prefix(2);
        }
        std::string out(key);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }

private:
    // Cells live on the heap so that references handed out stay valid as the map grows.
    std::map<std::string, std::unique_ptr<Observable<T>>> cells_;
};

}  // namespace Orbane
