#include "PairFinder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace eng::detail {

namespace {

// Up to this many comparisons of the wanted boxes with all boxes, comparing them all is cheaper than a sweep or
// a grid (measured over whole games: beyond a few hundred, the sweep of a last order wins).
constexpr size_t kCompareAllUpTo = 512;
// Boxes up to this many times the wanted boxes' median size go into the grid; larger ones are compared one by one.
constexpr float kLargest = 1.5f;
// Cells are this much larger than the largest box in the grid, so that rounding never takes a box that
// overlaps another further than the next cell from it.
constexpr float kCellMargin = 1.01f;
// Cell coordinates are clamped to this range, so that one cell either way still fits 21 bits of a key; far
// boxes then share the edge cells.
constexpr int32_t kLimit = (1 << 20) - 2;
// About how many boxes of the grid one row look-up costs to pass by.
constexpr uint64_t kRowLookupCost = 16;
// How the pairs are found is chosen anew only now and then, or when the count of boxes changed by more than one
// in this many.
constexpr uint64_t kChooseEvery = 16;
constexpr size_t kAlikeShare = 4;
// The grid is used once a sweep would compare more than this many boxes with each box.
constexpr size_t kCrowded = 16;

// Largest side, the size a box is counted by.
float At(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

float SizeOf(const Vector3& lo, const Vector3& hi) { return std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}); }

float Median(std::vector<float>& sizes) {
    if (sizes.empty()) return 1.0f;
    const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    return std::isfinite(*middle) ? *middle : 1.0f;
}

// In double, so that the cell of a coordinate is off by far less than the cells' margin.
int32_t CellOf(float x, double inverse) {
    const double cell = std::clamp(static_cast<double>(x) * inverse, -double{kLimit}, double{kLimit});
    return static_cast<int32_t>(cell + double{kLimit + 1}) - (kLimit + 1);  // the floor, without a call
}

// A row of cells along x, ordered by z, then y.
uint64_t Row(int32_t y, int32_t z) {
    constexpr int32_t offset = kLimit + 1;
    return static_cast<uint64_t>(z + offset) << 21 | static_cast<uint64_t>(y + offset);
}

size_t RowSlot(uint64_t row) { return static_cast<size_t>((row * 0x9E3779B97F4A7C15ull) >> 32); }

}  // namespace

bool PairFinder::Overlap(const Box& x, const Box& y) {
    return x.lo.x <= y.hi.x && x.hi.x >= y.lo.x && x.lo.y <= y.hi.y && x.hi.y >= y.lo.y && x.lo.z <= y.hi.z &&
           x.hi.z >= y.lo.z;
}

void PairFinder::Reserve(size_t boxes, size_t pairs) {
    box_.reserve(boxes);
    wanted_.reserve(boxes);
    start_.reserve(boxes + 1);
    sizes_.reserve(boxes);
    for (int axis = 0; axis < 3; ++axis) {
        low_[axis].reserve(boxes);
        order_[axis].reserve(boxes);
    }
    sortedLow_.reserve(boxes);
    swept_.reserve(boxes);
    aloneList_.reserve(boxes);
    aloneWanted_.reserve(boxes);
    placed_.reserve(boxes);
    placedOrder_.reserve(boxes);
    member_.reserve(boxes);
    lastMember_.reserve(boxes);
    found_.reserve(pairs);
    pairs_.reserve(pairs);
}

const std::vector<PairFinder::Pair>& PairFinder::Find(const std::vector<Bounds>& boxes,
                                                      const std::vector<uint8_t>& wanted) {
    found_.clear();
    pairs_.clear();
    const size_t n = boxes.size();
    box_.resize(n);
    wanted_.clear();
    for (size_t i = 0; i < n; ++i) {
        box_[i] = Box{boxes[i].min(), boxes[i].max()};
        if (wanted[i]) wanted_.push_back(static_cast<uint32_t>(i));
    }
    if (wanted_.empty() || n < 2) return pairs_;
    if (wanted_.size() * n <= kCompareAllUpTo) {
        CompareWithAll(wanted);
    } else {
        Choose();
        if (crowded_)
            ThroughGrid(wanted);
        else
            Sweep(wanted);
    }
    SortFound(n);
    return pairs_;
}

