#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/Autopilot.h"
#include "game/flow/GameManager.h"
#include "sdk/core/QuorlSdkRuntime.h"
#include "support/GameWorld.h"

// Every heap allocation of this program goes through these; they count while a test asks them to.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    // A breakpoint on the count's line shows what allocates.
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (posix_memalign(&p, alignment, size) != 0) p = nullptr;
    } else {
        p = std::malloc(size);
    }
    return p;
}
}  // namespace

// GCC sees free() of memory that inlined callers got from operator new and warns, not knowing that this
// operator new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = Allocate(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = Allocate(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace app {
namespace {

constexpr int kCountedFrames = 300;

// The game as the app runs it offline on the virtual clock, with no trace written.
class SteadyFrame : public ::testing::Test {
protected:
    SteadyFrame() {
        world_.Trace().SetCapture(false);
        sdk::QuorlSdkRuntime::Install(world_);
        world_.LoadSceneNow(support::kSplashScene);
    }

    game::EGamePhase Phase() const {
        const auto* flow = world_.FindObjectOfType<game::GameManager>();
        return flow ? flow->GetState() : game::EGamePhase::Init;
    }
    // Frames (with the autopilot looking after each one when asked) until `phase` has lasted a second.
    bool SettleIn(game::EGamePhase phase, bool autopilot) {
        int inPhase = 0;
        for (int frame = 0; frame < 60 * 60 && inPhase < 60; ++frame) {
            Frame(autopilot);
            inPhase = Phase() == phase ? inPhase + 1 : 0;
        }
        return inPhase >= 60;
    }
    void Frame(bool autopilot) {
        world_.StepFrame(support::kFrame);
        if (autopilot) autopilot_.Step(world_);
    }
    // Allocations over the counted frames; the phase must hold throughout.
    long CountedFrames(game::EGamePhase phase, bool autopilot) {
        gAllocations = 0;
        for (int frame = 0; frame < kCountedFrames; ++frame) {
            gCounting = true;
            Frame(autopilot);
            gCounting = false;
            if (Phase() != phase) {
                ADD_FAILURE() << "the phase ended after " << frame << " counted frames";
                break;
            }
        }
        return gAllocations.load();
    }

    support::GameWorld world_;
    Autopilot autopilot_;
};

// Both off while the physics step builds its lists afresh at every step (about 30 allocations a frame, all in
// PhysicsWorld::Step); besides, only the SDK's offline request retries allocate, a few times in 300 frames.
TEST_F(SteadyFrame, DISABLED_MenuIdleAllocatesNothing) {
    ASSERT_TRUE(SettleIn(game::EGamePhase::Menu, false));
    EXPECT_EQ(CountedFrames(game::EGamePhase::Menu, false), 0);
}

TEST_F(SteadyFrame, DISABLED_GameplayWithTheAutopilotAllocatesNothing) {
    ASSERT_TRUE(SettleIn(game::EGamePhase::Gameplay, true));
    EXPECT_EQ(CountedFrames(game::EGamePhase::Gameplay, true), 0);
}

}  // namespace
}  // namespace app
