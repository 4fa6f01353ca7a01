#include "sdk/core/ScriptableEvent.h"

#include <map>

#include "eng/scene/Facades.h"

namespace sdk {

namespace {

// The events of the current world by asset name; never erased.
struct ScriptableEvents {
    std::map<std::string, eng::Event<ScriptableEvent>, std::less<>> byName;

    eng::Event<ScriptableEvent>& Of(std::string_view name) {
        auto it = byName.find(name);
        if (it == byName.end()) it = byName.emplace(std::string(name), eng::Event<ScriptableEvent>{}).first;
        return it->second;
    }
    const eng::Event<ScriptableEvent>* Find(std::string_view name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : &it->second;
    }
};

ScriptableEvents& Events() { return eng::WorldService<ScriptableEvents>(); }

}  // namespace

void ScriptableEvent::Raise() const {
    // Map nodes stay where they are, so a listener that adds the first listener of another name moves nothing.
    if (const eng::Event<ScriptableEvent>* event = Events().Find(name)) event->Invoke();
}

eng::EventToken ScriptableEvent::AddListener(std::function<void()> listener) const {
    return Events().Of(name).Add(std::move(listener));
}

eng::EventToken ScriptableEvent::AddListener(const eng::Object* owner, std::function<void()> listener) const {
    return Events().Of(name).Add(owner, std::move(listener));
}

void ScriptableEvent::RemoveListener(eng::EventToken token) const {
    auto& events = Events();
    auto it = events.byName.find(name);
    if (it != events.byName.end()) it->second.Remove(token);
}

size_t ScriptableEvent::ListenerCount() const {
    const eng::Event<ScriptableEvent>* event = Events().Find(name);
    return event ? event->Count() : 0;
}

}  // namespace sdk
