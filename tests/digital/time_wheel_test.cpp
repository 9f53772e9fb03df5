// The time wheel: its rows, delays, the order of a tick's phases, the
// floating preset and the pin checks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "digital/pin_access.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

using TimeWheelTest = SimFixture;

TEST_F(TimeWheelTest, SlotMapWrapsBothEnds)
{
    EXPECT_EQ(SlotMap[-1], 15);
    EXPECT_EQ(SlotMap[0], 16);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(SlotMap[i], i);
        EXPECT_EQ(SlotMap[i + 16], i);
    }
}

struct RowCase {
    int slot, delay;
    int now, before, write, prevWrite, retired;
};

// The selectors a tick sets for its last device, and the row it retires.
TEST_F(TimeWheelTest, RowTableOfTheWheel)
{
    const RowCase cases[] = {
        {1, 0, 16, 15, 1, 16, 14},  {2, 0, 1, 16, 2, 1, 15},   {3, 5, 2, 1, 8, 7, 16},
        {16, 13, 15, 14, 13, 12, 13}, {9, 7, 8, 7, 16, 15, 6}, {4, 13, 3, 2, 1, 16, 1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " delay " << c.delay);
        FreshCircuit();
        Add(13, 2, c.delay);
        CurrentSlot = c.slot;
        EXPECT_EQ(RetiredRow(), c.retired);
        SimulationStep();
        EXPECT_EQ(NowRow, c.now);
        EXPECT_EQ(BeforeRow, c.before);
        EXPECT_EQ(WriteRow, c.write);
        EXPECT_EQ(PrevWriteRow, c.prevWrite);
        EXPECT_EQ(CurrentSlot, c.slot == 16 ? 1 : c.slot + 1);
    }
}

// A switch, a NOT of delay 0, a NOT of delay 2 and a probe on its output.
TEST_F(TimeWheelTest, DelayChainReachesTheProbeOnTime)
{
    ObjList* sw = AddFrom(Shipped("Logic Switch"));
    ObjList* fast = Add(13, 2, 0);
    ObjList* slow = Add(13, 2, 2);
    ObjList* probe = AddFrom(Shipped("SCOPE"));
    Connect(sw, 1, fast, 1);
    Connect(fast, 2, slow, 1);
    Connect(slow, 2, probe, 1);
    sw->State[10] = 1;
    ResetSimulation();
    std::vector<int> samples;
    for (int tick = 0; tick < 5; ++tick) {
        SimulationStep();
        samples.push_back(Now(probe, 1));
    }
    EXPECT_EQ(samples, (std::vector<int>{2, 2, 2, 0, 1}));
}

