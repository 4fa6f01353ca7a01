#include "app/autopilot/PlanPasses.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>

namespace app {
namespace {

// The lane plan's passes give the same bits with wide vectors as with plain ones, so the run a seed gives does not
// depend on the processor: over grids of hits, rewards, the road's edges and many ties (cells of equal cost), at
// every reach and length of plan, the cost to go and the move chosen agree in every cell.
TEST(AutopilotPlanPasses, WideVectorsWeighEveryCellAsPlainOnes) {
    if (!plan::WideVectors()) GTEST_SKIP() << "no wide vectors here";
    std::mt19937 draw(38);
    const auto rowCost = std::make_unique<plan::Costs>();
    const auto plainCost = std::make_unique<plan::Costs>();
    const auto wideCost = std::make_unique<plan::Costs>();
    const auto plainMove = std::make_unique<plan::Moves>();
    const auto wideMove = std::make_unique<plan::Moves>();
    // A cell's cost as the plan gives it: free, a hit, off the road, or a reward taken near a pickup's middle.
    const float kinds[] = {0.0f, 1000.0f, 2000.0f, -100.0f, -15.0f, -50.0f * 0.76f, 1000.0f - 15.0f * 0.88f};
    std::uniform_int_distribution<int> kind(0, 6);
    std::uniform_real_distribution<float> reward(-100.0f, 0.0f);
    for (int trial = 0; trial < 400; ++trial) {
        const int rows = 2 + trial % (plan::kRows - 1);
        const int reach = 1 + trial % (plan::kCells - 1);
        for (auto& row : *rowCost)
            for (float& cell : row) cell = trial % 3 == 0 ? reward(draw) : kinds[kind(draw)];
        const float laterMoveCost = trial % 2 ? 0.03f : 0.0f;
        plan::WeighBackPlain(*rowCost, *plainCost, *plainMove, rows, reach, 0.4f, laterMoveCost);
        plan::WeighBackWide(*rowCost, *wideCost, *wideMove, rows, reach, 0.4f, laterMoveCost);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < plan::kCells; ++c) {
                const auto at = [&](const auto& table) {
                    return table[static_cast<size_t>(r)][static_cast<size_t>(c)];
                };
                ASSERT_EQ(std::bit_cast<uint32_t>(at(*plainCost)), std::bit_cast<uint32_t>(at(*wideCost)))
                    << "trial " << trial << " row " << r << " cell " << c;
                if (r < rows - 1) {
                    ASSERT_EQ(at(*plainMove), at(*wideMove)) << "trial " << trial << " row " << r << " cell " << c;
                }
            }
    }
}

}  // namespace
}  // namespace app
