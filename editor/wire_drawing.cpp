/*
 * Works out how a wire looks from its flags, the draw mode and plain coordinates, and draws
 * nothing itself. ChooseWirePens settles the colours for the line and its marks, while the placing
 * functions turn window coordinates into text positions, a label box or the shape of a bus entry.
 * BusEntryAt also reports which way the wire leaves the bus, and that direction is what
 * BusLineLabelPlaces needs to set the number. Apart from the palette lookup, the results depend on
 * the arguments alone.
 */
#include "editor/wire_drawing.h"

#include "model/palette.h"
#include "model/drawing_seam.h"
#include "model/records.h"

namespace {
constexpr int kBusEntryLength = 5;

int StateElement(int state)
{
    if (state == 0) return kElemLow;
    if (state == 1) return kElemHigh;
    return kElemThreeState;
}
}  // namespace

WirePens ChooseWirePens(const WireList* wire, int mode, int traceOn, int nodeState)
{
    WirePens pens{0, 0, false, false};
    int pen = kElemWire, mark = kElemDot;
    switch (mode) {
    case kDrawXorOutline:
        pens.notXor = true;
        pen = kElemSelect;
        mark = kElemCircuitBkgnd;
        break;
    case kDrawHighlight: pen = mark = kElemSelect; break;
    case kDrawErase: pen = mark = kElemCircuitBkgnd; break;
    case kDrawNormal:
    case kDrawWireLogicColours:
        // Trace colours normal drawing too, not just the logic colour mode; the outline, highlight
        // and erase modes ignore the node state.
        if (mode == kDrawWireLogicColours || traceOn) pen = mark = StateElement(nodeState);
        break;
    default: break;
    }
    pens.pen = ElementColor(pen);
    pens.mark = ElementColor(mark);
    if (wire->Flags & kWireBus) {
        pens.busWidth = true;
        // Bus colours replace the state colours chosen above, but not those of the three special
        // modes: an erase must keep the background colour or the bus would stay visible.
        if (mode != kDrawXorOutline && mode != kDrawHighlight && mode != kDrawErase) {
            pens.pen = ElementColor(kElemBusWire);
            pens.mark = kPaletteBlack;
        }
    }
    return pens;
}

bool WireShowsNodeNumber(const WireList* wire, int simRunning, int stepsLeft, int showNodeNumbers)
{
    return !simRunning && stepsLeft < 1 && showNodeNumbers && (wire->Flags & kWireShowsNode);
}

int ShownNodeNumber(const WireList* wire, int groundNode) { return wire->Node == groundNode ? 0 : wire->Node; }

// A segment (10,20)-(30,20) gives (20,23); a vertical one (10,20)-(10,40) gives (10,34).
void NodeNumberPosition(int x1, int y1, int x2, int y2, int* x, int* y)
{
    *x = (x1 + x2) >> 1;
    *y = y1 == y2 ? (y1 + y2 + 6) >> 1 : (y1 + y2 + 9) >> 1;
}

BusLabelBox BusLabelAt(int x, int y, int textLength)
{
    // Half the box width, 4 units per character but at least 5: "12" gives 8, so a box 16 wide,
    // and a single digit gives one 10 wide.
    int w = 4 * textLength;
    if (w < 5) w = 5;
    return BusLabelBox{x - w, y - 5, x + w, y + 5, x - w + 1, y + 7};
}

bool WireEndMarkWanted(const WireList* wire, int end, int showPinDots)
{
    const WireList* joined = end == 1 ? wire->Join1 : wire->Join2;
    const ObjList* device = end == 1 ? wire->Dev1 : wire->Dev2;
    // A deleted joined wire does not settle the matter; the end can still earn its mark through a
    // device.
    if (joined && !(joined->Flags & kWireDeleted)) return true;
    return device && !(device->Flags & kFlagDeleted) && showPinDots;
}

BusEntryShape BusEntryAt(int x, int y, int ax, int ay, int bx, int by, int end, bool slantOther)
{
    BusEntryShape shape{x, y, x, y, kStubRight};
    // From end 1 the wire runs towards the segment's second point, from end 2
    // towards its first.
    const bool horizontal = ay == by;
    // For end 2 of (0,0)-(40,0), from is 40 and to is 0, so away is -5: the wire is erased from x
    // 40 to 35 and the direction is left.
    const int from = horizontal ? (end == 1 ? ax : bx) : (end == 1 ? ay : by);
    const int to = horizontal ? (end == 1 ? bx : ax) : (end == 1 ? by : ay);
    const int away = to > from ? kBusEntryLength : -kBusEntryLength;
    const int slant = slantOther ? -kBusEntryLength : kBusEntryLength;
    if (horizontal) {
        shape.eraseX = x + away;
        shape.stubY = y + slant;
        shape.direction = away > 0 ? kStubRight : kStubLeft;
    } else {
        shape.eraseY = y + away;
        shape.stubX = x + slant;
        shape.direction = away > 0 ? kStubDown : kStubUp;
    }
    return shape;
}

int BusLineLabelPlaces(BusStubDirection direction, int x, int y, int textLength, TextPlace* places,
                       int maxPlaces)
{
    if (maxPlaces < 1 || textLength < 1) return 0;
    switch (direction) {
    case kStubRight: places[0] = TextPlace{x + 5, y + 3}; return 1;
    case kStubLeft: places[0] = TextPlace{x - 12 - (textLength - 1) * 7, y + 3}; return 1;
    case kStubDown:
    case kStubUp: break;
    }
    const int count = textLength < maxPlaces ? textLength : maxPlaces;
    // An upward stack starts high enough for its last character to land at y - 2: three characters
    // at y 100 go to 78, 88 and 98.
    const int first = direction == kStubDown ? y + 16 : y - 2 - (textLength - 1) * 10;
    for (int i = 0; i < count; ++i) places[i] = TextPlace{x, first + 10 * i};
    return count;
}