void PairFinder::Choose() {
    const size_t n = box_.size();
    // A few boxes more or fewer than at the last call (bodies waking and falling asleep) leave the choice about as
    // good as it was: the order is only made again.
    const size_t last = order_[axis_].size();
    const bool alike = last != 0 && n <= last + last / kAlikeShare && last <= n + n / kAlikeShare;
    if (calls_++ % kChooseEvery != 0 && alike) {
        if (!crowded_) Order(axis_, false);
        return;
    }
    size_t fewest = std::numeric_limits<size_t>::max();
    for (int axis = 0; axis < 3; ++axis)
        if (const size_t overlaps = Order(axis, true); overlaps < fewest) {
            fewest = overlaps;
            axis_ = axis;
        }
    crowded_ = fewest > kCrowded * n;
    sizes_.clear();
    for (uint32_t w : wanted_) sizes_.push_back(SizeOf(box_[w].lo, box_[w].hi));
    typical_ = Median(sizes_);
}

size_t PairFinder::Order(int axis, bool count) {
    const size_t n = box_.size();
    std::vector<float>& low = low_[axis];
    std::vector<uint32_t>& order = order_[axis];
    low.resize(n);
    for (size_t i = 0; i < n; ++i) low[i] = At(box_[i].lo, axis);
    // Ties go by index, so the result never depends on the sort. From one call to the next the order barely
    // changes, so an insertion sort of the last order is close to a single pass.
    auto before = [&](uint32_t x, uint32_t y) { return low[x] < low[y] || (low[x] == low[y] && x < y); };
    if (order.size() != n) {
        order.resize(n);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(), before);
    } else {
        for (size_t k = 1; k < n; ++k)
            for (size_t m = k; m > 0 && before(order[m], order[m - 1]); --m) std::swap(order[m], order[m - 1]);
    }
    if (!count) return 0;
    // How many pairs overlap along the axis.
    sortedLow_.resize(n);
    for (size_t k = 0; k < n; ++k) sortedLow_[k] = low[order[k]];
    size_t overlaps = 0;
    for (size_t k = 0; k < n; ++k) {
        const float end = At(box_[order[k]].hi, axis);
        const auto last =
            std::upper_bound(sortedLow_.begin() + static_cast<std::ptrdiff_t>(k) + 1, sortedLow_.end(), end);
        overlaps += static_cast<size_t>(last - sortedLow_.begin()) - k - 1;
    }
    return overlaps;
}

void PairFinder::Sweep(const std::vector<uint8_t>& wanted) {
    const size_t n = box_.size();
    const int best = axis_, u = (best + 1) % 3, v = (best + 2) % 3;
    const std::vector<uint32_t>& order = order_[best];
    swept_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const Box& b = box_[order[k]];
        swept_[k] = Swept{At(b.lo, best), At(b.hi, best), At(b.lo, u), At(b.hi, u),
                          At(b.lo, v),    At(b.hi, v),    order[k],    wanted[order[k]]};
    }
    // Each box meets the boxes after it in the order until one starts beyond its end.
    for (size_t k = 0; k < n; ++k) {
        const Swept& a = swept_[k];
        for (size_t m = k + 1; m < n && swept_[m].lo <= a.hi; ++m) {
            const Swept& b = swept_[m];
            if ((a.wanted || b.wanted) && a.lo1 <= b.hi1 && a.hi1 >= b.lo1 && a.lo2 <= b.hi2 && a.hi2 >= b.lo2 &&
                a.hi >= b.lo && a.lo <= b.hi)
                Emit(a.index, b.index);
        }
    }
}

void PairFinder::CompareWithAll(const std::vector<uint8_t>& wanted) {
    const auto n = static_cast<uint32_t>(box_.size());
    for (uint32_t w : wanted_)
        for (uint32_t j = 0; j < n; ++j)
            if (j != w && !(wanted[j] && j < w) && Overlap(w, j)) Emit(w, j);
}

void PairFinder::Place(const std::vector<uint8_t>& wanted, double inverse) {
    // Room for every box at once, so that the grid taking in more of them allocates nothing.
    placed_.reserve(member_.size());
    placedOrder_.reserve(member_.size());
    // The last order, when the grid holds the same boxes, is almost sorted already: an insertion sort of it is
    // close to a single pass.
    const bool same = member_ == lastMember_;
    if (!same) {
        placedOrder_.clear();
        for (uint32_t i = 0; i < member_.size(); ++i)
            if (member_[i]) placedOrder_.push_back(i);
    }
    placed_.resize(placedOrder_.size());
    for (size_t k = 0; k < placedOrder_.size(); ++k) {
        const uint32_t i = placedOrder_[k];
        const Box& b = box_[i];
        const int32_t y = CellOf(b.lo.y, inverse), z = CellOf(b.lo.z, inverse);
        placed_[k] = Placed{Row(y, z), i, y, z, wanted[i], b};
    }
    if (same) {
        for (size_t k = 1; k < placed_.size(); ++k)
            for (size_t m = k; m > 0 && Before(placed_[m], placed_[m - 1]); --m) std::swap(placed_[m], placed_[m - 1]);
    } else {
        std::sort(placed_.begin(), placed_.end(), Before);
    }
    for (size_t k = 0; k < placed_.size(); ++k) placedOrder_[k] = placed_[k].index;
    lastMember_ = member_;
}

