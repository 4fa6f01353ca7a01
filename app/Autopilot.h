#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "eng/World.h"
#include "eng/math/Vector2.h"
#include "eng/ui/Widgets.h"

namespace eng {
class Collider;
}
namespace game {
class BodyPartSpawner;
class BonusBodyPartSpawner;
}  // namespace game

namespace app {

/// Plays as a person would, reading the scene as a player reads the screen: it sees the buttons that are
/// shown and pressable and, after a human reaction time, presses the one that moves the game on.
/// It draws nothing from the game's random generator, so a seed gives the same run with or without it.
class Autopilot {
public:
    /// Names of the objects of the buttons that move the game on, the preferred first.
    static constexpr std::array<std::string_view, 6> kAdvancingButtons = {
        "PlayButton", "ContinueButton", "TapToContinueButton", "NextButton", "RestartButton", "ClaimButton"};
    /// Unscaled seconds between a button appearing and the press.
    static constexpr double kReactionSeconds = 0.6;
    /// Unscaled seconds between the taps of the finish charge, and between fight taps (which must be 0.3 s
    /// of game time apart to count).
    static constexpr double kChargeTapSeconds = 0.1;
    static constexpr double kFightTapSeconds = 0.4;

    Autopilot();

    /// Looks at the frame that just ended and acts in the next one.
    void Step(eng::World& world);

private:
    struct Seen {
        eng::Handle<eng::ui::Button> button;
        double since = 0;  // unscaled time it was first seen pressable
    };
    // Something ahead of the runner, along and across the road.
    struct Thing {
        float ahead, lateral, halfWidth, far;
    };

    void LookAround(eng::World& world);
    void PressAdvancingButton(eng::World& world);
    void Steer(eng::World& world);
    /// The drag, in pixels this frame, that brings the runner towards the lane it should take.
    float SteeringDrag(eng::World& world);
    void Lift(eng::World& world);
    /// A tap of the steering finger: down now, lifted at the next look.
    void TapOnce(eng::World& world, double now);

    std::vector<Seen> seen_;
    // What a look at the scene finds, kept from frame to frame (with room for a busy track from the start) so
    // that looking allocates nothing.
    std::vector<eng::ui::Button*> buttons_;
    std::vector<game::BodyPartSpawner*> pickups_;
    std::vector<game::BonusBodyPartSpawner*> bonusPickups_;
    std::vector<eng::Collider*> colliders_;
    std::vector<Thing> good_, avoid_;
    bool lookedAround_ = false;
    // The one finger the autopilot plays with.
    bool fingerDown_ = false;
    eng::Vector2 finger_{};
    // When the run first stood waiting for its tap (negative: not waiting), and when the last tap landed.
    double waitingSince_ = -1;
    double lastTap_ = -1e9;
};

}  // namespace app
