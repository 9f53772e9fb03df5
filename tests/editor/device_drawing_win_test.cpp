// Palette pens and device drawing on a 32-bit memory bitmap, checked by
// pixels: outlines drawn twice in the XOR mode leave the bitmap as it was, a
// device turned and mirrored lands where its orientation puts it, damaged
// entries draw without failing, and the shipped library's symbols draw in
// every mode. Text pixels are never compared: fonts differ between machines.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "editor/circuit_painting_win.h"
#include "editor/control_records.h"
#include "editor/device_drawing_win.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "editor/symbol_primitives.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/gdi_objects_win.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/symbol_bounds.h"
#include "shell/shell_state.h"
#include "tests/editor/symbol_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Owns a 32-bit bitmap and the memory DC it is selected into. Drawing goes through the DC, while
// the tests read and fill the pixel memory directly. GDI may hold drawing calls back in a batch,
// so each direct access calls GdiFlush first.
class Bitmap {
public:
    Bitmap(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height stores the top row first, so pixel (x, y) is at y * width + x. At 32
        // bits a pixel the rows need no padding either.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        // The pixel memory belongs to the bitmap and goes away with it, so it is not freed
        // separately.
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        previous_ = SelectObject(dc_, bitmap_);
        bits_ = static_cast<uint32_t*>(bits);
        Fill(0xffffff);
    }
    ~Bitmap()
    {
        // The bitmap must leave the DC before it is deleted, because GDI does not delete a bitmap
        // that is still selected.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    // Takes the raw pixel word, red in the high colour byte, and not a COLORREF. White is the same
    // in both.
    void Fill(uint32_t value)
    {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = value;
    }
    // A pattern of many colours, so an XOR drawing that fails to undo itself
    // shows anywhere.
    void FillPattern()
    {
        GdiFlush();
        // The product is unsigned and wraps, which scatters neighbouring pixels over the colours:
        // pixel 1 gets 0x3779b1 and pixel 2 gets 0x6ef362. The mask keeps the unused top byte
        // zero.
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = uint32_t(i * 2654435761u) & 0xffffff;
    }
    COLORREF Pixel(int x, int y) const
    {
        GdiFlush();
        const uint32_t v = bits_[y * width_ + x] & 0xffffff;
        // The pixel word has red on top and COLORREF has it at the bottom, so the bytes change
        // places: 0xff0000 in memory is returned as RGB(255, 0, 0), which is 0x0000ff.
        return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
    std::vector<uint32_t> Snapshot() const
    {
        GdiFlush();
        std::vector<uint32_t> out(bits_, bits_ + width_ * height_);
        // The top byte is no part of the colour and drawing may change it, so it is cleared before
        // snapshots are compared.
        for (uint32_t& v : out) v &= 0xffffff;
        return out;
    }
    int Count(COLORREF colour) const
    {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += Pixel(x, y) == colour;
        return n;
    }
    int NotWhite() const { return width_ * height_ - Count(kWhite); }

private:
    int width_, height_;
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ previous_;
    uint32_t* bits_;
};

// The drawing code takes its colours, zoom, scroll and pin sizes from globals, so SetUp puts them
// at known values before each test. A test that changes others, such as ShowPropDelays, sets them
// itself.
class DeviceDrawingWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        ASSERT_TRUE(EnsureNodeStateColumns(kMinNodeStateColumns));
        IsColorDisplay = 1;
        // The width must be set before FinishPalettePens, which puts it into the pens.
        // SetPalettePens comes first of the two, since the finishing step copies its colours to
        // the brushes.
        PenWidth = 1;
        SetPalettePens(1);
        FinishPalettePens();
        // Everything is black except the three elements below, so a pixel's colour tells which
        // element drew it.
        for (int& c : ElementColors) c = kPaletteBlack;
        ElementColors[kElemSelect] = kPaletteRed;
        ElementColors[kElemCircuitBkgnd] = kPaletteWhite;
        ElementColors[kElemPin] = kPaletteBlue;
        ZoomPercent = 100;
        CircuitScrollX = CircuitScrollY = 0;
        DrawInColor = 1;
        DrawLedState = 0;
        HideDeviceNames = 1;
        ShowPinNames = ShowPinNumbers = 0;
        HidePinNames = HidePinNumbers = 1;
        // The pin tests rest on these sizes: a plain pin line runs 10 from its point, and one with
        // a circle starts 6 further out.
        PinLengthX = PinLengthY = 10;
        PinExtraX = PinExtraY = 6;
        JunctionSizeX = JunctionSizeY = 3;
        NowRow = 1;
        PlaceOrientation = 0;
    }
    void TearDown() override
    {
        FreeCircuitLists();
        HideDeviceNames = 0;
        HidePinNames = HidePinNumbers = 0;
        PlaceOrientation = 0;
    }
    ScriptedSeam* seam = nullptr;
};

