// Placing library devices without a window: the device line of an id, the
// results, the preparation of an entry by its kind, the macro's inner
// circuit, a cancelled dialog and the grid snap.
#include "shell/device_placement.h"

#include "editor/device_placement.h"
#include "library/library_state.h"
#include "model/device_kinds.h"
#include "resources/resource_ids.h"
#include "shell/hot_keys.h"
#include "shell/shell_state.h"
#include "tests/editor/editing_fixture.h"

namespace {

class DevicePlacement : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        InstallHeadlessPlacementDialogs();
        PendingDeviceLine[0] = '\0';
        FreeHotKeys();
    }
    void TearDown() override
    {
        FreeHotKeys();
        DeviceMenuNextId = 0;
        EditingTest::TearDown();
    }
    int PlaceLine(const char* line, ObjList** placed = nullptr)
    {
        CopyString(PendingDeviceLine, line);
        return PlaceLibraryDevice(0, placed, nullptr);
    }
    static int CountTraces()
    {
        int n = 0;
        for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next) ++n;
        return n;
    }
};

TEST_F(DevicePlacement, KeysMapToTheirStringIds)
{
    const struct {
        int key, id;
    } cases[] = {{'0', 5300}, {'9', 5309}, {'a', 5310}, {'A', 5311}, {'z', 5360}, {'Z', 5361}, {',', 0}, {' ', 0}};
    for (const auto& c : cases) EXPECT_EQ(c.id, HotKeyStringId(c.key)) << static_cast<char>(c.key);
}

TEST_F(DevicePlacement, TheResultsTellWhatHappened)
{
    Box("2-In NAND");
    // Id 1 asks for the device selection instead.
    EXPECT_EQ(kPlaceSelectionRequested, PlaceLibraryDevice(1, nullptr, nullptr));
    EXPECT_EQ((std::vector<int>{IDM_PARTS}), Editor.commands);
    // A device-menu item whose key is no letter or digit.
    DeviceMenuNextId = 20;
    EditorWindow.DeviceMenuItemText = [](int, char* text, int size) {
        CopyString(text, static_cast<size_t>(size), "2-In NAND\t,");
        return true;
    };
    EXPECT_EQ(kPlaceBadKey, PlaceLibraryDevice(5, nullptr, nullptr));
    // The open macro cannot be placed, whether or not a '~' follows.
    ObjLib* m = Box("AMP~", kKindMacro);
    ObjList* open = Place(m, 500, 500);
    CopyString(open->Name, "AMP~");
    OpenMacro = open;
    EXPECT_EQ(kPlaceMacroOpen, PlaceLine("xAMP"));
    EXPECT_EQ(kPlaceMacroOpen, PlaceLine("xAMP~"));
    ASSERT_EQ(2u, seam->CallsOf(SeamCall::kMessageBox).size());
    EXPECT_EQ("The selected macro can not be added to the\rcircuit because it is currently expanded.",
              seam->CallsOf(SeamCall::kMessageBox)[0].text);
    OpenMacro = nullptr;
    EXPECT_EQ(kPlaceNoEntry, PlaceLine("qNo Such Part"));
    // The line is used up either way.
    EXPECT_EQ('\0', PendingDeviceLine[0]);
}

TEST_F(DevicePlacement, AClickPlacesTheNamedEntryWithItsValue)
{
    ObjLib* e = Box("2-In NAND");
    Editor.drops.push_back({1, {200, 150}});
    ObjList* placed = nullptr;
    CircuitScrollX = 30;
    EXPECT_EQ(kPlaceDone, PlaceLine("52-In NAND\t74LS00", &placed));
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(e, placed->Lib);
    EXPECT_EQ(230, placed->X);  // window point plus the scroll origin
    EXPECT_EQ(150, placed->Y);
    EXPECT_STREQ("74LS00", GetLabelValue(placed));
    EXPECT_EQ(std::make_pair(placed, kDrawNormal), Editor.drawn.back());
    // A key ends the drag without a device.
    placed = reinterpret_cast<ObjList*>(1);
    EXPECT_EQ(kPlaceDone, PlaceLine("52-In NAND", &placed));
    EXPECT_EQ(nullptr, placed);
    EXPECT_EQ(1, Count(OLHead));
}

