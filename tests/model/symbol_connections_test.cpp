// Wires on user-defined symbols after a load: ends snapped onto pins that
// moved a little, pin numbers corrected, ends whose pin is gone cut loose,
// and the note that tells the user which of these happened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "model/circuit_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/load_repairs.h"
#include "model/model_state.h"
#include "model/pin_hit_tests.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

class SymbolConnectionsTest : public ::testing::Test {
protected:
    ObjLib* symbol = nullptr;
    ObjLib* resistor = nullptr;

    void SetUp() override {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        PinLengthX = PinLengthY = 10;
        PinExtraX = PinExtraY = 0;
        CircuitScrollX = 40;
        CircuitScrollY = 50;
        // A macro symbol with pin 1 at -20 pointing left and pin 2 at 20
        // pointing right: their ends lie at x -30 and 30.
        symbol = AddTestLibEntry(94, "SYM");
        symbol->Pins[1].X = -20, symbol->Pins[1].Direction = 'l';
        symbol->Pins[2].X = 20, symbol->Pins[2].Direction = 'r';
        resistor = AddTestLibEntry(20, "Resistor");
        resistor->Pins[1].X = -20, resistor->Pins[1].Direction = 'l';
    }
    void TearDown() override {
        FreeSelectionList(SelectedDevices);
        FreeSelectionList(SelectedWires);
        SelectedDevices = SelectedWires = nullptr;
        FreeCircuitLists();
        CircuitScrollX = CircuitScrollY = 0;
    }

    // A wire from the pin to an open end, first in the wire list.
    WireList* AddWire(ObjList* device, int pin, const std::vector<XY32>& points, uint32_t flags = 0) {
        WireList* w = ::AddWire(device, pin, nullptr, 0, points, ListEnd::kFirst);
        w->Flags = flags;
        return w;
    }
};

TEST_F(SymbolConnectionsTest, EndsSnapRenumberOrComeLoose) {
    struct Case {
        const char* what;
        bool macro;
        uint32_t wireFlags;
        int pin;
        XY32 first, second;
        int result;
        bool connected;
        int pinAfter;
        std::pair<int, int> firstAfter, secondAfter;
        bool deviceSelected, wireSelected;
    };
    const Case cases[] = {
        {"exactly on its pin", true, 0, 1, {70, 100}, {70, 200}, 0, true, 1, {70, 100}, {70, 200},
         false, false},
        {"pin moved by 2", true, 0, 1, {72, 101}, {72, 200}, 0, true, 1, {70, 100}, {70, 200},
         false, false},
        {"horizontal first segment", true, 0, 2, {131, 98}, {180, 98}, 0, true, 2, {130, 100},
         {180, 100}, false, false},
        {"pin number changed", true, 0, 2, {70, 100}, {70, 200}, IDS_SYMBOL_PINS_CHANGED, true, 1, {70, 100},
         {70, 200}, true, false},
        {"pin removed", true, 0, 1, {60, 100}, {60, 200}, IDS_SYMBOL_WIRES_DISCONNECTED, false, 0, {60, 100},
         {60, 200}, true, true},
        {"not a macro", false, 0, 1, {60, 100}, {60, 200}, 0, true, 1, {60, 100}, {60, 200}, false,
         false},
        {"bus wire", true, kWireBus, 1, {60, 100}, {60, 200}, 0, true, 1, {60, 100}, {60, 200},
         false, false},
    };
    for (const Case& c : cases) {
        ObjList* d = NewObject(c.macro ? symbol : resistor, 100, 100, 0);
        WireList* w = AddWire(d, c.pin, {c.first, c.second}, c.wireFlags);
        EXPECT_EQ(c.result, RecheckSymbolConnections()) << c.what;
        EXPECT_EQ(c.connected ? d : nullptr, w->Dev1) << c.what;
        EXPECT_EQ(c.pinAfter, w->Pin1) << c.what;
        EXPECT_EQ(c.firstAfter, std::make_pair(w->Points->X, w->Points->Y)) << c.what;
        EXPECT_EQ(c.secondAfter, std::make_pair(w->Points->Next->X, w->Points->Next->Y)) << c.what;
        EXPECT_EQ(c.deviceSelected, (d->Flags & kFlagSelected) != 0) << c.what;
        EXPECT_EQ(c.wireSelected, (w->Flags & kWireSelected) != 0) << c.what;
        EXPECT_EQ(40, CircuitScrollX) << c.what;
        EXPECT_EQ(50, CircuitScrollY) << c.what;
        // Each case on its own circuit.
        FreeSelectionList(SelectedDevices);
        FreeSelectionList(SelectedWires);
        SelectedDevices = SelectedWires = nullptr;
        WLHead->Next = w->Next;
        FreeWire(w);
        OLHead->Next = d->Next;
        FreeObject(d);
    }
}

