#pragma once

#include <utility>

#include "eng/core/Event.h"

namespace eng::testing {

/// The owner of a fake's events: the test raises them, as the class the fake stands in for would.
struct FakeEventOwner {
    template <class Event, class... Values>
    static void Raise(const Event& event, Values&&... values) {
        event.Invoke(std::forward<Values>(values)...);
    }
};

/// An event of a test's fake, raised with `Raise`.
template <class... Args>
using FakeEvent = eng::Event<FakeEventOwner, Args...>;

/// Raises a fake's event.
template <class... Args, class... Values>
void Raise(const FakeEvent<Args...>& event, Values&&... values) {
    FakeEventOwner::Raise(event, std::forward<Values>(values)...);
}

}  // namespace eng::testing