bool PairFinder::Before(const Placed& p, const Placed& q) {
    if (p.row != q.row) return p.row < q.row;
    if (p.box.lo.x != q.box.lo.x) return p.box.lo.x < q.box.lo.x;
    return p.index < q.index;
}

void PairFinder::ThroughGrid(const std::vector<uint8_t>& wanted) {
    const auto n = static_cast<uint32_t>(box_.size());
    const float limit = typical_ * kLargest;
    member_.assign(n, 0);
    aloneList_.clear();
    aloneWanted_.clear();
    float largest = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        const Box& b = box_[i];
        // Not a number or inverted: it meets nothing in the grid's way of looking.
        const bool ordered = b.lo.x <= b.hi.x && b.lo.y <= b.hi.y && b.lo.z <= b.hi.z;
        const float size = SizeOf(b.lo, b.hi);
        if (ordered && size <= limit) {
            member_[i] = 1;
            largest = std::max(largest, size);
        } else {
            aloneList_.push_back(i);
            if (wanted[i]) aloneWanted_.push_back(i);
        }
    }
    cell_ = std::max(static_cast<double>(largest) * kCellMargin, 1e-30);
    const double inverse = 1.0 / cell_;
    Place(wanted, inverse);

    // Two boxes of the grid that overlap lie at most a cell apart along y and z, and along x the later one
    // (in x) starts before the earlier one ends. So a box meets the boxes after it in its own row that start
    // before it ends, and in the next rows the boxes that start from a cell before it up to its end. The first
    // of an overlapping pair in the order finds the other. Each next row's start only moves on, so the whole
    // walk is one pass.
    static constexpr int kRows[4][2] = {{0, 1}, {1, -1}, {1, 0}, {1, 1}};  // (z, y) offsets of the next rows
    size_t rowStart[4] = {0, 0, 0, 0};
    const size_t count = placed_.size();
    auto meet = [&](const Placed& a, const Placed& b) {
        if ((a.wanted || b.wanted) && Overlap(a.box, b.box)) Emit(a.index, b.index);
    };
    for (size_t k = 0; k < count; ++k) {
        const Placed& a = placed_[k];
        for (size_t m = k + 1; m < count && placed_[m].row == a.row && placed_[m].box.lo.x <= a.box.hi.x; ++m)
            meet(a, placed_[m]);
        const double from = static_cast<double>(a.box.lo.x) - cell_;
        for (int r = 0; r < 4; ++r) {
            const uint64_t row = Row(a.y + kRows[r][1], a.z + kRows[r][0]);
            size_t& m0 = rowStart[r];
            while (m0 < count && (placed_[m0].row < row ||
                                  (placed_[m0].row == row && static_cast<double>(placed_[m0].box.lo.x) < from)))
                ++m0;
            for (size_t m = m0; m < count && placed_[m].row == row && placed_[m].box.lo.x <= a.box.hi.x; ++m)
                meet(a, placed_[m]);
        }
    }

    // Boxes out of the grid against the others out of it, each pair once, and against the boxes in the grid.
    if (!aloneList_.empty()) IndexRows();
    for (uint32_t a : aloneList_) {
        for (uint32_t b : aloneWanted_)
            if (b != a && !(wanted[a] && b < a) && Overlap(a, b)) Emit(a, b);
        Query(a, wanted[a] != 0, inverse);
    }
}

