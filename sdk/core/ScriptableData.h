#pragma once

#include <functional>
#include <string>

#include "sdk/core/DataProvider.h"

namespace sdk {

/// A designer asset naming one data-bank value by its key; the value lives in the type's provider.
template <class T>
class ScriptableData {
public:
    ScriptableData() = default;
    explicit ScriptableData(std::string key) : Key(std::move(key)) {}

    std::string Key;

    T Value() const { return DataProvider<T>::Current().Get(Key); }
    void SetValue(T value) const { DataProvider<T>::Current().Set(Key, std::move(value)); }
    eng::EventToken AddOnValueChange(std::function<void(const T&)> handler) const {
        return DataProvider<T>::Current().AddOnValueChange(Key, std::move(handler));
    }
    void RemoveOnValueChange(eng::EventToken token) const {
        DataProvider<T>::Current().RemoveOnValueChange(Key, token);
    }
};

}  // namespace sdk