TEST_F(DeviceDrawingWin, PaletteColoursPensAndBrushes) {
    EXPECT_EQ(RGB(255, 0, 0), GetPaletteColor(kPaletteRed));
    EXPECT_EQ(0xffffffu, GetPaletteColor(kPaletteWhite));
    EXPECT_EQ(0u, GetPaletteColor(kPaletteBlack));
    // An id outside the palette gives black.
    EXPECT_EQ(0u, GetPaletteColor(99));
    // On a monochrome display the result is 1 for White and 0 for Red, not an RGB colour.
    IsColorDisplay = 0;
    EXPECT_EQ(1u, GetPaletteColor(kPaletteWhite));
    EXPECT_EQ(0u, GetPaletteColor(kPaletteRed));
    IsColorDisplay = 1;

    Bitmap b(40, 40);
    // The flag starts at a value the call does not give, so the next check proves that it was
    // written.
    int stock = -1;
    HBRUSH old = SelectPaletteBrush(b.dc(), kPaletteRed, &stock);
    EXPECT_EQ(0, stock);
    HBRUSH made = CurrentBrush;
    ASSERT_NE(nullptr, made);
    // A flag of 0 says the brush was made for this call. RestoreBrush needs both the old brush and
    // the flag, and afterwards no current brush is left.
    RestoreBrush(b.dc(), old, stock);
    EXPECT_EQ(nullptr, CurrentBrush);

    // These ids resolve to brushes the system owns, which the flag value 1 reports. Ids with no
    // meaning of their own, such as -4, fall back to black.
    const struct {
        int id;
        int stockObject;
    } stocks[] = {{0, BLACK_BRUSH},         {16, WHITE_BRUSH}, {17, GRAY_BRUSH}, {18, LTGRAY_BRUSH},
                  {19, DKGRAY_BRUSH},       {20, BLACK_BRUSH}, {25, NULL_BRUSH}, {-4, BLACK_BRUSH}};
    for (const auto& s : stocks) {
        SCOPED_TRACE(s.id);
        old = SelectPaletteBrush(b.dc(), s.id, &stock);
        EXPECT_EQ(1, stock);
        EXPECT_EQ(GetStockObject(s.stockObject), GetCurrentObject(b.dc(), OBJ_BRUSH));
        RestoreBrush(b.dc(), old, stock);
        EXPECT_EQ(old, GetCurrentObject(b.dc(), OBJ_BRUSH));
    }

    DrawPaletteRect(b.dc(), 5, 5, 30, 30, kPaletteRed);
    EXPECT_EQ(kRed, b.Pixel(5, 5));
    EXPECT_EQ(kRed, b.Pixel(15, 15));
    // The right and bottom edges are left out, as with GDI's Rectangle: the square covers 5 to 29.
    EXPECT_EQ(kWhite, b.Pixel(30, 30));
    EXPECT_EQ(nullptr, CurrentPen);
}

TEST_F(DeviceDrawingWin, DrawModesAndPenWidths) {
    Bitmap b(10, 10);
    SetROP2(b.dc(), R2_COPYPEN);
    // An unsupported mode number returns -1 and leaves the DC's mode alone, while a supported one
    // returns the mode it replaces.
    EXPECT_EQ(-1, SetDrawMode(b.dc(), 1));
    EXPECT_EQ(R2_COPYPEN, GetROP2(b.dc()));
    EXPECT_EQ(R2_COPYPEN, SetDrawMode(b.dc(), 7));
    // Mode 7 is GDI's XOR pen, but the DC gets the inverted form. That one shows the pen's own
    // colour on a white ground and still undoes itself when drawn a second time.
    EXPECT_EQ(R2_NOTXORPEN, GetROP2(b.dc()));
    SetDrawMode(b.dc(), 13);
    EXPECT_EQ(R2_COPYPEN, GetROP2(b.dc()));

    // Returns the width it replaces, and changes the whole pen table at once.
    EXPECT_EQ(1, SetPenWidth(3));
    for (const LOGPEN& pen : PalettePens) EXPECT_EQ(3, pen.lopnWidth.x);
    EXPECT_EQ(3, SetPenWidth(1));

    // A monochrome display tells colours apart by pen style; the finishing
    // step makes White and Black solid and copies colours to the brushes.
    SetPalettePens(0);
    EXPECT_EQ(UINT(PS_DOT), PalettePens[kPaletteRed - kFirstPaletteId].lopnStyle);
    EXPECT_EQ(UINT(PS_DASHDOT), PalettePens[kPaletteCyan - kFirstPaletteId].lopnStyle);
    EXPECT_EQ(0u, PalettePens[kPaletteRed - kFirstPaletteId].lopnColor);
    EXPECT_EQ(RGB(255, 255, 255), PalettePens[kPaletteWhite - kFirstPaletteId].lopnColor);
    // The new width reaches the pens only through the finishing step. Green's brush is then black,
    // because the monochrome pens passed on their colour.
    PenWidth = 2;
    FinishPalettePens();
    EXPECT_EQ(2, PalettePens[kPaletteGreen - kFirstPaletteId].lopnWidth.x);
    EXPECT_EQ(0u, PaletteBrushes[kPaletteGreen - kFirstPaletteId].lbColor);
    SetPalettePens(1);
    FinishPalettePens();
    EXPECT_EQ(RGB(0, 255, 0), PaletteBrushes[kPaletteGreen - kFirstPaletteId].lbColor);
    EXPECT_EQ(UINT(PS_SOLID), PalettePens[kPaletteRed - kFirstPaletteId].lopnStyle);
    PenWidth = 1;
    SetPenWidth(1);
}

TEST_F(DeviceDrawingWin, ZoomedDcMapsByTheZoom) {
    // The window is not shown; it exists to have a DC that can be zoomed.
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    ZoomPercent = 200;
    HDC dc = nullptr;
    ASSERT_NE(nullptr, GetZoomDC(window, &dc));
    // At 200 percent the logical point (10, 10) falls on device pixel (20, 20).
    POINT p{10, 10};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(20, p.x);
    EXPECT_EQ(20, p.y);
    ReleaseDC(window, dc);
    // While a metafile is recorded the zoom is left out and the DC keeps the plain pixel mapping.
    DrawingToMetafile = 1;
    GetZoomDC(window, &dc);
    EXPECT_EQ(MM_TEXT, GetMapMode(dc));
    ReleaseDC(window, dc);
    DrawingToMetafile = 0;
    ZoomPercent = 100;
    DestroyWindow(window);
}

