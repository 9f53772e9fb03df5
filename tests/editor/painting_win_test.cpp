// Wires, junction marks, bus entries, the grid, page breaks, whole paints
// and the zoom step, drawn into a 32-bit memory bitmap in place of the
// circuit window and checked by pixels; node-number places read back from
// a metafile. Text pixels are never compared: fonts differ between machines.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <string>
#include <vector>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "digital/run_control.h"
#include "editor/circuit_painting_services.h"
#include "editor/circuit_painting_win.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "editor/window_title.h"
#include "editor/wire_drawing_win.h"
#include "editor/zoom_win.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "shell/shell_state.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

// Draws circuits into a global memory bitmap, reached through the surface seam that normally leads
// to the circuit window, and then compares single pixels, colour counts or whole snapshots. SetUp
// makes an empty circuit, a white 400 by 300 canvas and known values for the colour, zoom, scroll
// and simulation globals the painting reads; a test then overrides what it needs. Zoom is applied
// when the DC is acquired, so it has to be set before AcquireCircuitDC. Texts take another path:
// they are recorded in an enhanced metafile and read back as strings with positions.
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kLtGray = RGB(180, 180, 180);

// The memory bitmap that stands in for the circuit window.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the DC held when it was created; it has to be selected back before the canvas
    // bitmap can be deleted.
    HGDIOBJ previous = nullptr;
    // Points into memory owned by the bitmap, so it is valid only until the bitmap is deleted.
    uint32_t* bits = nullptr;
    int width = 0, height = 0;
};
// Global because the seam functions take no context argument through which a fixture could be
// passed.
Canvas Surface;

HDC AcquireCanvas()
{
    // Applied at each acquire, so the mapping follows the zoom of that moment.
    ApplyZoomMapping(Surface.dc);
    return Surface.dc;
}
// Nothing to give back: the DC lives as long as the canvas.
void ReleaseCanvas(HDC) {}
void CanvasClient(RECT* rect) { *rect = RECT{0, 0, Surface.width, Surface.height}; }

// Takes canvas pixels, not circuit units, and does not check the range, so x and y must lie inside
// the canvas. GDI may batch its drawing, hence the flush before the memory is read. The bitmap
// stores red as 0x00ff0000 while a COLORREF holds it as 0x000000ff, so the channels are taken
// apart and put together again with RGB.
COLORREF Pixel(int x, int y)
{
    GdiFlush();
    const uint32_t v = Surface.bits[y * Surface.width + x];
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

// Returns a copy, so drawing that follows does not change it.
std::vector<uint32_t> Snapshot()
{
    GdiFlush();
    return std::vector<uint32_t>(Surface.bits, Surface.bits + Surface.width * Surface.height);
}

// A result equal to width times height proves that the canvas has one single colour.
int CountColour(COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < Surface.height; ++y)
        for (int x = 0; x < Surface.width; ++x) count += Pixel(x, y) == colour;
    return count;
}

