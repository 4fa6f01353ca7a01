/*
 * Reads, changes and watches typed values by key. The keyed methods go through Entry, which
 * creates a missing entry, so preprocessors, initialisations and handlers can be registered before
 * a value exists. Set is the one path that stores a value.
 */
#include "sdk/core/DataProvider.h"

#include "eng/World.h"

namespace sdk {

template <class T>
DataProvider<T>& DataProvider<T>::Current() {
    return eng::World::Current().Service<DataProvider<T>>();
}

template <class T>
T DataProvider<T>::Get(std::string_view key) {
    KeyEntry& e = Entry(key);
    // The initial value is asked for at each read and not stored, so HasValue stays false until a
    // Set.
    if (e.value) return *e.value;
    return e.initialisation ? e.initialisation->GetInitialValue() : T{};
}

template <class T>
void DataProvider<T>::Set(std::string_view key, T value) {
    KeyEntry& e = Entry(key);
    // The entry may move while a preprocessor or handler touches other keys: keep what is needed.
    auto preprocessors = e.preprocessors;
    for (const auto& p : preprocessors) value = p->OnValueChange(std::move(value));
    KeyEntry& stored = Entry(key);
    // Tested after the preprocessors have run, so a key that one of them stored meanwhile is not
    // listed twice.
    if (!stored.value) order_.push_back(std::string(key));
    stored.value = value;
    auto changed = stored.changed;
    // Handlers get the local value, so one that sets this key again does not change what the
    // others receive from this call.
    changed->Invoke(value);
}

template <class T>
void DataProvider<T>::AddPreprocessor(std::string_view key, std::shared_ptr<DataPreprocessor<T>> preprocessor) {
    if (preprocessor) Entry(key).preprocessors.push_back(std::move(preprocessor));
}

template <class T>
void DataProvider<T>::SetInitialisation(std::string_view key, std::shared_ptr<DataInitialisation<T>> initialisation) {
    Entry(key).initialisation = std::move(initialisation);
}

template <class T>
eng::EventToken DataProvider<T>::AddOnValueChange(std::string_view key, std::function<void(const T&)> handler) {
    return Entry(key).changed->Add(std::move(handler));
}

template <class T>
void DataProvider<T>::RemoveOnValueChange(std::string_view key, eng::EventToken token) {
    Entry(key).changed->Remove(token);
}

// The member definitions are visible only here, so a new value type needs a line here and its
// extern twin in the header.
template class DataProvider<int32_t>;
template class DataProvider<bool>;
template class DataProvider<float>;
template class DataProvider<eng::Json>;

}  // namespace sdk
