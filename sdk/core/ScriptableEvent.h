#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "eng/core/Event.h"

namespace eng {
class Object;
}

namespace sdk {

/// A designer asset that stands for one game-wide event, known by the asset's name: every asset of that name
/// raises and hears the same event (the listeners live once per world, so a fresh world starts with none).
class ScriptableEvent {
public:
    ScriptableEvent() = default;
    explicit ScriptableEvent(std::string assetName) : name(std::move(assetName)) {}

    /// The asset's name, which the event is raised by.
    std::string name;

    /// Calls every listener of this name, in the order they were added.
    void Raise() const;
    /// Adds a listener; the token removes it.
    eng::EventToken AddListener(std::function<void()> listener) const;
    /// Adds a listener that is skipped once `owner` is destroyed.
    eng::EventToken AddListener(const eng::Object* owner, std::function<void()> listener) const;
    void RemoveListener(eng::EventToken token) const;
    /// How many listeners hear this name.
    size_t ListenerCount() const;
};

}  // namespace sdk
