#include "app/autopilot/Steering.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/Perception.h"
#include "app/autopilot/PlanPasses.h"
#include "app/autopilot/TapRhythm.h"
#include "eng/app/Application.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/Collectable.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/KeyCollectable.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/kit/EGamePhase.h"
#include "game/meta/LetterCollectable.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"

namespace app {

namespace {

float Dot(eng::Vector3 a, eng::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

eng::Vector3 Flat(eng::Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 1e-6f ? eng::Vector3{v.x / length, 0, v.z / length} : eng::Vector3{0, 0, 1};
}

eng::Tag RocketTag() {
    static const eng::Tag rocket = eng::Tag::Of("Rocket");
    return rocket;
}

eng::Tag GruntTag() {
    static const eng::Tag grunt = eng::Tag::Of("Grunt");
    return grunt;
}

// A point of the screen that shows no control, for a tap that must not land on a button.
eng::Vector2 FreePoint() {
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    for (float y : {0.35f, 0.5f, 0.25f, 0.65f})
        for (float x : {0.5f, 0.3f, 0.7f}) {
            const eng::Vector2 point{width * x, height * y};
            if (!eng::ui::IsPointOverControl(point)) return point;
        }
    return {width / 2, height / 2};
}

// Whether a hazard's box centre lies farther off than sight from `from`, told without working out its box: the
// centre is the collider's own centre carried up the chain, so it lies within the centre's length times each
// level's largest scale of the transform's position. A metre to spare covers the rounding of either; a bound that
// is no number skips nothing. Most of a level's hazards are passed over at the cost of a few differences.
bool FarOffHazard(const eng::Collider& collider, eng::Vector3 from) {
    const eng::Transform* own = collider.transform();
    const eng::Vector3 c = collider.center;
    float reach = 0;
    if (c.x != 0.0f || c.y != 0.0f || c.z != 0.0f) {
        float stretch = 1;
        for (const eng::Transform* t = own; t; t = t->parent()) {
            const eng::Vector3 s = t->localScale();
            stretch *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        }
        reach = (std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z)) * stretch;
    }
    const float beyond = Steering::kLookAhead + 1.0f + reach;
    const eng::Vector3 p = own->position();
    return std::fabs(p.x - from.x) > beyond || std::fabs(p.z - from.z) > beyond || std::fabs(p.y - from.y) > beyond;
}

// The finger steers for the plan's lane this many rows ahead of the runner.
constexpr int kRowsAhead = 2;

// Wider than any road the game builds; the plan's grid stays small whatever the tuning says.
constexpr float kMaxRoadHalfWidth = 50.0f;

}  // namespace

void Finger::Lift(eng::World& world) {
    if (!down_) return;
    world.Input().TouchUp(0);
    down_ = false;
}

void Finger::Tap(eng::World& world, TapRhythm& rhythm, double now) {
    at_ = FreePoint();
    world.Input().TouchDown(0, at_);
    down_ = true;
    rhythm.Tapped(now);
}

void Finger::Drag(eng::World& world, TapRhythm& rhythm, float drag, double now) {
    const float width = static_cast<float>(eng::Screen::width());
    constexpr float kMargin = 60.0f;
    if (!down_) {
        // A fresh stroke from the middle of the screen, once the lifted finger is back; its first frame drags
        // nothing.
        if (now + 1e-9 < downAgainAt_ || !rhythm.Rested(now)) return;
        at_ = FreePoint();
        world.Input().TouchDown(0, at_);
        down_ = true;
        rhythm.Tapped(now);
        speed_ = 0;
        strokeGain_ = 1.0f + static_cast<float>(rhythm.Draw(-kDragMisjudgement, kDragMisjudgement));
        return;
    }
    // The finger cannot jump: its speed follows the wanted drag within a hand's speed and acceleration.
    const float dt = world.Time().unscaledDeltaTime;
    if (dt > 0) {
        const float wantedSpeed = std::clamp(drag * strokeGain_ / dt, -kMaxFingerSpeed, kMaxFingerSpeed);
        const float change = kFingerAcceleration * dt;
        speed_ = std::clamp(wantedSpeed, speed_ - change, speed_ + change);
    }
    const float move = speed_ * dt;
    const float x = at_.x + move;
    const bool atEdge = x < kMargin || x > width - kMargin;
    // Lift to start over in the middle when the finger runs out of screen, or while it rests far off-centre.
    if (atEdge || (std::fabs(move) < 0.01f && std::fabs(at_.x - width / 2) > width / 4)) {
        Lift(world);
        speed_ = 0;
        downAgainAt_ = now + rhythm.Draw(kReplaceMin, kReplaceMax);
        return;
    }
    at_.x = x;
    world.Input().TouchMove(0, at_);
}

Steering::Steering() {
    sightings_.reserve(kSightingsKept);
    good_.reserve(256);
    avoid_.reserve(256);
}

void Steering::Step(eng::World& world, Perception& sight, TapRhythm& rhythm) {
    using Tapping = TapRhythm::Tapping;
    const double now = world.Time().unscaledTime;
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    game::Player* runner = world.FindObjectOfType<game::Player>();
    game::PlayerInput* input = runner ? runner->refs.playerInput.Get() : nullptr;
    if (!flow || flow->GetState() != game::EGamePhase::Gameplay || !input || !runner->IsInitialized()) {
        // Between runs the finger rests, and the next track is looked at afresh.
        Lift(world);
        waitingSince_ = -1;
        rhythm.StopTapping();
        sightings_.clear();
        planned_ = false;
        return;
    }

    // The run waits for its first tap: a person looks at the level, then taps an empty part of the screen.
    if (input->waitForTap) {
        if (!input->IsEnabled) return;
        if (waitingSince_ < 0) waitingSince_ = now;
        if (finger_.Down()) {
            Lift(world);
            return;
        }
        if (rhythm.Ready(waitingSince_, now)) finger_.Tap(world, rhythm, now);
        return;
    }
    waitingSince_ = -1;

    // Finishes and fights: taps, lifting the finger in between.
    const game::PlayerFinishTap* charge = world.FindObjectOfType<game::PlayerFinishTap>();
    const game::PunchingMachineManager* machine = world.FindObjectOfType<game::PunchingMachineManager>();
    Tapping tapping = Tapping::None;
    if (charge && charge->isCharging && !input->shouldMoveSideways)
        tapping = Tapping::Charge;
    else if (runner->StateMachine().CurrentPhase() == game::EPlayerPhase::Fighting || runner->fightingMidLevelBoss)
        tapping = Tapping::Fight;
    else if (machine && machine->isPunching)
        tapping = Tapping::Machine;
    if (tapping != Tapping::None) {
        const bool due = rhythm.TapDueFor(tapping, now);
        if (finger_.Down()) {
            Lift(world);
            return;
        }
        if (!due) return;
        finger_.Tap(world, rhythm, now);
        rhythm.TappedFor(tapping, now);
        return;
    }
    rhythm.StopTapping();

    if (!input->IsEnabled || !input->shouldMoveSideways) {
        // A corner or a stop: the finger holds still, and the eyes read the road ahead.
        SteeringDrag(world, sight, rhythm, false);
        finger_.Rest();
        return;
    }
    finger_.Drag(world, rhythm, SteeringDrag(world, sight, rhythm, true), now);
}

// Most things are the next one of the last look's order, with the same look: that case is worked out where the look
// asks, as the full one below works it out.
inline bool Steering::Noticed(TapRhythm& rhythm, eng::Object* thing, bool good, double now, float& aim) {
    if (lookCursor_ < sightings_.size()) {
        Sighting& s = sightings_[lookCursor_];
        if (s.key == reinterpret_cast<std::uintptr_t>(thing) && s.good == good && s.thing.Get() == thing) {
            ++lookCursor_;
            s.inView = true;
            aim = s.aim;
            if (now + 1e-9 < s.actAt) return false;
            if (!s.acted) {
                s.acted = true;
                newSight_ = true;
            }
            return true;
        }
    }
    return NoticedAnew(rhythm, thing, good, now, aim);
}

bool Steering::NoticedAnew(TapRhythm& rhythm, eng::Object* thing, bool good, double now, float& aim) {
    const auto key = reinterpret_cast<std::uintptr_t>(thing);
    const auto matches = [&](const Sighting& s) { return s.key == key && s.thing.Get() == thing; };
    // A look asks in the same order each time, and the sightings are kept in the order of the last look: each one
    // found or made is moved to just past those found before it in this look, where the next one is tried first.
    // At most one sighting matches a thing, so whichever is tried first the same one is found, and their order
    // decides nothing else.
    auto it = sightings_.end();
    if (lookCursor_ < sightings_.size() && matches(sightings_[lookCursor_]))
        it = sightings_.begin() + static_cast<std::ptrdiff_t>(lookCursor_);
    else
        it = std::find_if(sightings_.begin(), sightings_.end(), matches);
    if (it == sightings_.end()) {
        if (sightings_.size() >= kSightingsKept) return false;  // more than a screen shows: the rest go unseen
        Sighting& seen = sightings_.emplace_back();
        seen.thing = thing;
        seen.key = key;
        seen.good = good;
        seen.actAt = now + rhythm.Draw(kSightReactionMin, kSightReactionMax);
        seen.aim = static_cast<float>(rhythm.Draw(-kAimError, kAimError));
        seen.inView = true;
        if (lookCursor_ + 1 < sightings_.size()) std::swap(sightings_[lookCursor_], sightings_.back());
        ++lookCursor_;
        return false;
    }
    if (auto at = static_cast<size_t>(it - sightings_.begin()); at >= lookCursor_) {
        if (at > lookCursor_) std::swap(sightings_[at], sightings_[lookCursor_]);
        it = sightings_.begin() + static_cast<std::ptrdiff_t>(lookCursor_);
        ++lookCursor_;
    }
    it->inView = true;
    if (it->good != good) {
        // A changed look is read again before it is acted on.
        it->good = good;
        it->actAt = now + rhythm.Draw(kSightReactionMin, kSightReactionMax);
        it->acted = false;
    }
    aim = it->aim;
    if (now + 1e-9 < it->actAt) return false;
    if (!it->acted) {
        // Just taken in: the way ahead is weighed again at once.
        it->acted = true;
        newSight_ = true;
    }
    return true;
}

float Steering::SteeringDrag(eng::World& world, Perception& sight, TapRhythm& rhythm, bool steering) {
    const double now = world.Time().unscaledTime;
    const game::Player* runner = world.FindObjectOfType<game::Player>();
    const eng::Rigidbody* body = runner ? runner->refs.rb.Get() : nullptr;
    if (!body) return 0;
    const eng::Vector3 position = body->position();
    const eng::Vector3 forward = Flat(runner->transform()->forward());
    const eng::Vector3 right = Flat(runner->transform()->right());
    // The road's centre line: through the last corner's end marker, or along x = 0 before the first corner.
    eng::Vector3 centre{};
    if (const eng::GameObject* limit = runner->currentLimmit.Get()) centre = limit->transform()->position();
    const auto lateral = [&](eng::Vector3 p) { return Dot(p - centre, right); };
    const auto ahead = [&](eng::Vector3 p) { return Dot(p - position, forward); };
    const float here = lateral(position);

    const game::GameConfiguration* config = world.FindObjectOfType<game::GameConfiguration>();
    // The plan's grid spans the road: a width that is no number, or none, or a huge one, would size it past memory.
    const float designed = config ? config->roadXLim : 3.2f;
    const float roadHalfWidth = std::isfinite(designed) ? std::clamp(designed, 0.5f, kMaxRoadHalfWidth) : 3.2f;
    // Everything in front within sight is noticed, the road beyond a corner too; only what stands on this
    // stretch of road is on the way.
    const auto inSight = [&](eng::Vector3 p, float d) {
        return d >= -1.0f && (p - position).Magnitude() <= kLookAhead;
    };
    // Farther off than sight along one axis alone, and so out of sight whatever the rounding of the distance: most
    // of a level's pickups, passed over at the cost of three differences.
    const auto farOff = [&](eng::Vector3 p) {
        constexpr float kBeyond = kLookAhead + 1.0f;
        return std::fabs(p.x - position.x) > kBeyond || std::fabs(p.z - position.z) > kBeyond ||
               std::fabs(p.y - position.y) > kBeyond;
    };
    const auto onRoad = [&](float d, float across, float halfWidth) {
        return d <= kLookAhead && std::fabs(across) - halfWidth <= roadHalfWidth + 0.5f;
    };

    // What lies ahead: the good pickups to take, the bad ones and the hazards to miss, each once it has been in
    // view for a reaction time.
    const game::LevelManager* levels = world.FindObjectOfType<game::LevelManager>();
    const game::Characters levelHero =
        levels && levels->currentLevelHero ? levels->currentLevelHero->hero : game::Characters::None;
    // The full hero loses nothing to a wrong part (it stays on the track) and knocks grunts over.
    const bool hero = runner->isHero;
    std::vector<Thing>& good = good_;
    std::vector<Thing>& avoid = avoid_;
    good.clear();
    avoid.clear();
    for (Sighting& s : sightings_) s.inView = false;
    lookCursor_ = 0;
    float aim = 0;
    for (game::BodyPartSpawner* pickup : sight.pickups.Shown(world)) {
        if (!Perception::StillAlive(*pickup)) continue;
        const eng::Vector3 p = pickup->gameObject()->transform()->position();
        if (farOff(p)) continue;
        const float d = ahead(p);
        const float across = lateral(p);
        if (!inSight(p, d) || pickup->character == game::Characters::None) continue;
        const eng::GameObject* fx = pickup->goodCollectableFx.Get();
        const eng::ParticleSystem* smoke = pickup->particles.Get();
        const bool looksGood = (fx && fx->activeInHierarchy()) || (smoke && smoke->gameObject()->activeInHierarchy()) ||
                               pickup->character == levelHero;
        if (!Noticed(rhythm, pickup->gameObject(), looksGood, now, aim) || !onRoad(d, across, 0.5f)) continue;
        if (looksGood)
            good.push_back({d - 0.5f, across + aim, 0.5f, d + 0.5f});
        else if (!hero)
            avoid.push_back({d - 0.5f, across, 0.5f, d + 0.5f});
    }
    for (game::BonusBodyPartSpawner* pickup : sight.bonusPickups.Shown(world)) {
        if (!Perception::StillAlive(*pickup)) continue;
        const eng::Vector3 p = pickup->gameObject()->transform()->position();
        if (farOff(p)) continue;
        const float d = ahead(p);
        const float across = lateral(p);
        if (!inSight(p, d) || pickup->character == game::BonusCharacters::None) continue;
        if (Noticed(rhythm, pickup->gameObject(), true, now, aim) && onRoad(d, across, 0.5f))
            good.push_back({d - 0.5f, across + aim, 0.5f, d + 0.5f});
    }
    // Gems, keys and letters, as the player sees them lie: worth taking on the way.
    // Each list is walked in one call, so that a pickup's few tests are not a call of their own.
    const auto takeEachOnTheWay = [&](const auto& shown, float worth) {
        for (eng::Component* pickup : shown) {
            if (!Perception::StillAlive(*pickup)) continue;
            const eng::Vector3 p = pickup->gameObject()->transform()->position();
            if (farOff(p)) continue;
            const float d = ahead(p);
            const float across = lateral(p);
            if (!inSight(p, d)) continue;
            if (Noticed(rhythm, pickup->gameObject(), true, now, aim) && onRoad(d, across, 0.3f))
                good.push_back({d - 0.3f, across + aim, 0.3f, d + 0.3f, worth});
        }
    };
    takeEachOnTheWay(sight.gems.Shown(world), kGemWorth);
    takeEachOnTheWay(sight.keys.Shown(world), kKeyWorth);
    takeEachOnTheWay(sight.letters.Shown(world), kLetterWorth);
    for (eng::Collider* collider : sight.hazards.Shown(world, Perception::IsHazardTrigger)) {
        if (!Perception::StillAlive(*collider) || !collider->enabled()) continue;
        if (FarOffHazard(*collider, position)) continue;
        const eng::Bounds box = collider->bounds();
        const float halfAhead = std::fabs(forward.x) * box.extents.x + std::fabs(forward.z) * box.extents.z;
        const float d = ahead(box.center);
        if (!inSight(box.center, d + halfAhead)) continue;
        const float halfWidth = std::fabs(right.x) * box.extents.x + std::fabs(right.z) * box.extents.z;
        const float across = lateral(box.center);
        const bool grunt = collider->gameObject()->CompareTag(GruntTag());
        if (!Noticed(rhythm, collider->gameObject(), hero && grunt, now, aim) ||
            !onRoad(d - halfAhead, across, halfWidth))
            continue;
        Thing thing{d - halfAhead, across, halfWidth, d + halfAhead};
        // A rocket comes down its lane as fast as the runner goes: the two meet halfway, so its lane is shut from
        // there on.
        if (collider->gameObject()->CompareTag(RocketTag())) thing.ahead = std::min(thing.ahead, d / 2 - halfAhead);
        if (!hero || !grunt)
            avoid.push_back(thing);
        else
            good.push_back({thing.ahead, thing.lateral + aim, thing.halfWidth, thing.far});
    }
    // What went out of view is forgotten; seen again, it takes a new look.
    std::erase_if(sightings_, [](const Sighting& s) { return !s.inView; });
    if (!steering) return 0;

    const game::InputController* controller = world.FindObjectOfType<game::InputController>();
    const game::ABManager* ab = world.FindObjectOfType<game::ABManager>();
    const float sensitivity =
        (controller ? controller->sensitivity : 0.0f) * static_cast<float>(ab ? ab->SensitivityLevel() : 1.1);
    const float sideways = config ? std::fabs(config->sidewaysSpeed) : 0.0f;
    const float fixedStep = world.Time().fixedDeltaTime;
    if (sensitivity <= 0 || sideways <= 0 || fixedStep <= 0) return 0;
    // The runner's sideways speed is the drag of a frame times the sideways speed times the physics step, so the
    // finger's top speed gives the runner's; the player plans for well within it.
    const float runnerSpeedPerPixel = sensitivity * sideways * fixedStep;
    const float fastest = Finger::kMaxFingerSpeed * world.Time().unscaledDeltaTime * runnerSpeedPerPixel;
    const float planned = std::min(kPlannedSidewaysSpeed, 0.7f * fastest);

    // The runner's pace along the road sets how far it can move sideways from one row of the plan to the next.
    const float pace = std::max(5.0f, std::fabs(Dot(body->velocity, forward)));
    const float limit = roadHalfWidth - 0.2f;
    // The way ahead is weighed again at each look, at once when something new is taken in or the road turned.
    const bool turned = Dot(forward, planAlong_) < 0.999f || (centre - planCentre_).Magnitude() > 0.01f;
    if (!planned_ || newSight_ || turned || now + 1e-9 >= nextPlanAt_) {
        PlanLane(here, limit, planned * kRowMetres / pace);
        planFrom_ = position;
        planAlong_ = forward;
        planCentre_ = centre;
        planned_ = true;
        newSight_ = false;
        nextPlanAt_ = now + rhythm.Draw(kReplanMin, kReplanMax);
    }
    // The lane a tenth of a second or so ahead on the plan is where the finger takes the runner now.
    const float lookAt = std::max(0.0f, Dot(position - planFrom_, planAlong_)) / kRowMetres + kRowsAhead;
    const int row = std::min(kRows - 2, static_cast<int>(lookAt));
    const float blend = std::clamp(lookAt - static_cast<float>(row), 0.0f, 1.0f);
    const float target =
        plannedLane_[static_cast<size_t>(row)] * (1 - blend) + plannedLane_[static_cast<size_t>(row + 1)] * blend;
    const float seconds = kRowsAhead * kRowMetres / pace;
    float wanted = (target - here) / seconds;
    if (std::fabs(target - here) < 0.05f) wanted = 0;
    return wanted / runnerSpeedPerPixel;
}

void Steering::PlanLane(float here, float limit, float step) {
    // The runner's body and a little room beside what it must miss; a good pickup is taken near its middle.
    constexpr float kBody = 0.5f;
    constexpr float kRoom = 0.2f;
    constexpr float kTakeWithin = 0.6f;
    constexpr float kHitCost = 1000.0f;
    constexpr float kTakeReward = 100.0f;
    constexpr float kMoveCost = 2.0f;
    constexpr float kLaterMoveCost = 0.03f;  // per row: a person lines up early rather than at the last moment
    const float half = (kCells - 1) * kCellMetres / 2;
    const float edge = std::min(limit, half);
    const auto cellX = [&](int c) { return -half + static_cast<float>(c) * kCellMetres; };
    const auto at = [](auto& table, int r, int c) -> auto& {
        return table[static_cast<size_t>(r)][static_cast<size_t>(c)];
    };
    const auto rowOf = [](float metres) { return static_cast<int>(std::floor(metres / kRowMetres + 0.5f)); };

    // The rows up to the farthest thing are planned; beyond it the way is free.
    int rows = 2;
    for (const Thing& t : avoid_) rows = std::max(rows, rowOf(t.far + kBody + kRoom) + 2);
    for (const Thing& t : good_) rows = std::max(rows, rowOf(t.far) + 2);
    rows = std::min(rows, kRows);

    // Off the road costs a hit in every row.
    std::array<float, kLanes> road{};
    for (int c = 0; c < kCells; ++c)
        road[static_cast<size_t>(c)] = std::fabs(cellX(c)) > edge + 1e-4f ? kHitCost : 0.0f;
    for (int r = 0; r < rows; ++r) rowCost_[static_cast<size_t>(r)] = road;
    for (const Thing& t : avoid_) {
        const int first = std::max(0, rowOf(t.ahead - kBody - kRoom));
        const int last = std::min(rows - 1, rowOf(t.far + kBody + kRoom));
        const float reach = t.halfWidth + kBody + kRoom;
        for (int c = 0; c < kCells; ++c) {
            if (std::fabs(cellX(c) - t.lateral) >= reach) continue;
            for (int r = first; r <= last; ++r) at(rowCost_, r, c) += kHitCost;
        }
    }
    for (const Thing& t : good_) {
        const int r = rowOf((t.ahead + t.far) / 2);
        if (r < 1 || r >= rows) continue;
        for (int c = 0; c < kCells; ++c) {
            const float off = std::fabs(cellX(c) - t.lateral);
            if (off <= kTakeWithin) at(rowCost_, r, c) -= kTakeReward * t.worth * (1.0f - 0.4f * off);
        }
    }

    // The cheapest way from each row and cell to the end of the plan, from the far end back.
    // Moves wider than the road change nothing: no cell lies there.
    const int reachCells = std::min(kCells - 1, std::max(1, static_cast<int>(std::lround(step / kCellMetres))));
    plan::WeighBack(rowCost_, costToGo_, nextMove_, rows, reachCells, kMoveCost * kCellMetres, kLaterMoveCost);

    // From where the runner is (between cells), the cell of the first row within its reach, then the moves.
    int cell = -1;
    float bestStart = 1e30f;
    for (int c = 0; c < kCells; ++c) {
        const float dx = std::fabs(cellX(c) - here);
        if (dx > step + kCellMetres / 2) continue;
        const float cost = at(costToGo_, 1, c) + kMoveCost * dx;
        if (cost < bestStart) {
            bestStart = cost;
            cell = c;
        }
    }
    plannedLane_[0] = here;
    if (cell < 0) {
        // Off the plan's width: straight back onto the road.
        plannedLane_.fill(std::clamp(here, -edge, edge));
        return;
    }
    for (int r = 1; r < kRows; ++r) {
        plannedLane_[static_cast<size_t>(r)] = cellX(cell);
        if (r < rows - 1) cell += at(nextMove_, r, cell);
    }
}

}  // namespace app
