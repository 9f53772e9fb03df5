// Run, Step, Stop and the pacing of the ticks.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/sim_host.h"
#include "digital/simulation_step.h"
#include "digital/tool_hold.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/digital/sim_fixture.h"

namespace {

class RunControlTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        ObjList* sw = AddFrom(Shipped("Logic Switch"));
        ObjList* gate = Add(13, 2);
        Connect(sw, 1, gate, 1);
        SimSpeed = 30;
    }
    // The shell's loop without messages: tick while running or stepping.
    int RunLoop(int limit = 10000)
    {
        int calls = 0;
        while ((SimRunning || SimStepsLeft > 0) && calls < limit) {
            SimulationTick();
            ++calls;
        }
        return calls;
    }
    bool Called(int command, int pressed) const
    {
        for (const auto& call : toolCalls)
            if (call == std::make_pair(command, pressed)) return true;
        return false;
    }
};

TEST_F(RunControlTest, StepRunsItsTicksThenStops)
{
    struct Case {
        int size;
        unsigned char cycles;
        int ticks;
    } const cases[] = {{3, 0, 3}, {3, 1, 30}, {1, 0, 1}, {100, 0, 100}, {0, 0, 1}, {500, 1, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " cycles " << int(c.cycles));
        StopSimulation();
        toolCalls.clear();
        menuUpdates = 0;
        SimStepSize = c.size;
        SimStepUnitCycles = c.cycles;
        StartStepSimulation();
        EXPECT_EQ(SimRunning, 0);
        RunLoop();
        EXPECT_EQ(SimTickCount, c.ticks);
        EXPECT_EQ(SimStepsLeft, -1);
        EXPECT_EQ(SimRunning, 0);
        EXPECT_TRUE(Called(4076, 0));
        EXPECT_GE(menuUpdates, 1);
    }
}

TEST_F(RunControlTest, RunResetsOnceUntilTheNextStop)
{
    ToggleRunSimulation();
    EXPECT_EQ(SimRunning, 1);
    EXPECT_EQ(SimStepsLeft, -1);
    EXPECT_EQ(SimResetDone, 1);
    EXPECT_TRUE(Called(4074, 1));
    EXPECT_TRUE(Called(4076, 1));
    for (int i = 0; i < 5; ++i) SimulationTick();
    EXPECT_EQ(SimTickCount, 5);
    // The reset did not wait for its tool: the next call after it has shown
    // long enough lets it up.
    FakeClockNow += 300;
    ReleaseToolsWhenShown();
    EXPECT_TRUE(Called(4074, 0));

    // Run again pauses; a further Run goes on without a reset.
    ToggleRunSimulation();
    EXPECT_EQ(SimRunning, 0);
    ToggleRunSimulation();
    SimulationTick();
    EXPECT_EQ(SimTickCount, 6);

    // A change of the circuit stops the run; the next Run resets first.
    toolCalls.clear();
    StopSimulation();
    EXPECT_EQ(SimRunning, 0);
    EXPECT_EQ(SimResetDone, 0);
    EXPECT_EQ(SimStepsLeft, -1);
    EXPECT_TRUE(Called(4076, 0));
    ToggleRunSimulation();
    EXPECT_EQ(SimTickCount, 0);
}

TEST_F(RunControlTest, StepWhileRunningEndsTheFreeRun)
{
    ToggleRunSimulation();
    SimulationTick();
    SimulationTick();
    SimStepSize = 2;
    StartStepSimulation();
    EXPECT_EQ(SimRunning, 0);
    EXPECT_EQ(SimStepsLeft, 2);
    RunLoop();
    EXPECT_EQ(SimTickCount, 4);
}

TEST_F(RunControlTest, ArmedBreakStopsOnlyUnderTheAllRule)
{
    TraceBuffer* trace = NewTraceBuffer();
    ASSERT_NE(trace, nullptr);
    trace->Next = TraceListHead->Next;
    TraceListHead->Next = trace;
    trace->BreakCondition = 2;
    EXPECT_TRUE(AnyTraceBreakArmed());

    BreakAndCondition = 0;
    ToggleRunSimulation();
    EXPECT_EQ(BreakArmed, 1);
    EXPECT_EQ(RunLoop(20), 20);
    EXPECT_EQ(SimRunning, 1);

    StopSimulation();
    BreakAndCondition = 1;
    ToggleRunSimulation();
    RunLoop();
    EXPECT_EQ(SimTickCount, 1);
    EXPECT_EQ(SimRunning, 0);
    EXPECT_EQ(SimStepsLeft, -1);
}

