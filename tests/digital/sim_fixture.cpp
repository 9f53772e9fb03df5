#include "tests/digital/sim_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "digital/digital_notices.h"
#include "digital/digital_state.h"
#include "digital/sim_host.h"
#include "model/circuit_settings.h"
#include "model/library_files.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_entries.h"

uint32_t FakeClockNow = 0;
uint32_t FakeClockStep = 0;

namespace {

SimFixture* Current = nullptr;

uint32_t FakeTickCount()
{
    const uint32_t now = FakeClockNow;
    FakeClockNow += FakeClockStep;
    return now;
}
void RecordCheckTool(int command, int pressed) { Current->toolCalls.emplace_back(command, pressed); }
void RecordUpdateMenus() { ++Current->menuUpdates; }
int AnswerHotSpot(ObjList*) { return Current->hotSpotAnswer; }

XYPair* Point(int x, int y, XYPair* next = nullptr)
{
    XYPair* p = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
    p->X = x;
    p->Y = y;
    p->Next = next;
    return p;
}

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
    ObjList* d = NewObject(entry, 0, 0, 0);
    EXPECT_NE(d, nullptr);
    if (!d) return nullptr;
    // NewObject links the device first; the tests place in list order.
    OLHead->Next = d->Next;
    ObjList* last = OLHead;
    while (last->Next != OLHead) last = last->Next;
    last->Next = d;
    d->Next = OLHead;
    d->Delay = delay;
    return d;
}

ObjList* SimFixture::Add(int kind, int pins, int delay)
{
    return AddFrom(AddTestLibEntry(kind, "PART", pins), delay);
}

ObjLib* SimFixture::Shipped(const char* name)
{
    if (!libraryRead) {
        static FileRecord deviceLib{}, userLib{};
        CopyString(deviceLib.path, FQ_TEST_DIST_DIR "/DEVICE.LIB");
        CopyString(userLib.path, FQ_TEST_DIST_DIR "/USER.LIB");
        // The reader wants a main frame to hang its menus on.
        static int frame = 0;
        MainWindowUi = &frame;
        const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead);
        EXPECT_EQ(failure, nullptr) << failure;
        MainWindowUi = nullptr;
        libraryRead = true;
    }
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    ADD_FAILURE() << "DEVICE.LIB has no " << name;
    return nullptr;
}

WireList* SimFixture::Connect(ObjList* a, int pinA, ObjList* b, int pinB)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    w->Dev1 = a;
    w->Pin1 = pinA;
    w->Dev2 = b;
    w->Pin2 = pinB;
    w->Points = Point(0, 0, Point(10, 0));
    WireList* last = WLHead;
    while (last->Next != WLHead) last = last->Next;
    last->Next = w;
    w->Next = WLHead;
    return w;
}

int SimFixture::Now(const ObjList* device, int pin) const
{
    return NodeStates[NowRow][device->State[pin]];
}