class Painting : public ::testing::Test {
protected:
    ScriptedSeam* seam = nullptr;
    void MakeCanvas(int width, int height) {
        // Lets a test call this again for a blank canvas without leaking the previous one.
        FreeCanvas();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height stores the top row first, which lets Pixel find a point at y * width +
        // x. Rows of 32-bit pixels need no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        Surface.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(nullptr, Surface.bitmap);
        Surface.dc = CreateCompatibleDC(nullptr);
        Surface.previous = SelectObject(Surface.dc, Surface.bitmap);
        Surface.bits = static_cast<uint32_t*>(bits);
        Surface.width = width;
        Surface.height = height;
        // Bytes of 0xff make white pixels; Pixel masks off the fourth byte.
        std::memset(bits, 0xff, static_cast<size_t>(width) * height * 4);
    }
    void FreeCanvas() {
        if (!Surface.dc) return;
        // A bitmap still selected into a DC cannot be deleted, so the order is deselect, delete
        // the DC, delete the bitmap.
        SelectObject(Surface.dc, Surface.previous);
        DeleteDC(Surface.dc);
        DeleteObject(Surface.bitmap);
        // Clears the handles, so a second call returns at once.
        Surface = Canvas{};
    }
    void SetUp() override {
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        ASSERT_TRUE(EnsureNodeStateColumns(kMinNodeStateColumns));
        MakeCanvas(400, 300);
        CircuitSurfaceSeam = CircuitSurface{AcquireCanvas, ReleaseCanvas, CanvasClient};
        IsColorDisplay = 1;
        SetPalettePens(1);
        FinishPalettePens();
        // Elements not named below draw black.
        for (int& c : ElementColors) c = kPaletteBlack;
        ElementColors[kElemWire] = kPaletteBlue;
        ElementColors[kElemHigh] = kPaletteRed;
        ElementColors[kElemLow] = kPaletteBlue;
        ElementColors[kElemThreeState] = kPaletteGreen;
        ElementColors[kElemGrid] = kPaletteLtGray;
        ElementColors[kElemSelect] = kPaletteRed;
        ElementColors[kElemDot] = kPaletteBlack;
        ElementColors[kElemCircuitBkgnd] = kPaletteWhite;
        ElementColors[kElemBusWire] = kPaletteBlack;
        ZoomPercent = 100;
        CircuitScrollX = CircuitScrollY = 0;
        PenWidth = 1;
        BusPenWidth = 3;
        JunctionSizeX = JunctionSizeY = 3;
        ShowPinDots = 1;
        ShowNodeNumbers = ShowBusLabels = ShowGrid = 0;
        ShowPageBreaks = 0;
        SimTraceOn = SimRunning = 0;
        SimStepsLeft = 0;
        // With both rows the same, no node counts as changed until a test moves NowRow.
        NowRow = BeforeRow = 1;
        GridX = GridY = 10;
        TitleBlock.Mode = 0;
    }
    void TearDown() override {
        FreeCanvas();
        FreeCircuitLists();
        // The canvas is gone by now, so the seam must not lead to it any longer.
        CircuitSurfaceSeam = CircuitSurface{nullptr, nullptr, nullptr};
        ClearDrawingSeam();
    }
    // A wire through the points, linked into the circuit.
    WireList* AddWire(const std::vector<XY32>& points, int node = 2, uint32_t flags = 0) {
        // The leading :: reaches the builder's function, which this member of the same name hides.
        WireList* wire = ::AddWire(nullptr, 0, nullptr, 0, points, ListEnd::kFirst);
        wire->Node = node;
        wire->Flags = flags;
        return wire;
    }
};

TEST_F(Painting, WireFollowsZoomAndScrollOrigin) {
    WireList* wire = AddWire({{20, 40}, {120, 40}, {120, 100}});
    // A point lands at (unit - scroll) * zoom / 100. With scroll (10, 20), unit (70, 40) shows at
    // pixel (60, 20), and its unscrolled place (70, 40) must stay white. At 200 percent without
    // scroll the same unit shows at (140, 80).
    struct Case {
        int zoom, scrollX, scrollY;
        POINT on, off;
    } cases[] = {
        {100, 0, 0, {70, 40}, {70, 44}},
        {100, 0, 0, {120, 70}, {124, 70}},
        {200, 0, 0, {140, 80}, {140, 70}},
        {100, 10, 20, {60, 20}, {70, 40}},
        {50, 0, 0, {35, 20}, {35, 25}},
    };
    for (const Case& c : cases) {
        MakeCanvas(400, 300);
        ZoomPercent = c.zoom;
        CircuitScrollX = c.scrollX;
        CircuitScrollY = c.scrollY;
        // Acquired inside the loop because the mapping is set here from the new zoom.
        HDC dc = AcquireCircuitDC();
        DrawWire(dc, wire, kDrawNormal, 0, 0);
        EXPECT_EQ(kBlue, Pixel(c.on.x, c.on.y)) << "zoom " << c.zoom << " scroll " << c.scrollX;
        EXPECT_EQ(kWhite, Pixel(c.off.x, c.off.y)) << "zoom " << c.zoom << " scroll " << c.scrollX;
    }
    // Shifted by a drag offset.
    MakeCanvas(400, 300);
    ZoomPercent = 100;
    CircuitScrollX = CircuitScrollY = 0;
    DrawWire(AcquireCircuitDC(), wire, kDrawNormal, 5, 7);
    EXPECT_EQ(kBlue, Pixel(70, 47));
    EXPECT_EQ(kWhite, Pixel(70, 40));
}

