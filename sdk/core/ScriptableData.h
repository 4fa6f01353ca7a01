#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/core/DataProvider.h"

namespace sdk {

/// What names one data-bank value by its key: the value lives in the type's provider, so every holder of the
/// same key reaches the same value.
template <class T>
struct DataBankValue {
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

/// A designer asset naming one data-bank value. The asset is designer data (its key never changes at run time);
/// its value is the player's.
template <class T>
class ScriptableData : public DataBankValue<T> {
public:
    ScriptableData() = default;
    explicit ScriptableData(std::string key) : DataBankValue<T>{std::move(key)} {}
};

using IntScriptableData = ScriptableData<int32_t>;
using BoolScriptableData = ScriptableData<bool>;
using FloatScriptableData = ScriptableData<float>;

}  // namespace sdk