TEST_F(DevicePlacement, RepeatPlacesUntilTheDragEndsWithoutAClick)
{
    Box("Resistor");
    RepeatOn = 1;
    static int waits = 0;
    waits = 0;
    EditorWindow.WaitButtonUp = [] { ++waits; };
    Editor.drops = {{1, {10, 10}}, {1, {50, 10}}, {2, {0, 0}}};
    ObjList* placed = reinterpret_cast<ObjList*>(1);
    EXPECT_EQ(kPlaceDone, PlaceLine("rResistor\t1k\tpkg:AXIAL0.4 1,2", &placed));
    EXPECT_EQ(2, Count(OLHead));
    EXPECT_EQ(2, waits);
    EXPECT_EQ(nullptr, placed);
    // Every device of the series took the value and the package.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        EXPECT_STREQ("1k", GetLabelValue(d));
        EXPECT_STREQ("AXIAL0.4", DeviceText(d, d->PackageText));
    }
}

TEST_F(DevicePlacement, AMacroSymbolIsRecolouredButNotItsControlRecords)
{
    const struct {
        int source;
        int32_t before, after;
    } cases[] = {
        {kSourceUserSymbol, 0x1003, 0x1005}, {kSourceUserSymbol, 0x2004, 0x0005}, {kSourceUserSymbol, 100, 100},
        {kSourceUserMacro, 0x1003, 0x1007},  {kSourceUserMacro, 9, 7},            {kSourceUserMacro, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << std::hex << c.before);
        ObjLib* e = Entry(kKindMacro, "MAC", {}, {{kPrimLine, c.before, 0, 0, 5, 5}, {kPrimControl, 3, 0, 0, 0, 0}});
        e->Source = c.source;
        PrepareEntryForPlacement(e);
        EXPECT_EQ(c.after, e->Primitives->Color);
        EXPECT_EQ(3, e->Primitives->Next->Color);
    }
    // A library macro (Source without the user bit) keeps its colours.
    ObjLib* library = Entry(kKindMacro, "LIB", {}, {{kPrimLine, 3, 0, 0, 5, 5}});
    library->Source = kSourceDevice;
    PrepareEntryForPlacement(library);
    EXPECT_EQ(3, library->Primitives->Color);
}

TEST_F(DevicePlacement, PinNamesAreBlankedOnlyWhereTheEntryHasPins)
{
    ObjLib* ascii = Entry(kKindAsciiDisplay, "Ascii", {{0, 0, 'l'}, {0, 10, 'l'}, {0, 20, 'l'}, {0, 30, 'l'}, {0, 40, 'l'}});
    SetPinName(&ascii->Pins[3], "D");
    PrepareEntryForPlacement(ascii);
    EXPECT_STREQ("D", ascii->Pins[3].PinName);  // pins 9 to 24 only; it has five
    ObjLib* wide = Entry(kKindAsciiDisplay, "Wide", {{0, 0, 'l'}, {0, 1, 'l'}, {0, 2, 'l'}, {0, 3, 'l'},
                                                     {0, 4, 'l'}, {0, 5, 'l'}, {0, 6, 'l'}, {0, 7, 'l'},
                                                     {0, 8, 'l'}, {0, 9, 'l'}});
    PrepareEntryForPlacement(wide);
    EXPECT_STREQ("    ", wide->Pins[9].PinName);
    EXPECT_STREQ("", wide->Pins[8].PinName);
    ObjLib* meter = Entry(kKindMultimeter, "Meter", {{0, 0, 'l'}, {0, 1, 'l'}, {0, 2, 'l'}, {0, 3, 'l'}, {0, 4, 'l'}, {0, 5, 'l'}});
    PrepareEntryForPlacement(meter);
    EXPECT_STREQ("    ", meter->Pins[5].PinName);
    EXPECT_STREQ("    ", meter->Pins[6].PinName);
    EXPECT_STREQ("", meter->Pins[4].PinName);
}

