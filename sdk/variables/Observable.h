#pragma once

#include <utility>

#include "eng/core/Event.h"

namespace Orbane {

/// One remote-variable cell: the current value and a change event.
template <class T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return value_; }
    operator T() const { return value_; }

    /// Stores `value` and raises `ValueChanged`; false (and no event) when it equals the current value.
    bool SetValue(T value) {
        if (value == value_) return false;
        value_ = std::move(value);
        ValueChanged.Invoke(value_);
        return true;
    }

    eng::Event<const T&> ValueChanged;

private:
    T value_{};
};

}  // namespace Orbane
