#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "eng/json/Json.h"
#include "eng/scene/GameObject.h"
#include "sdk/core/DataAccessor.h"
#include "sdk/core/ScriptableData.h"

namespace meta {

/// The name each persisted value type goes by in its store key. Fixed here, never taken from the compiler, so a
/// save written by one version of the program is read by the next.
template <class T>
struct DataBankTypeName;
template <>
struct DataBankTypeName<int32_t> {
    static constexpr std::string_view value = "Int32";
};
template <>
struct DataBankTypeName<bool> {
    static constexpr std::string_view value = "Boolean";
};

/// What the savers of every value type share in a world: the hidden object that hears focus changes, quit and
/// the end of each frame (made on the first registration, kept across scene loads).
class DataBankSavers {
public:
    /// Writes every saver's changed values, then hands the store to its writer once.
    void WriteChanged();
    /// Writes every saver's values and hands the store to its writer (focus lost, quit).
    void WriteAll(bool quitting);

    /// Makes the hidden object once per world.
    void EnsureHost();
    /// Set by a saver whose values changed since its last write; cleared by `WriteChanged`.
    bool changed = false;

private:
    eng::Handle<eng::GameObject> host_;
};

/// Keeps the persisted data-bank values of one type (int32_t or bool) in one dictionary from data key to value,
/// stored in the preferences as one JSON object under `StoreKey()`. The first registration reads the entry;
/// registering a key puts its stored value (when there is one) into the data bank at once, replacing what the
/// value held, and from then on every change of the value is copied into the dictionary. The dictionary is
/// written back when the application loses focus or quits, and at the end of every frame in which a value
/// changed, through the store's writer thread, so a kill loses no change older than a frame.
template <class T>
class DataBankSaver {
public:
    /// The saver of the current world.
    static DataBankSaver& Current();
    /// "DB_" + the type's fixed name + "_List".
    static std::string StoreKey() { return "DB_" + std::string(DataBankTypeName<T>::value) + "_List"; }
    /// Where a stored text that does not read is kept, so its values are not lost.
    static std::string UnreadableKey() { return StoreKey() + "_Unreadable"; }

    /// Persists the value of `key` (see the class comment); a key registered before is left as it is.
    void Register(const std::string& key);
    /// Whether `key` is persisted.
    bool IsRegistered(const std::string& key) const { return registered_.contains(key); }

    /// Sets the dictionary's text in the store (without handing the store to its writer); with `quitting` the type
    /// counts as not read afterwards, so a later registration reads the store again.
    void Write(bool quitting);
    /// Whether a value changed since the last write.
    bool Changed() const { return changed_; }

private:
    void Read();

    eng::Json stored_ = eng::Json::object();  // data key -> value; entries nobody registered are kept as read
    std::unordered_set<std::string> registered_;
    bool read_ = false;    // counts as read (a quit write makes the next registration read again)
    bool loaded_ = false;  // read at least once, so `stored_` holds what the store had
    bool changed_ = false;
};

extern template class DataBankSaver<int32_t>;
extern template class DataBankSaver<bool>;

/// Persistence of data-bank assets.
struct ScriptableDataExtension {
    static void RegisterForPersistence(const sdk::IntScriptableData& data) {
        DataBankSaver<int32_t>::Current().Register(data.Key);
    }
    static void RegisterForPersistence(const sdk::BoolScriptableData& data) {
        DataBankSaver<bool>::Current().Register(data.Key);
    }
};

/// Persistence of data-bank accessors: binds the value the accessor names to the preferences.
struct DataAccessorExtension {
    static void RegisterForPersistence(const sdk::IntDataAccessor& accessor) {
        DataBankSaver<int32_t>::Current().Register(accessor.Key);
    }
    static void RegisterForPersistence(const sdk::BoolDataAccessor& accessor) {
        DataBankSaver<bool>::Current().Register(accessor.Key);
    }
};

}  // namespace meta
