// How a wire looks: pens by draw mode and node state, its node number and
// where it goes, bus boxes, junction marks and bus entries.
#include <gtest/gtest.h>

#include <cstring>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "editor/editor_state.h"
#include "model/palette.h"
#include "editor/wire_drawing.h"
#include "model/circuit_settings.h"
#include "model/records.h"

namespace {

// Calls the drawing rules directly with hand-made wires and plain coordinates and compares what
// they return, so nothing is drawn. The fixture serves the tests that need a wire and a known
// palette: its setup refills the palette before each of them, and an expected pen reads as 100
// plus the element's index. The geometry, end-mark and bus-entry tests do without it and build
// their own input. Where a test walks a table of cases, the failure message carries the case's
// label or its inputs.
class WireRules : public ::testing::Test {
protected:
    // Zeroed anew for each test, because the framework builds a fresh fixture object every time;
    // within one test, fields keep what the last case set.
    WireList wire{};
    void SetUp() override {
        // Every element a colour of its own, so a wrong element shows.
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 100 + i;
    }
};

// A node number past the end of the node-state table, whatever its size.
constexpr int kPastTheTable = -1000;

TEST_F(WireRules, PensByModeTraceAndNodeState) {
    // The wire's node is read from the table the simulation writes.
    const unsigned char row[5] = {0, 1, 2, 0, 1};
    // Overwrites only columns 0 to 4 of the current row. The cases rely on it: node 1 holds 1 and
    // traces high, node 3 holds 0 and traces low, node 2 holds 2 and shows as floating.
    std::memcpy(NodeStates[NowRow], row, sizeof row);
    struct Case {
        const char* what;
        // Trace changes the pen only in mode 0: with trace on, modes 1, 3 and 22 are still
        // expected to give their untraced pens.
        int mode, trace, node;
        uint32_t flags;
        int pen, mark;
        // notXor is expected in outline mode alone, while the bus width follows the wire's bus
        // flag even where highlight or erase takes over the pen.
        bool notXor, bus;
    } cases[] = {
        {"normal", 0, 0, 1, 0, 100 + kElemWire, 100 + kElemDot, false, false},
        {"normal traced high", 0, 1, 1, 0, 100 + kElemHigh, 100 + kElemHigh, false, false},
        {"normal traced low", 0, 1, 3, 0, 100 + kElemLow, 100 + kElemLow, false, false},
        {"logic colours floating", 2, 0, 2, 0, 100 + kElemThreeState, 100 + kElemThreeState, false, false},
        {"logic colours, node beyond the table", 2, 0, kPastTheTable, 0, 100 + kElemThreeState, 100 + kElemThreeState, false, false},
        {"logic colours, negative node", 2, 0, -4, 0, 100 + kElemThreeState, 100 + kElemThreeState, false, false},
        {"outline", 1, 1, 1, 0, 100 + kElemSelect, 100 + kElemCircuitBkgnd, true, false},
        {"highlight", 20, 0, 1, 0, 100 + kElemSelect, 100 + kElemSelect, false, false},
        {"erase", 22, 1, 1, 0, 100 + kElemCircuitBkgnd, 100 + kElemCircuitBkgnd, false, false},
        {"other modes as normal without trace", 3, 1, 1, 0, 100 + kElemWire, 100 + kElemDot, false, false},
        {"bus", 0, 0, 1, kWireBus, 100 + kElemBusWire, kPaletteBlack, false, true},
        {"bus in logic colours", 2, 0, 1, kWireBus, 100 + kElemBusWire, kPaletteBlack, false, true},
        {"bus highlighted keeps the select pen", 20, 0, 1, kWireBus, 100 + kElemSelect, 100 + kElemSelect, false, true},
        {"bus erased", 22, 0, 1, kWireBus, 100 + kElemCircuitBkgnd, 100 + kElemCircuitBkgnd, false, true},
        {"bus outline", 1, 0, 1, kWireBus, 100 + kElemSelect, 100 + kElemCircuitBkgnd, true, true},
    };
    for (const Case& c : cases) {
        // The marker becomes the first column past the end, read when the case runs, so the case
        // holds for any table width. The -4 case passes through unchanged and tests the lower
        // bound.
        wire.Node = c.node == kPastTheTable ? NodeStateColumns : c.node;
        wire.Flags = c.flags;
        // The state is looked up first and handed over separately, so an out-of-range node must
        // already come back from the lookup as a state that mode 2 draws as floating.
        const WirePens pens = ChooseWirePens(&wire, c.mode, c.trace, NodeStateAt(NowRow, wire.Node));
        EXPECT_EQ(c.pen, pens.pen) << c.what;
        EXPECT_EQ(c.mark, pens.mark) << c.what;
        EXPECT_EQ(c.notXor, pens.notXor) << c.what;
        EXPECT_EQ(c.bus, pens.busWidth) << c.what;
    }
    // A row outside the table reads floating for every node.
    wire.Flags = 0;
    // Column 1 is valid and holds 1 in the current row, so a floating pen can come only from the
    // row check. The flags are cleared first because the last case left the bus flag set, which
    // would give the outline or bus pen instead.
    wire.Node = 1;
    EXPECT_EQ(100 + kElemThreeState, ChooseWirePens(&wire, 2, 0, NodeStateAt(kNodeStateRows, wire.Node)).pen);
    EXPECT_EQ(100 + kElemThreeState, ChooseWirePens(&wire, 2, 0, NodeStateAt(-1, wire.Node)).pen);
}

TEST_F(WireRules, NodeNumberShownOnlyWhenStoppedAndAsked) {
    struct Case {
        // A step count of -3 still counts as stopped; only the positive count hides the number.
        int running, steps, show;
        uint32_t flags;
        bool shown;
    } cases[] = {
        {0, 0, 1, kWireShowsNode, true},  {1, 0, 1, kWireShowsNode, false}, {0, 1, 1, kWireShowsNode, false},
        {0, -3, 1, kWireShowsNode, true}, {0, 0, 0, kWireShowsNode, false}, {0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        wire.Flags = c.flags;
        EXPECT_EQ(c.shown, WireShowsNodeNumber(&wire, c.running, c.steps, c.show))
            << c.running << " " << c.steps << " " << c.show << " " << c.flags;
    }
    wire.Node = 7;
    // A node equal to the second argument gives 0, and any other is returned as it is: 7 against 7
    // gives 0, 7 against 5 gives 7.
    EXPECT_EQ(0, ShownNodeNumber(&wire, 7));
    EXPECT_EQ(7, ShownNodeNumber(&wire, 5));
    // 0x3080 is 3 * 0x1000 + 0x80; the segment is the 3, and the lower bits must not leak into it.
    EXPECT_EQ(3, NodeLabelSegment(0x3080u));
}

TEST(NodeNumberPosition, MiddleOfTheSegmentBelowIt) {
    struct Case {
        // Swapping the ends of the horizontal segment must not move the label. The sum of the y
        // values gets 6 more on a horizontal segment and 9 more on a vertical one, so the label
        // sits lower beside a vertical wire.
        int x1, y1, x2, y2, x, y;
    } cases[] = {
        {0, 10, 20, 10, 10, 13},    // horizontal: (10 + 10 + 6) / 2
        {20, 10, 0, 10, 10, 13},
        {5, 0, 5, 30, 5, 19},       // vertical: (0 + 30 + 9) / 2
        {-7, -10, -3, -10, -5, -7}, // halves by arithmetic shift round down
        {-3, -20, -3, -1, -3, -6},  // (-6 >> 1, -12 >> 1)
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        NodeNumberPosition(c.x1, c.y1, c.x2, c.y2, &x, &y);
        EXPECT_EQ(c.x, x) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(c.y, y) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(BusLabelBox, FourUnitsPerCharacterAtLeastFive) {
    // One character would give a half width of 4, so the minimum of 5 applies: 100 - 5 = 95 and
    // 100 + 5 = 105.
    const BusLabelBox one = BusLabelAt(100, 50, 1);
    EXPECT_EQ(95, one.left);
    EXPECT_EQ(45, one.top);
    EXPECT_EQ(105, one.right);
    EXPECT_EQ(55, one.bottom);
    EXPECT_EQ(96, one.textX);
    EXPECT_EQ(57, one.textY);
    // Three characters give a half width of 3 * 4 = 12, hence 88 and 112; the text starts one unit
    // inside the left edge in both boxes.
    const BusLabelBox three = BusLabelAt(100, 50, 3);
    EXPECT_EQ(88, three.left);
    EXPECT_EQ(112, three.right);
    EXPECT_EQ(89, three.textX);
}

TEST(WireEndMarks, JoinedWireOrDeviceWithPinDots) {
    WireList wire{}, other{};
    ObjList device{};
    struct Case {
        const char* what;
        // A live joined wire is enough whatever the dot setting. A deleted one counts as absent,
        // and the decision falls to the device, which must be live and have dots on.
        bool joined, joinedDeleted, onDevice, deviceDeleted;
        int pinDots;
        bool wanted;
    } cases[] = {
        {"free end", false, false, false, false, 1, false},
        {"joined wire", true, false, false, false, 0, true},
        {"joined wire marked deleted", true, true, false, false, 1, false},
        {"deleted wire, device with dots", true, true, true, false, 1, true},
        {"device, dots on", false, false, true, false, 1, true},
        {"device, dots off", false, false, true, false, 0, false},
        {"deleted device", false, false, true, true, 1, false},
    };
    for (int end : {1, 2}) {
        for (const Case& c : cases) {
            other.Flags = c.joinedDeleted ? kWireDeleted : 0;
            device.Flags = c.deviceDeleted ? kFlagDeleted : 0;
            // Clears the links of the previous case and end, so that only the end under test is
            // connected.
            wire = WireList{};
            (end == 1 ? wire.Join1 : wire.Join2) = c.joined ? &other : nullptr;
            (end == 1 ? wire.Dev1 : wire.Dev2) = c.onDevice ? &device : nullptr;
            EXPECT_EQ(c.wanted, WireEndMarkWanted(&wire, end, c.pinDots)) << c.what << " end " << end;
            // 3 - end turns 1 into 2 and 2 into 1. The unconnected end must get no mark even with
            // dots on, which shows that the two ends are read separately.
            EXPECT_FALSE(WireEndMarkWanted(&wire, 3 - end, 1)) << c.what << " other end " << end;
        }
    }
}

TEST(BusEntries, EraseAwayFromTheEndAndSlantToTheBus) {
    struct Case {
        const char* what;
        // The entry point x, y equals a for end 1 and b for end 2; the direction runs from there
        // to the segment's other end. Running left from 50,0, the erased piece reaches 45,0 and
        // the stub point is 50,5, so the two points span a 5 by 5 diagonal. The other slant flips
        // only the stub's sideways offset.
        int x, y, ax, ay, bx, by, end;
        bool other;
        int eraseX, eraseY, stubX, stubY;
        BusStubDirection direction;
    } cases[] = {
        {"end 1 running right", 0, 0, 0, 0, 50, 0, 1, false, 5, 0, 0, 5, kStubRight},
        {"end 1 running right, other slant", 0, 0, 0, 0, 50, 0, 1, true, 5, 0, 0, -5, kStubRight},
        {"end 1 running left", 50, 0, 50, 0, 0, 0, 1, false, 45, 0, 50, 5, kStubLeft},
        {"end 2 running right", 0, 0, 50, 0, 0, 0, 2, false, 5, 0, 0, 5, kStubRight},
        {"end 2 running left", 50, 0, 0, 0, 50, 0, 2, true, 45, 0, 50, -5, kStubLeft},
        {"end 1 running down", 0, 0, 0, 0, 0, 40, 1, false, 0, 5, 5, 0, kStubDown},
        {"end 1 running up", 0, 40, 0, 40, 0, 0, 1, true, 0, 35, -5, 40, kStubUp},
        {"end 2 running down", 0, 0, 0, 40, 0, 0, 2, false, 0, 5, 5, 0, kStubDown},
        {"end 2 running up", 0, 40, 0, 0, 0, 40, 2, false, 0, 35, 5, 40, kStubUp},
    };
    for (const Case& c : cases) {
        const BusEntryShape s = BusEntryAt(c.x, c.y, c.ax, c.ay, c.bx, c.by, c.end, c.other);
        EXPECT_EQ(c.eraseX, s.eraseX) << c.what;
        EXPECT_EQ(c.eraseY, s.eraseY) << c.what;
        EXPECT_EQ(c.stubX, s.stubX) << c.what;
        EXPECT_EQ(c.stubY, s.stubY) << c.what;
        EXPECT_EQ(c.direction, s.direction) << c.what;
    }
}

TEST(BusEntries, LineNumberBesideOrStacked) {
    TextPlace places[8];
    // The count is asserted before any place is read, since the array starts uninitialised and
    // only the returned number of entries can be relied on.
    ASSERT_EQ(1, BusLineLabelPlaces(kStubRight, 100, 50, 2, places, 8));
    EXPECT_EQ(105, places[0].x);
    EXPECT_EQ(53, places[0].y);
    ASSERT_EQ(1, BusLineLabelPlaces(kStubLeft, 100, 50, 3, places, 8));
    // Here the label starts left of the point, at 74, but at the same height as on the right.
    EXPECT_EQ(100 - 12 - 14, places[0].x);
    EXPECT_EQ(53, places[0].y);
    // Stacked one character per line, 10 units apart.
    ASSERT_EQ(3, BusLineLabelPlaces(kStubDown, 100, 50, 3, places, 8));
    // Below the point the first character is 16 down, so three stand at 66, 76 and 86.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(100, places[i].x);
        EXPECT_EQ(66 + 10 * i, places[i].y);
    }
    ASSERT_EQ(2, BusLineLabelPlaces(kStubUp, 100, 50, 2, places, 8));
    // Above the point the stack is laid so that its last character ends up nearest, at 50 - 2 =
    // 48, with the first 10 higher; the text still reads downwards.
    EXPECT_EQ(38, places[0].y);
    EXPECT_EQ(48, places[1].y);
    // Never more places than the caller has room for, none for no text.
    EXPECT_EQ(2, BusLineLabelPlaces(kStubDown, 0, 0, 11, places, 2));
    // A label beside the stub otherwise takes one place whatever its length, so zero length needs
    // its own check.
    EXPECT_EQ(0, BusLineLabelPlaces(kStubRight, 0, 0, 0, places, 8));
}

}  // namespace
