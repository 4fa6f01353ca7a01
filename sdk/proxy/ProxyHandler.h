#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "eng/core/Event.h"

namespace QuorlVantleProxy {

/// A package's event handler. Two handlers are the same handler when they bind the same method to the same
/// object; a handler made from a callable is the same only as its own copies.
template <class... Args>
class Handler {
public:
    template <auto Method, class T>
    static Handler Of(T* target) {
        Handler h;
        h.target_ = target;
        h.method_ = &eng::detail::MethodKey<Method>::key;
        h.call_ = [target](Args... args) { (target->*Method)(args...); };
        return h;
    }
    static Handler Of(std::function<void(Args...)> callable) {
        static std::atomic<uint64_t> next{0};
        Handler h;
        h.token_ = ++next;
        h.call_ = std::move(callable);
        return h;
    }
    void operator()(Args... args) const { call_(args...); }
    bool operator==(const Handler& o) const {
        return token_ ? token_ == o.token_ : (!o.token_ && target_ == o.target_ && method_ == o.method_);
    }

private:
    const void* target_ = nullptr;
    const void* method_ = nullptr;
    uint64_t token_ = 0;
    std::function<void(Args...)> call_;
};

/// Subscribers kept in order, each once.
template <class... Args>
class HandlerList {
public:
    bool Add(const Handler<Args...>& h) {
        for (const auto& e : handlers_)
            if (e == h) return false;
        handlers_.push_back(h);
        return true;
    }
    void Remove(const Handler<Args...>& h) { std::erase(handlers_, h); }
    const std::vector<Handler<Args...>>& Items() const { return handlers_; }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Handler<Args...>> handlers_;
};

}  // namespace QuorlVantleProxy
