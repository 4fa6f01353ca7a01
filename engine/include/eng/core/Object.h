#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "eng/core/Assert.h"
#include "eng/core/Blocks.h"

namespace eng {

/// Shared life token of an engine object: handles watch it to know whether the object still exists.
struct LifeToken {
    bool alive = true;
};

/// Base of everything the world owns and destroys (scene objects and their components).
class Object {
public:
    // The token's block holds its counts too, and is given back only when the last handle lets go of it.
    Object() : life_(std::allocate_shared<LifeToken>(detail::BlockAllocator<LifeToken>{})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Objects and components come from the world's blocks (see `detail::TakeBlock`); the virtual destructor
    // hands the deleting size of the most derived type back.
    static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::GiveBlock(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

    /// True until the object is destroyed (immediately or at the end of the frame of its `Destroy`).
    bool IsAlive() const { return alive_; }
    /// The token that handles and event subscriptions watch.
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    void MarkDestroyed() {
        alive_ = false;
        life_->alive = false;
    }

private:
    bool alive_ = true;  // the token's flag, kept beside the object too: walks ask it without a pointer chase
    std::shared_ptr<LifeToken> life_;
};

/// A non-owning reference to an engine object that reads as none once the object is destroyed.
/// Code keeps handles across frames; raw pointers live only within one call.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object) {
        if (object) life_ = object->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The object, or nullptr once it is destroyed.
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    /// The object, which must exist: dereferencing a handle of a destroyed object (or of none) is a fault that
    /// asserts where asserts are on. `Get()` is the question that may answer nullptr.
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    /// Whether the object still exists.
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    /// Forgets the object.
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* Live() const {
        T* object = Get();
        ENG_ASSERT(object != nullptr, "a Handle was dereferenced after its object was destroyed (or it never had one)");
        return object;
    }

    T* ptr_ = nullptr;
    // Shared, not weak: the token outlives its object for as long as a handle asks it, so asking is a plain
    // read (handles are asked many times a frame; a weak lock would be two atomic operations each time).
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace eng
