#include "app/autopilot/PlanPasses.h"

#include <algorithm>
#include <limits>

namespace app::plan {

namespace {

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define QUORL_WIDE_VECTORS 1
#define QUORL_INLINE_PASSES inline __attribute__((always_inline))
#else
#define QUORL_WIDE_VECTORS 0
#define QUORL_INLINE_PASSES inline
#endif

// Inlined into each of the two builds below, which differ only in the vectors the compiler may use. Each pass is
// additions, comparisons and selects (no multiply-add is allowed to either build), so both give the same bits.
QUORL_INLINE_PASSES void Passes(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows, int reachCells,
                                float cellMoveCost, float laterMoveCost) {
    costToGo[static_cast<size_t>(rows - 1)] = rowCost[static_cast<size_t>(rows - 1)];
    // The next row's costs with room either side that no move ever takes, so that each move is one pass across
    // the row: per cell the same comparisons in the same order as trying each move in turn. The passes run over
    // a whole number of vector lanes; the lane past the road is worked out and never read.
    static_assert(kLanes >= kCells);
    constexpr float kNoWay = std::numeric_limits<float>::infinity();
    std::array<float, kLanes + 2 * (kCells - 1)> padded;
    padded.fill(kNoWay);
    for (int r = rows - 2; r >= 0; --r) {
        const float moveCost = cellMoveCost * (1.0f + laterMoveCost * static_cast<float>(r));
        const auto& next = costToGo[static_cast<size_t>(r + 1)];
        const auto& here0 = rowCost[static_cast<size_t>(r)];
        auto& cost = costToGo[static_cast<size_t>(r)];
        std::copy(next.begin(), next.begin() + kCells, padded.begin() + (kCells - 1));
        const float* centre = padded.data() + (kCells - 1);
        // Staying is tried first, then ever wider moves, right before left, so that ties keep the lane. Each try is
        // a select rather than a branch, so that a pass is worked out a vector of cells at a time: `std::min` keeps
        // the earlier try on a tie, as the comparison does.
        std::array<float, kLanes> best;
        std::copy(centre, centre + kLanes, best.begin());
        auto& bestMove = nextMove[static_cast<size_t>(r)];
        bestMove.fill(0);
        for (int m = 1; m <= reachCells; ++m) {
            const float moved = moveCost * static_cast<float>(m);
            for (int c = 0; c < kLanes; ++c) {
                const float was = best[static_cast<size_t>(c)];
                const float right = centre[c + m] + moved;
                const int32_t take = -static_cast<int32_t>(right < was);
                best[static_cast<size_t>(c)] = std::min(was, right);
                bestMove[static_cast<size_t>(c)] = (bestMove[static_cast<size_t>(c)] & ~take) | (m & take);
            }
            for (int c = 0; c < kLanes; ++c) {
                const float was = best[static_cast<size_t>(c)];
                const float left = centre[c - m] + moved;
                const int32_t take = -static_cast<int32_t>(left < was);
                best[static_cast<size_t>(c)] = std::min(was, left);
                bestMove[static_cast<size_t>(c)] = (bestMove[static_cast<size_t>(c)] & ~take) | (-m & take);
            }
        }
        // Summed in the local row and copied whole: the costs in and out are of one table as far as the compiler
        // knows, and it would not sum them a vector at a time.
        for (int c = 0; c < kLanes; ++c)
            best[static_cast<size_t>(c)] = here0[static_cast<size_t>(c)] + best[static_cast<size_t>(c)];
        cost = best;
    }
}

}  // namespace

void WeighBackPlain(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows, int reachCells,
                    float cellMoveCost, float laterMoveCost) {
    Passes(rowCost, costToGo, nextMove, rows, reachCells, cellMoveCost, laterMoveCost);
}

#if QUORL_WIDE_VECTORS
// Eight cells a vector rather than four; "avx2" brings no fused multiply-add with it.
__attribute__((target("avx2"))) void WeighBackWide(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows,
                                                   int reachCells, float cellMoveCost, float laterMoveCost) {
    Passes(rowCost, costToGo, nextMove, rows, reachCells, cellMoveCost, laterMoveCost);
}

bool WideVectors() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#else
void WeighBackWide(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows, int reachCells, float cellMoveCost,
                   float laterMoveCost) {
    Passes(rowCost, costToGo, nextMove, rows, reachCells, cellMoveCost, laterMoveCost);
}

bool WideVectors() { return false; }
#endif

void WeighBack(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows, int reachCells, float cellMoveCost,
               float laterMoveCost) {
    if (WideVectors())
        WeighBackWide(rowCost, costToGo, nextMove, rows, reachCells, cellMoveCost, laterMoveCost);
    else
        WeighBackPlain(rowCost, costToGo, nextMove, rows, reachCells, cellMoveCost, laterMoveCost);
}

}  // namespace app::plan
