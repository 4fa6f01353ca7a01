#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/core/Event.h"
#include "eng/json/Json.h"
#include "sdk/core/DataInitialisation.h"
#include "sdk/core/DataPreprocessor.h"

namespace sdk {

/// The data bank's values of one type by key (types: int32_t, bool, float, eng::Json), one provider per world.
/// A set passes the key's preprocessors in registration order, each taking the previous one's output, stores
/// the result and raises the key's change handlers with it.
template <class T>
class DataProvider {
public:
    static DataProvider& Current();

    /// The stored value; when nothing is stored, the key's initialisation's value (or T's default).
    T Get(std::string_view key);
    void Set(std::string_view key, T value);
    bool HasValue(std::string_view key) const { return entries_.contains(key) && Entry(key).value; }

    void AddPreprocessor(std::string_view key, std::shared_ptr<DataPreprocessor<T>> preprocessor);
    void SetInitialisation(std::string_view key, std::shared_ptr<DataInitialisation<T>> initialisation);
    eng::EventToken AddOnValueChange(std::string_view key, std::function<void(const T&)> handler);
    void RemoveOnValueChange(std::string_view key, eng::EventToken token);

    /// The keys with a stored value, in the order they were first stored.
    const std::vector<std::string>& Keys() const { return order_; }

private:
    struct KeyEntry {
        std::optional<T> value;
        std::vector<std::shared_ptr<DataPreprocessor<T>>> preprocessors;
        std::shared_ptr<DataInitialisation<T>> initialisation;
        std::shared_ptr<eng::Event<DataProvider, const T&>> changed =
            std::make_shared<eng::Event<DataProvider, const T&>>();
    };
    // Looked up by the key as given: reads happen every frame, and a key too long for a string's inner buffer
    // would otherwise be copied to the heap at each one.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    KeyEntry& Entry(std::string_view key) {
        if (const auto found = entries_.find(key); found != entries_.end()) return found->second;
        return entries_.try_emplace(std::string(key)).first->second;
    }
    const KeyEntry& Entry(std::string_view key) const {
        const auto found = entries_.find(key);
        if (found == entries_.end()) throw std::out_of_range("no data-bank value under this key");
        return found->second;
    }

    std::unordered_map<std::string, KeyEntry, KeyHash, std::equal_to<>> entries_;
    std::vector<std::string> order_;
};

extern template class DataProvider<int32_t>;
extern template class DataProvider<bool>;
extern template class DataProvider<float>;
extern template class DataProvider<eng::Json>;

}  // namespace sdk
