#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "eng/core/Event.h"
#include "eng/json/Json.h"

namespace Orbane {

/// A remote-variable cell: the current value and an event raised only when a set really changes it.
/// Value types: bool, int32_t, double, std::string, std::vector<std::string>, eng::Json.
template <class T>
class Observable {
public:
    using ValueType = T;

    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return value_; }
    /// The current value, so a cell reads as its plain value.
    operator T() const { return value_; }

    /// Stores `value` and raises `ValueChanged` with it; nothing (and false) when it equals the current one.
    bool SetValue(T value) {
        if (Equal(value_, value)) return false;
        value_ = std::move(value);
        ValueChanged.Invoke(value_);
        return true;
    }

    /// Adds `handler` to `ValueChanged`; with `notifyOnSubscribe` also calls it at once with the current value.
    eng::EventToken Subscribe(std::function<void(const T&)> handler, bool notifyOnSubscribe) {
        eng::EventToken token = ValueChanged.Add(handler);
        if (notifyOnSubscribe) handler(value_);
        return token;
    }
    void Unsubscribe(eng::EventToken token) { ValueChanged.Remove(token); }

    /// Raised after the value changed, with the new value.
    eng::Event<Observable, const T&> ValueChanged;

private:
    static bool Equal(const T& a, const T& b) {
        // JSON tokens compare deeply and kind-strictly (1 and 1.0 differ).
        if constexpr (std::is_same_v<T, eng::Json>)
            return eng::JsonDeepEquals(a, b);
        else
            return a == b;
    }

    T value_{};
};

}  // namespace Orbane
