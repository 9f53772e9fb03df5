// Display bits over a selection, connector names in their state words and
// the bus numbers of wires.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "editor/device_data.h"
#include "editor/display_settings.h"
#include "editor/wire_drawing.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/support/circuit_builder.h"

namespace {

// Checks three kinds of per-item display data: flag bits shown as three-state boxes, connector
// names stored one character per state word, and bus and line numbers stored in the pin fields of
// wires. Place both creates a device and puts it in the selection, which is what the box functions
// read. The apply and store functions report whether anything changed, so several tests repeat a
// call and expect false.
class DisplaySettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitCircuitLists()); }
    void TearDown() override { FreeCircuitLists(); }
    ObjList* Place(int kind = kKindNand2)
    {
        ObjList* d = PlaceLast(AddTestLibEntry(kind, "Part", 2));
        // The state made with the device is replaced by 20 words, enough for the connector name in
        // words 10 to 17; the count and the allocated size must follow the new block.
        std::free(d->State);
        d->State = AllocInts(20);
        d->StateAlloc = d->StateCount = 20;
        SelectionNode* n = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
        n->Item = d;
        // New nodes go to the front, so the selection runs from the last placed device to the
        // first.
        n->Next = SelectedDevices;
        SelectedDevices = n;
        return d;
    }
};

TEST_F(DisplaySettingsTest, BoxesOverTheSelection)
{
    ObjList* a = Place();
    ObjList* b = Place();
    ObjList* picture = Place(kKindPicture);
    SetDeviceStrings(a, "1k", "U1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // One gate shows its designation and the other does not, which gives the indeterminate box.
    a->Flags = kFlagDesignationShown;
    b->Flags = 0;
    picture->Flags = kFlagPinNamesShown;
    EXPECT_EQ(kBoxIndeterminate, DisplayBoxState(kFlagDesignationShown));
    EXPECT_EQ(kBoxUnchecked, DisplayBoxState(kFlagPinNamesShown)) << "a picture does not count";
    // The indeterminate box at index 2 leaves the designation bits as they are: a keeps its bit
    // and b stays without. The checked boxes at 1 and 4 add the label and pin name bits, but b has
    // no label-value and so gets just the pin names.
    int states[kDisplayBitCount] = {kBoxUnchecked, kBoxChecked, kBoxIndeterminate, kBoxUnchecked, kBoxChecked,
                                    kBoxUnchecked};
    EXPECT_TRUE(ApplyDisplayBoxes(states));
    EXPECT_EQ(kFlagLabelShown | kFlagDesignationShown | kFlagPinNamesShown, a->Flags);
    EXPECT_EQ(kFlagPinNamesShown, b->Flags) << "no label-value, no label bit";
    EXPECT_EQ(kFlagPinNamesShown, picture->Flags);
    EXPECT_FALSE(ApplyDisplayBoxes(states));
    // With a name ending in "~", an unchecked name box must not clear the bit.
    std::strcpy(a->Lib->Name, "Part~");
    a->Flags |= kFlagNameShown;
    states[0] = kBoxUnchecked;
    ApplyDisplayBoxes(states);
    EXPECT_TRUE(a->Flags & kFlagNameShown) << "a name never shown keeps its bit";
}

TEST_F(DisplaySettingsTest, ConnectorNamesFillEightWords)
{
    ObjList* c = Place(kKindInputConnector);
    EXPECT_TRUE(StoreConnectorName(c, "  AB  "));
    // Outer blanks are dropped before storing and the rest of the eight words is filled with
    // blanks, so a shorter name leaves nothing of an older one behind.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(i == 0 ? 'A' : i == 1 ? 'B' : ' ', c->State[10 + i]) << i;
    // Eight characters and the terminator.
    char name[9];
    ConnectorName(c, name, sizeof name);
    EXPECT_STREQ("AB", name);
    EXPECT_FALSE(StoreConnectorName(c, " AB")) << "the same name with other blanks";
    // Exactly eight characters, so no padding blank marks the end of the name.
    EXPECT_TRUE(StoreConnectorName(c, "CLOCKIN1"));
    ConnectorName(c, name, sizeof name);
    EXPECT_STREQ("CLOCKIN1", name);
}

TEST_F(DisplaySettingsTest, BusNumbersAndConnections)
{
    WireList* bus1 = AddWire(nullptr, 0, nullptr, 0);
    WireList* bus2 = AddWire(nullptr, 0, nullptr, 0);
    bus1->Flags = bus2->Flags = kWireBus;
    // A bus wire keeps its own number in Pin1, whereas an ordinary wire joined to a bus keeps its
    // line number in Pin1 or Pin2, according to the end.
    bus1->Pin1 = 3;
    bus2->Pin1 = 8;
    WireList* w = AddWire(nullptr, 0, nullptr, 0);
    EXPECT_EQ(0, BusWireNumber(w));
    EXPECT_FALSE(SetBusWireNumber(w, 5)) << "only a bus wire has a number";
    EXPECT_TRUE(SetBusWireNumber(bus1, 4));
    EXPECT_EQ(4, BusWireNumber(bus1));

    char text[64];
    int line = -1;
    EXPECT_EQ(0, DescribeBusConnection(w, text, sizeof text, &line));
    EXPECT_STREQ("not connected", text);
    EXPECT_TRUE(ApplyBusConnection(w, 9, true)) << "only the slant changes";
    EXPECT_EQ(0, w->Pin1);
    EXPECT_TRUE(w->Flags & kWireBusEntrySlantOther);

    w->Join1 = bus1;
    w->Join2 = bus2;
    w->Pin2 = 6;
    EXPECT_EQ(3, DescribeBusConnection(w, text, sizeof text, &line));
    EXPECT_STREQ("on Bus 4 and 8", text);
    EXPECT_EQ(6, line);
    EXPECT_TRUE(ApplyBusConnection(w, 12, true));
    // Both ends are joined, so both take the new line number.
    EXPECT_EQ(12, w->Pin1);
    EXPECT_EQ(12, w->Pin2);
    EXPECT_FALSE(ApplyBusConnection(w, 12, true));
    w->Join1 = nullptr;
    EXPECT_EQ(2, DescribeBusConnection(w, text, sizeof text, &line));
    EXPECT_STREQ("on Data Bus 8", text);
}

}  // namespace