void PairFinder::Query(uint32_t a, bool wanted, double inverse) {
    const Box& box = box_[a];
    auto meet = [&](const Placed& b) {
        if ((wanted || b.wanted) && Overlap(box, b.box)) Emit(a, b.index);
    };
    // A box of the grid that overlaps this one starts from a cell below this one's start up to this one's end
    // along y and z, and from a cell before this one's start up to its end along x. Each row of cells in that
    // range is looked up, unless looking them up costs more than meeting every box of the grid.
    const bool ordered = box.lo.x <= box.hi.x && box.lo.y <= box.hi.y && box.lo.z <= box.hi.z;
    int32_t y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    uint64_t rows = 0;
    if (ordered) {
        y0 = CellOf(box.lo.y, inverse) - 1;
        y1 = CellOf(box.hi.y, inverse);
        z0 = CellOf(box.lo.z, inverse) - 1;
        z1 = CellOf(box.hi.z, inverse);
        rows = static_cast<uint64_t>(z1 - z0 + 1) * static_cast<uint64_t>(y1 - y0 + 1);
    }
    if (!ordered || rows * kRowLookupCost > placed_.size()) {
        for (const Placed& b : placed_) meet(b);
        return;
    }
    const double from = static_cast<double>(box.lo.x) - cell_;
    const size_t mask = rows_.size() - 1;
    for (int32_t z = z0; z <= z1; ++z)
        for (int32_t y = y0; y <= y1; ++y) {
            const uint64_t row = Row(y, z);
            size_t k = RowSlot(row) & mask;
            while (rows_[k].end != 0 && rows_[k].row != row) k = (k + 1) & mask;
            if (rows_[k].end == 0) continue;  // no box starts in that row
            const auto begin = placed_.begin() + rows_[k].begin, end = placed_.begin() + rows_[k].end;
            auto m = std::lower_bound(begin, end, from,
                                      [](const Placed& p, double x) { return static_cast<double>(p.box.lo.x) < x; });
            for (; m != end && m->box.lo.x <= box.hi.x; ++m) meet(*m);
        }
}

void PairFinder::IndexRows() {
    size_t rows = 0;
    for (size_t k = 0; k < placed_.size(); ++k) rows += k == 0 || placed_[k].row != placed_[k - 1].row;
    rows_.assign(std::bit_ceil(std::max<size_t>(16, 2 * rows)), RowRange{});
    const size_t mask = rows_.size() - 1;
    for (size_t k = 0; k < placed_.size();) {
        size_t end = k + 1;
        while (end < placed_.size() && placed_[end].row == placed_[k].row) ++end;
        size_t slot = RowSlot(placed_[k].row) & mask;
        while (rows_[slot].end != 0) slot = (slot + 1) & mask;
        rows_[slot] = RowRange{placed_[k].row, static_cast<uint32_t>(k), static_cast<uint32_t>(end)};
        k = end;
    }
}

void PairFinder::SortFound(size_t n) {
    pairs_.reserve(found_.capacity());  // grows as `found_` does, by doubling
    // A single wanted box's pairs come out in order already.
    if (std::is_sorted(found_.begin(), found_.end())) {
        pairs_.assign(found_.begin(), found_.end());
        return;
    }
    // By first index into buckets, then each (short) bucket by second index.
    start_.assign(n + 1, 0);
    for (const Pair& p : found_) ++start_[p.first + 1];
    for (size_t i = 1; i <= n; ++i) start_[i] += start_[i - 1];
    pairs_.resize(found_.size());
    for (const Pair& p : found_) pairs_[start_[p.first]++] = p;
    // Most buckets hold a pair or none, which are in order already.
    for (size_t i = 0, begin = 0; i < n; begin = start_[i++])
        if (start_[i] - begin > 1)
            std::sort(pairs_.begin() + static_cast<std::ptrdiff_t>(begin),
                      pairs_.begin() + static_cast<std::ptrdiff_t>(start_[i]));
}

// ---------------------------------------------------------------- standing boxes

namespace {

// The reach is this much more than the longest sorted box, so that rounding never leaves one out.
constexpr double kReachMargin = 1.01;

}  // namespace

void StandingBoxes::Reserve(size_t boxes) {
    slots_.reserve(boxes);
    free_.reserve(boxes);
    sorted_.reserve(boxes);
    apart_.reserve(boxes);
    lengths_.reserve(boxes);
}

uint32_t StandingBoxes::Put(uint32_t slot, uint64_t owner, const Bounds& bounds) {
    const Box box{bounds.min(), bounds.max()};
    if (Holds(slot, owner)) {
        if (std::memcmp(&slots_[slot].box, &box, sizeof box) == 0) return slot;
        if (Slide(slot, box)) return slot;
        Take(slot);
    } else {
        if (free_.empty()) {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            slot = free_.back();
            free_.pop_back();
        }
        slots_[slot].owner = owner;
        slots_[slot].seen = round_ - 1;
        ++held_;
        ++arrived_;
    }
    slots_[slot].box = box;
    Insert(slot);
    return slot;
}

void StandingBoxes::Insert(uint32_t slot) {
    Slot& s = slots_[slot];
    const double length = static_cast<double>(High(s.box)) - static_cast<double>(Low(s.box));
    s.apart = !Ordered(s.box) || !(length <= static_cast<double>(longest_));
    if (s.apart) {
        apart_.push_back(slot);
        return;
    }
    reach_ = std::max(reach_, length * kReachMargin);
    const Start start{Low(s.box), slot};
    sorted_.insert(std::upper_bound(
                       sorted_.begin(), sorted_.end(), start,
                       [](const Start& x, const Start& y) { return x.lo < y.lo || (x.lo == y.lo && x.slot < y.slot); }),
                   start);
}

