#pragma once

#include <cstdint>

#include "sdk/core/ScriptableData.h"

namespace sdk {

/// A plain record, embedded in a component's fields, that names one data-bank value by its key: the same value
/// every accessor and asset of that key reaches. Registering it for persistence (meta/runtime/DataBankSaver.h)
/// binds the value to the preferences store.
template <class T>
struct DataAccessor : DataBankValue<T> {};

using IntDataAccessor = DataAccessor<int32_t>;
using BoolDataAccessor = DataAccessor<bool>;

}  // namespace sdk
