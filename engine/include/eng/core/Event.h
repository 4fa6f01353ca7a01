#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "eng/core/Object.h"

namespace eng {

/// Identifies a handler added as a callable, for its later removal.
struct EventToken {
    uint64_t id = 0;
    /// Whether the token names a handler.
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

namespace detail {
template <auto Method>
struct MethodKey {
    static constexpr char key = 0;
};
}  // namespace detail

/// The subscriber's side of a multicast event: add, remove and inspect handlers. Only the event's owner raises
/// it (`Event<Owner, Args...>`), so a class hands out its events as sinks and nobody else can fire them.
/// Handlers run in subscription order on a snapshot taken at each raise, so a handler may add or remove handlers
/// (itself included) while it runs; a removed handler still runs in the raise that was under way. A handler may
/// be added twice; removal takes out its last occurrence. Member handlers are identified by (target, method);
/// handlers whose target engine object was destroyed are skipped.
template <class... Args>
class EventSink {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds `target->Method(args...)`; an engine-object target is skipped once destroyed.
    template <auto Method, class T>
    void Add(T* target) {
        Entry e;
        e.target = static_cast<const void*>(target);
        e.method = &detail::MethodKey<Method>::key;
        e.call = [target](Args... args) { (target->*Method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<Object, T>) e.life = target->Life();
        Append(std::move(e));
    }
    /// Removes the last occurrence of `target->Method`; nothing when absent.
    template <auto Method, class T>
    void Remove(T* target) {
        RemoveLast([&](const Entry& e) {
            return e.target == static_cast<const void*>(target) && e.method == &detail::MethodKey<Method>::key;
        });
    }
    /// Adds a callable; the token removes it.
    EventToken Add(Callback callback) {
        Entry e;
        e.token = EventToken{++nextToken_};
        e.call = std::move(callback);
        EventToken token = e.token;
        Append(std::move(e));
        return token;
    }
    /// Adds a callable that is skipped once `owner` is destroyed.
    EventToken Add(const Object* owner, Callback callback) {
        Entry e;
        e.token = EventToken{++nextToken_};
        e.call = std::move(callback);
        if (owner) e.life = owner->Life();
        EventToken token = e.token;
        Append(std::move(e));
        return token;
    }
    /// Removes the handler added with this token.
    void Remove(EventToken token) {
        if (!token) return;
        RemoveLast([&](const Entry& e) { return e.token == token; });
    }
    /// Whether no handler is subscribed.
    bool Empty() const { return entries_->empty(); }
    /// Handlers subscribed, duplicates counted.
    size_t Count() const { return entries_->size(); }
    /// Whether `target->Method` is subscribed.
    template <auto Method, class T>
    bool Contains(T* target) const {
        for (const auto& e : *entries_)
            if (e.target == static_cast<const void*>(target) && e.method == &detail::MethodKey<Method>::key)
                return true;
        return false;
    }

protected:
    EventSink() = default;

    void Raise(Args... args) const {
        if (entries_->empty()) return;
        // Holding the list keeps this raise's snapshot alive while handlers replace it.
        std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& e : *snapshot) {
            if (e.life.has_value()) {
                auto life = e.life->lock();
                if (!life || !life->alive) continue;
            }
            e.call(args...);
        }
    }
    template <class OnError>
    void RaiseGuarded(const OnError& onError, Args... args) const {
        if (entries_->empty()) return;
        std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& e : *snapshot) {
            if (e.life.has_value()) {
                auto life = e.life->lock();
                if (!life || !life->alive) continue;
            }
            try {
                e.call(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }
    void RemoveAll() { entries_ = NoEntries(); }

private:
    struct Entry {
        const void* target = nullptr;
        const void* method = nullptr;
        EventToken token;
        Callback call;
        std::optional<std::weak_ptr<LifeToken>> life;
    };
    // A scene build joins hundreds of events in one frame: their lists and counts come from the scene's blocks.
    using List = std::vector<Entry, detail::BlockAllocator<Entry>>;
    static std::shared_ptr<List> MakeList() { return std::allocate_shared<List>(detail::BlockAllocator<List>()); }

    // Every sink starts on this one empty list, which is never written (a change makes a list of its own), so the
    // many sinks nobody joins cost no allocation.
    static const std::shared_ptr<List>& NoEntries() {
        static const auto none = std::make_shared<List>();
        return none;
    }
    // Copy on write: a raise in progress keeps the old list. A list held by this sink alone (no raise under way
    // holds a snapshot of it, no other sink shares it) is changed in place.
    void Append(Entry e) {
        if (entries_.use_count() == 1) {
            entries_->push_back(std::move(e));
            return;
        }
        auto next = MakeList();
        next->reserve(entries_->size() + 1);
        next->assign(entries_->begin(), entries_->end());
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    template <class Pred>
    void RemoveLast(Pred pred) {
        for (size_t i = entries_->size(); i-- > 0;) {
            if (pred((*entries_)[i])) {
                if (entries_.use_count() == 1) {
                    entries_->erase(entries_->begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
                auto next = std::allocate_shared<List>(detail::BlockAllocator<List>(), *entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<List> entries_ = NoEntries();
    uint64_t nextToken_ = 0;
};

/// A multicast event raised by `Owner` alone: its raise and its clearing are private, open to `Owner`'s members
/// (lambdas and nested classes in them included). Everyone else subscribes through the sink it derives from;
/// a class that keeps the event elsewhere (an interface, a hidden state) hands out `EventSink<Args...>&`.
template <class Owner, class... Args>
class Event : public EventSink<Args...> {
    static_assert(std::is_class_v<Owner>, "the first argument of eng::Event is the class that raises it");
    friend Owner;

    /// Raises the event to the handlers subscribed now.
    void Invoke(Args... args) const { this->Raise(std::forward<Args>(args)...); }
    /// Same as `Invoke`, each handler guarded: one that throws is passed to `onError` (with the exception) and the
    /// next handler still runs.
    template <class OnError>
    void InvokeGuarded(const OnError& onError, Args... args) const {
        this->RaiseGuarded(onError, std::forward<Args>(args)...);
    }
    /// Same as `Invoke`.
    void operator()(Args... args) const { this->Raise(std::forward<Args>(args)...); }
    /// Removes every handler; a raise under way still runs its snapshot.
    void Clear() { this->RemoveAll(); }

public:
    Event() = default;
};

}  // namespace eng