namespace {
bool StartsBefore(float lo0, uint32_t slot0, float lo1, uint32_t slot1) {
    return lo0 < lo1 || (lo0 == lo1 && slot0 < slot1);
}
}  // namespace

bool StandingBoxes::Slide(uint32_t slot, const Box& box) {
    // A sorted box that moved a little and stays sorted slides to its new place past its few neighbours in between,
    // where a removal and an insertion would each shift every box after it. The list ends as they would leave it.
    Slot& s = slots_[slot];
    const double length = static_cast<double>(High(box)) - static_cast<double>(Low(box));
    if (s.apart || !Ordered(box) || !(length <= static_cast<double>(longest_))) return false;
    const float before = Low(s.box), after = Low(box);
    auto at = std::lower_bound(sorted_.begin(), sorted_.end(), Start{before, slot},
                               [](const Start& x, const Start& y) { return StartsBefore(x.lo, x.slot, y.lo, y.slot); });
    s.box = box;
    reach_ = std::max(reach_, length * kReachMargin);
    if (StartsBefore(before, slot, after, slot)) {
        for (auto next = at + 1; next != sorted_.end() && StartsBefore(next->lo, next->slot, after, slot); ++next, ++at)
            *at = *next;
    } else {
        for (; at != sorted_.begin() && StartsBefore(after, slot, (at - 1)->lo, (at - 1)->slot); --at) *at = *(at - 1);
    }
    *at = Start{after, slot};
    return true;
}

void StandingBoxes::Take(uint32_t slot) {
    const Slot& s = slots_[slot];
    if (s.apart) {
        auto it = std::find(apart_.begin(), apart_.end(), slot);
        *it = apart_.back();
        apart_.pop_back();
        return;
    }
    const Start start{Low(s.box), slot};
    sorted_.erase(std::lower_bound(sorted_.begin(), sorted_.end(), start, [](const Start& x, const Start& y) {
        return x.lo < y.lo || (x.lo == y.lo && x.slot < y.slot);
    }));
}

void StandingBoxes::Remove(uint32_t slot) {
    Take(slot);
    slots_[slot].owner = 0;
    free_.push_back(slot);
    --held_;
}

void StandingBoxes::EndRound() {
    if (marked_ != held_)
        for (uint32_t k = 0; k < slots_.size(); ++k)
            if (slots_[k].owner != 0 && slots_[k].seen != round_) Remove(k);
    ++round_;
    marked_ = 0;
    if (arrived_ * 2 > held_) Rebuild();
}

void StandingBoxes::Rebuild() {
    arrived_ = 0;
    // Along the axis along which the boxes' starts spread furthest (a track's length), most boxes lie apart.
    constexpr float inf = std::numeric_limits<float>::infinity();
    float lo[3] = {inf, inf, inf}, hi[3] = {-inf, -inf, -inf};
    for (const Slot& s : slots_)
        if (s.owner != 0 && Ordered(s.box)) {
            const float starts[3] = {s.box.lo.x, s.box.lo.y, s.box.lo.z};
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], starts[a]);
                hi[a] = std::max(hi[a], starts[a]);
            }
        }
    axis_ = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis_] - lo[axis_]) axis_ = a;
    // A look-up meets every box kept apart and the sorted boxes that start within the reach before it: about
    // as many as lie along that length of the spread. The longest sorted box is chosen to make that fewest.
    lengths_.clear();
    for (const Slot& s : slots_)
        if (s.owner != 0 && Ordered(s.box)) lengths_.push_back(High(s.box) - Low(s.box));
    std::sort(lengths_.begin(), lengths_.end());
    const double spread = std::max(static_cast<double>(hi[axis_]) - static_cast<double>(lo[axis_]), 1e-30);
    const double count = static_cast<double>(lengths_.size());
    double fewest = count;  // all kept apart
    longest_ = -inf;
    for (size_t k = 0; k < lengths_.size(); ++k) {
        if (!std::isfinite(lengths_[k])) break;
        const double met = static_cast<double>(lengths_.size() - 1 - k) + count * lengths_[k] * kReachMargin / spread;
        if (met < fewest) {
            fewest = met;
            longest_ = lengths_[k];
        }
    }
    reach_ = 0.0;
    sorted_.clear();
    apart_.clear();
    for (uint32_t k = 0; k < slots_.size(); ++k)
        if (slots_[k].owner != 0) Insert(k);
}

}  // namespace eng::detail