// An L of two lines with a small filled box near the end of its long arm:
// every one of the eight orientations puts the box somewhere else. An
// invisible rectangle (colour word 0) around the box still counts for the
// bounds.
ObjLib* LShapedEntry()
{
    ObjLib* e = AddTestLibEntry(1, "ELL", 0);
    e->Primitives = LinkChain({MakePrimitive(kPrimLine, 1, {{0, 0}, {40, 0}}),
                               MakePrimitive(kPrimLine, 1, {{0, 0}, {0, 20}}),
                               MakePrimitive(kPrimRectangle, 0, {{30, -10}, {39, -1}}),
                               MakePrimitive(kPrimRectangle, 0x1000 | 1, {{33, -7}, {37, -3}})});
    return e;
}

TEST_F(DeviceDrawingWin, TurnedAndMirroredDeviceLandsWhereItsOrientationSays) {
    ObjLib* e = LShapedEntry();
    // The symbol's bounds (0, -10, 40, 20) drawn at (100, 100) turn about
    // (120, 105); the box centre lies (15, -10) from it.
    const struct {
        unsigned orientation;
        int dx, dy;
    } cases[] = {
        {0, 15, -10},    {90, -10, -15},   {180, -15, 10},   {270, 10, 15},
        {0x200, -15, -10}, {0x25a, 10, -15}, {0x2b4, 15, 10}, {0x30e, -10, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        Bitmap b(240, 220);
        ObjList* d = NewObject(e, 100, 100, c.orientation);
        ASSERT_NE(nullptr, d);
        DrawObject(b.dc(), e, d, 100, 100, kDrawNormal);
        EXPECT_EQ(kBlack, b.Pixel(120 + c.dx, 105 + c.dy));
        // The other seven places must stay white, so a symbol that covered several of them would
        // not pass.
        for (const auto& other : cases) {
            if (other.dx != c.dx || other.dy != c.dy) {
                EXPECT_EQ(kWhite, b.Pixel(120 + other.dx, 105 + other.dy)) << other.orientation;
            }
        }
        // A bare symbol turns by the placing orientation.
        b.Fill(0xffffff);
        PlaceOrientation = c.orientation;
        DrawObject(b.dc(), e, nullptr, 100, 100, kDrawNormal);
        EXPECT_EQ(kBlack, b.Pixel(120 + c.dx, 105 + c.dy));
        PlaceOrientation = 0;
        DeleteDevice(d);
    }
}

// The surface seam holds plain function pointers, which cannot carry a bitmap, so the DC reaches
// them through this variable. Null means that there is no surface.
HDC SurfaceDc = nullptr;
HDC AcquireSurface() { return SurfaceDc; }
// Nothing to release: the DC belongs to the test's Bitmap.
void ReleaseSurface(HDC) {}
void SurfaceClient(RECT* rect) { *rect = RECT{0, 0, 240, 220}; }

TEST_F(DeviceDrawingWin, WithoutADcDrawsOnTheCircuitSurface) {
    ObjLib* e = LShapedEntry();
    Bitmap b(240, 220);
    SurfaceDc = b.dc();
    const CircuitSurface saved = CircuitSurfaceSeam;
    CircuitSurfaceSeam = CircuitSurface{AcquireSurface, ReleaseSurface, SurfaceClient};
    DrawObject(nullptr, e, nullptr, 100, 100, kDrawNormal);
    // The filled box has its centre at (35, -5) in the symbol, which is (135, 95) when drawn at
    // (100, 100).
    EXPECT_EQ(kBlack, b.Pixel(135, 95));
    // No surface: nothing is drawn and nothing fails.
    SurfaceDc = nullptr;
    DrawObject(nullptr, e, nullptr, 100, 100, kDrawHighlight);
    CircuitSurfaceSeam = saved;
    // Black and not the red of a highlight, so the second call did not touch the bitmap.
    EXPECT_EQ(kBlack, b.Pixel(135, 95));
}

TEST_F(DeviceDrawingWin, HighlightAndEraseColours) {
    ObjLib* e = LShapedEntry();
    ObjList* d = NewObject(e, 100, 100, 0);
    Bitmap b(240, 220);
    DrawObject(b.dc(), e, d, 100, 100, kDrawHighlight);
    EXPECT_EQ(kRed, b.Pixel(120, 100));      // the long arm's outline
    EXPECT_EQ(kRed, b.Pixel(135, 95));       // fills take the Select colour too
    DrawObject(b.dc(), e, d, 100, 100, kDrawErase);
    // Erasing draws the same shapes in the background colour, so it must reach every pixel the
    // highlight painted, fills included.
    EXPECT_EQ(0, b.NotWhite());
}

TEST_F(DeviceDrawingWin, XorOutlineDrawnTwiceLeavesTheBitmap) {
    ObjLib* e = AddTestLibEntry(1, "MIX", 3);
    e->Primitives = LinkChain({
        MakePrimitive(kPrimRectangle, 0x1000 | 2, {{0, 0}, {30, 20}}),
        MakePrimitive(kPrimEllipse, 1, {{5, 5}, {25, 15}}),
        MakePrimitive(kPrimPolygon, 0x1000 | 1, {{0, 30}, {20, 40}, {0, 50}, {0, 30}}, 4),
        MakePrimitive(kPrimPolyline, 1, {{40, 0}, {50, 10}, {40, 20}, {50, 30}}, 4),
        MakePrimitive(kPrimArc, 1, {{0, 0}, {40, 40}, {40, 0}, {0, 40}}),
        MakePrimitive(kPrimRoundRect, 1, {{10, 10}, {40, 30}, {6, 6}}),
        MakePrimitive(kPrimFloodFill, 1, {{15, 10}}),
    });
    // The whole pin record is replaced, so its allocated name is handed over to the new one;
    // otherwise nothing would point to it any more.
    e->Pins[1] = PinRecord{0, 10, '+', 0, e->Pins[1].PinName, 'l', 0, nullptr};
    e->Pins[2] = PinRecord{30, 10, 0, 0, e->Pins[2].PinName, 'r', 0, nullptr};
    e->Pins[3] = PinRecord{15, 20, 0, 0, e->Pins[3].PinName, 'd', 0, nullptr};
    // Unturned, turned, and both turned and mirrored.
    for (unsigned orientation : {0u, 90u, 0x2b4u}) {
        SCOPED_TRACE(orientation);
        ObjList* d = NewObject(e, 60, 60, orientation);
        Bitmap b(200, 200);
        b.FillPattern();
        const std::vector<uint32_t> before = b.Snapshot();
        DrawObject(b.dc(), e, d, 60, 60, kDrawXorOutline);
        // The first drawing has to change something, or a drawing that did nothing would pass the
        // comparison after the second.
        EXPECT_NE(before, b.Snapshot());
        DrawObject(b.dc(), e, d, 60, 60, kDrawXorOutline);
        EXPECT_EQ(before, b.Snapshot());
        DeleteDevice(d);
    }
}

TEST_F(DeviceDrawingWin, ControlRecordsAnimateFromStateWords) {
    ObjLib* e = AddTestLibEntry(1, "SWITCH", 0);
    // Word 11 chooses which of two boxes is filled.
    e->Primitives = LinkChain({MakePrimitive(kPrimLine, 1, {{0, 0}, {60, 0}}),
                               MakeControl(0x100 | 0x1, 11, 0, 0, 1), MakeControl(0x600 | 0x1, 11, 0, 1, 1),
                               MakePrimitive(kPrimRectangle, 0x1000 | 1, {{0, 10}, {19, 29}}),
                               MakePrimitive(kPrimRectangle, 0x1000 | 1, {{40, 10}, {59, 29}})});
    ObjList* d = NewObject(e, 20, 20, 0);
    Bitmap b(120, 80);
    // Word 11 is still zero here, which shows the first box. Drawn at (20, 20), that box covers x
    // 20 to 39 and the other 60 to 79, so the two test points lie inside one each.
    DrawObject(b.dc(), e, d, 20, 20, kDrawNormal);
    EXPECT_EQ(kBlack, b.Pixel(30, 40));
    EXPECT_EQ(kWhite, b.Pixel(70, 40));
    d->State[11] = 1;
    b.Fill(0xffffff);
    DrawObject(b.dc(), e, d, 20, 20, kDrawNormal);
    EXPECT_EQ(kWhite, b.Pixel(30, 40));
    EXPECT_EQ(kBlack, b.Pixel(70, 40));
    // Without state words, neither guarded box shows.
    b.Fill(0xffffff);
    DrawObject(b.dc(), e, nullptr, 20, 20, kDrawNormal);
    EXPECT_EQ(kWhite, b.Pixel(30, 40));
    EXPECT_EQ(kWhite, b.Pixel(70, 40));
    // The line has no control record guarding it and is drawn without state words too.
    EXPECT_EQ(kBlack, b.Pixel(50, 20));
}

TEST_F(DeviceDrawingWin, LedLightsFromItsNodesAndThePrintSetting) {
    ElementColors[kElemLed] = kPaletteRed;
    ObjLib* e = AddTestLibEntry(6, "LED", 1);
    e->Primitives = LinkChain({MakePrimitive(kPrimEllipse, 0x2000 | 2, {{0, 0}, {20, 20}})});
    ObjList* d = NewObject(e, 10, 10, 0);
    // Word 1 holds the node number of the LED's pin, which is why the test sets column 30 of
    // NodeStates. There, 1 lights the LED and 2 does not.
    d->State[1] = 30;
    Bitmap b(40, 40);
    NodeStates[1][30] = 1;
    DrawObject(b.dc(), e, d, 10, 10, kDrawNormal);
    EXPECT_EQ(kRed, b.Pixel(20, 20));
    NodeStates[1][30] = 2;
    DrawObject(b.dc(), e, d, 10, 10, kDrawNormal);
    // The bitmap still held the red of the drawing before, so an unlit LED has to paint its inside
    // with the background colour.
    EXPECT_EQ(kWhite, b.Pixel(20, 20));
    // The print setting overrides the node: it still holds 2, yet the LED is drawn lit.
    DrawLedState = 2;
    DrawObject(b.dc(), e, d, 10, 10, kDrawNormal);
    EXPECT_EQ(kRed, b.Pixel(20, 20));
    DrawLedState = 0;
    // Black and white output draws the device colour Black.
    DrawInColor = 0;
    NodeStates[1][30] = 1;
    DrawObject(b.dc(), e, d, 10, 10, kDrawNormal);
    EXPECT_EQ(kBlack, b.Pixel(20, 20));
    DrawInColor = 1;
}

TEST_F(DeviceDrawingWin, PinsDrawTheirLinesAndCircles) {
    ObjLib* e = AddTestLibEntry(1, "PINS", 3);
    e->Pins[1] = PinRecord{20, 20, 0, 0, e->Pins[1].PinName, 'r', 0, nullptr};
    e->Pins[2] = PinRecord{20, 40, '+', 0, e->Pins[2].PinName, 'r', 0, nullptr};
    e->Pins[3] = PinRecord{60, 60, 0, 0, e->Pins[3].PinName, 'q', 0, nullptr};
    Bitmap b(100, 100);
    DrawObject(b.dc(), e, nullptr, 0, 0, kDrawNormal);
    const COLORREF blue = RGB(0, 0, 255);
    EXPECT_EQ(blue, b.Pixel(25, 20));   // plain line 20..30
    // Three pixels past the end of the plain line, which shows that only the '+' pin is moved
    // outwards.
    EXPECT_EQ(kWhite, b.Pixel(33, 20));
    EXPECT_EQ(blue, b.Pixel(32, 40));   // long line 26..36
    EXPECT_EQ(blue, b.Pixel(20, 40));   // the circle's left edge
    EXPECT_EQ(kWhite, b.Pixel(60, 60)); // 'q' is not drawn
}

TEST_F(DeviceDrawingWin, DamagedEntriesDrawWithoutFailing) {
    ObjLib* e = AddTestLibEntry(172, "BROKEN", 2);
    std::vector<SymbolPrimitive*> records;
    // The record claims 2^30 points but carries four. The 300 after it claim a negative count, so
    // a loop or buffer that took the count as given would run far outside the record.
    records.push_back(MakePrimitive(kPrimPolygon, 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1 << 30));
    for (int i = 0; i < 300; ++i)
        records.push_back(MakePrimitive(kPrimPolygon, 1, {{i, 0}, {i, 5}, {i, 9}, {i, 2}}, INT32_MIN));
    // The control records name state words, pins and counts far outside what the device has, and
    // the primitive of kind 77 is one the drawing does not know.
    records.push_back(MakeControl(0x300 | 0x3f, 1 << 30, -5, 1 << 30, 1 << 30, 1 << 30, 1 << 30));
    records.push_back(MakeControl(0x100 | kActionPinPick, 0, 0, 0, 1 << 30));
    records.push_back(MakeControl(0x700 | kActionSetXY, 0, 0, 0, 9, 1, 1));
    records.push_back(MakePrimitive(77, 1, {{0, 0}}));
    e->Primitives = LinkChain(records);
    e->Pins[1].Direction = 'x';
    // The name is freed by hand because the record that replaces it holds a null name.
    std::free(e->Pins[2].PinName);
    e->Pins[2] = PinRecord{5, 5, '+', 0, nullptr, 'u', 0, nullptr};
    ObjList* d = NewObject(e, 10, 10, 90 | kOrientationMirrored);
    ASSERT_NE(nullptr, d);
    // Few state words and a pin table that claims no room make the device itself as short as its
    // entry is damaged.
    GiveStateWords(d, 3);
    d->PinTableAlloc = 0;
    Bitmap b(200, 200);
    for (int mode : {0, 1, 2, 3, 20, 22, 23}) {
        SCOPED_TRACE(mode);
        DrawObject(b.dc(), e, d, 10, 10, mode);
        DrawObject(b.dc(), e, nullptr, 10, 10, mode);
    }
    // Damage in some records must not silence the whole drawing.
    EXPECT_GT(b.NotWhite(), 0);

    // A picture entry whose bitmap header lies draws nothing and has no size.
    ObjLib* picture = AddTestLibEntry(163, "PICTURE", 0);
    picture->PictureForm = 0;
    picture->PictureSize = 48;
    picture->PictureBits = static_cast<unsigned char*>(std::calloc(48, 1));
    // The header claims 100000 by 100000 pixels, while after its 40 bytes only 8 are left for
    // pixel data.
    const int32_t header[3] = {40, 100000, 100000};
    std::memcpy(picture->PictureBits, header, sizeof header);
    // Byte 14 is the low byte of the header's bit count, which makes the claim 24 bits a pixel.
    picture->PictureBits[14] = 24;
    Bitmap p(50, 50);
    DrawObject(p.dc(), picture, nullptr, 0, 0, kDrawNormal);
    DrawObject(p.dc(), picture, nullptr, 0, 0, kDrawHighlight);
    EXPECT_EQ(0, p.NotWhite());
}

TEST_F(DeviceDrawingWin, PictureBitmapsDrawOneToOneAndOutlined) {
    ObjLib* picture = AddTestLibEntry(163, "PICTURE", 0);
    const int w = 8, h = 6;
    // 40 bytes of header and 8 * 6 * 4 = 192 of pixels make 232. Rows of 32-bit pixels end on a
    // four-byte boundary, so no padding is added.
    const size_t size = 40 + size_t(w * h * 4);
    picture->PictureForm = 2;
    picture->PictureSize = int32_t(size);
    picture->PictureBits = static_cast<unsigned char*>(std::calloc(size, 1));
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::memcpy(picture->PictureBits, &header, 40);
    uint32_t* pixels = reinterpret_cast<uint32_t*>(picture->PictureBits + 40);
    for (int i = 0; i < w * h; ++i) pixels[i] = 0x0000ff;  // blue
    // The device is placed at 90 degrees, yet the picture is expected unturned: 8 wide and 6 high
    // it covers x 10 to 17 and y 10 to 15. Turned, it would be 6 wide and leave (17, 15) white.
    ObjList* placed = NewObject(picture, 10, 10, 90);
    Bitmap b(40, 40);
    DrawObject(b.dc(), picture, placed, 10, 10, kDrawNormal);
    EXPECT_EQ(RGB(0, 0, 255), b.Pixel(10, 10));
    EXPECT_EQ(RGB(0, 0, 255), b.Pixel(17, 15));
    EXPECT_EQ(kWhite, b.Pixel(18, 10));
    EXPECT_EQ(0, SymbolRotation);
    Rect32 bounds;
    GetSymbolBounds(placed, picture, 10, 10, &bounds, 0, 0, 1, 1);
    EXPECT_EQ(10, bounds.left);
    // The right and bottom bounds lie one past the last pixel: 10 + 8 and 10 + 6.
    EXPECT_EQ(18, bounds.right);
    EXPECT_EQ(16, bounds.bottom);
    b.Fill(0xffffff);
    DrawObject(b.dc(), picture, placed, 10, 10, kDrawHighlight);
    EXPECT_EQ(kRed, b.Pixel(10, 10));
    // A highlighted picture is only a frame, so its inside stays as it was.
    EXPECT_EQ(kWhite, b.Pixel(13, 13));
}

TEST_F(DeviceDrawingWin, MetafilePicturesPlayAtTheirSizeAndOutline) {
    // A metafile of a red square, 100 units wide, stored as a picture of
    // 2540 by 2540 hundredths of a millimetre: 120 pixels on the screen.
    HDC recorder = CreateMetaFileA(nullptr);
    ASSERT_NE(nullptr, recorder);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(recorder, red);
    // Without a pen the square has no border in another colour, and its edge pixels can be tested
    // for red.
    SelectObject(recorder, GetStockObject(NULL_PEN));
    Rectangle(recorder, 0, 0, 120, 120);
    HMETAFILE metafile = CloseMetaFile(recorder);
    DeleteObject(red);
    ASSERT_NE(nullptr, metafile);
    // With no buffer the call returns the size needed; the second call below copies the bytes. The
    // metafile handle can then be deleted, since the entry has its own copy.
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    ObjLib* picture = AddTestLibEntry(163, "CLIP", 0);
    picture->PictureForm = 1;
    picture->PictureMapMode = MM_HIMETRIC;
    picture->PictureExtX = picture->PictureExtY = 2540;
    picture->Metafile = static_cast<unsigned char*>(std::calloc(size, 1));
    picture->MetafileSize = int32_t(size);
    GetMetaFileBitsEx(metafile, size, picture->Metafile);
    DeleteMetaFile(metafile);

    Bitmap b(200, 200);
    DrawObject(b.dc(), picture, nullptr, 40, 30, kDrawNormal);
    EXPECT_EQ(kRed, b.Pixel(100, 90));
    EXPECT_EQ(kRed, b.Pixel(41, 31));
    EXPECT_EQ(kWhite, b.Pixel(30, 20));
    EXPECT_EQ(kWhite, b.Pixel(170, 160));
    // A message box would mean that the drawing had reported a failure, even if some pixels came
    // out right.
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    b.Fill(0xffffff);
    DrawObject(b.dc(), picture, nullptr, 40, 30, kDrawHighlight);
    EXPECT_EQ(kRed, b.Pixel(40, 30));
    // The outline's far corner: 40 + 119 and 30 + 119, for a picture of 120 pixels each way.
    EXPECT_EQ(kRed, b.Pixel(159, 149));
    EXPECT_EQ(kWhite, b.Pixel(100, 90));
    DrawObject(b.dc(), picture, nullptr, 40, 30, kDrawErase);
    EXPECT_EQ(0, b.NotWhite());
}

// The texts a drawing writes, with their colour and anchor, read back from
// an enhanced metafile: no text pixels are compared.
struct DrawnText {
    std::string text;
    COLORREF colour;
    POINT at;
};

// Records arrive in the order they were drawn, so the last colour set is the one a text was
// written in. It is kept in a static between calls and reset at the header, the first record, so
// that one metafile's colour does not reach the next.
int CALLBACK CollectDrawnTexts(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    auto* texts = reinterpret_cast<std::vector<DrawnText>*>(data);
    static COLORREF colour = 0;
    if (record->iType == EMR_HEADER) colour = 0;
    if (record->iType == EMR_SETTEXTCOLOR) colour = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor;
    if (record->iType == EMR_EXTTEXTOUTA) {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
        // The offset counts bytes from the start of the record, and the text has no closing zero,
        // so its length must come from nChars.
        const char* chars = reinterpret_cast<const char*>(record) + out->emrtext.offString;
        texts->push_back({std::string(chars, out->emrtext.nChars), colour,
                          POINT{out->emrtext.ptlReference.x, out->emrtext.ptlReference.y}});
    } else if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) + out->emrtext.offString);
        std::string narrow;
        // Cutting each character to one byte is enough for the plain ASCII texts these tests look
        // for.
        for (DWORD i = 0; i < out->emrtext.nChars; ++i) narrow.push_back(static_cast<char>(chars[i]));
        texts->push_back({narrow, colour, POINT{out->emrtext.ptlReference.x, out->emrtext.ptlReference.y}});
    }
    // Any value but zero lets the enumeration go on to the next record.
    return 1;
}

