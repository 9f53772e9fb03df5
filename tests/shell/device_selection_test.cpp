// The device selection dialog's window-free decisions: the orientation
// buttons, the mode filter, the category and hot key of a device, and the
// replacement of selected devices' symbols.
#include <gtest/gtest.h>

#include <string>

#include "editor/selection.h"
#include "library/hot_keys.h"
#include "model/device_kinds.h"
#include "model/pin_geometry.h"
#include "resources/resource_ids.h"
#include "shell/device_selection.h"
#include "tests/analog/shipped_circuit.h"

namespace {

// Checks the choices behind the device selection dialog as plain function calls, then replaces
// symbols on devices of a real circuit. The orientation, filter and category tests need no circuit
// and work on bare values or zeroed structs. The SymbolReplacement tests use library entries from
// ShippedCircuit. Replacement works on the current selection, so devices have to be placed and
// selected before ReplaceSelectedSymbols is called.
TEST(SelectionOrientation, FourTurnsComeBackAndMirroredTurnsGoTheOtherWay)
{
    uint32_t o = 0;
    for (int i = 0; i < 4; ++i) o = RotatedPlaceOrientation(o);
    EXPECT_EQ(0u, o);
    EXPECT_EQ(90u, RotatedPlaceOrientation(0));
    // Bit 0x200 marks a mirrored symbol and the angle stays in the same number. With the bit set a
    // turn goes down instead of up: 0 becomes 270, then 180.
    const uint32_t mirrored = MirroredPlaceOrientation(0);
    EXPECT_EQ(0x200u, mirrored);
    EXPECT_EQ(0x200u | 270u, RotatedPlaceOrientation(mirrored));
    EXPECT_EQ(0x200u | 180u, RotatedPlaceOrientation(RotatedPlaceOrientation(mirrored)));
    EXPECT_EQ(90u, MirroredPlaceOrientation(MirroredPlaceOrientation(90)));
}

TEST(SelectionFilter, BoxesGiveTheMaskAndNodesPassByTheirModes)
{
    EXPECT_EQ(0, FilterFromBoxes(false, false, false));
    EXPECT_EQ(2, FilterFromBoxes(false, true, false));
    EXPECT_EQ(7, FilterFromBoxes(true, true, true));
    DeviceMenuNode analog{}, digital{}, none{};
    analog.mode = kModeAnalog;
    digital.mode = kModeDigital;
    analog.next = &digital;
    EXPECT_FALSE(PassesFilter(&analog, kModeDigital));
    // A node whose mode is zero passes the filter, since it belongs to no particular mode.
    EXPECT_TRUE(PassesFilter(&none, kModeDigital));
    // The search starts at the given node itself and follows next, giving null when the list runs
    // out.
    EXPECT_EQ(&digital, FirstPassing(&analog, kModeDigital));
    EXPECT_EQ(nullptr, FirstPassing(&analog, kModeSymbolOnly));
}

TEST(SelectionCategory, FlagsAndSourceNameTheCategory)
{
    const struct {
        uint32_t flags;
        int source;
        int id;
    } cases[] = {
        {kFlagDigital, 0, IDS_CATEGORY_DIGITAL_DEVICE}, {kFlagAnalog, 0, IDS_CATEGORY_ANALOG_DEVICE},
        {kFlagDigital | kFlagAnalog, 0, IDS_CATEGORY_MIXED_DEVICE}, {0, 0, IDS_CATEGORY_SYMBOL_ONLY},
        {kFlagDigital, 3, IDS_CATEGORY_DIGITAL_MACRO}, {kFlagAnalog, 3, IDS_CATEGORY_ANALOG_MACRO},
        {kFlagDigital | kFlagAnalog, 3, IDS_CATEGORY_MIXED_MACRO}, {0, 3, IDS_CATEGORY_MACRO_CIRCUIT},
    };
    // The two flags pick digital, analog, mixed or neither, and source 3 turns the device name
    // into the macro name.
    for (const auto& c : cases) {
        ObjLib entry{};
        entry.Flags = c.flags;
        entry.Source = c.source;
        EXPECT_EQ(c.id, DeviceCategoryTextId(&entry)) << c.flags << " " << c.source;
    }
}

class SymbolReplacement : public ShippedCircuit {
protected:
    void TearDown() override
    {
        // The selection and the hot key overrides are global, so they are dropped before the
        // circuit is torn down.
        ClearSelection();
        FreeHotKeys();
        ShippedCircuit::TearDown();
    }
};

TEST_F(SymbolReplacement, HotKeyOfADeviceNeedsItsValue)
{
    char key[8];
    FindDeviceHotKey(Entry("Resistor"), "1k", key, sizeof key);
    EXPECT_STREQ("r", key);
    FindDeviceHotKey(Entry("Resistor"), "2k", key, sizeof key);
    EXPECT_STREQ("none", key);
    // An override holds its key character, the entry name, a tab and the value. The copy is made
    // on the heap because FreeHotKeys releases it.
    HotKeyOverrides[HotKeySlot('7')] = DuplicateText("7Resistor\t2k");
    FindDeviceHotKey(Entry("Resistor"), "2k", key, sizeof key);
    EXPECT_STREQ("7", key);
    FindDeviceHotKey(Entry("2-In NAND"), "74LS00", key, sizeof key);
    EXPECT_STREQ("5", key);
}

TEST_F(SymbolReplacement, ADeviceTakesTheNewSymbolAndKeepsWhatIsItsOwn)
{
    ObjLib* small = AddTestLibEntry(kKindModelDevice, "SMALL", 2);
    ObjLib* large = AddTestLibEntry(kKindModelDevice, "LARGE", 5);
    ObjList* d = PlaceEntry(small, "old", nullptr);
    ObjList* other = PlaceEntry(Entry("Resistor"), "1k", nullptr);
    SetDeviceStrings(d, nullptr, "X7", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const int heldBefore = HeldStateWords(d);
    ASSERT_GT(heldBefore, 2);
    // Distinct values show whether each old word stayed in its place. Words gained through the
    // larger entry must read zero.
    for (int i = 0; i < heldBefore; ++i) d->State[i] = 100 + i;
    d->Flags |= kFlagDesignationShown;
    SelectDeviceAt(d);
    SelectDeviceAt(other);
    // Two devices are selected, but only the one that uses small is replaced and counted.
    EXPECT_EQ(1, ReplaceSelectedSymbols(small, large, " LARGE\tnew"));
    EXPECT_EQ(large, d->Lib);
    EXPECT_STREQ("X7", DeviceText(d, d->DesignationText));
    EXPECT_STREQ("new", GetLabelValue(d));
    EXPECT_TRUE(d->Flags & kFlagDesignationShown);
    // Every reader may index the state by the new entry's pins.
    ASSERT_GE(HeldStateWords(d), PinsWithDirection(large) + 1);
    for (int i = 0; i < HeldStateWords(d); ++i) EXPECT_EQ(i < heldBefore ? 100 + i : 0, d->State[i]) << i;
    EXPECT_EQ(1, d->PartNumber);
    EXPECT_STREQ("1k", GetLabelValue(other));
    EXPECT_EQ(Entry("Resistor"), other->Lib);
}

TEST_F(SymbolReplacement, APackagedPartKeepsItsPartWhereTheNewTypeHasIt)
{
    ObjLib* nand = Entry("2-In NAND");
    ObjLib* nor = Entry("2-In NOR");
    ObjList* d = PlaceEntry(nand, "74LS00", nullptr);
    d->PartNumber = 3;
    d->PackageNumber = 2;
    SelectDeviceAt(d);
    // The twelve pins form four parts of three. Part 3 begins after six pins, so its first pin is
    // 8.
    EXPECT_EQ(1, ReplaceSelectedSymbols(nand, nor, "62-In NOR\t74LS02\tpkg:DIP14 2,3,1,5,6,4,8,9,10,11,12,13"));
    EXPECT_EQ(kKindNor2, d->Kind);
    EXPECT_EQ(4, d->PartsPerPackage);
    EXPECT_EQ(3, d->PartNumber);
    EXPECT_EQ(2, d->PackageNumber);
    EXPECT_EQ(8, d->PinTable[1]);
    EXPECT_STREQ("74LS02", GetLabelValue(d));
}

TEST_F(SymbolReplacement, OfferedForTheSameEntryOrASharedGroup)
{
    EXPECT_TRUE(SymbolReplacementOffered(Entry("Resistor"), Entry("Resistor")));
    EXPECT_FALSE(SymbolReplacementOffered(Entry("Resistor"), Entry("Capacitor")));
    // Two different entries are offered for each other only once this file lists them both.
    WriteBytes("SYMBOLDB.DAT", "Resistor\r\nCapacitor\r\n");
    CopyString(UserLibRecord.path, ScratchPath(dir, "USER.LIB").c_str());
    EXPECT_TRUE(SymbolReplacementOffered(Entry("Resistor"), Entry("Capacitor")));
    UserLibRecord.path[0] = '\0';
}

}  // namespace
