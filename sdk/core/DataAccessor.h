#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/core/DataProvider.h"

namespace sdk {

/// A plain record, embedded in a component's fields, that names one data-bank value by its key: the same value
/// every accessor and asset of that key reaches. Registering it for persistence (meta/runtime/DataBankSaver.h)
/// binds the value to the preferences store.
template <class T>
struct DataAccessor {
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

using IntDataAccessor = DataAccessor<int32_t>;
using BoolDataAccessor = DataAccessor<bool>;

}  // namespace sdk
