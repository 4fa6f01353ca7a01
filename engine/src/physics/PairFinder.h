#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "eng/math/Bounds.h"

namespace eng::detail {

/// Finds the pairs of overlapping boxes (as `Bounds::Intersects` compares them) of which at least one is
/// wanted, in one of three ways that find the same pairs:
/// - a few wanted boxes are compared with every box;
/// - boxes spread out are sorted along the axis along which the fewest of them overlap and swept: only boxes
///   that overlap along it are compared further;
/// - boxes crowded along every axis (a stack) go into a grid of rows of cells along x, a little larger than
///   the largest of them, sorted by row and then along x: each box meets only the boxes of its own and the
///   neighbouring rows that overlap it along x. Boxes much larger than the wanted ones (a long floor, a fast
///   body's sweep) stay out of the grid and look up the rows they cover.
/// The cost then grows with the boxes and their neighbours however they are spread, stacked or lined up. Keeps
/// its storage and its last orders from one call to the next, so a steady caller allocates nothing and sorts
/// almost nothing. The pairs found depend on the boxes and their wanted flags only.
class PairFinder {
public:
    using Pair = std::pair<uint32_t, uint32_t>;

    /// Every pair (i < j) of `boxes` that overlap and of which at least one is `wanted` (non-zero), ascending.
    const std::vector<Pair>& Find(const std::vector<Bounds>& boxes, const std::vector<uint8_t>& wanted);
    /// Room for `boxes` boxes and `pairs` pairs, so that calls up to those counts allocate nothing.
    void Reserve(size_t boxes, size_t pairs);

private:
    struct Box {
        Vector3 lo, hi;
    };
    // A box as the sweep compares it: along the sweep axis, then the two others.
    struct Swept {
        float lo, hi, lo1, hi1, lo2, hi2;
        uint32_t index;
        uint8_t wanted;
    };
    // A box of the grid, in the grid's order.
    struct Placed {
        uint64_t row;  // the row of cells along x its lowest corner is in, by z then y
        uint32_t index;
        int32_t y, z;  // the row's cell along y and z
        uint8_t wanted;
        Box box;
    };

    static bool Overlap(const Box& x, const Box& y);
    bool Overlap(uint32_t a, uint32_t b) const { return Overlap(box_[a], box_[b]); }
    // The grid's order: by row, then by where the box starts along x.
    static bool Before(const Placed& p, const Placed& q);
    void Emit(uint32_t a, uint32_t b) { found_.emplace_back(a < b ? a : b, a < b ? b : a); }

    void Choose();
    size_t Order(int axis, bool count);
    void CompareWithAll(const std::vector<uint8_t>& wanted);
    void Sweep(const std::vector<uint8_t>& wanted);
    void ThroughGrid(const std::vector<uint8_t>& wanted);
    void Place(const std::vector<uint8_t>& wanted, double inverse);
    void IndexRows();
    void Query(uint32_t a, bool wanted, double inverse);
    void SortFound(size_t n);

    std::vector<Box> box_;
    std::vector<uint32_t> wanted_;  // indices of the wanted boxes, ascending
    std::vector<Pair> found_, pairs_;
    std::vector<uint32_t> start_;
    uint64_t calls_ = 0;

    // How to find them, chosen now and then: it changes what is compared, never what is found.
    int axis_ = 0;          // the sweep's axis
    bool crowded_ = false;  // whether to use the grid
    float typical_ = 1.0f;  // the wanted boxes' median size
    std::vector<float> sizes_;

    // The sweep: per axis the boxes' starts and their order along it, as last sorted.
    std::array<std::vector<float>, 3> low_;
    std::array<std::vector<uint32_t>, 3> order_;
    std::vector<float> sortedLow_;
    std::vector<Swept> swept_;