TEST_F(Painting, ColoursByModeAndLogicState) {
    WireList* wire = AddWire({{20, 40}, {120, 40}}, 5);
    // The first index is the row, here NowRow, and the second is the wire's node.
    NodeStates[1][5] = 1;
    // A state colours the wire only while tracing or in mode 2: a high node with the trace off
    // stays in the wire colour, while mode 2 shows floating as green with no trace at all.
    struct Case {
        const char* what;
        int mode, trace;
        unsigned char state;
        COLORREF colour;
    } cases[] = {
        {"normal", 0, 0, 1, kBlue},         {"traced high", 0, 1, 1, kRed},  {"traced low", 0, 1, 0, kBlue},
        {"logic colours floating", 2, 0, 2, kGreen}, {"highlight", 20, 0, 1, kRed}, {"erase", 22, 0, 1, kWhite},
    };
    for (const Case& c : cases) {
        MakeCanvas(200, 100);
        SimTraceOn = c.trace;
        NodeStates[1][5] = c.state;
        DrawWire(AcquireCircuitDC(), wire, c.mode, 0, 0);
        EXPECT_EQ(c.colour, Pixel(70, 40)) << c.what;
    }
    // A node number beyond the state table reads floating instead of
    // reading outside it.
    MakeCanvas(200, 100);
    wire->Node = NodeStateColumns + 50;
    DrawWire(AcquireCircuitDC(), wire, kDrawWireLogicColours, 0, 0);
    EXPECT_EQ(kGreen, Pixel(70, 40));
}

TEST_F(Painting, OutlineDrawnTwiceRestoresTheBitmap) {
    WireList* other = AddWire({{20, 40}, {20, 90}});
    WireList* wire = AddWire({{20, 40}, {120, 40}, {120, 80}});
    // The join matters: an end mark drawn in any way but XOR would survive the second pass and
    // make the snapshots differ.
    wire->Join1 = other;
    HDC dc = AcquireCircuitDC();
    DrawWire(dc, other, kDrawNormal, 0, 0);
    // Taken with the other wire already drawn, so the outline also has to restore pixels that were
    // not white where the two meet at (20, 40).
    const std::vector<uint32_t> before = Snapshot();
    DrawWire(dc, wire, kDrawXorOutline, 0, 0);
    EXPECT_NE(before, Snapshot());
    EXPECT_EQ(kRed, Pixel(70, 40));
    DrawWire(dc, wire, kDrawXorOutline, 0, 0);
    EXPECT_EQ(before, Snapshot());
}

TEST_F(Painting, JunctionDotsOnJoinedEndsAndPinsWithDotsOn) {
    // An empty record is enough, since a non-null Dev2 is what puts the wire's end on a pin.
    ObjList device{};
    struct Case {
        const char* what;
        bool joined, onDevice;
        int pinDots;
        bool dot;
    } cases[] = {
        {"free end", false, false, 1, false},
        {"joined to a wire", true, false, 0, true},
        {"on a pin, dots on", false, true, 1, true},
        {"on a pin, dots off", false, true, 0, false},
    };
    for (const Case& c : cases) {
        MakeCanvas(200, 100);
        // Starts from empty lists, so the wires of the previous case are gone.
        FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        WireList* other = AddWire({{50, 10}, {50, 40}});
        WireList* wire = AddWire({{50, 40}, {150, 40}});
        wire->Join1 = c.joined ? other : nullptr;
        wire->Dev2 = c.onDevice ? &device : nullptr;
        ShowPinDots = c.pinDots;
        // Only this wire is drawn. The other one would colour (50, 39) itself and hide a missing
        // dot.
        DrawWire(AcquireCircuitDC(), wire, kDrawNormal, 0, 0);
        // The dot is black and fills the junction's size above and below the
        // blue wire.
        const int x = c.onDevice ? 150 : 50;
        // The wire is one pixel wide and covers y = 40 alone. A junction of size 3 also covers 39
        // and 41.
        EXPECT_EQ(c.dot ? kBlack : kWhite, Pixel(x, 41)) << c.what;
        EXPECT_EQ(c.dot ? kBlack : kWhite, Pixel(x, 39)) << c.what;
    }
}

