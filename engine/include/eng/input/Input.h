#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "eng/math/Vector2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    Return,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow
};

/// Touches, mouse and keys of the current frame. The runner, the autopilot and tests inject raw events;
/// the world applies them at the frame's input phase, so a touch that begins reads `Began` for one frame.
class InputState {
public:
    // Room for a few fingers' events, so input in a frame allocates nothing.
    InputState() {
        pending_.reserve(16);
        nextFrame_.reserve(16);
        touches_.reserve(8);
    }

    // Injection (takes effect at the next input phase).
    /// A finger touches at `position` (ignored while that finger is down).
    void TouchDown(int fingerId, Vector2 position);
    /// A finger that is down moves to `position`.
    void TouchMove(int fingerId, Vector2 position);
    /// A finger that is down lifts.
    void TouchUp(int fingerId);
    /// A mouse button goes down at `position`.
    void MouseDown(int button, Vector2 position);
    /// The mouse moves to `position`.
    void MouseMove(Vector2 position);
    /// A mouse button that is down goes up.
    void MouseUp(int button);
    /// A key goes down and stays down.
    void KeyDown(KeyCode key);
    /// A key that is down goes up.
    void KeyUp(KeyCode key);
    /// Down now, up at the next frame's input phase.
    void PressKey(KeyCode key);
    /// A touch down now and up one frame later, at the same place.
    void Tap(Vector2 position, int fingerId = 0);
    /// The virtual joystick: the named axis ("Horizontal" or "Vertical") reads `value`, clamped to -1..1, from
    /// the next input phase until set again. Other names are ignored.
    void SetAxis(std::string_view name, float value);

    // Reading, as game code does it.
    /// Fingers on the screen this frame (those that ended this frame included).
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// One touch of this frame, in the order the fingers came down.
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    /// Whether the button is held.
    bool GetMouseButton(int button) const { return mouseHeld_.count(button) > 0; }
    /// Whether the button went down this frame.
    bool GetMouseButtonDown(int button) const { return mouseDown_.count(button) > 0; }
    /// Whether the button went up this frame.
    bool GetMouseButtonUp(int button) const { return mouseUp_.count(button) > 0; }
    /// The pointer's latest position.
    Vector2 mousePosition() const { return mousePosition_; }
    /// Whether the key is held.
    bool GetKey(KeyCode key) const { return keysHeld_.count(key) > 0; }
    /// Whether the key went down this frame.
    bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
    /// Whether the key went up this frame.
    bool GetKeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }
    /// The joystick axis "Horizontal" or "Vertical" this frame, -1..1; 0 for another name.
    float GetAxis(std::string_view name) const;

    /// The world's input phase: the queued events become this frame's state.
    void BeginFrame();

private:
    struct Pending {
        enum Kind { TouchDown, TouchMove, TouchUp, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp } kind;
        int id = 0;
        Vector2 position{};
        KeyCode key = KeyCode::None;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> nextFrame_;  // releases of taps and key presses
    std::vector<Touch> touches_;
    std::set<int> mouseHeld_, mouseDown_, mouseUp_;
    Vector2 mousePosition_{};
    std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
    // The joystick's two axes: this frame's values and those set for the next input phase.
    float axes_[2] = {0.0f, 0.0f};
    float pendingAxes_[2] = {0.0f, 0.0f};
};

/// The current world's input, as game code reads it.
struct Input {
    /// Fingers on the screen this frame.
    static int touchCount();
    /// One touch of this frame.
    static Touch GetTouch(int index);
    /// Whether the button is held.
    static bool GetMouseButton(int button);
    /// Whether the button went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Whether the button went up this frame.
    static bool GetMouseButtonUp(int button);
    /// The pointer's latest position.
    static Vector2 mousePosition();
    /// Whether the key is held.
    static bool GetKey(KeyCode key);
    /// Whether the key went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Whether the key went up this frame.
    static bool GetKeyUp(KeyCode key);
    /// The joystick axis "Horizontal" or "Vertical", -1..1.
    static float GetAxis(std::string_view name);
};

}  // namespace eng
