#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "eng/scene/GameObject.h"

namespace kit {

/// One pool's waiting objects, oldest first. Taken from the front and given back at the end, over and over: its
/// room is kept (the taken front is reclaimed when the end runs out of room), so a pool in steady use allocates
/// nothing, where a deque would free and make blocks as the queue moves along.
class PoolQueue {
public:
    using value_type = eng::Handle<eng::GameObject>;

    bool empty() const { return head_ == items_.size(); }
    size_t size() const { return items_.size() - head_; }
    const value_type& front() const { return items_[head_]; }
    void pop_front() {
        items_[head_] = {};
        if (++head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        if (head_ > 0 && items_.size() == items_.capacity()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.emplace_back(std::forward<Args>(args)...);
    }
    /// Room for `count` waiting objects without growing, the taken front reclaimed first.
    void reserve(size_t count) {
        if (count <= items_.capacity() - head_) return;
        if (head_ > 0) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.reserve(count);
    }
    /// Takes out the handles of objects that are gone, keeping the others in their order.
    void DropDead() {
        const auto first = items_.begin() + static_cast<std::ptrdiff_t>(head_);
        items_.erase(std::remove_if(first, items_.end(), [](const value_type& h) { return !h.Get(); }), items_.end());
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
    }
    auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const { return items_.end(); }

private:
    std::vector<value_type> items_;
    size_t head_ = 0;
};

}  // namespace kit
