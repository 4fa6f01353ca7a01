/*
 * Queues touch, mouse and key events and turns them into state that holds for one frame.
 * BeginFrame applies the queue in order of arrival, and until it runs, queries still answer for
 * the frame before. PressKey and Tap put their release in a second queue, which becomes the main
 * one at the next BeginFrame. The static Input functions read the state of the current World.
 */
#include "eng/input/Input.h"

#include <algorithm>

#include "eng/World.h"

namespace eng {

void InputState::TouchDown(int fingerId, Vector2 position) {
    pending_.push_back({Pending::TouchDown, fingerId, position});
}
void InputState::TouchMove(int fingerId, Vector2 position) {
    pending_.push_back({Pending::TouchMove, fingerId, position});
}
void InputState::TouchUp(int fingerId) { pending_.push_back({Pending::TouchUp, fingerId, {}}); }
void InputState::MouseDown(int button, Vector2 position) { pending_.push_back({Pending::MouseDown, button, position}); }
void InputState::MouseMove(Vector2 position) { pending_.push_back({Pending::MouseMove, 0, position}); }
void InputState::MouseUp(int button) { pending_.push_back({Pending::MouseUp, button, {}}); }
void InputState::KeyDown(KeyCode key) { pending_.push_back({Pending::KeyDown, 0, {}, key}); }
void InputState::KeyUp(KeyCode key) { pending_.push_back({Pending::KeyUp, 0, {}, key}); }

void InputState::PressKey(KeyCode key) {
    KeyDown(key);
    // If the release went into the same queue, one BeginFrame would apply both and the key would
    // never read as held.
    nextFrame_.push_back({Pending::KeyUp, 0, {}, key});
}

void InputState::Tap(Vector2 position, int fingerId) {
    TouchDown(fingerId, position);
    // A tap also acts as mouse button 0, so code that reads either device reacts to it.
    MouseDown(0, position);
    nextFrame_.push_back({Pending::TouchUp, fingerId, {}});
    nextFrame_.push_back({Pending::MouseUp, 0, {}});
}

namespace {
// The index of a joystick axis, or -1.
int AxisIndex(std::string_view name) {
    if (name == "Horizontal") return 0;
    if (name == "Vertical") return 1;
    return -1;
}
}  // namespace

void InputState::SetAxis(std::string_view name, float value) {
    const int index = AxisIndex(name);
    if (index < 0) return;
    // The self-comparison is true only for NaN, which becomes 0 because it would slip through both
    // range tests. Other values are limited to -1 to 1, so 1.7 is stored as 1.
    pendingAxes_[index] = value != value ? 0.0f : (value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value));
}

float InputState::GetAxis(std::string_view name) const {
    const int index = AxisIndex(name);
    return index < 0 ? 0.0f : axes_[index];
}

void InputState::BeginFrame() {
    // The pending values are copied and not cleared, so an axis keeps its position until SetAxis
    // changes it.
    axes_[0] = pendingAxes_[0];
    axes_[1] = pendingAxes_[1];
    // Last frame's ended touches leave; the others settle to stationary until they move.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // These sets hold only the presses and releases of one frame. The held sets are left alone,
    // since they last until the release.
    mouseDown_.clear();
    mouseUp_.clear();
    keysDown_.clear();
    keysUp_.clear();

    // The three buffers trade places so that every one keeps its capacity: no frame allocates for its events.
    // Nothing below queues input, so one buffer serves every state.
    thread_local std::vector<Pending> events;
    // The order matters: clearing first means pending_ receives an empty buffer, which the second
    // swap passes on to nextFrame_. The releases then wait in pending_ for the next BeginFrame.
    events.clear();
    events.swap(pending_);
    pending_.swap(nextFrame_);  // releases queued by taps and presses come one frame later
    for (const Pending& e : events) {
        // Looked up afresh for each event, because adding a touch can move the vector and
        // invalidate an earlier iterator.
        auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        switch (e.kind) {
            case Pending::TouchDown:
                // A down for a finger already in the list is ignored, which keeps one entry per
                // finger.
                if (touch == touches_.end()) touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
                break;
            case Pending::TouchMove:
                // An ended finger stays ended: a late move must not keep it on the screen.
                if (touch != touches_.end() && touch->phase != TouchPhase::Ended &&
                    touch->phase != TouchPhase::Canceled) {
                    // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of
                    // 10, measured from where the frame began.
                    touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
                    touch->position = e.position;
                    // A finger that lands and moves in the same frame stays Began, so its start is
                    // not hidden by the move.
                    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                }
                break;
            case Pending::TouchUp:
                // The entry stays for this frame so that readers can see the end, and the next
                // BeginFrame removes it.
                if (touch != touches_.end()) touch->phase = TouchPhase::Ended;
                break;
            case Pending::MouseDown:
                mousePosition_ = e.position;
                // A repeated down while the button is held is not a new press. The test must come
                // before the insert below, which would make it always fail.
                if (!mouseHeld_.count(e.id)) mouseDown_.insert(e.id);
                mouseHeld_.insert(e.id);
                break;
            case Pending::MouseMove:
                mousePosition_ = e.position;
                break;
            case Pending::MouseUp:
                // erase returns how many elements it removed, so a release without an earlier
                // press reports nothing.
                if (mouseHeld_.erase(e.id)) mouseUp_.insert(e.id);
                break;
            case Pending::KeyDown:
                // Keyboard auto-repeat sends further downs for a held key, and only the first
                // counts as a press.
                if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case Pending::KeyUp:
                if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
                break;
        }
    }
}

int Input::touchCount() { return World::Current().Input().touchCount(); }
Touch Input::GetTouch(int index) { return World::Current().Input().GetTouch(index); }
bool Input::GetMouseButton(int button) { return World::Current().Input().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return World::Current().Input().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return World::Current().Input().GetMouseButtonUp(button); }
Vector2 Input::mousePosition() { return World::Current().Input().mousePosition(); }
bool Input::GetKey(KeyCode key) { return World::Current().Input().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return World::Current().Input().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return World::Current().Input().GetKeyUp(key); }
float Input::GetAxis(std::string_view name) { return World::Current().Input().GetAxis(name); }

}  // namespace eng