TEST_F(Painting, WireEndingOnABusGetsASlantedEntry) {
    WireList* bus = AddWire({{50, 0}, {50, 100}}, 1, kWireBus);
    WireList* wire = AddWire({{50, 40}, {150, 40}});
    wire->Join1 = bus;
    // The bus itself is not drawn, so black pixels near x = 50 can come only from the entry.
    DrawWire(AcquireCircuitDC(), wire, kDrawNormal, 0, 0);
    // The 5 units at the bus are erased and a 45-degree stub runs from
    // (55, 40) down to the bus at (50, 45).
    EXPECT_EQ(kWhite, Pixel(52, 40));
    EXPECT_EQ(kBlue, Pixel(70, 40));
    // On the stub from (55, 40) to (50, 45) x + y stays 95, which holds for (53, 42) and (51, 44).
    EXPECT_EQ(kBlack, Pixel(53, 42));
    EXPECT_EQ(kBlack, Pixel(51, 44));
    EXPECT_EQ(kWhite, Pixel(50, 42));  // no junction dot

    // The other slant runs up to (50, 35).
    MakeCanvas(400, 300);
    wire->Flags |= kWireBusEntrySlantOther;
    DrawWire(AcquireCircuitDC(), wire, kDrawNormal, 0, 0);
    // Here x - y stays 15 from (55, 40) to (50, 35), so (53, 38) is on the stub and the old place
    // (53, 42) is free.
    EXPECT_EQ(kBlack, Pixel(53, 38));
    EXPECT_EQ(kWhite, Pixel(53, 42));
}

TEST_F(Painting, BusWiresAreWideAndHaveNoEndMarks) {
    WireList* other = AddWire({{20, 10}, {20, 40}});
    WireList* bus = AddWire({{20, 40}, {150, 40}}, 1, kWireBus);
    bus->Join1 = other;
    DrawWire(AcquireCircuitDC(), bus, kDrawNormal, 0, 0);
    // A pen 3 wide centred on y = 40 covers 39 to 41, which leaves 44 white.
    EXPECT_EQ(kBlack, Pixel(80, 39));
    EXPECT_EQ(kBlack, Pixel(80, 41));
    EXPECT_EQ(kWhite, Pixel(80, 44));
    EXPECT_EQ(kWhite, Pixel(20, 44));  // no dot below the joined end
    // The pens are back to the normal width afterwards.
    EXPECT_EQ(PenWidth, SetPenWidth(PenWidth));
}

TEST_F(Painting, TracedRunRedrawsOnlyChangedNodesUnlessAllAreDue) {
    WireList* changed = AddWire({{20, 20}, {120, 20}}, 2);
    WireList* steady = AddWire({{20, 60}, {120, 60}}, 3);
    (void)changed;
    (void)steady;
    NowRow = 2;
    BeforeRow = 1;
    // Node 2 goes from 0 in the old row to 1 in the new one, while node 3 is 1 in both. Only the
    // first counts as changed.
    NodeStates[2][2] = 1;
    NodeStates[1][2] = 0;
    NodeStates[2][3] = NodeStates[1][3] = 1;
    SimTraceOn = 1;
    SimRunning = 1;
    WiresNeedFullRedraw = 0;
    DrawAllWires(AcquireCircuitDC(), kDrawNormal);
    EXPECT_EQ(kRed, Pixel(70, 20));
    EXPECT_EQ(kWhite, Pixel(70, 60));

    MakeCanvas(400, 300);
    // The canvas is blank again and the states are the same, so it is this flag alone that brings
    // the steady wire back.
    WiresNeedFullRedraw = 1;
    DrawAllWires(AcquireCircuitDC(), kDrawNormal);
    EXPECT_EQ(kRed, Pixel(70, 20));
    EXPECT_EQ(kRed, Pixel(70, 60));
    // The full redraw is used up by one pass; the next one skips steady wires again.
    EXPECT_EQ(0, WiresNeedFullRedraw);

    // A repaint in the middle of the run shows every wire in its state
    // colour and leaves the run as it was.
    MakeCanvas(400, 300);
    // The flag is 0 again and the run is still on, so the steady wire appears only because this
    // call draws regardless of changes.
    DrawAllWiresNow(AcquireCircuitDC());
    EXPECT_EQ(kRed, Pixel(70, 20));
    EXPECT_EQ(kRed, Pixel(70, 60));
    EXPECT_EQ(1, SimRunning);
}

TEST_F(Painting, HiddenAndDeletedWiresAreNotDrawn) {
    AddWire({{20, 20}, {120, 20}})->Level = -1;
    AddWire({{20, 60}, {120, 60}}, 2, kWireDeleted);
    // A plain wire as control: without it, white pixels could also mean that nothing was drawn at
    // all.
    AddWire({{20, 100}, {120, 100}});
    DrawAllWiresNow(AcquireCircuitDC());
    EXPECT_EQ(kWhite, Pixel(70, 20));
    EXPECT_EQ(kWhite, Pixel(70, 60));
    EXPECT_EQ(kBlue, Pixel(70, 100));
}

