#pragma once

namespace sdk {

/// Gives a data-bank value its starting value when nothing is stored for it yet.
template <class T>
class DataInitialisation {
public:
    virtual ~DataInitialisation() = default;
    virtual T GetInitialValue() = 0;
};

}  // namespace sdk
