#include "RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "eng/World.h"
#include "eng/core/Assert.h"

namespace eng {

struct RoutineScheduler::Routine {
    uint64_t id = 0;
    Coroutine::Handle handle;
    Handle<Component> host;
    const Component* hostKey = nullptr;
    bool hosted = true;  // false: a runner's routine, which no object's end stops
    detail::WaitInstruction wait;
    int64_t yieldFrame = 0;
    double due = 0;
    Routine* parent = nullptr;  // the routine waiting for this one
    Routine* child = nullptr;   // the nested routine this one waits for
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    int list = -1;  // the phase of `watch_` it is in, or kSleeping + 0 or 1 in `sleepers_`, or -1 for none
};

namespace {

constexpr int kSleeping = 3;

// A heap's order for the earliest due time first.
constexpr auto kLaterDue = [](const auto& a, const auto& b) { return a.due > b.due; };

template <class R>
typename std::vector<R*>::iterator FindById(std::vector<R*>& list, uint64_t id) {
    return std::lower_bound(list.begin(), list.end(), id, [](const R* r, uint64_t i) { return r->id < i; });
}

WaitPhase PhaseOf(const detail::WaitInstruction& wait) {
    if (std::holds_alternative<WaitForEndOfFrame>(wait)) return WaitPhase::EndOfFrame;
    if (std::holds_alternative<WaitForFixedUpdate>(wait)) return WaitPhase::FixedStep;
    return WaitPhase::Frame;
}

}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& list : watch_) list.clear();
    for (auto& heap : sleepers_) heap.clear();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* host, Coroutine routine) {
    if (!routine.Valid()) return {};
    if (!host || !host->IsAlive() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogError("Routine could not be started because its object '" + (host ? host->name() : std::string("?")) +
                        "' is inactive");
        return {};
    }
    return Add(Handle<Component>(host), host, true, std::move(routine));
}

RoutineHandle RoutineScheduler::StartUnhosted(Coroutine routine) {
    if (!routine.Valid()) return {};
    return Add({}, nullptr, false, std::move(routine));
}

RoutineHandle RoutineScheduler::Add(Handle<Component> host, const Component* hostKey, bool hosted, Coroutine routine) {
    auto r = std::make_unique<Routine>();
    r->id = ++nextId_;
    r->handle = routine.Release();
    r->host = host;
    r->hostKey = hostKey;
    r->hosted = hosted;
    Routine* raw = r.get();
    routines_.push_back(std::move(r));
    ResumeRoutine(raw);
    return RoutineHandle{raw->id};
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    for (const auto& r : routines_)
        if (r->id == handle.id) return !r->finished;
    return false;
}

void RoutineScheduler::Finish(Routine* r) {
    if (r->finished) return;
    r->finished = true;
    finished_ = true;
    if (r->child) {
        r->child->parent = nullptr;
        Finish(r->child);
        r->child = nullptr;
    }
    if (r->parent) {
        // A parent whose nested routine was cut off goes on at the next frame pass that reaches it.
        r->parent->child = nullptr;
        Place(r->parent);
        r->parent = nullptr;
    }
    if (r->running) {
        r->stopRequested = true;  // its body is on the stack: freed once it suspends
        return;
    }
    if (r->handle) r->handle.destroy();
    r->handle = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id && !r->finished) {
            Finish(r.get());
            return;
        }
}

void RoutineScheduler::StopAllOf(const Component* host) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        Routine* r = routines_[i].get();
        if (r->hostKey == host && !r->finished) Finish(r);
    }
}

void RoutineScheduler::ResumeRoutine(Routine* r) {
    while (r) {
        r->running = true;
        r->handle.resume();
        r->running = false;
        if (r->stopRequested) {
            r->handle.destroy();
            r->handle = nullptr;
            return;
        }
        auto& promise = r->handle.promise();
        if (r->handle.done()) {
            Routine* parent = r->parent;
            Finish(r);
            r = parent;  // a parent waiting for this nested routine goes on at once
            continue;
        }
        if (promise.childHandle) {
            auto child = std::make_unique<Routine>();
            child->id = ++nextId_;
            child->handle = std::exchange(promise.childHandle, nullptr);
            child->host = r->host;
            child->hostKey = r->hostKey;
            child->hosted = r->hosted;
            child->parent = r;
            r->child = child.get();
            r->wait = std::monostate{};
            Unlist(r);  // back in a list once the nested routine ends
            Routine* next = child.get();
            routines_.push_back(std::move(child));
            r = next;  // the nested routine runs at once up to its first yield
            continue;
        }
        // Taken, not copied: the body writes its next wait afresh at its next yield.
        r->wait = std::move(promise.wait);
        r->yieldFrame = time_.frameCount;
        if (auto* w = std::get_if<WaitForSeconds>(&r->wait)) r->due = time_.time + w->seconds;
        if (auto* w = std::get_if<WaitForSecondsRealtime>(&r->wait)) r->due = time_.unscaledTime + w->seconds;
        Place(r);
        return;
    }
}