TEST_F(Painting, RedrawNodeWiresTouchesOnlyThatNode) {
    AddWire({{20, 20}, {120, 20}}, 4);
    AddWire({{20, 60}, {120, 60}}, 5);
    // No DC is passed in: the function gets its own through the surface seam.
    RedrawNodeWires(5, kDrawNormal);
    EXPECT_EQ(kWhite, Pixel(70, 20));
    EXPECT_EQ(kBlue, Pixel(70, 60));
}

TEST_F(Painting, GridEveryStepAndOnlyWhenThreePixelsApart) {
    ShowGrid = 1;
    // Lines are 10 units apart. A zoom of 30 makes that 3 pixels, the closest still drawn, and a
    // zoom of 20 makes it 2, so there is no grid. With scroll 3 the line at unit 10 moves to pixel
    // 7.
    struct Case {
        int zoom, scrollX;
        bool drawn;
        int lineX;
    } cases[] = {{100, 0, true, 10}, {100, 3, true, 7}, {30, 0, true, 3}, {20, 0, false, 0}, {10, 0, false, 0}};
    for (const Case& c : cases) {
        MakeCanvas(200, 100);
        ZoomPercent = c.zoom;
        CircuitScrollX = c.scrollX;
        PaintCircuit(AcquireCircuitDC(), 1, 0);
        if (!c.drawn) {
            EXPECT_EQ(200 * 100, CountColour(kWhite)) << c.zoom;
            continue;
        }
        // Between the crossings the lines are grey; where two lines cross
        // the NOTXOR pen has drawn twice and left the background.
        EXPECT_EQ(kLtGray, Pixel(c.lineX, 5 * c.zoom / 100 + 1)) << c.zoom << " " << c.scrollX;
        EXPECT_EQ(kWhite, Pixel(c.lineX + 1, 5 * c.zoom / 100 + 1)) << c.zoom << " " << c.scrollX;
        EXPECT_EQ(kWhite, Pixel(c.lineX, 10 * c.zoom / 100)) << c.zoom << " " << c.scrollX;
    }
}

TEST_F(Painting, PageBreaksAtThePrintedPageSize) {
    MakeCanvas(1000, 1200);
    ShowPageBreaks = 1;
    PrintScale = 100.0;
    int scaleX = 0, scaleY = 0, width = 0, height = 0;
    PrintMargins(&scaleX, &scaleY, &width, &height);
    // The pixels checked below are these page sizes, so the test stops here if the margins give
    // others.
    ASSERT_EQ(846, width);
    ASSERT_EQ(1098, height);
    PaintCircuit(AcquireCircuitDC(), 1, 0);
    EXPECT_EQ(kBlack, Pixel(846, 500));
    EXPECT_EQ(kBlack, Pixel(500, 1098));
    EXPECT_EQ(kWhite, Pixel(845, 500));
    // Never while printing.
    MakeCanvas(1000, 1200);
    // The last argument marks the paint as printing.
    PaintCircuit(AcquireCircuitDC(), 1, 1);
    EXPECT_EQ(kWhite, Pixel(846, 500));
}

TEST_F(Painting, EraseFillsTheWholeClientWithTheBackground) {
    ElementColors[kElemCircuitBkgnd] = kPaletteGreen;
    // The circuit is empty and the grid is off, so each pixel has to be background. The filled
    // area must grow in units as the zoom shrinks: at 10 percent, 120 pixels span 1200 units.
    for (int zoom : {10, 100, 250}) {
        MakeCanvas(120, 80);
        ZoomPercent = zoom;
        PaintCircuit(AcquireCircuitDC(), 1, 0);
        EXPECT_EQ(120 * 80, CountColour(kGreen)) << zoom;
    }
}

// Text records of an enhanced metafile: where each text went.
struct TextRecord {
    std::string text;
    POINT at;
};

// Keeps text records of both kinds, since text drawn with an ANSI call may be stored as wide
// characters. offString counts bytes from the start of the record, hence the char pointer before
// the wide cast. The reference point is the position the text was drawn at, so it does not depend
// on the font.
int CALLBACK CollectTexts(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    auto* texts = reinterpret_cast<std::vector<TextRecord>*>(data);
    if (record->iType == EMR_EXTTEXTOUTA) {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
        const char* chars = reinterpret_cast<const char*>(record) + out->emrtext.offString;
        texts->push_back({std::string(chars, out->emrtext.nChars), POINT{out->emrtext.ptlReference.x, out->emrtext.ptlReference.y}});
    } else if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) + out->emrtext.offString);
        std::string narrow;
        // Cutting each character to a byte is enough for the ASCII labels compared here.
        for (DWORD i = 0; i < out->emrtext.nChars; ++i) narrow.push_back(static_cast<char>(chars[i]));
        texts->push_back({narrow, POINT{out->emrtext.ptlReference.x, out->emrtext.ptlReference.y}});
    }
    // A zero would end the enumeration at this record.
    return 1;
}

