#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "eng/app/Application.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "game/flow/ABManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/kit/EGamePhase.h"
#include "game/records/GameConfiguration.h"

namespace app {

namespace {

// Preference rank of a button by its object's name; kAdvancingButtons.size() when it does not advance.
size_t Rank(const eng::ui::Button& button) {
    const auto& names = Autopilot::kAdvancingButtons;
    return static_cast<size_t>(std::find(names.begin(), names.end(), button.name()) - names.begin());
}

float Dot(eng::Vector3 a, eng::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

eng::Vector3 Flat(eng::Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 1e-6f ? eng::Vector3{v.x / length, 0, v.z / length} : eng::Vector3{0, 0, 1};
}

// What the runner must not run into.
bool IsHazard(const eng::GameObject& object) {
    static const std::array<eng::Tag, 5> hazards = {eng::Tag::Of("Obstacle"), eng::Tag::Of("Laser"),
                                                    eng::Tag::Of("Rocket"), eng::Tag::Of("StartFall"),
                                                    eng::Tag::Of("Grunt")};
    return std::any_of(hazards.begin(), hazards.end(), [&](eng::Tag tag) { return object.CompareTag(tag); });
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

}  // namespace

Autopilot::Autopilot(int32_t seed) : random_(seed) {
    constexpr size_t kRoom = 256;
    seen_.reserve(16);
    buttons_.reserve(64);
    pickups_.reserve(kRoom);
    bonusPickups_.reserve(kRoom);
    colliders_.reserve(4 * kRoom);
    good_.reserve(kRoom);
    avoid_.reserve(kRoom);
}

void Autopilot::Step(eng::World& world) {
    if (!lookedAround_) LookAround(world);
    PressAdvancingButton(world);
    AnswerOffer(world);
    Steer(world);
}

double Autopilot::Draw(double low, double high) { return low + (high - low) * static_cast<double>(random_.Value()); }

void Autopilot::AnswerOffer(eng::World& world) {
    const double now = world.Time().unscaledTime;
    // The buttons of the look `PressAdvancingButton` just took.
    eng::ui::Button* decline = nullptr;
    for (eng::ui::Button* b : buttons_)
        if (b->CanClick() && b->name() == "NoThanksButton") decline = b;
    if (!decline) {
        offer_ = {};
        return;
    }
    if (offer_.Get() != decline) {
        // A new offer: read it, and make up one's mind about it once.
        offer_ = decline;
        offerSince_ = now;
        offerTaken_ = random_.Value() < kAcceptOfferChance;
        offerAnswered_ = false;
    }
    if (now - offerSince_ + 1e-9 < kReactionSeconds) return;
    eng::ui::Button* choice = decline;
    if (offerTaken_ && !offerAnswered_) {
        // The offer's other button, beside the decline.
        const eng::Transform* panel = decline->transform()->parent();
        for (eng::ui::Button* b : buttons_)
            if (b != decline && b->CanClick() && b->transform()->parent() == panel) choice = b;
    }
    // A video that does not come leaves the offer up: declined after another look.
    offerAnswered_ = true;
    offerSince_ = now;
    world.MainQueue().Post([button = eng::Handle<eng::ui::Button>(choice)] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
}

void Autopilot::TapFor(eng::World& world, Tapping tapping, double now) {
    if (tapping != tapping_) {
        tapping_ = tapping;
        nextTapAt_ = now + Draw(kTapReactionMin, kTapReactionMax);
    }
    if (fingerDown_) {
        Lift(world);
        return;
    }
    if (now + 1e-9 < nextTapAt_) return;
    TapOnce(world, now);
    const double usual = tapping == Tapping::Charge  ? kChargeTapSeconds
                         : tapping == Tapping::Fight ? kFightTapSeconds
                                                     : kMachineTapSeconds;
    nextTapAt_ = now + std::max(kMinTapSeconds, usual + Draw(-kTapJitterSeconds, kTapJitterSeconds));
}

// The world starts its list of a type at the type's first lookup. Asking once, at the first step, for what the
// steering reads makes those lists before any play, so the first played frames allocate nothing for them.
void Autopilot::LookAround(eng::World& world) {
    lookedAround_ = true;
    world.FindObjectOfType<game::PlayerFinishTap>();
    world.FindObjectOfType<game::GameConfiguration>();
    world.FindObjectOfType<game::LevelManager>();
    world.FindObjectOfType<game::InputController>();
    world.FindObjectOfType<game::ABManager>();
    world.FindObjectOfType<game::PunchingMachineManager>();
    world.FindObjectsOfType(pickups_);
    world.FindObjectsOfType(bonusPickups_);
    world.FindObjectsOfType(colliders_);
}

void Autopilot::PressAdvancingButton(eng::World& world) {
    const double now = world.Time().unscaledTime;
    world.FindObjectsOfType(buttons_);

    // A button that went away (hidden, made unpressable, destroyed) is seen afresh when it comes back.
    std::erase_if(seen_, [&](const Seen& s) {
        eng::ui::Button* b = s.button.Get();
        return !b || !b->CanClick();
    });
    for (eng::ui::Button* b : buttons_) {
        if (!b->CanClick() || Rank(*b) == kAdvancingButtons.size()) continue;
        const bool known = std::any_of(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.button == b; });
        if (!known) seen_.push_back({b, now});
    }

    // The most preferred button that has been in view long enough; ties go to the one seen first.
    auto choice = seen_.end();
    for (auto it = seen_.begin(); it != seen_.end(); ++it) {
        if (now - it->since + 1e-9 < kReactionSeconds) continue;
        if (choice == seen_.end() || Rank(*it->button.Get()) < Rank(*choice->button.Get())) choice = it;
    }
    if (choice == seen_.end()) return;
    // The tap lands in the next frame, as the platform delivers a touch; the button may have gone by then.
    world.MainQueue().Post([button = choice->button] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
    // A press changes the screen: whatever is shown afterwards is read afresh, a reaction time again.
    seen_.clear();
}

void Autopilot::Lift(eng::World& world) {
    if (!fingerDown_) return;
    world.Input().TouchUp(0);
    fingerDown_ = false;
}

void Autopilot::TapOnce(eng::World& world, double now) {
    finger_ = FreePoint();
    world.Input().TouchDown(0, finger_);
    fingerDown_ = true;
    lastTap_ = now;
}

void Autopilot::Steer(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    game::Player* runner = world.FindObjectOfType<game::Player>();
    game::PlayerInput* input = runner ? runner->playerInput.Get() : nullptr;
    if (!flow || flow->GetState() != game::EGamePhase::Gameplay || !input || !runner->IsInitialized()) {
        // Between runs the finger rests.
        Lift(world);
        waitingSince_ = -1;
        tapping_ = Tapping::None;
        return;
    }

    // The run waits for its first tap: a person looks at the level, then taps an empty part of the screen.
    if (input->waitForTap) {
        if (!input->IsEnabled) return;
        if (waitingSince_ < 0) waitingSince_ = now;
        if (fingerDown_) {
            Lift(world);
            return;
        }
        if (now - waitingSince_ + 1e-9 >= kReactionSeconds && now - lastTap_ >= kMinTapSeconds) TapOnce(world, now);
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
        TapFor(world, tapping, now);
        return;
    }
    tapping_ = Tapping::None;

    if (!input->IsEnabled || !input->shouldMoveSideways) return;  // a corner or a stop: the finger holds still
    const float drag = SteeringDrag(world);
    const float width = static_cast<float>(eng::Screen::width());
    constexpr float kMargin = 60.0f;
    if (!fingerDown_) {
        // A fresh stroke from the middle of the screen; its first frame drags nothing.
        finger_ = FreePoint();
        world.Input().TouchDown(0, finger_);
        fingerDown_ = true;
        return;
    }
    const float x = finger_.x + drag;
    const bool atEdge = x < kMargin || x > width - kMargin;
    // Lift to start over in the middle when the finger runs out of screen, or while it rests far off-centre.
    if (atEdge || (std::fabs(drag) < 0.01f && std::fabs(finger_.x - width / 2) > width / 4)) {
        Lift(world);
        return;
    }
    finger_.x = x;
    world.Input().TouchMove(0, finger_);
}

float Autopilot::SteeringDrag(eng::World& world) {
    const game::Player* runner = world.FindObjectOfType<game::Player>();
    const eng::Rigidbody* body = runner ? runner->rb.Get() : nullptr;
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
    const float roadHalfWidth = config ? config->roadXLim : 3.2f;

    // What lies ahead: the good pickups to take, the bad ones and the hazards to miss.
    const game::LevelManager* levels = world.FindObjectOfType<game::LevelManager>();
    const game::Characters levelHero =
        levels && levels->currentLevelHero ? levels->currentLevelHero->hero : game::Characters::None;
    std::vector<Thing>& good = good_;
    std::vector<Thing>& avoid = avoid_;
    good.clear();
    avoid.clear();
    constexpr float kLookAhead = 40.0f;
    // Every live pickup, shown or not: positions are remembered, so whether its object is shown is asked
    // last, of the few in reach.
    world.FindObjectsOfType(pickups_, true);
    for (const game::BodyPartSpawner* pickup : pickups_) {
        if (pickup->character == game::Characters::None) continue;
        const eng::Vector3 p = pickup->transform()->position();
        const float d = ahead(p);
        if (d < -1.0f || d > kLookAhead || !pickup->gameObject()->activeInHierarchy()) continue;
        const eng::GameObject* fx = pickup->goodCollectableFx.Get();
        const eng::ParticleSystem* smoke = pickup->particles.Get();
        const bool looksGood = (fx && fx->activeInHierarchy()) || (smoke && smoke->gameObject()->activeInHierarchy()) ||
                               pickup->character == levelHero;
        (looksGood ? good : avoid).push_back({d - 0.5f, lateral(p), 0.5f, d + 0.5f});
    }
    world.FindObjectsOfType(bonusPickups_, true);
    for (const game::BonusBodyPartSpawner* pickup : bonusPickups_) {
        if (pickup->character == game::BonusCharacters::None) continue;
        const eng::Vector3 p = pickup->transform()->position();
        const float d = ahead(p);
        if (d >= -0.5f && d <= kLookAhead && pickup->gameObject()->activeInHierarchy())
            good.push_back({d, lateral(p), 0.5f, d});
    }
    // Every live collider, inactive ones too: whether its object is shown is asked last, of the few hazards.
    world.FindObjectsOfType(colliders_, true);
    for (const eng::Collider* collider : colliders_) {
        if (!collider->isTrigger || !collider->enabled() || !IsHazard(*collider->gameObject()) ||
            !collider->gameObject()->activeInHierarchy())
            continue;
        const eng::Bounds box = collider->bounds();
        const float halfAhead = std::fabs(forward.x) * box.extents.x + std::fabs(forward.z) * box.extents.z;
        const float d = ahead(box.center);
        if (d + halfAhead < -0.5f || d - halfAhead > kLookAhead) continue;
        const float halfWidth = std::fabs(right.x) * box.extents.x + std::fabs(right.z) * box.extents.z;
        avoid.push_back({std::max(0.0f, d - halfAhead), lateral(box.center), halfWidth, d + halfAhead});
    }

    // Head for the nearest good pickup ahead; with none, hold the lane.
    float target = here;
    float targetAhead = kLookAhead;
    const auto nearest =
        std::min_element(good.begin(), good.end(), [](const Thing& a, const Thing& b) { return a.ahead < b.ahead; });
    if (nearest != good.end()) {
        target = nearest->lateral;
        targetAhead = nearest->ahead;
    }
    const float limit = roadHalfWidth - 0.2f;
    target = std::clamp(target, -limit, limit);
    // Room the runner's body needs beside what it must miss.
    const auto reach = [](const Thing& t) { return t.halfWidth + 0.5f + 0.35f; };
    // A lane that something before (or level with) the target stands in is no way to it: take the free lane
    // nearest the target.
    const auto blocked = [&](float lane) {
        for (const Thing& t : avoid)
            if (t.ahead <= targetAhead + 1.0f && t.ahead < 14.0f && std::fabs(t.lateral - lane) < reach(t)) return true;
        return false;
    };
    if (blocked(target)) {
        float best = target;
        float bestCost = 1e9f;
        for (float lane = -limit; lane <= limit + 1e-3f; lane += 0.25f) {
            if (blocked(lane)) continue;
            const float cost = std::fabs(lane - target) + 0.25f * std::fabs(lane - here);
            if (cost < bestCost) {
                bestCost = cost;
                best = lane;
            }
        }
        target = best;
    }
    // What is about to be reached cannot be crossed: stay on this side of it until it is passed, or leave its
    // way by the nearer side when already in it.
    float low = -limit, high = limit;
    for (const Thing& t : avoid) {
        if (t.ahead > 6.0f || t.far < -0.6f) continue;
        const float left = t.lateral - reach(t), rightEdge = t.lateral + reach(t);
        if (here <= left)
            high = std::min(high, left);
        else if (here >= rightEdge)
            low = std::max(low, rightEdge);
        else
            target = (here - left < rightEdge - here) ? left - 0.1f : rightEdge + 0.1f;
    }
    if (low <= high) target = std::clamp(target, low, high);
    target = std::clamp(target, -limit, limit);

    // A steady approach: the sideways speed asked for grows with the distance to the lane, up to a fast swipe.
    const float wanted = std::clamp(8.0f * (target - here), -12.0f, 12.0f);
    const game::InputController* controller = world.FindObjectOfType<game::InputController>();
    const game::ABManager* ab = world.FindObjectOfType<game::ABManager>();
    const float sensitivity =
        (controller ? controller->sensitivity : 0.0f) * static_cast<float>(ab ? ab->SensitivityLevel() : 1.1);
    const float sideways = config ? std::fabs(config->sidewaysSpeed) : 0.0f;
    const float step = world.Time().fixedDeltaTime;
    if (sensitivity <= 0 || sideways <= 0 || step <= 0) return 0;
    // The runner's sideways speed is the drag times the sideways speed times the physics step.
    return wanted / (sideways * step) / sensitivity;
}

}  // namespace app
