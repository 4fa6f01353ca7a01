#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
// Suspended task bodies are known to the world, which frees those still waiting when it goes away.
void RegisterTaskFrame(std::coroutine_handle<> frame);
void UnregisterTaskFrame(void* address);

template <class T>
struct TaskValue {
    std::optional<T> value;
};
template <>
struct TaskValue<void> {};

template <class T>
struct TaskState : TaskValue<T> {
    bool done = false;
    std::exception_ptr error;
    // Every coroutine awaiting the task, in the order they began to wait.
    std::vector<std::coroutine_handle<>> continuations;
    std::vector<std::function<void()>> callbacks;

    void Complete() {
        done = true;
        auto conts = std::move(continuations);
        continuations.clear();
        auto cbs = std::move(callbacks);
        callbacks.clear();
        for (auto& cb : cbs) cb();
        for (auto cont : conts) cont.resume();
    }
};
}  // namespace detail

/// An asynchronous result on the engine's main thread. A `Task` coroutine starts at once and runs until its
/// first wait; awaiting a finished task continues at once; a waiting coroutine resumes on the main thread.
/// Any number of coroutines may await one task, and each gets its value. Dropping a task does not stop its work.
template <class T = void>
class Task {
public:
    using State = detail::TaskState<T>;

    struct PromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
        void* frameAddress = nullptr;
        PromiseBase() = default;
        PromiseBase(const PromiseBase&) = delete;
        ~PromiseBase() {
            if (frameAddress) detail::UnregisterTaskFrame(frameAddress);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                std::shared_ptr<State> state;
                bool await_ready() noexcept { return false; }
                // Not suspending lets the frame free itself; the state outlives it for the awaiters.
                bool await_suspend(std::coroutine_handle<>) noexcept {
                    state->Complete();
                    return false;
                }
                void await_resume() noexcept {}
            };
            return Final{state};
        }
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
    };
    struct ValuePromise : PromiseBase {
        Task get_return_object() {
            auto h = std::coroutine_handle<ValuePromise>::from_promise(*this);
            this->frameAddress = h.address();
            detail::RegisterTaskFrame(h);
            return Task(this->state);
        }
        void return_value(T value) { this->state->value = std::move(value); }
    };
    struct VoidPromise : PromiseBase {
        Task get_return_object() {
            auto h = std::coroutine_handle<VoidPromise>::from_promise(*this);
            this->frameAddress = h.address();
            detail::RegisterTaskFrame(h);
            return Task(this->state);
        }
        void return_void() noexcept {}
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

    Task() = default;
    /// A task over a shared completion state (used by the promise and `TaskCompletionSource`).
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    /// Whether the task has a state (a default task has none).
    bool Valid() const { return static_cast<bool>(state_); }
    /// Whether the task has completed, with a value or an error.
    bool IsCompleted() const { return state_ && state_->done; }
    /// Whether the task completed with an error.
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    /// The error of a faulted task, or nullptr.
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }
    /// The value of a completed task; rethrows its error. Only for completed tasks.
    decltype(auto) Result() const {
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return (*state_->value);
    }
    /// Runs `callback` when the task completes (at once when it has).
    void OnCompleted(std::function<void()> callback) const {
        if (state_->done)
            callback();
        else
            state_->callbacks.push_back(std::move(callback));
    }

    /// Awaits the task: at once when completed, else the awaiting coroutine resumes inside the completion.
    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> h) { state->continuations.push_back(h); }
            // A copy where possible: other awaiters and `Result()` read the same value.
            auto await_resume() const {
                if (state->error) std::rethrow_exception(state->error);
                if constexpr (std::is_void_v<T>)
                    return;
                else if constexpr (std::is_copy_constructible_v<T>)
                    return T(*state->value);
                else
                    return std::move(*state->value);
            }
        };
        return Awaiter{state_};
    }

    /// A completed task without a value.
    static Task FromResult() requires std::is_void_v<T> {
        auto s = std::make_shared<State>();
        s->done = true;
        return Task(s);
    }
    /// A completed task holding `value`.
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto s = std::make_shared<State>();
        s->value = std::move(value);
        s->done = true;
        return Task(s);
    }

private:
    std::shared_ptr<State> state_;
};

/// The producer side of a task completed by hand (an event, a callback, a worker's result).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    /// The task this source completes.
    Task<T> GetTask() const { return Task<T>(state_); }
    /// Completes the task with `value`; false (and nothing) when it had completed.
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (state_->done) return false;
        state_->value = std::move(value);
        state_->Complete();
        return true;
    }
    /// Completes the task; false (and nothing) when it had completed.
    bool TrySetResult() requires std::is_void_v<T> {
        if (state_->done) return false;
        state_->Complete();
        return true;
    }
    /// Completes the task with `error`; false (and nothing) when it had completed.
    bool TrySetException(std::exception_ptr error) {
        if (state_->done) return false;
        state_->error = std::move(error);
        state_->Complete();
        return true;
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace eng