// Records what draw puts out and lists its texts in drawing order. The callback gets nothing but
// the DC, so a test hands over its wire through a global set before the call. Closing the metafile
// ends the recording and yields the handle that is enumerated and then deleted.
std::vector<TextRecord> TextsOf(void (*draw)(HDC))
{
    HDC metafile = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    draw(metafile);
    HENHMETAFILE picture = CloseEnhMetaFile(metafile);
    std::vector<TextRecord> texts;
    // No DC or frame is needed, because the callback only reads the records and plays none of
    // them.
    EnumEnhMetaFile(nullptr, picture, CollectTexts, &texts, nullptr);
    DeleteEnhMetaFile(picture);
    return texts;
}

WireList* NumberedWire = nullptr;
void DrawNumberedWire(HDC dc) { DrawWire(dc, NumberedWire, kDrawNormal, 0, 0); }

TEST_F(Painting, NodeNumberOnItsSegmentAndGroundReadsZero) {
    ShowNodeNumbers = 1;
    // The wire on node 9 therefore reads 0, while node 7 keeps its own number.
    GroundNode = 9;
    struct Case {
        const char* what;
        int segment, node;
        const char* text;
        POINT at;
    } cases[] = {
        {"horizontal first segment", 1, 7, "7", {60, 23}},   // (20 + 100) / 2, (20 + 20 + 6) / 2
        {"vertical second segment", 2, 7, "7", {100, 64}},   // (20 + 100 + 9) / 2
        {"ground net", 1, 9, "0", {60, 23}},
    };
    for (const Case& c : cases) {
        // The segment that carries the number sits in the flags from bit 12 up: segment 2 adds
        // 0x2000.
        NumberedWire = AddWire({{20, 20}, {100, 20}, {100, 100}}, c.node,
                               kWireShowsNode | (static_cast<uint32_t>(c.segment) << 12));
        const std::vector<TextRecord> texts = TextsOf(DrawNumberedWire);
        ASSERT_EQ(1u, texts.size()) << c.what;
        EXPECT_EQ(c.text, texts[0].text) << c.what;
        EXPECT_EQ(c.at.x, texts[0].at.x) << c.what;
        EXPECT_EQ(c.at.y, texts[0].at.y) << c.what;
    }
    // None while the simulation runs, none without the longest-wire flag.
    SimRunning = 1;
    EXPECT_TRUE(TextsOf(DrawNumberedWire).empty());
    SimRunning = 0;
    // Keeps segment 1 but drops kWireShowsNode, so a segment alone shows no number.
    NumberedWire->Flags = 1u << 12;
    EXPECT_TRUE(TextsOf(DrawNumberedWire).empty());
    // SetUp does not reset the ground node, so a later test would otherwise inherit it.
    GroundNode = 0;
}

WireList* StackedWire = nullptr;
void DrawStackedEntry(HDC dc) { DrawWire(dc, StackedWire, kDrawNormal, 0, 0); }

TEST_F(Painting, BusLineNumberStacksAlongAVerticalEntry) {
    ShowBusLabels = 1;
    WireList* bus = AddWire({{0, 50}, {200, 50}}, 1, kWireBus);
    StackedWire = AddWire({{80, 50}, {80, 150}});
    StackedWire->Join1 = bus;
    // Pin1 holds the line number for the end joined through Join1. Along a vertical wire 12 is
    // written as two separate digits, the first 16 units below the bus at y = 66 and the next 10
    // further down.
    StackedWire->Pin1 = 12;
    const std::vector<TextRecord> texts = TextsOf(DrawStackedEntry);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("1", texts[0].text);
    EXPECT_EQ("2", texts[1].text);
    EXPECT_EQ(80, texts[0].at.x);
    EXPECT_EQ(66, texts[0].at.y);
    EXPECT_EQ(76, texts[1].at.y);
    // Not while the simulation runs.
    SimStepsLeft = 3;
    EXPECT_TRUE(TextsOf(DrawStackedEntry).empty());
    SimStepsLeft = 0;
}

