#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <variant>

namespace eng {

/// Wait instructions a timed routine yields (`co_yield eng::WaitForSeconds{1.0f};`).
struct NextFrame {};
/// Scaled game time: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
};
/// Unscaled time: runs on while the time scale is 0.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// The two predicate waits have constructors rather than being aggregates: GCC 12 destroys an aggregate
// temporary of a `co_yield` or `co_await` twice (closures included), which would free what it holds. So a
// predicate lambda written inside the `co_yield` captures only `this`, pointers and numbers; one that owns
// something (a string, a handle, a shared pointer) is named before the yield.
/// Resumes in the first later frame where the predicate holds (checked once per frame).
struct WaitUntil {
    WaitUntil() = default;
    /// Waits until `predicate` returns true.
    WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
};
/// Resumes in the first later frame where the predicate no longer holds.
struct WaitWhile {
    WaitWhile() = default;
    /// Waits while `predicate` returns true.
    WaitWhile(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
};
/// Resumes at the end of this frame, after the late callbacks.
struct WaitForEndOfFrame {};
/// Resumes after the next physics step's callbacks.
struct WaitForFixedUpdate {};

class Coroutine;

namespace detail {
using WaitInstruction = std::variant<std::monostate, NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil,
                                     WaitWhile, WaitForEndOfFrame, WaitForFixedUpdate>;
}  // namespace detail

/// The body of a timed routine (a C++20 coroutine). It does nothing until a component starts it with
/// `StartRoutine`, which runs it at once up to its first yield. Yielding another `Coroutine` runs that one as
/// a nested routine and resumes after it ends. Routines are member or free functions, never capturing
/// lambdas; parameters are taken by value; no reference to a stack object may live across a yield.
class Coroutine {
public:
    struct promise_type {
        detail::WaitInstruction wait;
        // A nested routine yielded by the body, taken over by the scheduler at once.
        std::coroutine_handle<promise_type> childHandle;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always yield_value(std::nullptr_t) noexcept {
            wait = NextFrame{};
            return {};
        }
        template <class W>
        requires(!std::is_same_v<std::decay_t<W>, Coroutine>) std::suspend_always yield_value(W&& instruction) {
            wait = std::forward<W>(instruction);
            return {};
        }
        std::suspend_always yield_value(Coroutine&& child) noexcept;
        // A routine waits by yielding; an awaited task or delay would resume it behind the scheduler's back.
        template <class A>
        void await_transform(A&&) = delete;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    /// Whether the body has not been handed to the scheduler yet.
    bool Valid() const { return static_cast<bool>(handle_); }
    /// Hands the body to the scheduler, which destroys it when it ends or is stopped.
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

inline std::suspend_always Coroutine::promise_type::yield_value(Coroutine&& child) noexcept {
    childHandle = child.Release();
    wait = std::monostate{};
    return {};
}

/// Identifies a started routine, for `StopRoutine`; stays valid (and inert) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    /// Whether the handle names a started routine.
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace eng