// With delay d a value is seen d + 1 ticks later; a delay outside 0..13
// from a damaged file runs as the nearest end, and a source always as 0.
TEST_F(TimeWheelTest, DelaysAreClampedAndSourcesRunWithoutDelay)
{
    struct Case {
        int delay, ticksUntilSeen;
    } const cases[] = {{0, 1}, {1, 2}, {13, 14}, {99, 14}, {-4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        FreshCircuit();
        ObjList* sw = AddFrom(Shipped("Logic Switch"), 5);
        ObjList* buffer = Add(58, 2, c.delay);
        ObjList* probe = AddFrom(Shipped("SCOPE"));
        Connect(sw, 1, buffer, 1);
        Connect(buffer, 2, probe, 1);
        sw->State[10] = 0;
        ResetSimulation();
        int seen = 0;
        for (int tick = 1; tick <= 20 && !seen; ++tick) {
            SimulationStep();
            if (Now(probe, 1) == 0) seen = tick;
        }
        // The buffer reads the switch in its first tick: the source wrote
        // into that same tick's NowRow despite its delay field of 5.
        EXPECT_EQ(seen, c.ticksUntilSeen + 1);
    }
}

// The counters of a tick wrap at their ends.
TEST_F(TimeWheelTest, TickCountersWrap)
{
    Add(13, 2);
    CurrentSlot = 16;
    WaveSampleIndex = 2048;
    WaveColumnWidth = 10;
    WaveColumn = 10;
    SimTickCount = 41;
    SimulationStep();
    EXPECT_EQ(CurrentSlot, 1);
    EXPECT_EQ(WaveSampleIndex, 1);
    EXPECT_EQ(WaveColumn, 1);
    EXPECT_EQ(SimTickCount, 42);
}

// A slower driver's value on a node never loses to the floating preset of
// a disabled tri-state output or to a pull resistor, whatever the delays.
TEST_F(TimeWheelTest, PresetNeverHidesASlowerDriver)
{
    struct Case {
        const char* name;
        int driverDelay, otherDelay;
        bool pull;
    } const cases[] = {
        {"tri-state delay 0, driver delay 3", 3, 0, false},
        {"tri-state delay 5, driver delay 13", 13, 5, false},
        {"tri-state delay 4, driver delay 0", 0, 4, false},
        {"pull-up, driver delay 2", 2, 0, true},
        {"pull-up delay 6, driver delay 9", 9, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshCircuit();
        ObjList* low = AddFrom(Shipped("Ground"));
        ObjList* driver = Add(58, 2, c.driverDelay);
        ObjList* probe = AddFrom(Shipped("SCOPE"));
        Connect(low, 1, driver, 1);
        Connect(driver, 2, probe, 1);
        if (c.pull) {
            ObjList* vcc = AddFrom(Shipped("+V"));
            ObjList* pull = AddFrom(Shipped("Resistor"), c.otherDelay);
            Connect(vcc, 1, pull, 1);
            Connect(pull, 2, probe, 1);
        } else {
            // A quad tri-state buffer whose first enable floats: disabled.
            ObjList* tristate = Add(115, 12, c.otherDelay);
            Connect(tristate, 9, probe, 1);
        }
        ResetSimulation();
        std::string seen;
        for (int tick = 1; tick <= 40; ++tick) {
            SimulationStep();
            if (tick >= c.driverDelay + 2) seen += static_cast<char>('0' + Now(probe, 1));
        }
        EXPECT_EQ(seen, std::string(seen.size(), '0'));
    }
}

// What nothing drives floats or takes the pull, from the reset on.
TEST_F(TimeWheelTest, UndrivenNodeFloatsOrTakesThePull)
{
    ObjList* probe = AddFrom(Shipped("SCOPE"));
    ObjList* tristate = Add(115, 12, 3);
    Connect(tristate, 9, probe, 1);
    ObjList* pulledProbe = AddFrom(Shipped("SCOPE"));
    ObjList* gnd = AddFrom(Shipped("Ground"));
    ObjList* pull = AddFrom(Shipped("Resistor"));
    Connect(gnd, 1, pull, 1);
    Connect(pull, 2, pulledProbe, 1);
    ResetSimulation();
    EXPECT_EQ(Now(pulledProbe, 1), 0);
    for (int tick = 1; tick <= 20; ++tick) {
        SimulationStep();
        EXPECT_EQ(Now(probe, 1), kNodeFloating) << tick;
        EXPECT_EQ(Now(pulledProbe, 1), kNodeLow) << tick;
    }
}

// Two enabled tri-state drivers of one node: the later in the list wins.
TEST_F(TimeWheelTest, LaterEnabledTristateDriverWins)
{
    ObjList* gnd = AddFrom(Shipped("Ground"));
    ObjList* vcc = AddFrom(Shipped("+V"));
    ObjList* first = Add(115, 12);
    ObjList* second = Add(115, 12);
    ObjList* probe = AddFrom(Shipped("SCOPE"));
    for (ObjList* t : {first, second}) Connect(gnd, 1, t, 1);
    Connect(gnd, 1, first, 2);
    Connect(vcc, 1, second, 2);
    Connect(first, 9, probe, 1);
    Connect(second, 9, probe, 1);
    ResetSimulation();
    for (int tick = 0; tick < 3; ++tick) SimulationStep();
    EXPECT_EQ(Now(probe, 1), kNodeHigh);
}

// A forced node holds its value in every row after the tick.
TEST_F(TimeWheelTest, ForcedNodeHoldsInEveryRow)
{
    ObjList* probe = AddFrom(Shipped("SCOPE"));
    Connect(Add(100, 2), 1, probe, 1);
    ResetSimulation();
    ForcedNode = probe->State[1];
    ForcedNodeValue = kNodeHigh;
    ASSERT_GE(ForcedNode, 2);
    SimulationStep();
    EXPECT_EQ(ForcedNode, 0);
    for (int row = 0; row < kNodeStateRows; ++row) EXPECT_EQ(NodeStates[row][probe->State[1]], 1) << row;
}

// Pins past the device's words and nodes past the table read as floating
// and take no write.
TEST_F(TimeWheelTest, PinAndNodeIndexesAreChecked)
{
    ObjList* gate = Add(0, 3);
    gate->State[1] = -5;
    gate->State[2] = NodeStateColumns + 10;
    gate->State[3] = 1 << 30;
    NowRow = 1;
    WriteRow = 2;
    EXPECT_EQ(PinNode(gate, 1), -1);
    EXPECT_EQ(PinValueIn(gate, 1, NowRow), kNodeFloating);
    EXPECT_EQ(PinValueIn(gate, gate->StateAlloc + 3, NowRow), kNodeFloating);
    EXPECT_EQ(PinValueIn(gate, 0, NowRow), kNodeFloating);
    EvaluateDevice(gate);
    SetPins(gate, gate->StateAlloc, gate->StateAlloc + 5, kNodeHigh);
    int written = 0;
    for (int row = 0; row < kNodeStateRows; ++row)
        for (int node = 0; node < NodeStateColumns; ++node) written += NodeStates[row][node] != 0;
    EXPECT_EQ(written, 0);
}

// Every reader of the node states goes through the one bounded read: a row
// or a node outside the table is floating, inside it the stored byte.
TEST_F(TimeWheelTest, NodeStateReadsFloatingOutsideTheTable)
{
    const int last = NodeStateColumns - 1;
    NodeStates[3][40] = kNodeHigh;
    NodeStates[16][7] = 4;
    NodeStates[0][last] = kNodeLow;
    const struct {
        int row, node;
        unsigned char state;
    } cases[] = {
        {3, 40, kNodeHigh}, {16, 7, 4}, {0, last, kNodeLow},
        {-1, 40, kNodeFloating}, {kNodeStateRows, 40, kNodeFloating},
        {3, -1, kNodeFloating}, {0, last + 1, kNodeFloating}, {3, INT_MIN, kNodeFloating},
    };
    for (const auto& c : cases) EXPECT_EQ(NodeStateAt(c.row, c.node), c.state) << c.row << " " << c.node;
}

// Values that only SimCode writes stay out of the tables.
TEST_F(TimeWheelTest, RawValuesAboveTwoStayOutOfTheTables)
{
    const struct {
        unsigned char raw, notValue, passValue;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 2, 2}, {3, 1, 0}, {4, 0, 1}, {5, 2, 2}, {255, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(NotValue(c.raw), c.notValue) << int(c.raw);
        EXPECT_EQ(PassValue(c.raw), c.passValue) << int(c.raw);
    }
}

// Edges need exact 0 and 1; buses read BeforeRow with floating as 0.
TEST_F(TimeWheelTest, EdgeAndBusConventions)
{
    ObjList* d = Add(100, 4);
    for (int p = 1; p <= 4; ++p) d->State[p] = 200 + p;
    NowRow = 3;
    BeforeRow = 2;
    const struct {
        unsigned char before, now;
        bool rising, falling;
    } edges[] = {{0, 1, true, false}, {1, 0, false, true}, {2, 1, false, false},
                 {0, 2, false, false}, {1, 2, false, false}, {1, 1, false, false}};
    for (const auto& e : edges) {
        NodeStates[BeforeRow][201] = e.before;
        NodeStates[NowRow][201] = e.now;
        EXPECT_EQ(PinRisingEdge(d, 1), e.rising) << int(e.before) << int(e.now);
        EXPECT_EQ(PinFallingEdge(d, 1), e.falling) << int(e.before) << int(e.now);
    }
    const unsigned char bus[] = {1, 2, 0, 1};  // pins 1..4, pin 4 the lsb
    for (int p = 1; p <= 4; ++p) NodeStates[BeforeRow][200 + p] = bus[p - 1];
    EXPECT_EQ(ReadPinBus(d, 4, 1), 0b1001);
    EXPECT_EQ(ReadPinBus(d, 1, 4), 0);
    NodeStates[BeforeRow][202] = 0xff;
    EXPECT_EQ(PinBeforeRaw(d, 2), -1);
    WriteRow = 5;
    WritePinBus(d, 4, 1, 0b0110);
    EXPECT_EQ(NodeStates[5][201], 0);
    EXPECT_EQ(NodeStates[5][202], 1);
    EXPECT_EQ(NodeStates[5][203], 1);
    EXPECT_EQ(NodeStates[5][204], 0);
    PrevWriteRow = 4;
    NodeStates[4][201] = 2;
    NodeStates[4][202] = 1;
    HoldPinsOrDefault(d, 1, 2, 0);
    EXPECT_EQ(NodeStates[5][201], 0);
    EXPECT_EQ(NodeStates[5][202], 1);
    HoldPins(d, 1, 1);
    EXPECT_EQ(NodeStates[5][201], 2);
}

}  // namespace

namespace {

// Every kind code, with state words a damaged file could hold (nodes and
// pins far outside the table, negative counts), ticks without touching
// memory outside the node table or the device.
TEST_F(TimeWheelTest, EveryKindTicksSafelyOnDamagedWords)
{
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, static_cast<int>(seed >> 8); };
    for (int kind = 0; kind < 256; ++kind) {
        ObjList* d = Add(kind, 24, next() % 40 - 10);
        for (int w = 1; w < d->StateAlloc; ++w) d->State[w] = next() % (NodeStateColumns + 40) - 20;
        // The sequencer's pattern count must match the bytes it was given.
        if (kind == 170) d->State[17] = 33;
    }
    for (int tick = 0; tick < 40; ++tick) SimulationStep();
    EXPECT_EQ(SimTickCount, 40);
}

}  // namespace