void RoutineScheduler::Place(Routine* r) {
    int want = static_cast<int>(PhaseOf(r->wait));
    if (std::holds_alternative<WaitForSeconds>(r->wait)) want = kSleeping;
    if (std::holds_alternative<WaitForSecondsRealtime>(r->wait)) want = kSleeping + 1;
    if (want == r->list && want < kSleeping) return;
    ENG_ASSERT(r->list < kSleeping, "a sleeping routine was placed again");
    Unlist(r);
    r->list = want;
    if (want < kSleeping) {
        auto& list = watch_[want];
        list.insert(FindById(list, r->id), r);
        ++changes_;
        return;
    }
    auto& heap = sleepers_[want - kSleeping];
    heap.push_back(Sleeper{r->due, r});
    std::push_heap(heap.begin(), heap.end(), kLaterDue);
}

void RoutineScheduler::Unlist(Routine* r) {
    if (r->list >= 0 && r->list < kSleeping) {
        auto& list = watch_[r->list];
        const auto at = FindById(list, r->id);
        if (at != list.end() && *at == r) list.erase(at);
        ++changes_;
    }
    r->list = -1;
}

void RoutineScheduler::Wake() {
    // The same test as the wait's own, less the later frame, which the pass still asks.
    for (int clock = 0; clock < 2; ++clock) {
        auto& heap = sleepers_[clock];
        const double now = clock == 0 ? time_.time : time_.unscaledTime;
        while (!heap.empty() && now + 1e-9 >= heap.front().due) {
            Routine* r = heap.front().routine;
            std::pop_heap(heap.begin(), heap.end(), kLaterDue);
            heap.pop_back();
            // Looked at by the frame passes from now on, still with its wait (the pass asks the frame).
            auto& list = watch_[static_cast<int>(WaitPhase::Frame)];
            r->list = static_cast<int>(WaitPhase::Frame);
            list.insert(FindById(list, r->id), r);
            ++changes_;
        }
    }
}

bool RoutineScheduler::Ready(const Routine& r) const {
    const bool laterFrame = time_.frameCount > r.yieldFrame;
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, std::monostate>)
                return r.child == nullptr;
            else if constexpr (std::is_same_v<W, NextFrame>)
                return laterFrame;
            else if constexpr (std::is_same_v<W, WaitForSeconds>)
                return laterFrame && time_.time + 1e-9 >= r.due;
            else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>)
                return laterFrame && time_.unscaledTime + 1e-9 >= r.due;
            else if constexpr (std::is_same_v<W, WaitUntil>)
                return laterFrame && (!w.predicate || w.predicate());
            else if constexpr (std::is_same_v<W, WaitWhile>)
                return laterFrame && !(w.predicate && w.predicate());
            else
                return true;
        },
        r.wait);
}

void RoutineScheduler::Resume(WaitPhase phase) {
    ++passes_;
    if (phase == WaitPhase::Frame) Wake();
    // Only the routines there when the pass began: one started during it waits at least for the next pass.
    const uint64_t last = nextId_;
    auto& list = watch_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size() && list[i]->id <= last;) {
        Routine* r = list[i];
        const uint64_t changes = changes_;
        if (!r->finished && !r->running && !r->child && PhaseOf(r->wait) == phase) {
            if (r->hosted && !r->host)
                Finish(r);
            else if (Ready(*r))
                ResumeRoutine(r);
        }
        // A resumed routine may have moved others (or itself) in or out of the list: the next is found by order.
        i = changes == changes_ ? i + 1 : static_cast<size_t>(FindById(list, r->id + 1) - list.begin());
    }
    --passes_;
}

void RoutineScheduler::Compact() {
    // A pass walks the list by index: taking entries out under it would skip routines or run past the end.
    ENG_ASSERT(passes_ == 0, "routines compacted during a pass over them (a frame stepped inside a frame?)");
    if (!finished_) return;
    const auto gone = [](const Routine* r) { return r->finished && !r->running; };
    for (auto& list : watch_) std::erase_if(list, gone);
    for (auto& heap : sleepers_)
        if (std::erase_if(heap, [&](const Sleeper& s) { return gone(s.routine); }) > 0)
            std::make_heap(heap.begin(), heap.end(), kLaterDue);
    std::erase_if(routines_, [&](const std::unique_ptr<Routine>& r) { return gone(r.get()); });
    finished_ = std::any_of(routines_.begin(), routines_.end(), [](const auto& r) { return r->finished; });
}

}  // namespace eng