TEST_F(Painting, ZoomStepCentresThePointOrStopsAtALimit) {
    // Three different stock cursors, so the handle returned tells which one was chosen.
    ZoomInCursor = LoadCursorA(nullptr, IDC_ARROW);
    ZoomOutCursor = LoadCursorA(nullptr, IDC_CROSS);
    ZoomLimitCursor = LoadCursorA(nullptr, IDC_NO);
    MakeCanvas(800, 600);
    AutoScaleStep = 1;
    // The clicked unit becomes the centre of the new view. Going in, pixel (700, 500) is unit
    // (700, 500), and at 200 percent the 800 by 600 canvas shows 400 by 300 units, so the scroll
    // is 700 - 200 = 500 and 500 - 150 = 350. Going out, unit (200, 175) less half of 800 by 600
    // is negative, and the scroll stops at 0.
    struct Case {
        const char* what;
        HCURSOR cursor;
        int zoom, scrollX, scrollY;
        POINT at;
        int newZoom, newX, newY;
        HCURSOR result;
        bool beep;
    } cases[] = {
        {"in", ZoomInCursor, 100, 0, 0, {700, 500}, 200, 500, 350, ZoomInCursor, false},
        {"out", ZoomOutCursor, 200, 100, 100, {200, 150}, 100, 0, 0, ZoomOutCursor, false},
        {"near the top left", ZoomInCursor, 100, 0, 0, {30, 20}, 200, 0, 0, ZoomInCursor, false},
        {"centre only", nullptr, 100, 0, 0, {600, 400}, 100, 200, 100, nullptr, false},
        {"at the top", ZoomInCursor, 2000, 40, 40, {10, 10}, 2000, 40, 40, ZoomLimitCursor, true},
        {"at the bottom", ZoomOutCursor, 10, 40, 40, {10, 10}, 10, 40, 40, ZoomLimitCursor, true},
        {"after a limit", ZoomLimitCursor, 2000, 40, 40, {10, 10}, 2000, 40, 40, ZoomLimitCursor, false},
    };
    for (const Case& c : cases) {
        // A new seam for each case starts the beep count at zero.
        seam = &InstallScriptedSeam();
        ZoomPercent = c.zoom;
        CircuitScrollX = c.scrollX;
        CircuitScrollY = c.scrollY;
        // At a limit, zoom and scroll stay as they are and the limit cursor comes back with one
        // beep. Passing that cursor in again changes nothing and stays silent.
        EXPECT_EQ(c.result, ZoomAtPoint(c.cursor, &c.at, 1)) << c.what;
        EXPECT_EQ(c.newZoom, ZoomPercent) << c.what;
        EXPECT_EQ(c.newX, CircuitScrollX) << c.what;
        EXPECT_EQ(c.newY, CircuitScrollY) << c.what;
        EXPECT_EQ(c.beep ? 1u : 0u, seam->CallsOf(SeamCall::kBeep).size()) << c.what;
    }
}

TEST_F(Painting, TitleOfTheRealWindowFollowsTheFirstChange) {
    InstallDrawingSeam();
    // Set again after the install, so that drawing goes to the bitmap and only the title reaches
    // the real window.
    CircuitSurfaceSeam = CircuitSurface{AcquireCanvas, ReleaseCanvas, CanvasClient};
    // STATIC is a system class and needs no registration; without WS_VISIBLE the window stays
    // hidden.
    CircuitWindow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, CircuitWindow);
    CircuitWindowOpen = 1;
    // From zero, the change below is the first one, which the title shows as a star after the path
    // and a 1 in brackets.
    ModifiedCount = 0;
    OpenMacro = nullptr;
    ZoomPercent = 200;
    std::strcpy(CircuitFileRecord.path, "C:\\CIRCUITS\\AMPLIFIER.CKT");
    SetCircuitModified();
    char title[200];
    GetWindowTextA(CircuitWindow, title, sizeof title);
    EXPECT_STREQ("C:\\CIRCUITS\\AMPLIFIER.CKT* 200%(1)", title);
    DestroyWindow(CircuitWindow);
    // The handle is dead after DestroyWindow, so the globals must stop naming it.
    CircuitWindow = nullptr;
    CircuitWindowOpen = 0;
    ModifiedCount = 0;
}