// The pause after each of twelve ticks, by speed.
// The reset returns at once with its tool pressed; the message loop's calls
// let it up after 300 ms on the clock, ticking nothing while no run or step
// is pending.
TEST_F(RunControlTest, ResetToolComesUpBetweenMessages)
{
    FakeClockStep = 0;
    FakeClockNow = 1000;
    ResetSimulation();
    EXPECT_TRUE(Called(4074, 1));
    EXPECT_FALSE(Called(4074, 0));
    EXPECT_TRUE(ToolHeldPressed());
    FakeClockNow = 1299;
    SimulationTick();
    EXPECT_TRUE(ToolHeldPressed());
    FakeClockNow = 1300;
    SimulationTick();
    EXPECT_FALSE(ToolHeldPressed());
    EXPECT_TRUE(Called(4074, 0));
    EXPECT_EQ(SimTickCount, 0);
    FakeClockStep = 50;
}

TEST(PacingTable, PauseAfterEachTickBySpeed)
{
    struct Case {
        int speed;
        std::vector<int> pauses;
    } const cases[] = {
        {1, std::vector<int>(12, 100)}, {5, std::vector<int>(12, 60)}, {9, std::vector<int>(12, 20)},
        {10, std::vector<int>(12, 10)}, {19, std::vector<int>(12, 1)}, {20, std::vector<int>(12, 1)},
        {25, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
        {29, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {30, std::vector<int>(12, 0)}, {0, std::vector<int>(12, 100)},
    };
    for (const Case& c : cases) {
        int counter = 0;
        std::vector<int> pauses;
        for (int tick = 0; tick < 12; ++tick) pauses.push_back(PaceDelayMs(c.speed, &counter));
        EXPECT_EQ(pauses, c.pauses) << "speed " << c.speed;
    }
}

// A pause lets the loop go on without a tick until its time is up, right
// across the wrap of the tick count.
TEST_F(RunControlTest, PauseEndsOnTimeAcrossTheWrap)
{
    SimSpeed = 5;  // 60 ms after every tick
    ToggleRunSimulation();
    FakeClockStep = 0;
    FakeClockNow = 0xFFFFFFD0u;
    SimulationTick();
    EXPECT_EQ(SimTickCount, 1);
    const struct {
        uint32_t advance;
        int ticks;
    } steps[] = {{0, 1}, {30, 1}, {29, 1}, {1, 2}, {59, 2}, {1, 3}};
    for (const auto& s : steps) {
        FakeClockNow += s.advance;
        SimulationTick();
        EXPECT_EQ(SimTickCount, s.ticks) << "at " << FakeClockNow;
    }
    // Stopping drops the pause: the next Step ticks at once.
    StopSimulation();
    FakeClockStep = 50;
    SimStepSize = 1;
    StartStepSimulation();
    FakeClockStep = 0;
    SimulationTick();
    EXPECT_EQ(SimTickCount, 1);
}

// A tool held across the wrap of the millisecond clock still comes up
// after 300 ms, not at once and not 49 days later.
TEST(SimClock, HeldToolComesUpAcrossTheClockWrap)
{
    InstallDefaultSimHost();
    static uint32_t now;
    static std::vector<std::pair<int, int>> calls;
    calls.clear();
    SimHost.TickCount = [] { return now; };
    SimHost.CheckTool = [](int command, int pressed) { calls.emplace_back(command, pressed); };
    now = 0xFFFFFF00u;
    HoldToolPressed(IDM_STEP_SIMULATION);
    now += 299;
    ReleaseToolsWhenShown();
    EXPECT_TRUE(ToolHeldPressed());
    now += 1;
    ReleaseToolsWhenShown();
    EXPECT_FALSE(ToolHeldPressed());
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{IDM_STEP_SIMULATION, 1}, {IDM_STEP_SIMULATION, 0}}));
    InstallDefaultSimHost();
}

}  // namespace