TEST_F(SymbolConnectionsTest, BothKindsOfChangeGiveTheCombinedNote) {
    ObjList* d = NewObject(symbol, 100, 100, 0);
    WireList* renumbered = AddWire(d, 2, {{70, 200}, {70, 100}});
    AddWire(d, 1, {{60, 300}, {60, 100}});
    // The second end is checked as well: the last point and the one before.
    renumbered->Dev2 = d;
    renumbered->Pin2 = 2;
    renumbered->Dev1 = nullptr;
    EXPECT_EQ(IDS_SYMBOL_PINS_AND_WIRES_CHANGED, RecheckSymbolConnections());
    EXPECT_EQ(1, renumbered->Pin2);
    ASSERT_NE(nullptr, SelectedDevices);
    // The device is selected once however often it is touched.
    EXPECT_EQ(nullptr, SelectedDevices->Next);
    ASSERT_NE(nullptr, SelectedWires);
    EXPECT_EQ(nullptr, SelectedWires->Next);
}

TEST_F(SymbolConnectionsTest, PinEndsTurnWithTheDevice) {
    CircuitScrollX = CircuitScrollY = 0;
    ObjList* d = NewObject(symbol, 100, 100, 90);
    // Turned by 90 degrees, the end right of the centre goes above it.
    int x = 101, y = 71, pin = 0;
    ASSERT_TRUE(FindPinEndOfDevice(&x, &y, 3, 3, d, &pin));
    EXPECT_EQ(2, pin);
    EXPECT_EQ(100, x);
    EXPECT_EQ(70, y);
    x = 130, y = 100;
    EXPECT_FALSE(FindPinEndOfDevice(&x, &y, 3, 3, d, &pin));
    d->Orientation = 0;
    ASSERT_TRUE(FindPinEndOfDevice(&x, &y, 3, 3, d, &pin));
    EXPECT_EQ(2, pin);
}

}  // namespace

// A load rechecks the wire ends when a device of the circuit it leaves is a
// macro device: one of the loaded ones, or after a merge one it had before.
TEST_F(SymbolConnectionsTest, ALoadRechecksTheEndsWhenTheCircuitHoldsAMacroDevice) {
    struct Case {
        const char* what;
        bool macroInFile;
        bool merge;
        int pinAfter;
    };
    const Case cases[] = {
        {"macro device loaded", true, false, 1},
        {"no macro device loaded", false, false, 2},
        {"macro device kept by a merge", false, true, 1},
    };
    const std::string dir = MakeScratchDir();
    const std::string path = ScratchPath(dir, "RECHECK.CKT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(InitCircuitLists());
        symbol = AddTestLibEntry(94, "SYM");
        symbol->Pins[1].X = -20, symbol->Pins[1].Direction = 'l';
        resistor = AddTestLibEntry(20, "Resistor");
        resistor->Pins[1].X = -20, resistor->Pins[1].Direction = 'l';
        // Its end lies on pin 1 of the symbol, but the wire names pin 2.
        ObjList* d = NewObject(c.macroInFile ? symbol : resistor, 100, 100, 0);
        AddWire(d, 2, {{70, 100}, {70, 200}});
        CopyString(CircuitFileRecord.path, path.c_str());
        ASSERT_EQ(nullptr, SaveCircuit(nullptr));
        if (c.merge) AddWire(NewObject(symbol, 100, 100, 0), 2, {{70, 100}, {70, 200}});
        ASSERT_TRUE(ReadCircuitFile(nullptr, path.c_str(), c.merge ? kReadMerge : kReadReplace, false));
        WireList* onDevice = nullptr;
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
            if (w->Dev1 && w->Dev1->Lib == (c.merge || c.macroInFile ? symbol : resistor)) onDevice = w;
        ASSERT_NE(nullptr, onDevice);
        EXPECT_EQ(c.pinAfter, onDevice->Pin1);
        FreeSelectionList(SelectedDevices);
        FreeSelectionList(SelectedWires);
        SelectedDevices = SelectedWires = nullptr;
    }
}
