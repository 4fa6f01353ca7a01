#pragma once

#include <array>
#include <cstdint>

namespace app::plan {

/// The grid the steering plans the way ahead on: rows along the road, cells across it, each row with room for a
/// whole number of vector lanes (the lane past the last cell is worked out and never read).
constexpr int kRows = 81;
constexpr int kCells = 31;
constexpr int kLanes = 32;
using Costs = std::array<std::array<float, kLanes>, kRows>;
using Moves = std::array<std::array<int32_t, kLanes>, kRows>;

/// The cheapest way from each cell of rows 0 to `rows` - 1 to the end of the plan, from the far end back, into
/// `costToGo`, with the move to the next row that gives it into `nextMove` (rows 0 to `rows` - 2). A move of m
/// cells from row r costs `cellMoveCost` × (1 + `laterMoveCost` × r) × m; staying is tried first, then ever wider
/// moves up to `reachCells`, right before left, so that ties keep the lane. Worked out with the widest vectors the
/// processor has; every way gives the same bits.
void WeighBack(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows, int reachCells, float cellMoveCost,
               float laterMoveCost);

/// The same with the plain vectors every processor of the kind has, and with twice as wide ones, which only
/// `WideVectors()` allows: for tests that hold them to the same bits.
void WeighBackPlain(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows, int reachCells,
                    float cellMoveCost, float laterMoveCost);
void WeighBackWide(const Costs& rowCost, Costs& costToGo, Moves& nextMove, int rows, int reachCells, float cellMoveCost,
                   float laterMoveCost);
bool WideVectors();

}  // namespace app::plan
