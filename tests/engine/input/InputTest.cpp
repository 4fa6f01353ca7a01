/*
 * Checks how injected touches, keys, mouse buttons and axes turn into what game code reads. Each
 * test queues input through world.Input(), steps a frame so that the input phase takes it in, and
 * then reads the static eng::Input. The expected values are per frame, so the number of steps
 * between injection and reading matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

// What game code reads of finger 0 in one frame: "none" or the phase, position and delta.
std::string FirstTouch() {
    if (eng::Input::touchCount() == 0) return "none";
    const eng::Touch t = eng::Input::GetTouch(0);
    // Indexed by the numeric value of the phase, so the names must stand in the order of the enum.
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    // Only x is reported, cut to a whole number, so the cases below move along x in whole steps.
    return std::string(kPhases[static_cast<int>(t.phase)]) + " " + std::to_string(static_cast<int>(t.position.x)) +
           " d" + std::to_string(static_cast<int>(t.deltaPosition.x));
}

TEST(InputTest, InjectedTouchesGoThroughTheirPhasesOverFrames) {
    struct Case {
        const char* name;
        // Injections before each frame; the frame's reading follows.
        std::vector<std::function<void(eng::InputState&)>> before;
        // One reading for each entry of `before`, as the loop steps one frame per injection; lists
        // of different lengths fail the comparison.
        std::vector<std::string> read;
    };
    using In = eng::InputState;
    const Case cases[] = {
        {"down, hold, move, hold, up",
         {[](In& i) {
              i.TouchDown(0, {10, 0});
          },
          [](In&) {},
          [](In& i) {
              i.TouchMove(0, {15, 0});
          },
          [](In&) {}, [](In& i) { i.TouchUp(0); }, [](In&) {}},
         {"Began 10 d0", "Stationary 10 d0", "Moved 15 d5", "Stationary 15 d0", "Ended 15 d0", "none"}},
        {"a tap",
         {[](In& i) {
              // Down and up come from one call, yet they are spread over two frames, so game code
              // that polls once a frame still sees the finger begin.
              i.Tap({7, 0});
          },
          [](In&) {}, [](In&) {}},
         {"Began 7 d0", "Ended 7 d0", "none"}},
        {"moves in one frame add up and a move in the first frame stays Began",
         {[](In& i) {
              i.TouchDown(0, {0, 0});
              // The delta counts from where the finger went down: 0 to 4 in the first frame reads
              // d4, though the phase stays Began.
              i.TouchMove(0, {4, 0});
          },
          [](In& i) {
              i.TouchMove(0, {6, 0});
              // The previous frame ended at 4, so going through 6 to 9 reads d5, not the d3 of the
              // last move alone.
              i.TouchMove(0, {9, 0});
          }},
         {"Began 4 d4", "Moved 9 d5"}},
        {"a move after the finger lifted does not keep it down",
         {[](In& i) {
              i.TouchDown(0, {1, 0});
          },
          [](In& i) {
              i.TouchUp(0);
              // The late move changes neither phase nor position: the finger ends at 1, not at 3.
              i.TouchMove(0, {3, 0});
          },
          [](In&) {}, [](In&) {}},
         {"Began 1 d0", "Ended 1 d0", "none", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so that no finger is carried over from the one before.
        eng::testing::World world;
        std::vector<std::string> read;
        for (const auto& inject : c.before) {
            inject(world.Input());
            world.StepFrame(1.0f / 60);
            read.push_back(FirstTouch());
        }
        EXPECT_EQ(read, c.read);
    }
}

TEST(InputTest, KeysAndMouseButtonsAreDownForOneFrameAndUpTheNext) {
    eng::testing::World world;
    struct Frame {
        bool keyDown, key, keyUp, mouseDown, mouse, mouseUp;
    };
    std::vector<Frame> frames;
    // A whole keystroke: nothing below releases P, yet the second frame must read it as up.
    world.Input().PressKey(eng::KeyCode::P);
    world.Input().MouseDown(0, {3, 4});
    for (int i = 0; i < 4; ++i) {
        // Queued before the second frame, so the first shows the button going down and held, the
        // second shows it released.
        if (i == 1) world.Input().MouseUp(0);
        world.StepFrame(1.0f / 60);
        frames.push_back({eng::Input::GetKeyDown(eng::KeyCode::P), eng::Input::GetKey(eng::KeyCode::P),
                          eng::Input::GetKeyUp(eng::KeyCode::P), eng::Input::GetMouseButtonDown(0),
                          eng::Input::GetMouseButton(0), eng::Input::GetMouseButtonUp(0)});
    }
    const Frame expected[] = {
        {.keyDown = true, .key = true, .keyUp = false, .mouseDown = true, .mouse = true, .mouseUp = false},
        {.keyDown = false, .key = false, .keyUp = true, .mouseDown = false, .mouse = false, .mouseUp = true},
        {.keyDown = false, .key = false, .keyUp = false, .mouseDown = false, .mouse = false, .mouseUp = false},
        {.keyDown = false, .key = false, .keyUp = false, .mouseDown = false, .mouse = false, .mouseUp = false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const Frame& e = expected[i];
        const Frame& f = frames[static_cast<size_t>(i)];
        EXPECT_EQ(std::vector<bool>({f.keyDown, f.key, f.keyUp, f.mouseDown, f.mouse, f.mouseUp}),
                  std::vector<bool>({e.keyDown, e.key, e.keyUp, e.mouseDown, e.mouse, e.mouseUp}));
    }
    // The release gives no position, so the pointer stays where the press put it.
    EXPECT_EQ(eng::Input::mousePosition().x, 3);
    EXPECT_EQ(eng::Input::mousePosition().y, 4);
    EXPECT_FALSE(eng::Input::GetKey(eng::KeyCode::O));
}

TEST(InputTest, TheJoystickAxesTakeAnInjectedValueAtTheNextInputPhaseClampedAndHeld) {
    eng::testing::World world;
    world.Input().SetAxis("Horizontal", 0.5f);
    world.Input().SetAxis("Vertical", -3.0f);
    // Setting this name has no effect on what is read: the value stays 0 after the input phase,
    // unlike that of the two joystick axes.
    world.Input().SetAxis("Jump", 1.0f);
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f) << "not before the input phase";
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(eng::Input::GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(eng::Input::GetAxis("Jump"), 0.0f);
    // Held over frames until set again.
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.5f);
    world.Input().SetAxis("Horizontal", 0.0f);
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);
    // Setting one axis leaves the other alone: Vertical still holds the -3 that was clamped to -1
    // three frames ago.
    EXPECT_EQ(eng::Input::GetAxis("Vertical"), -1.0f);
}

}  // namespace
}  // namespace enginetest
