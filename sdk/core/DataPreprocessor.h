#pragma once

namespace sdk {

/// Sees every change of a data-bank value before it is stored; returns the value to keep.
template <class T>
class DataPreprocessor {
public:
    virtual ~DataPreprocessor() = default;
    virtual T OnValueChange(T newValue) = 0;
};

}  // namespace sdk
