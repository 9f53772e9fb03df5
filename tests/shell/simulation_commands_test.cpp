// The digital simulation commands: Run starts and stops the free run or
// drops pending steps, Step queues its ticks with its button shown pressed,
// Mode and Trace flip their switches, Reset erases shown node numbers first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/sim_host.h"
#include "digital/tool_hold.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/shell_state.h"
#include "tests/support/scripted_seam.h"

namespace {

// One log for tool and wire calls together, in the order they happen, so a test can check what
// came first.
std::vector<std::string> HostCalls;
uint32_t FakeClock;

// Every reading moves the clock on by 50 ms, so waiting code makes progress without real delays.
// The clock is not reset between tests; compare differences, not absolute values.
uint32_t StepClock() { return FakeClock += 50; }
void RecordCheckTool(int id, int pressed)
{
    HostCalls.push_back("tool " + std::to_string(id) + " " + std::to_string(pressed));
}
void RecordDrawAllWires(int mode) { HostCalls.push_back("wires " + std::to_string(mode)); }

class SimulationCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // The defaults go in first, then three entries are replaced. The other way round the
        // recording functions would be overwritten.
        InstallDefaultSimHost();
        SimHost.TickCount = StepClock;
        SimHost.CheckTool = RecordCheckTool;
        SimHost.DrawAllWires = RecordDrawAllWires;
        HostCalls.clear();
        SetSimulatorStartValues();
        AnalogMode = 0;
        SimTraceOn = 0;
        ShowNodeNumbers = 0;
        WaveWindowOpen = 0;
    }
    void TearDown() override
    {
        // Stops the run before its circuit lists are freed below.
        StopSimulation();
        InstallDefaultSimHost();
        FreeCircuitLists();
    }
};

TEST_F(SimulationCommandsTest, RunStartsAndStopsTheFreeRun)
{
    RunSimulationCommand(nullptr, IDM_RUN_SIMULATION);
    EXPECT_EQ(SimRunning, 1);
    // -1 stands for no counted steps: a free run has no end set.
    EXPECT_EQ(SimStepsLeft, -1);
    RunSimulationCommand(nullptr, IDM_RUN_SIMULATION);
    EXPECT_EQ(SimRunning, 0);
}

TEST_F(SimulationCommandsTest, RunDropsPendingStepsAndStartsNothing)
{
    // Pending steps count as activity, so the command acts as a stop here. The -1 expected below
    // means the queue is dropped, and SimRunning stays 0.
    SimStepsLeft = 3;
    RunSimulationCommand(nullptr, IDM_RUN_SIMULATION);
    EXPECT_EQ(SimStepsLeft, -1);
    EXPECT_EQ(SimRunning, 0);
}

TEST_F(SimulationCommandsTest, StepQueuesItsTicksWithTheButtonPressed)
{
    // With unit cycles off the step size is the number of ticks. With it on each unit is ten
    // ticks, so a size of 3 queues 30.
    struct Case {
        int stepSize;
        int unitCycles;
        int running;
        int expectedSteps;
        std::vector<std::string> calls;
    } cases[] = {
        {3, 0, 0, 3, {"tool 4075 1", "tool 4075 0"}},
        {3, 1, 0, 30, {"tool 4075 1", "tool 4075 0"}},
        // A free run is stopped first, its button released.
        {1, 0, 1, 1, {"tool 4076 0", "tool 4075 1", "tool 4075 0"}},
    };
    // The command returns with the button pressed; the message loop's
    // calls let it up once it has shown 300 ms.
    for (const Case& c : cases) {
        // Ends what the previous case left behind. It comes before the log is cleared, so calls it
        // makes do not appear among the expected ones.
        StopSimulation();
        SimResetDone = 1;
        SimStepSize = c.stepSize;
        SimStepUnitCycles = c.unitCycles;
        SimRunning = c.running;
        HostCalls.clear();
        StepSimulationCommand(nullptr, IDM_STEP_SIMULATION);
        EXPECT_EQ(SimStepsLeft, c.expectedSteps) << c.stepSize << " " << c.unitCycles;
        EXPECT_EQ(SimRunning, 0);
        EXPECT_TRUE(ToolHeldPressed());
        // Reads the variable rather than StepClock, which would itself move the time on by 50 ms.
        const uint32_t pressedAt = FakeClock;
        while (ToolHeldPressed() && FakeClock - pressedAt < 1000) ReleaseToolsWhenShown();
        EXPECT_GE(FakeClock - pressedAt, 300u);
        // The clock moves in steps of 50, so the two bounds accept a release at 300 or 350 ms.
        EXPECT_LT(FakeClock - pressedAt, 400u);
        std::vector<std::string> tools;
        for (const std::string& call : HostCalls) {
            // A prefix test: rfind from position 0 can match at the start alone. It keeps presses
            // and releases of the Step button, 4075, but just releases of the Run button, 4076,
            // and drops the rest of the log.
            if (call.rfind("tool 4075", 0) == 0 || call.rfind("tool 4076 0", 0) == 0) tools.push_back(call);
        }
        EXPECT_EQ(tools, c.calls) << c.stepSize << " " << c.unitCycles << " " << c.running;
    }
}

TEST_F(SimulationCommandsTest, ModeToAnalogEndsTheTrace)
{
    // Both start at 1 so that the switch to analog has something to clear.
    SimTraceOn = 1;
    WaveWindowOpen = 1;
    SimulationModeCommand(nullptr, IDM_SIMULATION_MODE);
    EXPECT_EQ(AnalogMode, 1);
    EXPECT_EQ(SimTraceOn, 0);
    EXPECT_EQ(WaveWindowOpen, 0);
    // Set again because the switch to analog cleared it; otherwise the way back would have nothing
    // to keep.
    SimTraceOn = 1;
    SimulationModeCommand(nullptr, IDM_SIMULATION_MODE);
    EXPECT_EQ(AnalogMode, 0);
    EXPECT_EQ(SimTraceOn, 1);  // back to digital keeps it
}

TEST_F(SimulationCommandsTest, TraceFlipsAndShowsItsButton)
{
    TraceOnCommand(nullptr, IDM_TRACE_ON);
    EXPECT_EQ(SimTraceOn, 1);
    TraceOnCommand(nullptr, IDM_TRACE_ON);
    EXPECT_EQ(SimTraceOn, 0);
    // Compares the whole log, so an extra tool or wire call fails too. The button's state follows
    // the new value of SimTraceOn.
    EXPECT_EQ(HostCalls, (std::vector<std::string>{"tool 4077 1", "tool 4077 0"}));
}

TEST_F(SimulationCommandsTest, ResetErasesShownNodeNumbersFirst)
{
    ShowNodeNumbers = 1;
    ResetSimulationCommand(nullptr, IDM_RESET_SIMULATION);
    // Must end the test when the log is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(HostCalls.empty());
    // Looking at the first entry, not searching the log, is what checks the order: the erase has
    // to precede any other recorded call.
    EXPECT_EQ(HostCalls.front(), "wires 22");
    HostCalls.clear();
    ShowNodeNumbers = 0;
    ResetSimulationCommand(nullptr, IDM_RESET_SIMULATION);
    // Other calls are allowed during a reset; just the erasing mode 22 must be absent when no
    // numbers are shown.
    for (const std::string& call : HostCalls) EXPECT_NE(call, "wires 22");
}

}  // namespace
