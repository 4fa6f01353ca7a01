#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Object.h"

namespace sdk {

/// The subscriber's side of an event of the SDK's hub: a handler already subscribed is not added again (member
/// handlers are known by target and method, callables by their token); handlers run in subscription order on a
/// snapshot. Only the event's owner raises it (`HubEvent<Owner, Args...>`): the hub hands out its events as sinks.
template <class... Args>
class HubEventSink {
public:
    using Callback = std::function<void(Args...)>;

    template <auto Method, class T>
    void Add(T* target) {
        if (Contains<Method>(target)) return;
        Entry e;
        e.target = target;
        e.method = &eng::detail::MethodKey<Method>::key;
        e.call = [target](Args... args) { (target->*Method)(args...); };
        if constexpr (std::is_base_of_v<eng::Object, T>) e.life = target->Life();
        Append(std::move(e));
    }
    template <auto Method, class T>
    void Remove(T* target) {
        RemoveIf(
            [&](const Entry& e) { return e.target == target && e.method == &eng::detail::MethodKey<Method>::key; });
    }
    template <auto Method, class T>
    bool Contains(T* target) const {
        for (const auto& e : *entries_)
            if (e.target == target && e.method == &eng::detail::MethodKey<Method>::key) return true;
        return false;
    }
    eng::EventToken Add(Callback callback) {
        Entry e;
        e.token = eng::EventToken{++nextToken_};
        e.call = std::move(callback);
        const eng::EventToken token = e.token;
        Append(std::move(e));
        return token;
    }
    void Remove(eng::EventToken token) {
        if (token) RemoveIf([&](const Entry& e) { return e.token == token; });
    }
    size_t Count() const { return entries_->size(); }

protected:
    HubEventSink() = default;

    /// With `onError`, a handler that throws is reported to it and the others still run; without, the exception
    /// ends the raise and reaches the raiser.
    void Raise(const std::function<void(std::exception_ptr)>& onError, Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        for (const Entry& e : *snapshot) {
            if (e.life) {
                auto life = e.life->lock();
                if (!life || !life->alive) continue;
            }
            if (!onError) {
                e.call(args...);
                continue;
            }
            try {
                e.call(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }
    void RemoveAll() { entries_ = std::make_shared<std::vector<Entry>>(); }

private:
    struct Entry {
        const void* target = nullptr;
        const void* method = nullptr;
        eng::EventToken token;
        Callback call;
        std::optional<std::weak_ptr<eng::LifeToken>> life;
    };
    void Append(Entry e) {
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    template <class Pred>
    void RemoveIf(Pred pred) {
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        std::erase_if(*next, pred);
        entries_ = std::move(next);
    }

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    uint64_t nextToken_ = 0;
};

/// An event of the SDK's hub raised by `Owner` alone (the SDK class that delivers it): the raise and the clearing
/// are private, open to `Owner`'s members; subscribers see the `HubEventSink` it derives from.
template <class Owner, class... Args>
class HubEvent : public HubEventSink<Args...> {
    static_assert(std::is_class_v<Owner>, "the first argument of sdk::HubEvent is the class that raises it");
    friend Owner;

    void Invoke(Args... args) const { this->Raise(nullptr, args...); }
    /// Raises with each handler guarded: a failure goes to `onError` and the next handler runs.
    void InvokeGuarded(const std::function<void(std::exception_ptr)>& onError, Args... args) const {
        this->Raise(onError, args...);
    }
    void Clear() { this->RemoveAll(); }

public:
    HubEvent() = default;
};

}  // namespace sdk