// Draws into an enhanced metafile in memory and returns the texts in drawing order. The texts are
// copied out, so the metafile can be deleted before the return.
std::vector<DrawnText> TextsDrawn(ObjLib* entry, ObjList* device, int x, int y, int mode)
{
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    DrawObject(recorder, entry, device, x, y, mode);
    HENHMETAFILE picture = CloseEnhMetaFile(recorder);
    std::vector<DrawnText> texts;
    EnumEnhMetaFile(nullptr, picture, CollectDrawnTexts, &texts, nullptr);
    DeleteEnhMetaFile(picture);
    return texts;
}

// The result points into the vector and is good only as long as that lives. Callers that pass a
// temporary therefore compare it with null and do not keep it.
const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& text)
{
    for (const DrawnText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

TEST_F(DeviceDrawingWin, NameDelayBoxAndTextColoursByMode) {
    HideDeviceNames = 0;
    ShowPropDelays = 1;
    ElementColors[kElemDevice] = kPaletteGreen;
    ElementColors[kElemSymbolText] = kPaletteBlue;
    ObjLib* e = AddTestLibEntry(1, "GATE7", 0);
    e->RefX = 10;
    e->RefY = -4;
    e->Primitives = LinkChain({MakePrimitive(kPrimLine, 1, {{0, 0}, {20, 0}})});
    ObjList* d = NewObject(e, 130, 70, 0);
    ASSERT_NE(nullptr, d);
    d->Flags = kFlagNameShown | kFlagLabelShown;
    d->Delay = 0;
    SetDeviceStrings(d, "10k", "", "", "", "", "", "", "");
    d->LabelRect = {3, 0, 30, 8};
    // The device stands at (130, 70), so with this scroll it appears at (30, 20), the position
    // handed to the drawing below. The two must agree, because the label is placed from the
    // device's own position.
    CircuitScrollX = 100;
    CircuitScrollY = 50;
    const struct {
        // The name takes the Device colour and the label the symbol text colour. They part again
        // in the plain-name mode, where only the label turns red.
        int mode;
        COLORREF name, texts;
    } cases[] = {
        {kDrawNormal, RGB(0, 255, 0), RGB(0, 0, 255)},
        {kDrawHighlight, kRed, kRed},
        {kDrawHighlightPlainName, RGB(0, 255, 0), kRed},
        {kDrawErase, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::vector<DrawnText> texts = TextsDrawn(e, d, 30, 20, c.mode);
        const DrawnText* name = FindText(texts, "GATE7");
        ASSERT_NE(nullptr, name);
        EXPECT_EQ(c.name, name->colour);
        // 20 - 4, from the drawing position and RefY.
        EXPECT_EQ(16, name->at.y);  // the reference point below the origin
        const DrawnText* delay = FindText(texts, "1");  // the stored delay plus one
        ASSERT_NE(nullptr, delay);
        const DrawnText* label = FindText(texts, "10k");
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.texts, label->colour);
        EXPECT_EQ(33, label->at.x);  // 130 - 100 + 3
        EXPECT_EQ(30, label->at.y);  // 70 - 50 + 2 + 8
    }
    // The outline mode writes no text at all; a hidden name is not written.
    EXPECT_TRUE(TextsDrawn(e, d, 30, 20, kDrawXorOutline).empty());
    d->Flags &= ~kFlagNameShown;
    EXPECT_EQ(nullptr, FindText(TextsDrawn(e, d, 30, 20, kDrawNormal), "GATE7"));
    ShowPropDelays = 0;
    EXPECT_EQ(nullptr, FindText(TextsDrawn(e, d, 30, 20, kDrawNormal), "1"));
    CircuitScrollX = CircuitScrollY = 0;
}

TEST_F(DeviceDrawingWin, MeterShowsItsRangeAtItsTextPin) {
    ObjLib* e = AddTestLibEntry(205, "METER", 7);
    for (int i = 1; i <= 7; ++i) e->Pins[i].Direction = i == 5 || i == 6 ? 'x' : 'l';
    e->Primitives = LinkChain({MakePrimitive(kPrimRectangle, 1, {{-20, -20}, {20, 20}})});
    ObjList* d = NewObject(e, 0, 0, 0);
    ASSERT_NE(nullptr, d);
    // Word 20 chooses the range text: 4 gives "OHMS", and 0 with the SPICE letter 'v' gives "DC
    // A".
    d->State[20] = 4;
    std::vector<DrawnText> texts = TextsDrawn(e, d, 50, 50, kDrawNormal);
    EXPECT_NE(nullptr, FindText(texts, "OHMS"));
    d->State[20] = 0;
    d->SpiceLetter = 'v';
    texts = TextsDrawn(e, d, 50, 50, kDrawNormal);
    EXPECT_NE(nullptr, FindText(texts, "DC A"));
    // Pin 7 now ends the list, so the pins after it draw nothing.
    EXPECT_EQ('n', e->Pins[7].Direction);
}

TEST_F(DeviceDrawingWin, PinNumbersShowUnlessZero) {
    ObjLib* e = AddTestLibEntry(1, "NUM", 2);
    e->Pins[1] = PinRecord{0, 0, 0, 0, e->Pins[1].PinName, 'l', 0, nullptr};
    e->Pins[2] = PinRecord{0, 20, 0, 0, e->Pins[2].PinName, 'l', 0, nullptr};
    ObjList* d = NewObject(e, 0, 0, 0);
    ASSERT_NE(nullptr, d);
    // The pin table is indexed from 1, so two pins need room for at least three elements.
    ASSERT_GT(d->PinTableAlloc, 2);
    d->PinTable[1] = 14;
    d->PinTable[2] = 0;
    ShowPinNumbers = 1;
    HidePinNumbers = 0;
    const std::vector<DrawnText> texts = TextsDrawn(e, d, 40, 40, kDrawNormal);
    const DrawnText* fourteen = FindText(texts, "14");
    ASSERT_NE(nullptr, fourteen);
    EXPECT_EQ(43, fourteen->at.y);  // three below the pin line
    EXPECT_EQ(nullptr, FindText(texts, "0"));
}

// The shipped DEVICE.LIB and USER.LIB, read from copies in a scratch folder.
void ReadShippedLibrary()
{
    const std::string dir = EnterScratchDir();
    const std::string shipped = ReadBytes(std::string(FQ_TEST_DIST_DIR) + "/DEVICE.LIB");
    ASSERT_GT(shipped.size(), 100u);
    WriteBytes("DEVICE.LIB", shipped);
    WriteBytes("USER.LIB", ReadBytes(std::string(FQ_TEST_DIST_DIR) + "/USER.LIB"));
    FileRecord deviceLib{}, userLib{};
    int frame = 0;
    MainWindowUi = &frame;  // the reader insists on a frame
    std::strcpy(deviceLib.path, "DEVICE.LIB");
    std::strcpy(userLib.path, "USER.LIB");
    const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead);
    // The pointer leads to a local variable, so it is cleared before the assertion below can
    // return.
    MainWindowUi = nullptr;
    ASSERT_EQ(nullptr, failure) << failure;
    // The library files can still be open in their slots after reading, so whatever is open is
    // closed here.
    for (int slot = 0; slot < kRefNumCount; ++slot)
        if (RefNumTable[slot]) FileClose(slot);
}

TEST_F(DeviceDrawingWin, ShippedLibrarySymbolsDrawInEveryMode) {
    ReadShippedLibrary();
    if (HasFatalFailure()) return;
    ElementColors[kElemDevice] = kPaletteGreen;
    int drawn = 0;
    // The list is a ring whose head is no entry of its own, so the walk starts after the head and
    // stops on reaching it again.
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) {
        SCOPED_TRACE(e->Name);
        ObjList* d = NewObject(e, 100, 100, 0);
        for (unsigned orientation : {0u, 90u, 0x30eu}) {
            Bitmap b(240, 240);
            // If no device could be made, the entry is still drawn as a bare symbol.
            if (d) d->Orientation = orientation;
            DrawObject(b.dc(), e, d, 100, 100, kDrawNormal);
            // The shapes show in the Device colour (names are hidden, pins
            // and texts have colours of their own).
            if (e->Primitives) {
                EXPECT_GT(b.Count(kGreen), 20);
            }
            b.FillPattern();
            const std::vector<uint32_t> before = b.Snapshot();
            DrawObject(b.dc(), e, d, 100, 100, kDrawXorOutline);
            DrawObject(b.dc(), e, d, 100, 100, kDrawXorOutline);
            EXPECT_EQ(before, b.Snapshot());
            for (int mode : {2, 3, 20, 22, 23}) DrawObject(b.dc(), e, d, 100, 100, mode);
            DrawObject(b.dc(), e, nullptr, 100, 100, kDrawNormal);
        }
        ++drawn;
    }
    // Guards against an empty library, with which the loop would have tested nothing.
    EXPECT_GE(drawn, 10);
    EXPECT_EQ(nullptr, CurrentPen);
    EXPECT_EQ(nullptr, CurrentBrush);
}

