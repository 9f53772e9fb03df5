// Wires on the circuit window: the rules that decide how a wire, its node
// number, its junction dots and its bus entries look. The drawing itself is
// wire_drawing_win.cpp; the draw modes, and the entry points that net
// numbering and the simulator call, are in model/drawing_seam.h.
#pragma once
#include <cstdint>

struct WireList;

// Wire flags that only the drawing reads.
constexpr uint32_t kWireBusEntrySlantOther = 0x40;
// The 1-based index of the segment that carries the node number.
inline int NodeLabelSegment(uint32_t flags) { return static_cast<int>(flags >> 12); }

// Palette ids of a wire's pen and of its end marks in one draw mode.
struct WirePens {
    int pen;
    int mark;
    bool notXor;    // drawn with the NOTXOR raster operation
    bool busWidth;  // drawn with the bus pen width
};
// nodeState is the state of the wire's node now (NodeStateAt): 0 low, 1
// high, anything else floating.
WirePens ChooseWirePens(const WireList* wire, int mode, int traceOn, int nodeState);

// Whether the wire shows its node number now, and the number it shows (the
// ground net reads 0).
bool WireShowsNodeNumber(const WireList* wire, int simRunning, int stepsLeft, int showNodeNumbers);
int ShownNodeNumber(const WireList* wire, int groundNode);
// Where the node number of a segment goes: its middle, a little below a
// horizontal segment and further below the middle of a vertical one.
void NodeNumberPosition(int x1, int y1, int x2, int y2, int* x, int* y);

// The bus number box at the first point of a bus wire.
struct BusLabelBox {
    int left, top, right, bottom;
    int textX, textY;
};
BusLabelBox BusLabelAt(int x, int y, int textLength);

// Whether end 1 or 2 of an ordinary wire gets a junction dot or bus entry.
bool WireEndMarkWanted(const WireList* wire, int end, int showPinDots);

// The bus entry of a wire end that meets a bus: 5 units of the wire from the
// end point are erased, then a 45-degree stub runs from the erased end to
// the bus. The stub direction places the bus line number.
enum BusStubDirection { kStubRight, kStubLeft, kStubDown, kStubUp };
struct BusEntryShape {
    int eraseX, eraseY;  // the wire is erased from the end point to here
    int stubX, stubY;    // the stub runs from the erased end to here
    BusStubDirection direction;
};
// (ax, ay)-(bx, by) is the end segment in stored order: the first segment
// for end 1, the last for end 2.
BusEntryShape BusEntryAt(int x, int y, int ax, int ay, int bx, int by, int end, bool slantOther);

// Where the bus line number of a bus entry goes: to the right or left as one
// text, up or down one character per line. Fills up to maxPlaces places
// (one per character when stacked) and returns how many.
struct TextPlace {
    int x, y;
};
int BusLineLabelPlaces(BusStubDirection direction, int x, int y, int textLength, TextPlace* places,
                       int maxPlaces);
