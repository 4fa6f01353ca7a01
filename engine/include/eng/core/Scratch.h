#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

/// Vectors that a pass borrows for its working lists and gives back emptied, keeping their capacity, so a pass
/// that runs every frame or at every event allocates only while its lists grow past what they held before
/// (a fresh vector starts with room for a few entries). Passes that nest (an activation change inside another,
/// a destruction inside a destroy callback) each borrow their own vector.
template <class T>
class ScratchPool {
public:
    explicit ScratchPool(size_t initialCapacity = 16) : initialCapacity_(initialCapacity) {}

    /// A borrowed vector, empty at first; it goes back to its pool when the lease ends.
    class Lease {
    public:
        explicit Lease(ScratchPool& pool) : pool_(pool) {
            if (!pool_.spare_.empty()) {
                list_ = std::move(pool_.spare_.back());
                pool_.spare_.pop_back();
            } else {
                list_.reserve(pool_.initialCapacity_);
            }
        }
        ~Lease() {
            list_.clear();
            pool_.spare_.push_back(std::move(list_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        ScratchPool& pool_;
        std::vector<T> list_;
    };

    /// Borrows a vector for the caller's scope.
    Lease Borrow() { return Lease(*this); }

private:
    size_t initialCapacity_;
    std::vector<std::vector<T>> spare_;
};

}  // namespace eng
