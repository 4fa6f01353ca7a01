#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "eng/World.h"
#include "eng/core/Random.h"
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
    /// A person taps at most 7 times a second: no two taps come closer than this.
    static constexpr double kMinTapSeconds = 0.15;
    /// Unscaled seconds from the start of a finish or fight to its first tap, drawn between these.
    static constexpr double kTapReactionMin = 0.3;
    static constexpr double kTapReactionMax = 0.55;
    /// Each tap's interval is drawn within this much of its kind's usual one.
    static constexpr double kTapJitterSeconds = 0.02;
    /// The usual interval of the finish charge's taps (which count however close), of the fights' (counted 0.3 s
    /// of game time apart) and of the punching machine's (counted 0.15 s apart).
    static constexpr double kChargeTapSeconds = 0.17;
    static constexpr double kFightTapSeconds = 0.36;
    static constexpr double kMachineTapSeconds = 0.19;
    /// How often the autopilot takes a rewarded offer it is shown rather than declining it.
    static constexpr float kAcceptOfferChance = 0.5f;

    /// `seed` (the run's) seeds the autopilot's own generator, which times its taps and answers its offers.
    explicit Autopilot(int32_t seed = 0);

    /// Looks at the frame that just ended and acts in the next one.
    void Step(eng::World& world);

private:
    /// What the taps of the moment are for.
    enum class Tapping { None, Charge, Fight, Machine };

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
    /// A rewarded offer with a "NoThanksButton" beside its video button: taken or declined, after a look at it.
    void AnswerOffer(eng::World& world);
    /// Taps for `tapping`: a reaction time before its first tap, then its own interval, each with jitter.
    void TapFor(eng::World& world, Tapping tapping, double now);
    /// Uniform in [low, high], from the autopilot's generator.
    double Draw(double low, double high);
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
    // Its own generator: never the game's, so a seed gives the same game with or without the autopilot.
    eng::RandomGenerator random_;
    Tapping tapping_ = Tapping::None;
    double nextTapAt_ = 0;
    // The offer in view (its decline button), since when, and the answer decided for it.
    eng::Handle<eng::ui::Button> offer_;
    double offerSince_ = 0;
    bool offerTaken_ = false;
    bool offerAnswered_ = false;
};

}  // namespace app
