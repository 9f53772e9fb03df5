/*
 * Builds small circuits from the device libraries without a user interface and saves them as
 * circuit files. OpenSheetLibraries has to run first, since placing a device looks up its entry in
 * the library list it fills. Devices and wires then collect in the program's global lists, which
 * SaveSheet writes out and frees, so device pointers must not be used after a successful save. A
 * missing library entry or a failed placement ends the process instead of returning an error.
 */
#include "tests/shell/sheet_circuit_win.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "shell/program_options.h"
#include "shell/shell_state.h"

bool OpenSheetLibraries(const char* folder)
{
    InstallHeadlessSeam();
    static int frame;  // the library reader hangs its menus on a frame
    // The frame is static because this pointer outlives the function.
    MainWindowUi = &frame;
    if (!InitCircuitLists()) return false;
    CopyString(DeviceLibRecord.path, folder);
    AppendString(DeviceLibRecord.path, "\\DEVICE.LIB");
    CopyString(UserLibRecord.path, folder);
    AppendString(UserLibRecord.path, "\\USER.LIB");
    if (const char* failure =
            ReadLibraries(kLibStoreHeader | kLibReadDevice, &DeviceLibRecord, &UserLibRecord, ObjLibHead)) {
        std::fprintf(stderr, "%s\n", failure);
        return false;
    }
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    return true;
}

ObjLib* Entry(const char* name)
{
    // The list is a ring around a head node: the walk starts behind the head and ends on coming
    // back to it. Names must match exactly, including case.
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    std::fprintf(stderr, "DEVICE.LIB has no %s\n", name);
    std::exit(1);
}

ObjList* Place(const char* name, int x, int y)
{
    ObjList* d = NewObject(Entry(name), x, y, 0);
    if (!d) std::exit(1);
    d->Delay = 0;
    return d;
}

ObjList* Switch(int x, int y, int level)
{
    ObjList* s = Place("Logic Switch", x, y);
    s->State[10] = level;
    // Word 10 is the eleventh, so the count must be at least 11; a larger count stays.
    if (s->StateCount < 11) s->StateCount = 11;
    return s;
}

namespace {

XY32 PinPoint(const ObjList* device, int pin)
{
    const PinRecord& record = device->Lib->Pins[pin];
    // Pin positions in the library are relative to the device.
    return XY32{device->X + record.X, device->Y + record.Y};
}

}  // namespace

void Wire(ObjList* a, int pinA, ObjList* b, int pinB, int turnX)
{
    const XY32 from = PinPoint(a, pinA), to = PinPoint(b, pinB);
    XYPair* first = nullptr;
    // Points at the link to fill next, so the first point needs no special case.
    XYPair** tail = &first;
    auto add = [&tail](int x, int y) {
        // Zeroed memory leaves Next null, which ends the list at the last point.
        auto* p = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
        p->X = x;
        p->Y = y;
        *tail = p;
        tail = &p->Next;
    };
    add(from.x, from.y);
    // Two corners make the wire run across, down or up, and across again. From (80, 20) to (200,
    // 60) with a turn at 130 it passes (130, 20) and (130, 60).
    if (turnX) add(turnX, from.y), add(turnX, to.y);
    add(to.x, to.y);
    auto* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    w->Points = first;
    w->Dev1 = a;
    w->Pin1 = pinA;
    w->Dev2 = b;
    w->Pin2 = pinB;
    w->Next = WLHead->Next;
    WLHead->Next = w;
}


ObjList* PulsedCounter()
{
    ObjList* pulser = Place("Pulser", 60, 80);
    // Three ticks low and two high make a period of five ticks.
    pulser->State[7] = 3;
    pulser->State[8] = 2;
    ObjList* counter = Place("74LS163", 200, 120);
    ObjList* high = Switch(80, 200, 1);
    Wire(pulser, 3, counter, 3, 130);                               // Q -> CLK
    // These wires turn at 140, clear of the clock wire's turn at 130.
    for (int pin : {1, 2, 4, 9}) Wire(high, 1, counter, pin, 140);  // ENP ENT LOAD CLR
    return counter;
}

int SaveSheet(const char* circuit)
{
    CircuitScrollX = CircuitScrollY = 0;
    ZoomPercent = 100;
    AnalogMode = 0;
    SimSpeed = 30;
    CopyString(CircuitFileRecord.path, circuit);
    if (const char* failure = SaveCircuit(nullptr)) {
        std::fprintf(stderr, "%s\n", failure);
        return 1;
    }
    FreeCircuitLists();
    return 0;
}
