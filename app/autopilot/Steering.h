#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/autopilot/PlanPasses.h"
#include "eng/World.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace app {

class Perception;
class TapRhythm;

/// The autopilot's one finger on the track: where it is, how fast it drags, the misjudgement of the stroke under
/// way, and when a lifted finger may come down again. It cannot jump: its speed follows the wanted drag within a
/// hand's speed and acceleration.
class Finger {
public:
    /// The finger's fastest drag and how fast it gets there, in screen pixels per second (and per second
    /// squared): about the screen's width in 0.7 s, reached within a tenth of a second.
    static constexpr float kMaxFingerSpeed = 1500.0f;
    static constexpr float kFingerAcceleration = 15000.0f;
    /// Each stroke misjudges the drag by up to this fraction.
    static constexpr float kDragMisjudgement = 0.1f;
    /// Unscaled seconds a lifted finger takes to come down again for a new stroke, drawn between these.
    static constexpr double kReplaceMin = 0.12;
    static constexpr double kReplaceMax = 0.2;

    bool Down() const { return down_; }
    /// Lifts the finger if it is down.
    void Lift(eng::World& world);
    /// A tap on a free point of the screen: down now, lifted at a later look.
    void Tap(eng::World& world, TapRhythm& rhythm, double now);
    /// Holds still: its speed drops to nothing.
    void Rest() { speed_ = 0; }
    /// Drags towards `drag` pixels this frame: a fresh stroke when lifted (once it may come down again), lifted
    /// to start over when it runs out of screen or rests far off-centre.
    void Drag(eng::World& world, TapRhythm& rhythm, float drag, double now);

private:
    bool down_ = false;
    eng::Vector2 at_{};
    float speed_ = 0;
    float strokeGain_ = 1;
    double downAgainAt_ = 0;
};

/// The runner's steering as a player's: it reads the track ahead (what `Perception` keeps), notices each thing
/// a reaction time after it came into view, plans the cheapest way through on a grid of rows and cells, and
/// drives the finger along the plan; the first tap of a level and the taps of finishes and fights come at the
/// tap rhythm's pace.
class Steering {
public:
    /// Unscaled seconds from something coming into view (or changing its look) to the runner's steering taking
    /// it into account, drawn between these for each thing.
    static constexpr double kSightReactionMin = 0.25;
    static constexpr double kSightReactionMax = 0.4;
    /// How far ahead along the road the player reads the track, in metres.
    static constexpr float kLookAhead = 40.0f;
    /// The sideways speed the player plans for, in metres per second, at most 70 % of what the finger's top speed
    /// gives: a late reaction or a misjudged drag is still made up.
    static constexpr float kPlannedSidewaysSpeed = 8.0f;
    /// Each pickup is aimed at up to this far off its centre (metres).
    static constexpr float kAimError = 0.2f;
    /// What a gem and a key are worth to the player beside a body part of the level's hero (1): taken where they
    /// lie on the way, never at the price of a part or of a hit.
    static constexpr float kGemWorth = 0.15f;
    static constexpr float kKeyWorth = 0.5f;
    /// A word-hunt letter it sees on the track is worth a key to it.
    static constexpr float kLetterWorth = 0.5f;
    /// Unscaled seconds between two looks that weigh the way ahead again, drawn between these; something newly
    /// noticed is weighed at once.
    static constexpr double kReplanMin = 0.2;
    static constexpr double kReplanMax = 0.3;

    Steering();

    /// Plays the frame's part on the track: the level's first tap, the taps of a finish or fight, or the drag.
    void Step(eng::World& world, Perception& sight, TapRhythm& rhythm);
    /// The finger leaves the screen (a popup covers the track).
    void Lift(eng::World& world) { finger_.Lift(world); }

private:
    // Something ahead of the runner, along and across the road: from `ahead` to `far` metres ahead, its centre
    // `lateral` metres right of the road's centre line, `halfWidth` to either side.
    struct Thing {
        float ahead, lateral, halfWidth, far;
        float worth = 1;  // for a good thing: how much taking it earns, a body part's being 1
    };
    // Something the player has seen on the track: the look it had, and from when the steering acts on it.
    struct Sighting {
        eng::Handle<eng::Object> thing;
        // The thing's address, only to tell it apart quickly; the handle confirms a match.
        std::uintptr_t key = 0;
        bool good = false;
        double actAt = 0;
        float aim = 0;  // how far off its centre the player aims at it
        bool acted = false;
        bool inView = false;
    };
    // The plan of the way ahead: rows along the road, cells across it (`plan::WeighBack` weighs its rows).
    static constexpr int kRows = plan::kRows;
    static constexpr float kRowMetres = 0.5f;
    static constexpr int kCells = plan::kCells;
    static constexpr int kLanes = plan::kLanes;
    static constexpr float kCellMetres = 0.2f;
    // Room for what is in view at once, so that a steady look allocates nothing.
    static constexpr size_t kSightingsKept = 256;

    /// Looks at the road ahead and, when `steering`, gives the drag in pixels this frame that brings the runner
    /// towards the lane it should take.
    float SteeringDrag(eng::World& world, Perception& sight, TapRhythm& rhythm, bool steering);
    /// Whether `thing`, seen now with the look `good`, has been in view long enough to be acted on; `aim` gets the
    /// player's aiming error for it. A thing first seen, or seen with a new look, waits a reaction time.
    bool Noticed(TapRhythm& rhythm, eng::Object* thing, bool good, double now, float& aim);
    /// `Noticed` for a thing that is not the next one of the last look's order, or whose look changed.
    bool NoticedAnew(TapRhythm& rhythm, eng::Object* thing, bool good, double now, float& aim);
    /// Plans the cheapest way through `good_` and `avoid_` from `here` into `plannedLane_`: every thing to miss
    /// costs far more than any detour, every good pickup taken earns, and each sideways metre costs a little, more
    /// the later it is moved. `step` is the most the runner moves sideways from one row to the next.
    void PlanLane(float here, float limit, float step);

    Finger finger_;
    // When the run first stood waiting for its tap (negative: not waiting).
    double waitingSince_ = -1;
    std::vector<Thing> good_, avoid_;
    std::vector<Sighting> sightings_;
    // How many sightings this look has found so far, kept at the front in the order found: the next thing is
    // most likely the one just past them.
    size_t lookCursor_ = 0;
    // The plan's cost of each row and cell, and the cheapest cost from there to the end of the look with the move
    // to the next row that gives it.
    plan::Costs rowCost_{};
    plan::Costs costToGo_{};
    plan::Moves nextMove_{};
    // The way decided at the last look: the sideways position at each row from where the runner then was, along
    // the heading it then had; and when the player looks again.
    std::array<float, kRows> plannedLane_{};
    eng::Vector3 planFrom_{};
    eng::Vector3 planAlong_{};
    eng::Vector3 planCentre_{};
    bool planned_ = false;
    bool newSight_ = false;
    double nextPlanAt_ = 0;
};

}  // namespace app