TEST_F(Painting, WiresCrossingTheWindowAreDrawnWithEveryPointOutside) {
    // Both ends lie off the canvas, yet the segment crosses it. A check of the points alone would
    // drop the wire.
    AddWire({{-500, 50}, {2000, 50}});
    AddWire({{50, -400}, {50, 900}});
    DrawAllWiresNow(AcquireCircuitDC());
    EXPECT_EQ(kBlue, Pixel(200, 50));
    EXPECT_EQ(kBlue, Pixel(50, 200));
}

WireList* FarWire = nullptr;
void DrawFarWire(HDC dc) { DrawWire(dc, FarWire, kDrawNormal, 0, 0); }

TEST_F(Painting, AMetafileGetsWiresFarOutsideTheWindowToo) {
    ShowNodeNumbers = 1;
    // On the 400 by 300 canvas this wire would be out of view. Its number in the metafile, at
    // (5000 + 5200) / 2 = 5100, shows that the window's area does not limit a recording.
    FarWire = AddWire({{5000, 5000}, {5200, 5000}}, 7, kWireShowsNode | (1u << 12));
    const std::vector<TextRecord> texts = TextsOf(DrawFarWire);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(5100, texts[0].at.x);
}

TEST_F(Painting, PictureSymbolsArePaintedLikeOtherDevices) {
    // A 2 x 2 packed bitmap, all red, as a picture entry.
    struct PackedDib {
        // The pixels follow the header directly, so a single memcpy moves the whole picture.
        BITMAPINFOHEADER header;
        uint32_t pixels[4];
    } dib{};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 2;
    dib.header.biHeight = 2;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 32;
    // Red in the bitmap's own byte order. All four pixels are equal, so the bottom-up row order
    // makes no difference.
    for (uint32_t& p : dib.pixels) p = 0x00ff0000;
    ObjLib* entry = AddTestLibEntry(163, "Clipboard-WMF", 0);
    entry->PictureForm = 0;
    // The entry gets a heap copy because it stays in the library until TearDown, after dib has
    // gone.
    entry->PictureBits = static_cast<unsigned char*>(std::malloc(sizeof dib));
    std::memcpy(entry->PictureBits, &dib, sizeof dib);
    entry->PictureSize = sizeof dib;
    ObjList* device = NewObject(entry, 60, 30, 0);
    ASSERT_NE(nullptr, device);
    PaintCircuit(AcquireCircuitDC(), 1, 0);
    // Two pixels each way from (60, 30) cover 60 to 61 and 30 to 31, so (62, 31) is just outside.
    EXPECT_EQ(kRed, Pixel(60, 30));
    EXPECT_EQ(kRed, Pixel(61, 31));
    EXPECT_EQ(kWhite, Pixel(62, 31));
    // Deleted or hidden, it is not.
    for (int hide : {0, 1}) {
        MakeCanvas(400, 300);
        // Each pass sets one cause and clears the other, so deletion and hiding are tested
        // separately.
        device->Flags = hide ? 0 : kFlagDeleted;
        device->Level = hide ? -1 : 0;
        PaintCircuit(AcquireCircuitDC(), 1, 0);
        EXPECT_EQ(kWhite, Pixel(60, 30)) << hide;
    }
}

void PaintWhole(HDC dc) { PaintCircuit(dc, 0, 0); }

TEST_F(Painting, TitleBoxOnTheFirstPageNumbersItselfOfAllPages) {
    PrintScale = 100.0;
    // Three pages across and two down.
    AddWire({{0, 0}, {2 * 846 + 100, 1098 + 100}});
    struct Case {
        int mode;
        std::vector<std::string> pages;
    } cases[] = {
        {0, {}},
        {1, {"Page Number: 1 of 6"}},
        {2, {"Page Number: 1 of 6", "Page Number: 2 of 6", "Page Number: 3 of 6", "Page Number: 4 of 6",
             "Page Number: 5 of 6", "Page Number: 6 of 6"}},
    };
    for (const Case& c : cases) {
        TitleBlock.Mode = c.mode;
        std::vector<std::string> pages;
        // A title box may write other texts too, so only those that begin with the page label are
        // kept, in the order they were drawn.
        for (const TextRecord& t : TextsOf(PaintWhole))
            if (t.text.rfind("Page Number:", 0) == 0) pages.push_back(t.text);
        EXPECT_EQ(c.pages, pages) << c.mode;
    }
    TitleBlock.Mode = 0;
}

}  // namespace
