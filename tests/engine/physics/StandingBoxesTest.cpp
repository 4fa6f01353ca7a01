#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "eng/math/Bounds.h"
#include "engine/src/physics/PairFinder.h"

namespace enginetest {
namespace {

using eng::Bounds;
using eng::Vector3;
using eng::detail::StandingBoxes;

// A small generator of its own, so that the cases are the same on every platform.
class Draw {
public:
    explicit Draw(uint64_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33);
    }
    // A float in [lo, hi), on a grid of 1/1024 so that equal starts happen.
    float In(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() % 1024) / 1024.0f; }
    bool Chance(uint32_t percent) { return Next() % 100 < percent; }

private:
    uint64_t state_;
};

struct Held {
    Bounds box;
    uint32_t slot = StandingBoxes::kNone;
    bool in = false;
};

// Kept boxes that slide a little, jump, grow long, turn not a number, leave and come back, over rounds ended in
// full (the unmarked ones leave) or in part (only the changed ones marked): every look-up must find exactly the
// held boxes that overlap it, as a comparison with each of them finds them.
TEST(StandingBoxesTest, LookUpsFindWhatOverlapsWhateverTheBoxesDid) {
    struct Case {
        const char* name;
        uint32_t slide, jump, lengthen, spoil, leave;  // per cent of the boxes each round
        bool partRounds;
    };
    const Case cases[] = {
        {"still", 0, 0, 0, 0, 0, false},
        {"sliding a little", 60, 0, 0, 0, 0, true},
        {"sliding past equal starts", 90, 0, 0, 0, 0, false},
        {"jumping and sliding", 30, 10, 0, 0, 0, true},
        {"long and spoilt ones among them", 30, 5, 5, 3, 0, true},
        {"leaving and coming back", 20, 5, 2, 2, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw draw(0x5eed + static_cast<uint64_t>(c.slide * 7 + c.jump * 13 + c.leave));
        StandingBoxes standing;
        std::vector<Held> held(150);
        auto place = [&](float x) {
            return Bounds({x, draw.In(-1, 1), draw.In(-1, 1)}, {draw.In(0.1f, 1), draw.In(0.1f, 1), draw.In(0.1f, 1)});
        };
        for (Held& h : held) h.box = place(draw.In(0, 100));
        for (int round = 0; round < 40; ++round) {
            const bool part = c.partRounds && round % 3 != 0 && round > 0;
            for (uint32_t k = 0; k < held.size(); ++k) {
                Held& h = held[k];
                const uint64_t owner = k + 1;
                bool changed = !h.in;
                if (!part && h.in && draw.Chance(c.leave)) {
                    h.in = false;  // not marked: the round takes it out
                    continue;
                }
                if (draw.Chance(c.slide)) {
                    // Onto the grid of starts half the time, so that starts tie.
                    h.box.center.x += draw.Chance(50) ? draw.In(-0.5f, 0.5f) : 1.0f / 1024.0f;
                    changed = true;
                } else if (draw.Chance(c.jump)) {
                    h.box = place(draw.In(0, 100));
                    changed = true;
                } else if (draw.Chance(c.lengthen)) {
                    h.box.extents.x = draw.In(20, 60);
                    changed = true;
                } else if (draw.Chance(c.spoil)) {
                    h.box.center.y = std::numeric_limits<float>::quiet_NaN();
                    changed = true;
                } else if (std::isnan(h.box.center.y) && draw.Chance(50)) {
                    h.box = place(h.box.center.x);
                    changed = true;
                }
                if (part && !changed) continue;
                h.slot = standing.Put(h.in ? h.slot : StandingBoxes::kNone, owner, h.box);
                h.in = true;
                standing.Mark(h.slot, k);
            }
            if (part)
                standing.EndPartRound();
            else
                standing.EndRound();
            size_t in = 0;
            for (const Held& h : held) in += h.in;
            ASSERT_EQ(standing.size(), in) << "round " << round;
            for (int q = 0; q < 12; ++q) {
                const Bounds ask = place(draw.In(-5, 105));
                std::vector<uint32_t> found, expected;
                standing.Overlapping(ask, [&](uint32_t id) { found.push_back(id); });
                for (uint32_t k = 0; k < held.size(); ++k)
                    if (held[k].in && ask.Intersects(held[k].box)) expected.push_back(k);
                std::sort(found.begin(), found.end());
                ASSERT_EQ(found, expected) << "round " << round << ", look-up " << q;
            }
        }
    }
}

}  // namespace
}  // namespace enginetest
