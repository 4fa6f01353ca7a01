/*
 * Relays the engine's pause, focus and quit callbacks to subscribers through one component on an
 * object that survives scene loads. The events and the handle to that component sit together in a
 * service of the current world. Adding a handler first makes sure the component exists, and the
 * component's callbacks then raise the matching event.
 */
#include "ads/mediation/ApplicationEvents.h"

#include "eng/World.h"
#include "eng/scene/GameObject.h"

namespace ads::max {

namespace {

struct ApplicationEventsState {
    eng::Event<ApplicationEventBroadcaster, bool> paused;
    eng::Event<ApplicationEventBroadcaster, bool> focused;
    eng::Event<ApplicationEventBroadcaster> quit;
    eng::Handle<ApplicationEventBroadcaster> broadcaster;
};

ApplicationEventsState& State() { return eng::World::Current().Service<ApplicationEventsState>(); }

}  // namespace

void ApplicationEvents::EnsureBroadcaster() {
    ApplicationEventsState& state = State();
    // A set handle ends the call here, so later subscriptions reuse the first broadcaster instead
    // of adding a second one that would raise each event twice.
    if (state.broadcaster) return;
    eng::World& world = eng::World::Current();
    eng::GameObject* object = world.CreateObject(ApplicationEventBroadcaster::ObjectName);
    state.broadcaster = object->AddComponent<ApplicationEventBroadcaster>();
    // Without this a scene load would take the object away and the events would fall silent.
    world.DontDestroyOnLoad(object);
}

eng::EventToken ApplicationEvents::AddApplicationPaused(std::function<void(bool)> handler) {
    EnsureBroadcaster();
    return State().paused.Add(std::move(handler));
}
void ApplicationEvents::RemoveApplicationPaused(eng::EventToken token) { State().paused.Remove(token); }

eng::EventToken ApplicationEvents::AddApplicationFocused(std::function<void(bool)> handler) {
    EnsureBroadcaster();
    return State().focused.Add(std::move(handler));
}
void ApplicationEvents::RemoveApplicationFocused(eng::EventToken token) { State().focused.Remove(token); }

eng::EventToken ApplicationEvents::AddApplicationQuit(std::function<void()> handler) {
    EnsureBroadcaster();
    return State().quit.Add(std::move(handler));
}
void ApplicationEvents::RemoveApplicationQuit(eng::EventToken token) { State().quit.Remove(token); }

void ApplicationEventBroadcaster::OnApplicationPause(bool paused) { State().paused.Invoke(paused); }
void ApplicationEventBroadcaster::OnApplicationFocus(bool focused) { State().focused.Invoke(focused); }
void ApplicationEventBroadcaster::OnApplicationQuit() { State().quit.Invoke(); }

}  // namespace ads::max
