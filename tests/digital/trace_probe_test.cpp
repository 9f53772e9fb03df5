// The probe traces: the list built from the device list, the samples the
// probes record, the break conditions, and the logic probe's cursor and
// click through the host table.
#include <gtest/gtest.h>

#include <vector>

#include "digital/digital_state.h"
#include "digital/logic_probe.h"
#include "digital/simulation_step.h"
#include "digital/sim_host.h"
#include "digital/trace_buffers.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

class TraceProbeTest : public SimFixture {
protected:
    // A probe on its own node (nodes from 10 up, one per probe).
    ObjList* Probe(int node)
    {
        ObjList* p = Add(kKindProbe, 1);
        p->State[1] = node;
        return p;
    }
    void Rebuild()
    {
        FreeTraceBuffers();
        BuildTraceBuffers();
    }
    // One tick of the probes alone: the nodes take the levels, the break
    // flag is preset as the tick presets it, every traced probe records.
    void Tick(const std::vector<ObjList*>& probes, const std::vector<int>& levels)
    {
        NowRow = 1;
        for (size_t k = 0; k < probes.size(); ++k) NodeStates[NowRow][probes[k]->State[1]] = levels[k];
        BreakArmed = AnyTraceBreakArmed() ? 1 : 0;
        BreakHit = BreakAndCondition ? BreakArmed : 0;
        NextTraceBuffer = TraceListHead->Next;
        for (ObjList* p : probes) EvalTraceProbe(p);
        if (++WaveSampleIndex > kTraceSamples) WaveSampleIndex = 1;
    }
};

struct BreakCase {
    bool andMode, levelMode;
    int condition, previous, sample;
    unsigned char hitBefore, hitAfter;
};

