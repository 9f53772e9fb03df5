// The waveform window's drawing under Wine: ticks drawn one by one into a
// bitmap give the picture one repaint gives, across the ring's wrap and
// with the rows scrolled; state boxes by condition.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "digital/digital_state.h"
#include "digital/trace_buffers.h"
#include "digital/wave_geometry.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/program_options.h"
#include "shell/shell_fonts_win.h"
#include "shell/shell_state.h"
#include "shell/wave_drawing_win.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scripted_seam.h"

namespace {

constexpr int kWidth = 420, kHeight = 160;

// A 32-bit top-down bitmap selected into a memory DC, read back by pixel.
class Canvas {
public:
    Canvas()
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    uint32_t At(int x, int y) const
    {
        GdiFlush();
        return bits_[y * kWidth + x] & 0xffffff;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

class WaveDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallScriptedSeam();
        CopyString(PlotFontName, "Arial");
        MakeLabelFonts();
        IsColorDisplay = 1;
        DefaultElementColors(ElementColors);
        ASSERT_TRUE(InitCircuitLists());
        ObjLib* probe = AddTestLibEntry(kKindProbe, "SCOPE", 1);
        const char* names[] = {"QC", "QB", "QA"};
        for (const char* name : names) {
            ObjList* d = PlaceLast(probe);
            SetDeviceStrings(d, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        FreeTraceBuffers();
        BuildTraceBuffers();
        SetSimulatorStartValues();
        WaveScrollY = 0;
    }
    void TearDown() override
    {
        FreeCircuitLists();
        SetSimulatorStartValues();
        WaveScrollY = 0;
    }
    // Sample of row k at tick t: every row its own rhythm, floating now and
    // then, so steps of every kind appear.
    static int Level(int row, int tick)
    {
        const int phase = (tick / (row + 2)) % 5;
        return phase == 4 ? 2 : phase & 1;
    }
    // One tick as the simulator runs it: the probes record, the window
    // draws, then the counters advance.
    void Tick(HDC dc, const RECT& client)
    {
        ++SimTickCount;
        int row = 0;
        for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next, ++row)
            t->Samples[WaveSampleIndex] = Level(row, SimTickCount);
        ScrollWaveTraces(dc, client, WaveColumn, nullptr);
        if (++WaveColumn > WaveColumnWidth) WaveColumn = 1;
        if (++WaveSampleIndex > kTraceSamples) WaveSampleIndex = 1;
    }
};

// Ticks 2040 to 2060 drawn one by one equal one repaint, the tick numbers
// aside (above y 11), for X = 8 and 3 and with the rows scrolled.
TEST_F(WaveDrawingTest, TicksDrawnOneByOneEqualARepaint)
{
    struct Case {
        int magnification, scrollY;
    };
    const Case cases[] = {{8, 0}, {3, 0}, {8, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magnification);
        WaveXMagnification = c.magnification;
        WaveColumnWidth = WaveColumnWidthFor(c.magnification);
        WaveScrollY = c.scrollY;
        const RECT client{0, 0, kWidth, kHeight};
        Canvas ticked, repainted;
        // The run so far: ticks 1 to 2039 recorded, the ring about to wrap.
        SimTickCount = 0;
        WaveColumn = 1;
        WaveSampleIndex = 1;
        for (int tick = 1; tick < 2040; ++tick) {
            ++SimTickCount;
            int row = 0;
            for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next, ++row)
                t->Samples[WaveSampleIndex] = Level(row, SimTickCount);
            WaveDrawnColumn = WaveColumn;
            if (++WaveColumn > WaveColumnWidth) WaveColumn = 1;
            if (++WaveSampleIndex > kTraceSamples) WaveSampleIndex = 1;
        }
        DrawWaveWindow(ticked.Dc(), client);
        for (int tick = 2040; tick <= 2060; ++tick) Tick(ticked.Dc(), client);
        EXPECT_LT(WaveSampleIndex, 20);
        DrawWaveWindow(repainted.Dc(), client);
        const WaveLayout layout = LayoutFor(client);
        const int left = kWidth - WaveVisibleTicks(layout) * c.magnification;
        int differences = 0, firstX = -1, firstY = -1;
        for (int y = 11; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (x < WaveTraceLeft(layout) ? false : x <= left) continue;
                if (ticked.At(x, y) == repainted.At(x, y)) continue;
                if (!differences++) firstX = x, firstY = y;
            }
        EXPECT_EQ(differences, 0) << "first at " << firstX << ", " << firstY;
        // The picture is not empty: the newest steps stand at R - X.
        const COLORREF wave = static_cast<COLORREF>(PaletteColorValue(ElementColor(kElemWaveform), 1));
        const uint32_t waveBits = (GetRValue(wave) << 16) | (GetGValue(wave) << 8) | GetBValue(wave);
        int waveform = 0;
        for (int y = 0; y < kHeight; ++y) waveform += repainted.At(kWidth - c.magnification, y) == waveBits;
        EXPECT_GE(waveform, 3);
    }
}

// A state box is empty with no condition, its lower half filled for low,
// its upper half for high.
TEST_F(WaveDrawingTest, StateBoxShowsTheCondition)
{
    const COLORREF box = static_cast<COLORREF>(PaletteColorValue(ElementColor(kElemBreakBox), 1));
    const uint32_t boxBits = (GetRValue(box) << 16) | (GetGValue(box) << 8) | GetBValue(box);
    for (int condition = 0; condition <= 2; ++condition) {
        Canvas canvas;
        RECT all{0, 0, kWidth, kHeight};
        FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DrawStateBox(canvas.Dc(), Rect32{2, 10, 10, 22}, condition);
        const bool upper = canvas.At(6, 12) == boxBits, lower = canvas.At(6, 19) == boxBits;
        EXPECT_EQ(upper, condition == 2) << condition;
        EXPECT_EQ(lower, condition == 1) << condition;
        EXPECT_EQ(canvas.At(2, 15), boxBits);
    }
}

}  // namespace
