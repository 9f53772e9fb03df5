/*
 * Draws wires on a device context, subtracting the circuit's scroll position from each stored
 * point. DrawWire is the centre: it skips a wire outside the drawing area, picks pens by mode and
 * node state, draws the segments and then adds either the bus label or the end marks. DrawAllWires
 * and RedrawNodeWires walk the circular wire list, whose head record is not a wire to draw, and
 * DrawSelectedWires walks the selection. The simulation globals decide which wires are drawn, in
 * which colours and with which numbers. Pen width and raster mode are changed along the way and
 * set back before DrawWire ends.
 */
#include "editor/wire_drawing_win.h"

#include <cstdio>
#include <cstring>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "editor/circuit_painting.h"
#include "editor/circuit_painting_win.h"
#include "editor/device_drawing_win.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state.h"
#include "editor/palette_pens_win.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {

constexpr int kNotXorMode = 7, kCopyPenMode = 13;
// Room around a wire's points for its labels: a bus number box, a stacked
// bus line number or a node number.
constexpr int kWireMargin = 150;

// Level -1 and the deleted flag each keep a wire out of the passes over the wire list.
bool Visible(const WireList* wire) { return wire->Level != -1 && !(wire->Flags & kWireDeleted); }

// Pending single steps count as running, so a stepped simulation is treated like a continuous one.
bool SimulationRunning() { return SimRunning || SimStepsLeft >= 1; }

// The chain must hold at least one point; DrawWire has checked that before it calls this.
const XYPair* LastPoint(const XYPair* p)
{
    while (p->Next) p = p->Next;
    return p;
}

// The end segment of a wire in stored order; false for a wire of one point.
bool EndSegment(const WireList* wire, int end, const XYPair** a, const XYPair** b)
{
    const XYPair* first = wire->Points;
    if (!first || !first->Next) return false;
    if (end == 1) {
        *a = first;
        *b = first->Next;
        return true;
    }
    // Stops at the last point but one. The test for two points above is what makes reading
    // p->Next->Next possible from the start.
    const XYPair* p = first;
    while (p->Next->Next) p = p->Next;
    *a = p;
    *b = p->Next;
    return true;
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void DrawPolyline(HDC dc, const WireList* wire, int dx, int dy, const char* nodeText, int textColour)
{
    // Segments are counted from 1, so a stored index of 0, or one beyond the last segment, matches
    // nothing and no number appears.
    const int labelSegment = NodeLabelSegment(wire->Flags);
    int segment = 0;
    for (const XYPair* p = wire->Points; p->Next; p = p->Next) {
        const int x1 = p->X - CircuitScrollX + dx, y1 = p->Y - CircuitScrollY + dy;
        const int x2 = p->Next->X - CircuitScrollX + dx, y2 = p->Next->Y - CircuitScrollY + dy;
        Line(dc, x1, y1, x2, y2);
        if (nodeText && ++segment == labelSegment) {
            int tx = 0, ty = 0;
            NodeNumberPosition(x1, y1, x2, y2, &tx, &ty);
            DrawRotatedText(dc, tx, ty, nodeText, textColour, 0, 0);
        }
    }
}

void DrawBusLabel(HDC dc, const WireList* wire, int dx, int dy, const WirePens& pens)
{
    char text[16];
    // A bus wire keeps its bus number in Pin1, where an ordinary wire keeps the pin of its end 1.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(wire->Pin1));
    int keep = 0;
    HPEN old = SelectPalettePen(dc, pens.pen, &keep);
    const BusLabelBox box = BusLabelAt(wire->Points->X - CircuitScrollX + dx, wire->Points->Y - CircuitScrollY + dy,
                                       static_cast<int>(std::strlen(text)));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    DrawRotatedText(dc, box.textX, box.textY, text, pens.mark, 0, 1);
    RestorePen(dc, old, keep);
}

void DrawBusLineNumber(HDC dc, int x, int y, int colour, const WireList* wire, int end, BusStubDirection direction)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(end == 1 ? wire->Pin1 : wire->Pin2));
    const int length = static_cast<int>(std::strlen(text));
    // As many places as text has bytes, so the length passed as the limit below always fits.
    TextPlace places[sizeof text];
    const int count = BusLineLabelPlaces(direction, x, y, length, places, length);
    // The direction is tested as well as the count because a one-digit number stacked up or down
    // also fills just one place.
    if (count == 1 && (direction == kStubRight || direction == kStubLeft)) {
        DrawRotatedText(dc, places[0].x, places[0].y, text, colour, 0, 1);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const char one[2] = {text[i], '\0'};
        DrawRotatedText(dc, places[i].x, places[i].y, one, colour, 0, 1);
    }
}