TEST_F(TraceProbeTest, BreakConditionTable)
{
    const BreakCase cases[] = {
        // OR, level: a met condition sets the flag, nothing clears it.
        {false, true, 1, 1, 0, 0, 1}, {false, true, 1, 0, 1, 0, 0}, {false, true, 2, 0, 1, 0, 1},
        {false, true, 2, 1, 2, 0, 0}, {false, true, 2, 0, 0, 1, 1},
        // OR, edge: from the other level or from floating.
        {false, false, 1, 1, 0, 0, 1}, {false, false, 1, 2, 0, 0, 1}, {false, false, 1, 0, 0, 0, 0},
        {false, false, 2, 0, 1, 0, 1}, {false, false, 2, 1, 1, 0, 0}, {false, false, 2, 2, 1, 0, 1},
        // AND, level: an unmet condition clears the flag.
        {true, true, 1, 1, 0, 1, 1}, {true, true, 1, 0, 1, 1, 0}, {true, true, 1, 0, 2, 1, 0},
        {true, true, 2, 0, 1, 1, 1}, {true, true, 2, 1, 0, 1, 0},
        // AND, edge: only from the opposite level.
        {true, false, 1, 1, 0, 1, 1}, {true, false, 1, 2, 0, 1, 0}, {true, false, 1, 0, 0, 1, 0},
        {true, false, 2, 0, 1, 1, 1}, {true, false, 2, 2, 1, 1, 0}, {true, false, 2, 1, 1, 1, 0},
        // No condition leaves the flag as it is.
        {true, true, 0, 0, 1, 1, 1}, {false, false, 0, 1, 0, 0, 0},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(TraceBreakStep(c.hitBefore, c.condition, c.previous, c.sample, c.andMode, c.levelMode),
                  c.hitAfter)
            << "and " << c.andMode << " level " << c.levelMode << " condition " << c.condition << " "
            << c.previous << "->" << c.sample;
}

// Right after a reset every sample is low: a node high in the first tick
// is a rising edge, one low in it no falling edge.
TEST_F(TraceProbeTest, FirstTickAfterResetEdges)
{
    ObjList* p = Probe(10);
    BreakLevelMode = 0;
    for (int andMode = 0; andMode <= 1; ++andMode) {
        BreakAndCondition = static_cast<unsigned char>(andMode);
        for (int condition = 1; condition <= 2; ++condition) {
            Rebuild();
            TraceListHead->Next->BreakCondition = condition;
            WaveSampleIndex = 1;
            Tick({p}, {condition == 2 ? kNodeHigh : kNodeLow});
            EXPECT_EQ(BreakHit, condition == 2 ? 1 : 0) << "and " << andMode << " condition " << condition;
        }
    }
}

TEST_F(TraceProbeTest, NothingArmedNeverBreaks)
{
    ObjList* a = Probe(10);
    ObjList* b = Probe(11);
    Rebuild();
    for (int andMode = 0; andMode <= 1; ++andMode)
        for (int level = 0; level <= 1; ++level) {
            BreakAndCondition = static_cast<unsigned char>(andMode);
            BreakLevelMode = level;
            for (int tick = 0; tick < 4; ++tick) {
                Tick({a, b}, {tick & 1, (tick >> 1) & 1});
                EXPECT_EQ(BreakHit, 0);
            }
        }
}

// Armed low and high in AND mode: only the tick with the first low and
// the second high breaks.
TEST_F(TraceProbeTest, TwoArmedTracesBreakOnlyTogether)
{
    ObjList* a = Probe(10);
    ObjList* b = Probe(11);
    Rebuild();
    TraceAtRow(1)->BreakCondition = 1;
    TraceAtRow(2)->BreakCondition = 2;
    const int levels[][2] = {{1, 1}, {0, 0}, {1, 0}, {0, 2}, {0, 1}, {2, 1}};
    for (const auto& l : levels) {
        Tick({a, b}, {l[0], l[1]});
        EXPECT_EQ(BreakHit, l[0] == 0 && l[1] == 1 ? 1 : 0) << l[0] << " " << l[1];
    }
}

// Sample 1 follows sample 2048 on the ring; states 3 and 4 read low and high.
TEST_F(TraceProbeTest, EdgeAtIndexOneComparesWithTheLastSample)
{
    ObjList* p = Probe(10);
    Rebuild();
    TraceBuffer* t = TraceAtRow(1);
    t->BreakCondition = 1;
    BreakLevelMode = 0;
    for (int last = 0; last <= 1; ++last) {
        t->Samples[kTraceSamples] = last;
        WaveSampleIndex = 1;
        Tick({p}, {3});
        EXPECT_EQ(t->Samples[1], 0);
        EXPECT_EQ(BreakHit, last == 1 ? 1 : 0);
    }
    WaveSampleIndex = kTraceSamples;
    Tick({p}, {4});
    EXPECT_EQ(t->Samples[kTraceSamples], 1);
    EXPECT_EQ(WaveSampleIndex, 1);
}

// The list: device order, hidden probes only when asked, deleted ones
// out, the last "Probe" as the scope trace and the menus told.
TEST_F(TraceProbeTest, TraceListFollowsTheDeviceList)
{
    ObjList* shown = Probe(10);
    ObjList* hidden = Probe(11);
    hidden->Level = -1;
    ObjList* hiddenTraced = Probe(12);
    hiddenTraced->Level = -1;
    hiddenTraced->State[10] = 1;
    ObjList* deleted = Probe(13);
    deleted->Flags |= kFlagDeleted;
    ObjList* lower = Probe(14);
    SetDeviceStrings(lower, "probe", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ObjList* first = Probe(15);
    SetDeviceStrings(first, "Probe", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Add(0, 3);
    ObjList* last = Probe(16);
    SetDeviceStrings(last, "Probe", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    menuUpdates = 0;
    Rebuild();
    const ObjList* expected[] = {shown, hiddenTraced, lower, first, last};
    ASSERT_EQ(CountTraces(), 5);
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(TracedProbeAtRow(row), expected[row - 1]) << row;
    EXPECT_EQ(TracedProbeAtRow(6), nullptr);
    EXPECT_EQ(ProbeTraceBuffer, TraceAtRow(5));
    EXPECT_GE(menuUpdates, 1);

    SetDeviceStrings(last, "Probe2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    SetDeviceStrings(first, "Other", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Rebuild();
    EXPECT_EQ(ProbeTraceBuffer, nullptr);
}

// Probes past the records (placed since the last rebuild) record nothing
// and never write into the list's head.
TEST_F(TraceProbeTest, MoreProbesThanRecords)
{
    ObjList* a = Probe(10);
    ObjList* b = Probe(11);
    Rebuild();
    TraceBuffer* second = TraceAtRow(2);
    TraceAtRow(1)->Next = TraceListHead;
    WaveSampleIndex = 5;
    Tick({a, b}, {1, 1});
    EXPECT_EQ(TraceAtRow(1)->Samples[5], 1);
    EXPECT_EQ(second->Samples[5], 0);
    EXPECT_EQ(TraceListHead->Samples[5], 0);
    EXPECT_EQ(NextTraceBuffer, TraceListHead);
    TraceAtRow(1)->Next = second;
}

TEST_F(TraceProbeTest, RowMovesKeepDevicesAndTracesTogether)
{
    ObjList* p[4];
    for (int k = 0; k < 4; ++k) p[k] = Probe(10 + k);
    Rebuild();
    TraceBuffer* t[4];
    for (int k = 0; k < 4; ++k) t[k] = TraceAtRow(k + 1);
    EXPECT_FALSE(MoveTraceRow(2, 2));
    EXPECT_TRUE(MoveTraceRow(1, 3));  // after the third
    const int down[] = {1, 2, 0, 3};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(TracedProbeAtRow(k + 1), p[down[k]]) << k;
        EXPECT_EQ(TraceAtRow(k + 1), t[down[k]]) << k;
    }
    EXPECT_TRUE(MoveTraceRow(4, 1));  // before the first
    const int up[] = {3, 1, 2, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(TracedProbeAtRow(k + 1), p[up[k]]) << k;
        EXPECT_EQ(TraceAtRow(k + 1), t[up[k]]) << k;
    }
}

// ---- The logic probe through the host table ----------------------------

struct ProbeHost {
    int onCircuit = 1;
    int wireNode = 0, pinNode = 0;
    std::vector<int> cursors;
    int beeps = 0;
};
ProbeHost* Host = nullptr;

int FakePointer(int* x, int* y)
{
    *x = 40, *y = 60;
    return Host->onCircuit;
}
void RecordCursor(int level) { Host->cursors.push_back(level); }
void RecordBeep(unsigned) { ++Host->beeps; }
int FakeWire(int*, int*, int, int, WireList**, int* node)
{
    *node = Host->wireNode;
    return Host->wireNode ? 1 : 0;
}
bool FakePin(int*, int*, int, int, ObjList**, int*, int* node, Rect32*)
{
    *node = Host->pinNode;
    return Host->pinNode != 0;
}

class LogicProbeTest : public TraceProbeTest {
protected:
    ProbeHost host;
    void SetUp() override
    {
        TraceProbeTest::SetUp();
        Host = &host;
        SimHost.PointerOnCircuit = FakePointer;
        SimHost.ShowProbeCursor = RecordCursor;
        SimHost.MessageBeep = RecordBeep;
        ModelNotices.FindWireSegmentAtPoint = FakeWire;
        ModelNotices.FindPinEndAtPoint = FakePin;
        ShiftDown = 0;
    }
    void TearDown() override
    {
        ShiftDown = 0;
        Host = nullptr;
        TraceProbeTest::TearDown();
    }
};

TEST_F(LogicProbeTest, CursorShowsTheLevelUnderThePointer)
{
    Probe(20);
    NowRow = 3;
    const int states[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}};
    for (const auto& s : states) {
        NodeStates[NowRow][20] = static_cast<unsigned char>(s[0]);
        host.pinNode = 20;
        host.cursors.clear();
        EXPECT_EQ(ProbeCursorForNode(), s[1]) << s[0];
        EXPECT_EQ(host.cursors, std::vector<int>{s[1]});
    }
    // A wire under the pointer comes before a pin end.
    host.wireNode = 21;
    NodeStates[NowRow][21] = 1;
    NodeStates[NowRow][20] = 0;
    EXPECT_EQ(ProbeCursorForNode(), 1);
    // Nothing, node 0, off the window or in analog mode: floating.
    host.wireNode = host.pinNode = 0;
    EXPECT_EQ(ProbeCursorForNode(), 2);
    host.onCircuit = 0;
    host.pinNode = 20;
    host.cursors.clear();
    EXPECT_EQ(ProbeCursorForNode(), 2);
    EXPECT_TRUE(host.cursors.empty());
    host.onCircuit = 1;
    AnalogMode = 1;
    EXPECT_EQ(ProbeCursorForNode(), 2);
    EXPECT_TRUE(host.cursors.empty());
    AnalogMode = 0;
}

// A click turns the level round (Shift: floating); the value reaches all
// rows at the end of the next tick. Nothing under the probe only beeps.
TEST_F(LogicProbeTest, ClickForcesTheNodeAfterTheNextTick)
{
    Probe(20);
    struct ForceCase {
        int state, shift, forced;
    };
    const ForceCase cases[] = {{1, 0, 0}, {4, 0, 0}, {0, 0, 1}, {3, 0, 1}, {2, 0, 1}, {1, 1, 2}, {0, 1, 2}};
    for (const ForceCase& c : cases) {
        NowRow = SlotMap[CurrentSlot - 1];
        NodeStates[NowRow][20] = static_cast<unsigned char>(c.state);
        ShiftDown = c.shift;
        host.pinNode = 20;
        host.cursors.clear();
        ProbeForceNode(40, 60);
        EXPECT_EQ(ForcedNode, 20);
        EXPECT_EQ(ForcedNodeValue, c.forced) << c.state << " shift " << c.shift;
        EXPECT_EQ(host.cursors, std::vector<int>{c.forced});
        SimulationStep();
        EXPECT_EQ(ForcedNode, 0);
        for (int row = 0; row < kNodeStateRows; ++row) EXPECT_EQ(NodeStates[row][20], c.forced) << row;
    }
    host.pinNode = 0;
    ProbeForceNode(40, 60);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(ForcedNode, 0);
}

}  // namespace
