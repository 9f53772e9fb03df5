/*
 * Builds a small circuit in memory for each test and replaces the simulator's host calls with
 * recorders and a clock that moves only as the test decides. Setup makes the empty lists first,
 * then installs the default host table and overrides four of its entries. Tests then place
 * devices, wire them and read pin values from the node-state table.
 */
#include "tests/digital/sim_fixture.h"

#include <cstring>
#include <string>

#include "digital/digital_notices.h"
#include "digital/digital_state.h"
#include "digital/sim_host.h"
#include "model/circuit_settings.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/shipped_library_read.h"

uint32_t FakeClockNow = 0;
uint32_t FakeClockStep = 0;

namespace {

// The host entries are plain functions without an object argument, so they reach the running
// fixture through this pointer.
SimFixture* Current = nullptr;

// Returns the time before advancing it: from 1000 with a step of 50, the seventh reading is the
// first to give 1300.
uint32_t FakeTickCount()
{
    const uint32_t now = FakeClockNow;
    FakeClockNow += FakeClockStep;
    return now;
}
void RecordCheckTool(int command, int pressed) { Current->toolCalls.emplace_back(command, pressed); }
void RecordUpdateMenus() { ++Current->menuUpdates; }
int AnswerHotSpot(ObjList*) { return Current->hotSpotAnswer; }

}  // namespace

void SimFixture::SetUp()
{
    Current = this;
    seam = &InstallScriptedSeam();
    ASSERT_TRUE(InitCircuitLists());
    InstallDefaultSimHost();
    InstallDigitalNotices();
    // A reset waits 300 ms on this clock; 50 ms a reading keeps it short.
    FakeClockNow = 1000;
    FakeClockStep = 50;
    SimHost.TickCount = FakeTickCount;
    SimHost.CheckTool = RecordCheckTool;
    SimHost.UpdateMenus = RecordUpdateMenus;
    SimHost.CursorOnHotSpot = AnswerHotSpot;
    SetSimulatorStartValues();
    AnalogMode = 0;
    SimTraceOn = 0;
    ShowNodeNumbers = 0;
    WaveWindowOpen = 0;
    ClearNodeStates();
}

void SimFixture::ClearNodeStates()
{
    for (int row = 0; row < kNodeStateRows; ++row)
        std::memset(NodeStates[row], 0, static_cast<size_t>(NodeStateColumns));
}

// The recorders dereference Current unchecked, so the default host goes back in before it becomes
// null.
void SimFixture::TearDown()
{
    FreeCircuitLists();
    InstallDefaultSimHost();
    InstallDefaultModelNotices();
    SetSimulatorStartValues();
    Current = nullptr;
}

void SimFixture::FreshCircuit()
{
    FreeCircuitLists();
    ASSERT_TRUE(InitCircuitLists());
    libraryRead = false;
}

ObjList* SimFixture::AddFrom(ObjLib* entry, int delay)
{
    ObjList* d = PlaceLast(entry);
    EXPECT_NE(d, nullptr);
    if (d) d->Delay = delay;
    return d;
}

ObjList* SimFixture::Add(int kind, int pins, int delay)
{
    return AddFrom(AddTestLibEntry(kind, "PART", pins), delay);
}

ObjLib* SimFixture::Shipped(const char* name)
{
    if (!libraryRead) {
        const char* failure = ReadShippedLibraries(FQ_TEST_DIST_DIR);
        EXPECT_EQ(failure, nullptr) << failure;
        // Set even after a failed read, so one circuit reports that failure once.
        libraryRead = true;
    }
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    ADD_FAILURE() << "DEVICE.LIB has no " << name;
    return nullptr;
}

WireList* SimFixture::Connect(ObjList* a, int pinA, ObjList* b, int pinB) { return AddWire(a, pinA, b, pinB); }

// State[pin] holds the pin's node number, which is the column: a pin on node 102 reads
// NodeStates[NowRow][102].
int SimFixture::Now(const ObjList* device, int pin) const
{
    return NodeStates[NowRow][device->State[pin]];
}
