// Writes the fixture circuit of the painting screenshots: every device of the
// shipped library in a grid, wires between them with a junction, and a bus
// with an entry, saved at the zoom given.
// Arguments: the program folder, the circuit path, the zoom in percent.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "shell/program_options.h"
#include "shell/shell_state.h"
#include "tests/support/circuit_builder.h"

namespace {

WireList* AddWire(const std::vector<XY32>& points)
{
    return ::AddWire(nullptr, 0, nullptr, 0, points, ListEnd::kFirst);
}

XY32 PinPoint(const ObjList* device, int pin)
{
    const PinRecord& record = device->Lib->Pins[pin];
    return XY32{device->X + record.X, device->Y + record.Y};
}

bool Connectable(const ObjList* device, int pin)
{
    if (!device->Lib || pin >= device->Lib->PinCount) return false;
    const char d = device->Lib->Pins[pin].Direction;
    return d == 'l' || d == 'r' || d == 'u' || d == 'd';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    InstallHeadlessSeam();
    // The library reader wants a frame for the device menus; this program
    // builds no menus, any handle will do.
    static int frame;
    MainWindowUi = &frame;
    if (!InitCircuitLists()) return 1;
    CopyString(DeviceLibRecord.path, argv[1]);
    AppendString(DeviceLibRecord.path, "\\DEVICE.LIB");
    CopyString(UserLibRecord.path, argv[1]);
    AppendString(UserLibRecord.path, "\\USER.LIB");
    if (const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &DeviceLibRecord, &UserLibRecord,
                                            ObjLibHead)) {
        std::fprintf(stderr, "%s\n", failure);
        return 1;
    }

    ObjList* placed[64] = {};
    int count = 0;
    for (ObjLib* entry = ObjLibHead->Next; entry != ObjLibHead && count < 64; entry = entry->Next) {
        ObjList* device = NewObject(entry, 80 + (count % 4) * 140, 80 + (count / 4) * 120, 0);
        if (!device) continue;
        device->Flags |= kFlagNameShown;
        placed[count++] = device;
    }
    // Neighbours in a row joined pin to pin with an elbow.
    WireList* first = nullptr;
    for (int i = 0; i + 1 < count; ++i) {
        ObjList* a = placed[i];
        ObjList* b = placed[i + 1];
        if (i % 4 == 3 || !Connectable(a, 2) || !Connectable(b, 1)) continue;
        const XY32 from = PinPoint(a, 2), to = PinPoint(b, 1);
        const int middle = (from.x + to.x) / 2;
        WireList* w = AddWire({from, {middle, from.y}, {middle, to.y}, to});
        w->Dev1 = a;
        w->Dev2 = b;
        w->Pin1 = 2;
        w->Pin2 = 1;
        if (!first) first = w;
    }
    // A wire that starts on the middle of another one: a junction dot.
    if (first) {
        const XYPair* corner = first->Points->Next;
        WireList* branch = AddWire({{corner->X, corner->Y}, {corner->X, corner->Y + 60}});
        branch->Join1 = first;
    }
    // A bus along the bottom with one entry from above.
    const int busY = 80 + ((count + 3) / 4) * 120;
    WireList* bus = AddWire({{60, busY}, {600, busY}});
    bus->Flags = kWireBus;
    bus->Pin1 = 1;
    WireList* entry = AddWire({{300, busY - 60}, {300, busY}});
    entry->Join2 = bus;
    entry->Pin2 = 12;

    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    ShowNodeNumbers = ShowBusLabels = ShowPinDots = 1;
    UpdateNodeNumbers();
    ZoomPercent = std::atoi(argv[3]);
    CopyString(CircuitFileRecord.path, argv[2]);
    if (const char* failure = SaveCircuit(nullptr)) {
        std::fprintf(stderr, "%s\n", failure);
        return 1;
    }
    FreeCircuitLists();
    return 0;
}