void DrawBusEntry(HDC dc, int x, int y, int colour, const WireList* wire, int end)
{
    const XYPair *a = nullptr, *b = nullptr;
    // A wire of one point has no direction to run in, so it gets no bus entry.
    if (!EndSegment(wire, end, &a, &b)) return;
    const BusEntryShape shape =
        BusEntryAt(x, y, a->X, a->Y, b->X, b->Y, end, (wire->Flags & kWireBusEntrySlantOther) != 0);
    int keep = 0;
    // The end of the wire is painted over first and the stub drawn second. The other way round,
    // the background line could cut into the stub where they meet.
    HPEN old = SelectPalettePen(dc, ElementColor(kElemCircuitBkgnd), &keep);
    Line(dc, x, y, shape.eraseX, shape.eraseY);
    RestorePen(dc, old, keep);
    old = SelectPalettePen(dc, colour, &keep);
    Line(dc, shape.eraseX, shape.eraseY, shape.stubX, shape.stubY);
    RestorePen(dc, old, keep);
    // The line number is left out while a simulation runs, even with bus labels on.
    if (ShowBusLabels && !SimulationRunning()) DrawBusLineNumber(dc, x, y, colour, wire, end, shape.direction);
}

}  // namespace

void DrawWireEndMark(HDC dc, int x, int y, int colour, WireList* wire, int end)
{
    int stock = 0;
    HBRUSH oldBrush = SelectPaletteBrush(dc, colour, &stock);
    const WireList* joined = end == 1 ? wire->Join1 : wire->Join2;
    // Only an end joined onto a bus wire gets the slanted entry; an end on a device pin or an
    // ordinary wire gets the filled dot.
    if (!joined || !(joined->Flags & kWireBus)) {
        int keep = 0;
        HPEN old = SelectPalettePen(dc, colour, &keep);
        // Ellipse leaves out the right and bottom edges of its box, so the + 1 on the left and top
        // centres the dot: a size of 3 spans x - 2 to x + 2.
        Ellipse(dc, x - JunctionSizeX + 1, y - JunctionSizeY + 1, x + JunctionSizeX, y + JunctionSizeY);
        RestorePen(dc, old, keep);
    } else {
        DrawBusEntry(dc, x, y, colour, wire, end);
    }
    RestoreBrush(dc, oldBrush, stock);
}