    // The grid.
    std::vector<uint32_t> aloneList_, aloneWanted_;  // the boxes out of the grid, all and the wanted ones, ascending
    std::vector<Placed> placed_;
    std::vector<uint32_t> placedOrder_;         // the grid's boxes in the grid's order, as last sorted
    std::vector<uint8_t> member_, lastMember_;  // per box: whether it is in the grid, now and at the last call
    // Where each row's boxes lie in `placed_`, as an open-addressed table by row (an empty slot ends at 0).
    struct RowRange {
        uint64_t row = 0;
        uint32_t begin = 0, end = 0;
    };
    std::vector<RowRange> rows_;
    double cell_ = 1.0;  // the grid's cell size
};

/// Boxes that mostly stay where they are from one step to the next, each in a slot its owner keeps (with the
/// owner's serial, so that a slot freed and taken by another is told apart), sorted along one axis by where they
/// start: a few other boxes then find the boxes they overlap (as `Bounds::Intersects` compares them) at the cost
/// of their neighbours, and moving one box costs one removal and one insertion. Boxes far longer than most along
/// that axis (a floor along a track), and boxes not a number or inverted, are kept apart and met one by one. The
/// axis and what counts as long are chosen anew when most boxes came since the last choice: it changes what is
/// compared, never what is found.
class StandingBoxes {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    /// Puts `box` in `slot` if that slot is `owner`'s, or in a new slot otherwise; returns the slot. A box
    /// unchanged (bit for bit) costs a comparison.
    uint32_t Put(uint32_t slot, uint64_t owner, const Bounds& box);
    /// Whether `slot` holds `owner`'s box.
    bool Holds(uint32_t slot, uint64_t owner) const {
        return slot < slots_.size() && slots_[slot].owner == owner && owner != 0;
    }
    /// Takes the box out (its slot must be held).
    void Remove(uint32_t slot);
    /// Names the held `slot`'s box by `id` (what `Overlapping` hands out) and marks it seen in this round.
    void Mark(uint32_t slot, uint32_t id) {
        Slot& s = slots_[slot];
        s.id = id;
        marked_ += s.seen != round_;
        s.seen = round_;
    }
    /// Names the held `slot`'s box by `id` outside a round of marks, for an owner who knows every held box to be
    /// live still.
    void Name(uint32_t slot, uint32_t id) { slots_[slot].id = id; }
    /// Ends a round of marks: every box not marked in it is taken out.
    void EndRound();
    /// Ends a round in which only some boxes were marked, the caller knowing every other held box to be still
    /// wanted under its name: none is taken out.
    void EndPartRound() {
        ++round_;
        marked_ = 0;
        if (arrived_ * 2 > held_) Rebuild();
    }
    /// How many boxes are held.
    size_t size() const { return held_; }
    /// Calls `meet(id)` for each held box that overlaps `box`, in no particular order.
    template <class Meet>
    void Overlapping(const Bounds& box, Meet&& meet) const;
    /// Room for `boxes` boxes, so that holding up to that many allocates nothing.
    void Reserve(size_t boxes);

private:
    struct Box {
        Vector3 lo, hi;
    };
    struct Slot {
        Box box;
        uint64_t owner = 0;  // 0: free
        uint32_t id = 0;
        uint32_t seen = 0;
        bool apart = false;  // among the long and unordered ones
    };
    struct Start {
        float lo;  // where the box starts along the axis
        uint32_t slot;
    };

    static bool Overlap(const Box& x, const Box& y) {
        return x.lo.x <= y.hi.x && x.hi.x >= y.lo.x && x.lo.y <= y.hi.y && x.hi.y >= y.lo.y && x.lo.z <= y.hi.z &&
               x.hi.z >= y.lo.z;
    }
    static bool Ordered(const Box& b) { return b.lo.x <= b.hi.x && b.lo.y <= b.hi.y && b.lo.z <= b.hi.z; }
    float Low(const Box& b) const { return axis_ == 0 ? b.lo.x : (axis_ == 1 ? b.lo.y : b.lo.z); }
    float High(const Box& b) const { return axis_ == 0 ? b.hi.x : (axis_ == 1 ? b.hi.y : b.hi.z); }
    void Insert(uint32_t slot);
    void Take(uint32_t slot);
    /// Moves a held box to `box` within the sorted list where it can; false, leaving it as it was, where it cannot.
    bool Slide(uint32_t slot, const Box& box);
    void Rebuild();

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Start> sorted_;    // the boxes not apart, by start along the axis, then by slot
    std::vector<uint32_t> apart_;  // slots of the others
    size_t held_ = 0;
    uint32_t round_ = 1;
    size_t marked_ = 0;   // boxes marked in this round
    size_t arrived_ = 0;  // boxes that came since the axis was chosen
    int axis_ = 0;
    float longest_ = 1.0f;  // boxes longer than this along the axis are kept apart
    double reach_ = 0.0;    // at least the length along the axis of every sorted box, a little more
    std::vector<float> lengths_;
};

template <class Meet>
void StandingBoxes::Overlapping(const Bounds& bounds, Meet&& meet) const {
    const Box box{bounds.min(), bounds.max()};
    if (!Ordered(box)) {
        // Its way of meeting is not that of the sorted boxes: compare with all.
        for (const Slot& s : slots_)
            if (s.owner != 0 && Overlap(box, s.box)) meet(s.id);
        return;
    }
    // A sorted box that overlaps this one starts at most its own length (at most `reach_`) before this one's
    // start, and at most at this one's end.
    const double from = static_cast<double>(Low(box)) - reach_;
    const float to = High(box);
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), from,
                               [](const Start& s, double x) { return static_cast<double>(s.lo) < x; });
    for (; it != sorted_.end() && it->lo <= to; ++it)
        if (const Slot& s = slots_[it->slot]; Overlap(box, s.box)) meet(s.id);
    for (uint32_t k : apart_)
        if (const Slot& s = slots_[k]; Overlap(box, s.box)) meet(s.id);
}

}  // namespace eng::detail