TEST_F(DevicePlacement, AMacrosInnerCircuitBecomesHiddenMembersOfANewInstance)
{
    ObjLib* e = Entry(kKindMacro, "AMP", {}, {{kPrimLine, 2, 0, 0, 5, 5}});
    e->Flags = 0x300;
    ObjList* before = Place(Box(), 1000, 1000);
    const int traces = CountTraces();
    ObjList* lastDevice = LastDevice();
    WireList* lastWire = LastWire();
    TextList* lastText = LastText();
    MacroInstanceCounter = 6;
    // What the body read appends behind the remembered items.
    auto append = [](ObjList* d) {
        ObjList* last = LastDevice();
        OLHead->Next = d->Next;  // NewObject put it first
        d->Next = OLHead;
        last->Next = d;
    };
    ObjList* own = NewObject(e, 40, 50, 0);
    append(own);
    ObjList* probe = NewObject(Entry(kKindProbe, "SCOPE", {{0, 0, 'r'}}), 60, 50, 0);
    append(probe);
    WireList* w = Wire({{40, 50}, {60, 50}});
    ObjList* result = AdoptMacroBody(e, lastDevice, lastWire, lastText, 90);
    EXPECT_EQ(own, result);
    EXPECT_EQ(7, MacroInstanceCounter);
    EXPECT_EQ(0, own->Level);
    EXPECT_EQ(7, own->MacroId);
    EXPECT_EQ(90u, own->Orientation);
    EXPECT_EQ(0x300u, own->Flags);
    EXPECT_EQ(-1, probe->Level);
    EXPECT_EQ(7, probe->MacroId);
    EXPECT_EQ(-1, w->Level);
    EXPECT_EQ(7, w->MacroId);
    EXPECT_EQ(0, before->Level);
    EXPECT_EQ(0, before->MacroId);
    // The inner probe has a trace buffer of its own besides the one its
    // record was made with.
    EXPECT_EQ(traces + 2, CountTraces());
    // A read that appended nothing adopts nothing.
    EXPECT_EQ(nullptr, AdoptMacroBody(e, LastDevice(), LastWire(), LastText(), 0));
    EXPECT_EQ(7, MacroInstanceCounter);
}

TEST_F(DevicePlacement, ACancelledProbeNameLeavesOneTraceBufferPerProbe)
{
    ObjLib* scope = Entry(kKindProbe, "SCOPE", {{0, 0, 'r'}});
    Editor.drops.push_back({1, {10, 10}});
    PlacementDialogs.ScopeName = [] { return 1; };
    EXPECT_EQ(kPlaceDone, PlaceLine("sSCOPE"));
    EXPECT_EQ(1, CountTraces());
    static int refreshes = 0;
    refreshes = 0;
    EditorWindow.RefreshWaveWindow = [] { ++refreshes; };
    Editor.drops.push_back({1, {50, 10}});
    PlacementDialogs.ScopeName = [] { return static_cast<int>(kUiIdCancel); };
    ObjList* placed = reinterpret_cast<ObjList*>(1);
    EXPECT_EQ(kPlaceDialogCancelled, PlaceLine("sSCOPE", &placed));
    EXPECT_EQ(nullptr, placed);
    EXPECT_EQ(1, Count(OLHead));
    EXPECT_EQ(1, CountTraces());
    EXPECT_EQ(1, refreshes);
    // The one left is the first, selected no more.
    EXPECT_EQ(10, OLHead->Next->X);
    EXPECT_EQ(nullptr, SelectedDevices);
    (void)scope;
}

TEST_F(DevicePlacement, SnappingRoundsInCircuitCoordinates)
{
    // A negative remainder rounds toward zero.
    const struct {
        int value, grid, snapped;
    } cases[] = {{24, 10, 20}, {25, 10, 20}, {26, 10, 30}, {0, 10, 0}, {-4, 10, 0}, {-6, 10, 0}, {-16, 10, -10}, {7, 0, 7}};
    for (const auto& c : cases) EXPECT_EQ(c.snapped, SnapToGridLine(c.value, c.grid)) << c.value;
    // Scrolled by 25, the window point 14 is circuit 39, which lands on 40.
    EXPECT_EQ(40 - 25, SnapWindowCoordinate(14, 25, 10));
}

TEST_F(DevicePlacement, TheFrameSendsTypedKeysToTheActiveKeyOrPlacesAHotKey)
{
    ObjLib* key = Entry(kKindHexKey, "Hex Key", {{0, 0, 'r'}});
    ObjList* hex = Place(key, 10, 10);
    ActiveKeypad = hex;
    FrameCharacter('b');
    EXPECT_EQ(11, hex->State[10]);
    EXPECT_EQ('B', hex->State[11]);
    FrameCharacter('g');
    EXPECT_EQ(11, hex->State[10]);
    EXPECT_EQ(1, Count(OLHead));  // no device placed meanwhile
    ActiveKeypad = nullptr;
    Box("2-In NAND");
    Editor.drops.push_back({1, {100, 100}});
    FrameCharacter('5');
    EXPECT_EQ(2, Count(OLHead));
    FrameCharacter('x');
    EXPECT_EQ(IDM_PARTS, Editor.commands.back());
    // A hot key cut down to its key places nothing; punctuation does nothing.
    HotKeyOverrides[HotKeySlot('5')] = DuplicateText("5");
    FrameCharacter('5');
    FrameCharacter(',');
    EXPECT_EQ(2, Count(OLHead));
    EXPECT_TRUE(seam->CallsOf(SeamCall::kBeep).empty());
}

}  // namespace