void DrawWire(HDC dc, WireList* wire, int mode, int dx, int dy)
{
    if (!dc || !wire || !wire->Points) return;
    // The wire is skipped only when both rectangles are known and lie apart; if either cannot be
    // had, it is drawn.
    Rect32 bounds, area;
    if (DrawingArea(dc, &area) && WireBounds(wire, dx, dy, &bounds) && !Overlaps(bounds, area, kWireMargin))
        return;
    const WirePens pens = ChooseWirePens(wire, mode, SimTraceOn, NodeStateAt(NowRow, wire->Node));
    if (pens.notXor) SetDrawMode(dc, kNotXorMode);
    // Set before the pen is selected, and put back to PenWidth after the segments, so the label
    // box and later wires do not come out in bus width.
    if (pens.busWidth) SetPenWidth(BusPenWidth);

    int keep = 0;
    HPEN old = SelectPalettePen(dc, pens.pen, &keep);
    char nodeText[16];
    const bool numbered = WireShowsNodeNumber(wire, SimRunning, SimStepsLeft, ShowNodeNumbers);
    // nodeText is filled only when numbered is set; otherwise a null pointer goes to DrawPolyline
    // and the buffer is not read.
    if (numbered) std::snprintf(nodeText, sizeof nodeText, "%d", ShownNodeNumber(wire, GroundNode));
    DrawPolyline(dc, wire, dx, dy, numbered ? nodeText : nullptr, pens.pen);
    RestorePen(dc, old, keep);

    if (wire->Flags & kWireBus) {
        SetPenWidth(PenWidth);
        if (ShowBusLabels) DrawBusLabel(dc, wire, dx, dy, pens);
    } else {
        // Marks come after the segments because a bus entry erases part of the line just drawn.
        const XYPair* first = wire->Points;
        const XYPair* last = LastPoint(first);
        if (WireEndMarkWanted(wire, 1, ShowPinDots))
            DrawWireEndMark(dc, first->X - CircuitScrollX + dx, first->Y - CircuitScrollY + dy, pens.mark, wire, 1);
        if (WireEndMarkWanted(wire, 2, ShowPinDots))
            DrawWireEndMark(dc, last->X - CircuitScrollX + dx, last->Y - CircuitScrollY + dy, pens.mark, wire, 2);
    }
    // Done in every mode, so an outline does not leave its raster operation behind for the next
    // drawing on this context.
    SetDrawMode(dc, kCopyPenMode);
}

void DrawAllWires(HDC dc, int mode)
{
    if (!dc || !WLHead) return;
    // During a traced run only a wire whose node state differs between BeforeRow and NowRow needs
    // new colours. WiresNeedFullRedraw overrides that for one pass and is then cleared.
    if (SimTraceOn && SimulationRunning()) {
        const bool all = WiresNeedFullRedraw != 0;
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
            if (Visible(w) && (all || NodeStateAt(NowRow, w->Node) != NodeStateAt(BeforeRow, w->Node)))
                DrawWire(dc, w, mode, 0, 0);
        WiresNeedFullRedraw = 0;
    } else {
        // With trace on but nothing running, the wires take their logic colours whatever mode was
        // passed in.
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
            if (Visible(w)) DrawWire(dc, w, SimTraceOn ? kDrawWireLogicColours : mode, 0, 0);
    }
    // Bus entries paint background colour starting at the point where the wire meets the bus, so
    // the buses are drawn a second time to close those gaps.
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
        if (Visible(w) && (w->Flags & kWireBus)) DrawWire(dc, w, kDrawNormal, 0, 0);
    // Last, so that the highlight is not covered by the passes above.
    DrawSelectedWires(dc, kDrawHighlight);
}

void DrawAllWiresNow(HDC dc)
{
    // With both counters at 0, DrawAllWires takes its full branch and the node and bus line
    // numbers appear. The values must be put back afterwards, or the running simulation would be
    // stopped by a repaint.
    const int running = SimRunning, steps = SimStepsLeft;
    SimRunning = 0;
    SimStepsLeft = 0;
    DrawAllWires(dc, kDrawNormal);
    SimRunning = running;
    SimStepsLeft = steps;
}

void RedrawNodeWires(int node, int mode)
{
    if (!WLHead) return;
    CircuitDc dc;
    // Without a device context nothing is drawn.
    if (!dc.Get()) return;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
        if (w->Node == node && Visible(w)) DrawWire(dc.Get(), w, mode, 0, 0);
}

// Wires hidden by level -1 and empty selection entries are passed over.
void DrawSelectedWires(HDC dc, int mode)
{
    for (SelectionNode* n = SelectedWires; n; n = n->Next) {
        WireList* w = static_cast<WireList*>(n->Item);
        if (w && w->Level != -1) DrawWire(dc, w, mode, 0, 0);
    }
}