// Every GDI object and DC a paint takes is given back by its end: a paint of
// the shipped library's symbols with their names, pins, the grid and the
// title box on a real window, text measured on the screen, and the same
// symbols drawn one by one outside a paint, where each drawing makes and
// deletes its own objects. The wrappers count what the GDI cannot tell.
TEST_F(DeviceDrawingWin, PaintsGiveBackEveryGdiObjectAndDc) {
    ReadShippedLibrary();
    if (HasFatalFailure()) return;
    HideDeviceNames = 0;
    ShowPinNames = ShowPinNumbers = 1;
    HidePinNames = HidePinNumbers = 0;
    ShowGrid = 1;
    GridX = GridY = 20;
    TitleBlock.Mode = 1;
    PrintScale = 100.0;
    int placed = 0;
    // Eight devices to a row, 60 apart: the tenth, with placed at 9, goes to (100, 100).
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next, ++placed)
        NewObject(e, 40 + 60 * (placed % 8), 40 + 60 * (placed / 8), 0);
    ASSERT_GE(placed, 10);
    CircuitWindow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 480, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, CircuitWindow);
    MeasureTextOnScreen = 1;
    Bitmap b(480, 400);
    SurfaceDc = b.dc();
    const CircuitSurface saved = CircuitSurfaceSeam;
    CircuitSurfaceSeam = CircuitSurface{AcquireSurface, ReleaseSurface, SurfaceClient};

    // The counters run on across tests, so only differences between the tallies mean anything.
    const GdiTally before = GdiCounts;
    PaintCircuitWindow(CircuitWindow);
    const GdiTally painted = GdiCounts;
    EXPECT_GT(painted.objectsMade, before.objectsMade) << "the paint made its fonts and pens";
    EXPECT_GT(painted.dcsTaken, before.dcsTaken) << "the paint took its DCs";
    // A null DC makes each drawing fetch the surface itself, so this loop also goes through the
    // taking and giving back of a DC.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        DrawObject(nullptr, d->Lib, d, d->X, d->Y, kDrawNormal);
    const GdiTally after = GdiCounts;
    EXPECT_GT(after.objectsMade, painted.objectsMade) << "outside a paint every drawing makes its own";
    // Measured from before the paint, so this covers the paint and the single drawings together.
    // The checks above that the counts rose keep it from holding merely because nothing was
    // counted.
    EXPECT_EQ(after.objectsMade - before.objectsMade, after.objectsDeleted - before.objectsDeleted);
    EXPECT_EQ(after.dcsTaken - before.dcsTaken, after.dcsGiven - before.dcsGiven);
    EXPECT_GT(b.NotWhite(), 0);

    // The seam and the globals go back before the bitmap is destroyed, so that later tests do not
    // draw on a deleted DC.
    CircuitSurfaceSeam = saved;
    SurfaceDc = nullptr;
    MeasureTextOnScreen = 0;
    DestroyWindow(CircuitWindow);
    CircuitWindow = nullptr;
    ShowGrid = 0;
    TitleBlock.Mode = 0;
    ShowPinNames = ShowPinNumbers = 0;
}

}  // namespace
