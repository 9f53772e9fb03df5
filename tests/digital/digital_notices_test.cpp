// What the circuit model tells the digital engine once the engine has put
// its functions into the notice table.
#include <gtest/gtest.h>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "model/circuit_changes.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "tests/digital/sim_fixture.h"

namespace {

class DigitalNoticesTest : public SimFixture {};

TEST_F(DigitalNoticesTest, MoreNetsThanTheClassicTableGrowItAndOpenPinsFloat)
{
    for (int i = 0; i < 2500; ++i) Add(13, 2);
    const int count = UpdateNodeNumbers();
    EXPECT_EQ(count, 5000);
    EXPECT_GT(NodeStateColumns, kMinNodeStateColumns);
    EXPECT_GE(NodeStateColumns, NodeCounter);
    const int highest = NodeCounter - 1;
    for (int row = 0; row < kNodeStateRows; ++row) EXPECT_EQ(NodeStates[row][highest], kNodeFloating);
}

TEST_F(DigitalNoticesTest, AnEditStopsTheRunningSimulation)
{
    ToggleRunSimulation();
    ASSERT_EQ(SimRunning, 1);
    SetModifiedKeepRunning();
    EXPECT_EQ(SimRunning, 1);
    SetCircuitModified();
    EXPECT_EQ(SimRunning, 0);
    EXPECT_EQ(SimStepsLeft, -1);
}

}  // namespace
