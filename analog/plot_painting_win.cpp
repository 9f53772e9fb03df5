/*
 * Paints a plot window in layers: background, frame and axes, readouts, axis captions, cursors,
 * then the traces with their legend. PaintPlot drives this from the slot's record, whose plot
 * rectangle and cell sizes it takes as already laid out, and selects the font, pen and colours
 * that AxisPainter draws with. It sets each trace's labelRect before DrawTrace uses it for the
 * legend entry. DrawTrace gets the curve's pixels from TracePixels and can also run alone on the
 * window's own DC, to select, erase or XOR one trace.
 */
#include "analog/plot_painting_win.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analog/plot_cursors_win.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "analog/trace_marks_win.h"
#include "analog/value_window_win.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

// Vectors of PlotPoint are cast to POINT arrays without a copy, so a change of PlotPoint's size
// has to stop the build.
static_assert(sizeof(POINT) == sizeof(PlotPoint), "trace points go to GDI as they are");

namespace {

constexpr int kTickLength = 6;
constexpr int kDotSpacing = 5;
// Used both to cut the name in DrawLegendEntry and to size labelRect in PaintPlot; the two must
// agree, or the clickable entry would not fit its text.
constexpr int kLegendCharacters = 7;
constexpr int kPenSampleLength = 30;
// Polyline takes the points of a curve in pieces of this many, each piece
// starting where the last one ended.
constexpr int kPolylinePiece = 5001;
// The bottom of the lowest row of buttons, below a quarter line.
constexpr int kLowestButtonBottom = 48;

COLORREF ElementColour(int element)
{
    return static_cast<COLORREF>(PaletteColorValue(ElementColor(element), IsColorDisplay));
}

COLORREF TextColour() { return DrawInColor ? ElementColour(kElemWaveText) : RGB(0, 0, 0); }

// On a monochrome display or with colour off each trace is black, and its line style is still
// applied.
COLORREF TraceColour(const PlotTrace& trace)
{
    if (!DrawInColor || !IsColorDisplay) return RGB(0, 0, 0);
    return static_cast<COLORREF>(PaletteColorValue(static_cast<int>(trace.colour), IsColorDisplay));
}

// An object selected into a DC for the lifetime of the variable, then
// deselected and, when owned, deleted.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned)
    {
        old_ = object ? SelectObject(dc, object) : nullptr;
    }
    // The old object goes back first, because GDI does not delete an object that is still
    // selected. With a null object nothing was selected and nothing is deleted.
    ~Selected()
    {
        if (old_) SelectObject(dc_, old_);
        if (owned_ && object_) DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
    bool owned_;
};

// 200 gives 2.0. Zero or a negative percentage counts as 1.0, so the divisions by the zoom below
// cannot divide by zero.
double Zoom(int32_t percent) { return percent > 0 ? percent / 100.0 : 1.0; }

std::string Short(double value)
{
    char text[kEngTextSize];
    FormatEngValueShort(static_cast<float>(value), text);
    return text;
}

void Text(HDC dc, int x, int y, const std::string& text)
{
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

SIZE Extent(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A grid line: solid, or one-pixel dots every five pixels.
void GridLine(HDC dc, int x1, int y1, int x2, int y2, bool solid, COLORREF colour)
{
    if (solid) {
        Line(dc, x1, y1, x2, y2);
        return;
    }
    // Dots are counted from the bottom of a vertical line and from the left of a horizontal one.
    // Parallel grid lines share their end points, so their dots line up. SetPixel takes the colour
    // directly, while a solid line uses the pen in the DC.
    if (x1 == x2) {
        for (int y = std::max(y1, y2); y >= std::min(y1, y2); y -= kDotSpacing) SetPixel(dc, x1, y, colour);
    } else {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += kDotSpacing) SetPixel(dc, x, y1, colour);
    }
}

struct AxisPainter {
    HDC dc;
    PlotWindow& w;
    COLORREF grid;
    bool Grid() const { return (w.displayFlags & kDisplayGrid) != 0; }
    bool EveryOther() const { return (w.displayFlags & kDisplayEveryOther) != 0; }

    // Rectangle leaves out its bottom coordinate, so the frame PaintPlot draws to plotBottom + 3
    // has its lower edge at plotBottom + 2, and the tick starts on it. A full line runs up to the
    // frame's upper edge at plotTop - 3.
    void XTick(int x, bool full)
    {
        Line(dc, x, w.plotBottom + 2, x, w.plotBottom + 2 - kTickLength);
        if (full) GridLine(dc, x, w.plotBottom + 2, x, w.plotTop - 3, (w.displayFlags & kDisplaySolidXGrid) != 0, grid);
    }
    void YTick(int y, bool full)
    {
        Line(dc, w.plotLeft, y, w.plotLeft + kTickLength, y);
        if (full) GridLine(dc, w.plotLeft, y, w.plotRight, y, (w.displayFlags & kDisplaySolidYGrid) != 0, grid);
    }
    // The text is centred under the tick by its measured width, so the label font must already be
    // selected in dc.
    void XValue(int x, double value)
    {
        const std::string text = Short(value);
        Text(dc, x - Extent(dc, text).cx / 2, w.plotBottom + 3, text);
    }
    void YValue(int y, double value)
    {
        const std::string text = Short(value);
        const SIZE size = Extent(dc, text);
        Text(dc, w.plotLeft - 2 - size.cx, y - size.cy / 2, text);
    }

    // Walks the cells from the left, with five cells to a division and a number at each division.
    // For a range of 0 to 6, a zoom of 200 and a pan fraction of 0.5, automatic scaling starts at
    // 3 and steps by 0.5.
    void LinearX()
    {
        // Numbers are left off when traces have their own x offset or units, since one row of
        // numbers could not be right for all of them.
        const bool values = (w.displayFlags & kDisplayXValues) &&
                            !(w.displayFlags & (kDisplayTraceOffsetX | kDisplayTraceUnitsX));
        const double step =
            ((w.scaleMode & kScaleManual) ? w.unitsPerDivX : (w.xMax - w.xMin) / 6) / Zoom(w.zoomX);
        double value = w.xMin + (w.xMax - w.xMin) * w.panFractionX;
        int label = 0;
        // The test of cellWidth keeps the loop from running forever when the layout gives no cell
        // size.
        for (int x = w.plotLeft, cell = 0; x <= w.plotRight && w.cellWidth > 0; x += w.cellWidth, ++cell) {
            const bool fifth = cell % 5 == 0;
            if (fifth && values) {
                if (!EveryOther() || label % 2 == 0) XValue(x, value);
                ++label;
            }
            // Advances at each division even when its number is left out, so the every-other
            // setting drops numbers without shifting the rest.
            if (fifth) value += step;
            if (Grid() && x < w.plotRight) XTick(x, fifth);
        }
    }

    // As LinearX, but upwards from the bottom. In manual mode zero lies in the middle of six
    // divisions: at 2 units per division the numbers start at -6, and with yMax = 6 and a pan
    // fraction of 0.5 they start at 0.
    void LinearY()
    {
        const bool values = (w.displayFlags & kDisplayYValues) &&
                            !(w.displayFlags & (kDisplayTraceOffsetY | kDisplayTraceUnitsY));
        const bool manual = (w.scaleMode & kScaleManual) != 0;
        const double step = manual ? w.unitsPerDivY / Zoom(w.zoomY) : (w.yMax - w.yMin) / (6 * Zoom(w.zoomY));
        double value = manual ? -3.0 * w.unitsPerDivY : w.yMin;
        value += (w.yMax - value) * w.panFractionY;
        int label = 0;
        for (int y = w.plotBottom, cell = 0; y >= w.plotTop && w.cellHeight > 0; y -= w.cellHeight, ++cell) {
            const bool fifth = cell % 5 == 0;
            if (fifth && values) {
                if (!EveryOther() || label % 2 == 0) YValue(y, value);
                ++label;
            }
            if (fifth) value += step;
            if (Grid() && y > w.plotTop) YTick(y, fifth);
        }
    }

    // A tick at every k x 10^j of each decade, the values at the decades.
    void LogX(const PlotArea& area)
    {
        const bool values = (w.displayFlags & kDisplayXValues) != 0;
        const int first = static_cast<int>(std::floor(Log10OrOne(w.xMin)));
        int label = 0;
        // One decade more than XDivisions is walked, because the first may begin left of the plot;
        // the pixel tests drop what falls outside. k = 10 falls on k = 1 of the next decade, and
        // only k = 1 gets a number, so no value is written twice.
        for (int j = first; j <= first + XDivisions; ++j) {
            for (int k = 1; k <= 10; ++k) {
                const double value = k * std::pow(10.0, j);
                const int x = ClampPixel(PlotXPixelExact(w, area, value, w.panX));
                // A number may lie up to a tick length beyond the edge, so a decade that rounds
                // just outside the plot keeps its label, while ticks must be inside.
                if (k == 1 && values && x >= w.plotLeft - kTickLength && x <= w.plotRight + kTickLength) {
                    if (!EveryOther() || label % 2 == 0) XValue(x, value);
                    ++label;
                }
                if (Grid() && x >= w.plotLeft && x <= w.plotRight) XTick(x, true);
            }
        }
    }

    // The same walk as LogX with the axes exchanged; each tick inside the plot gets a full grid
    // line here too.
    void LogY(const PlotArea& area)
    {
        const bool values = (w.displayFlags & kDisplayYValues) != 0;
        const int first = static_cast<int>(std::floor(Log10OrOne(w.yMin)));
        int label = 0;
        for (int j = first; j <= first + YDivisions; ++j) {
            for (int k = 1; k <= 10; ++k) {
                const double value = k * std::pow(10.0, j);
                const int y = ClampPixel(PlotYPixelExact(w, area, value, w.panY));
                if (k == 1 && values && y >= w.plotTop - kTickLength && y <= w.plotBottom + kTickLength) {
                    if (!EveryOther() || label % 2 == 0) YValue(y, value);
                    ++label;
                }
                if (Grid() && y >= w.plotTop && y <= w.plotBottom) YTick(y, true);
            }
        }
    }
};

// The quantity the y axis shows: the letter of the selected trace, else of
// the first, when all traces share it.
const char* YQuantity(const PlotWindow& w)
{
    // A name that starts with '@' has its letter before the closing character: "@r1[i]" gives I.
    // Otherwise it is the first character, so "v(2)" gives V. A name too short for this gives a
    // zero character.
    auto letter = [](const PlotTrace* t) {
        const size_t n = std::strlen(t->name);
        const char c = t->name[0] == '@' ? (n >= 2 ? t->name[n - 2] : '\0') : t->name[0];
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    const PlotTrace* t = w.selectedTrace ? w.selectedTrace : w.traces;
    if (!t) return nullptr;
    const char first = letter(t);
    // Without a selection one trace of another kind is enough to return null, which leaves the
    // axis without a quantity.
    if (!w.selectedTrace)
        for (const PlotTrace* other = w.traces; other; other = other->next)
            if (letter(other) != first) return nullptr;
    if (first == 'I') return "current";
    if (first == 'P') return "power";
    return "voltage";
}

void DrawLegendEntry(HDC dc, PlotWindow& w, PlotTrace& trace, int mode, COLORREF colour, HPEN pen)
{
    char name[kTraceNameSize + 1];
    TraceDisplayName(w, trace, name, sizeof name);
    std::string text(name);
    if (text.size() > kLegendCharacters) text.resize(kLegendCharacters);
    if ((w.displayFlags & kDisplayYValues) && (w.displayFlags & kDisplayTraceUnitsY) &&
        (w.scaleMode & kScaleManual)) {
        // The name is padded to eight characters so that the units start after the same number of
        // characters in each row. A trace without y units of its own shows the window's.
        text.resize(8, ' ');
        text += Short(trace.traceUnitsY != 0 ? trace.traceUnitsY : w.unitsPerDivY);
    }
    const RECT& r = *reinterpret_cast<const RECT*>(&trace.labelRect);
    const int x = r.left + ((w.displayFlags & kDisplaySymbols) ? PlotCharWidth + 1 : 0);
    const COLORREF background = ElementColour(kElemWaveBkgnd);
    HFONT font = CreateFontIndirectA(&LabelFont0);
    {
        // The block ends the font's use: it is deselected and deleted before the frame and the pen
        // sample are drawn.
        Selected selectedFont(dc, font, true);
        SetTextColor(dc, mode == kTraceErase ? background : colour);
        SetBkColor(dc, background);
        SetBkMode(dc, OPAQUE);
        Text(dc, x, r.top, text);
        SetBkMode(dc, TRANSPARENT);
    }
    // Erasing draws the frame as well, in the background colour, so that the frame of a trace
    // selected before disappears.
    if (mode == kTraceSelected || mode == kTraceErase) {
        HPEN frame = CreatePen(PS_SOLID, 0, mode == kTraceErase ? background : colour);
        Selected selectedPen(dc, frame, true);
        Selected hollow(dc, GetStockObject(NULL_BRUSH), false);
        Rectangle(dc, r.left - 1, r.top - 1, r.right + 2, r.bottom + 2);
    }
    // The pen belongs to DrawTrace, which still draws the curve with it, so it is only borrowed
    // here.
    Selected samplePen(dc, pen, false);
    Line(dc, r.left, r.top, r.left + kPenSampleLength, r.top);
}

// Clip regions are in device units, unlike the drawing coordinates, so the edges are scaled by
// viewport over window extent. With 2400 over 800, left 50 and right 250 become 150 and 750. Width
// and height are taken before left and top change. If the extents cannot be read the edges stay as
// they are.
void PrintedEdges(HDC dc, Rect32* edges)
{
    SIZE viewport{}, window{};
    GetViewportExtEx(dc, &viewport);
    GetWindowExtEx(dc, &window);
    if (!window.cx || !window.cy) return;
    const int width = edges->right - edges->left, height = edges->bottom - edges->top;
    edges->left = edges->left * viewport.cx / window.cx;
    edges->top = edges->top * viewport.cy / window.cy;
    edges->right = edges->left + width * viewport.cx / window.cx;
    edges->bottom = edges->top + height * viewport.cy / window.cy;
}

void DrawCurve(HDC dc, const std::vector<PlotPoint>& pixels, bool sweeps)
{
    const POINT* points = reinterpret_cast<const POINT*>(pixels.data());
    const int n = static_cast<int>(pixels.size());
    if (n == 0) return;
    if (sweeps) {
        // Several DC sweeps: each starts again at the left.
        MoveToEx(dc, points[0].x, points[0].y, nullptr);
        for (int i = 1; i < n; ++i) {
            // A step back in x marks the next sweep: for x = 10, 20, 30, 10, 20 the pen is lifted
            // at the fourth point, so no line runs back across the plot.
            if (points[i].x < points[i - 1].x) MoveToEx(dc, points[i].x, points[i].y, nullptr);
            else LineTo(dc, points[i].x, points[i].y);
        }
        return;
    }
    // A line needs two points, so a single one is set as a pixel.
    if (n == 1) {
        SetPixel(dc, points[0].x, points[0].y, GetTextColor(dc));
        return;
    }
    // Pieces share one point, so the curve has no gap: 10001 points go out as 0 to 5000 and 5000
    // to 10000. Stopping before n - 1 ensures that the last piece has at least two points.
    for (int start = 0; start < n - 1; start += kPolylinePiece - 1)
        Polyline(dc, points + start, std::min(kPolylinePiece, n - start));
}

}  // namespace

void DrawTrace(HDC dc, PlotWindow& w, PlotTrace& trace, int mode, int withLabel, int printing, int metafile)
{
    HWND window = static_cast<HWND>(w.window);
    HDC own = nullptr;
    if (!dc) dc = own = GetDC(window);
    if (!dc) return;
    const COLORREF colour = mode == kTraceErase ? ElementColour(kElemWaveBkgnd) : TraceColour(trace);
    // Selected and bold traces are two wide on the screen and one in print. Width 0 is a pen of
    // one device pixel at any scale, whereas width 1 is a logical unit that the mapping scales.
    int width = (mode == kTraceSelected || (w.displayFlags & kDisplayBoldTraces)) ? 2 : 0;
    if (width && printing) width = 1;
    // Styles 0 to 4 are GDI's solid, dashed and dotted pens; a higher number falls back to solid.
    HPEN pen = CreatePen(static_cast<int>(trace.lineStyle <= 4 ? trace.lineStyle : 0), width, colour);
    if (withLabel) DrawLegendEntry(dc, w, trace, mode, colour, pen);
    std::vector<PlotPoint> pixels;
    // The legend entry is already drawn at this point, so a trace that cannot be plotted still
    // shows its name. The pen has no owner yet and is deleted by hand, and the DC is given back
    // before the message box waits for the user.
    if (!TracePixels(w, trace, &pixels)) {
        DeleteObject(pen);
        if (own) ReleaseDC(window, own);
        MessageBoxId(w.window, IDS_INVALID_PLOT_VARIABLE, kUiOk | kUiIconExclamation);
        return;
    }
    // A region leaves out its bottom row, so one pixel more keeps a curve visible that runs along
    // plotBottom.
    Rect32 edges{w.plotLeft, w.plotTop - 1, w.plotRight, w.plotBottom + 1};
    if (printing) PrintedEdges(dc, &edges);
    {
        Selected tracePen(dc, pen, true);
        // For a metafile the rectangle is handed to the polyline routine and no clip region is
        // selected into the DC.
        if (metafile) {
            const RECT clip{edges.left, edges.top, edges.right, edges.bottom};
            DrawClippedPolyline(dc, &clip, reinterpret_cast<const POINT*>(pixels.data()),
                                static_cast<int>(pixels.size()), (w.flags & kPlotMarkPoints) != 0);
        } else {
            HRGN clip = CreateRectRgn(edges.left, edges.top, edges.right, edges.bottom);
            // SelectClipRgn works with a copy, so the region remains ours to delete below.
            SelectClipRgn(dc, clip);
            // In XOR mode a second drawing with the same pen takes the trace away again.
            const int oldMode = SetROP2(dc, mode == kTraceXor ? R2_NOTXORPEN : R2_COPYPEN);
            // A plot without a scale of its own uses its first vector.
            const ResultVector* scale = w.plot->scale ? w.plot->scale : w.plot->vectors;
            DrawCurve(dc, pixels, scale && scale->name && std::strcmp(scale->name, "sweep") == 0);
            if (w.flags & kPlotMarkPoints) {
                const RECT inside{edges.left, edges.top, edges.right, edges.bottom};
                Selected hollow(dc, GetStockObject(NULL_BRUSH), false);
                MarkDataPoints(dc, &inside, reinterpret_cast<const POINT*>(pixels.data()),
                               static_cast<int>(pixels.size()));
            }
            SetROP2(dc, oldMode);
            // Clipping is removed altogether, not put back to an earlier region, so the symbols
            // that follow are not cut at the plot's edges by it.
            SelectClipRgn(dc, nullptr);
            DeleteObject(clip);
        }
    }
    if (w.displayFlags & kDisplaySymbols) {
        const COLORREF background = ElementColour(kElemWaveBkgnd);
        const int oldMode = SetROP2(dc, mode == kTraceXor ? R2_NOTXORPEN : R2_COPYPEN);
        DrawTraceSymbols(dc, w, trace, reinterpret_cast<const POINT*>(pixels.data()), static_cast<int>(pixels.size()),
                         colour, background, mode == kTraceErase ? background : RGB(0, 0, 0));
        SetROP2(dc, oldMode);
    }
    if (own) ReleaseDC(window, own);
}

// Draws the x caption itself but only returns the y caption, which PaintPlot writes upright. The
// quantity names are also kept in the record as xCaption and yCaption; yCaption is null when the
// traces share no quantity.
void DrawAxisLabels(HDC dc, PlotWindow& w, int, char* yCaption, size_t size)
{
    const bool xValues = (w.displayFlags & kDisplayXValues) &&
                         !(w.displayFlags & (kDisplayTraceUnitsX | kDisplayTraceOffsetX));
    // The caption moves down one line when the axis numbers occupy the first.
    const int y = w.plotBottom + 2 + (xValues ? PlotLineHeight : 0);
    const char* ref = w.refVector && w.refVector->name ? w.refVector->name : "Ground";
    const ResultVector* scale = w.plot->scale ? w.plot->scale : w.plot->vectors;
    std::string unit, text;
    if (w.flags & kPlotXPhase) {
        w.xCaption = (w.flags & kPlotXRadians) ? "Phase(rad)" : "Phase(deg)";
        unit = (w.flags & kPlotXRadians) ? "rad" : "deg";
        text = std::string("Ref=") + ref + "  X=" + w.xCaption;
    } else {
        const int type = scale ? scale->type : 0;
        const char* name = VectorTypeName(type);
        const char* abbrev = VectorTypeAbbrev(type);
        w.xCaption = name ? name : "";
        unit = (w.flags & kPlotXDecibels) ? "dB" : (abbrev ? abbrev : "");
        text = std::string("Ref=") + ref + "  X=" + w.xCaption + "(" + unit + ")";
    }
    // On a linear axis with a grid the size of a division replaces the text built above, worked
    // out as in LinearX so that both agree.
    if (!PlotLogX(w) && (w.displayFlags & kDisplayGrid)) {
        const double step =
            ((w.scaleMode & kScaleManual) ? w.unitsPerDivX : (w.xMax - w.xMin) / 6) / Zoom(w.zoomX);
        text = std::string("Ref=") + ref + "  X=" + Short(step) + unit + "/Div";
    }
    if ((w.scaleMode & kScaleAuto) && w.zoomX != 100) text += " " + std::to_string(w.zoomX) + "%";
    // Centred by the average character width, not by measuring: 20 characters of width 8 start 80
    // pixels left of the middle.
    Text(dc, (w.plotLeft + w.plotRight) / 2 - static_cast<int>(text.size()) * PlotCharWidth / 2, y, text);

    const char* quantity = YQuantity(w);
    std::string caption;
    if (w.flags & kPlotYPhase) {
        w.yCaption = (w.flags & kPlotYRadians) ? "Phase(rad)" : "Phase(deg)";
        caption = std::string("Y=") + (quantity ? quantity : "") + "(" + ((w.flags & kPlotYRadians) ? "rad" : "deg") + ")";
    } else {
        w.yCaption = quantity;
        if (quantity) caption = std::string("Y=") + quantity + ((w.flags & kPlotYDecibels) ? "(db)" : "");
    }
    const bool autoScale = (w.scaleMode & kScaleAuto) != 0;
    // The returned caption gives way to the numbers on the axis. It stays when the numbers are
    // off, or when the traces have their own offsets in automatic scaling or their own units
    // otherwise. The empty string tells PaintPlot to write nothing.
    if ((w.displayFlags & kDisplayYValues) && ((autoScale && !(w.displayFlags & kDisplayTraceOffsetY)) ||
                                               (!autoScale && !(w.displayFlags & kDisplayTraceUnitsY))))
        caption.clear();
    CopyString(yCaption, size, caption.c_str());
}

void PaintPlot(HWND window, HDC dc, const RECT* area, int fill, int metafile, int printing)
{
    const int slot = PlotSlotFromHwnd(window);
    if (slot < 0) return;
    PlotWindow& w = PlotWindows[slot];
    HDC own = nullptr;
    if (!dc) dc = own = GetDC(window);
    if (!dc) return;
    SetBkMode(dc, TRANSPARENT);
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH background = CreateSolidBrush(ElementColour(kElemWaveBkgnd));
    const bool value = (w.flags & kPlotValueWindow) != 0;
    // The first case that applies wins: the whole client area is filled, or a frame is drawn five
    // units outside it for print, or just the given rectangle is filled.
    if (fill) {
        FillRect(dc, &client, background);
    } else if (printing) {
        Selected hollow(dc, GetStockObject(NULL_BRUSH), false);
        Rectangle(dc, client.left - 5, client.top - 5, client.right + 5, client.bottom + 5);
    } else if (area) {
        FillRect(dc, area, background);
        // Filling into the button strip paints over the buttons there, so those that exist are
        // asked to draw themselves again.
        if (area->top <= kPlotButtonBand && !value)
            for (void* button : {w.setButton, w.restoreButton, w.offButton, w.leftButton, w.rightButton,
                                 w.upButton, w.manButton, w.autoButton, w.downButton})
                if (button) InvalidateRect(static_cast<HWND>(button), nullptr, FALSE);
    }
    DeleteObject(background);
    if (value) {
        DrawMeterReadings(dc, own != nullptr, printing);
    } else if (!(w.flags & kPlotTooSmall) && w.plot) {
        // Below the button strip, and below its lowest buttons where a
        // large font pushes them further down than the strip's height.
        client.top += std::max(kPlotButtonBand, PlotLineHeight / 4 + kLowestButtonBottom);
        HFONT font = CreateFontIndirectA(&LabelFont0);
        // These selections end with the enclosing block, before ReleaseDC below, so the DC goes
        // back with its own font, pen and brush.
        Selected labelFont(dc, font, true);
        SetTextColor(dc, TextColour());
        const COLORREF gridColour = ElementColour(kElemWaveGrid);
        HPEN gridPen = CreatePen(PS_SOLID, 0, gridColour);
        Selected pen(dc, gridPen, true);
        Selected hollow(dc, GetStockObject(NULL_BRUSH), false);
        Rectangle(dc, w.plotLeft, w.plotTop - 3, w.plotRight, w.plotBottom + 3);
        if (w.displayFlags & (kDisplayGrid | kDisplayXValues | kDisplayYValues)) {
            // Done before GetPlotArea, whose result places the logarithmic ticks.
            UpdatePlotScale(w);
            PlotArea plotArea;
            GetPlotArea(w, nullptr, &plotArea);
            AxisPainter axes{dc, w, gridColour};
            if (PlotLogX(w)) axes.LogX(plotArea);
            else axes.LinearX();
            if (PlotLogY(w)) axes.LogY(plotArea);
            else axes.LinearY();
        }
        // Colour mode 1 draws normally here, as ReadoutColour singles out only kCursorErase.
        // Readouts 7 and 8 follow only in manual scaling or for a selected trace in offset mode.
        for (int readout = 1; readout <= 6; ++readout) DrawMeasurementReadout(slot, dc, 1, readout, 1, 0);
        if (w.flags & kPlotTransient) DrawMeasurementReadout(slot, dc, 1, 9, 1, 0);
        if ((w.scaleMode & kScaleManual) || ((w.scaleMode & kScaleOffset) && w.selectedTrace)) {
            DrawMeasurementReadout(slot, dc, 1, 7, 1, 0);
            DrawMeasurementReadout(slot, dc, 1, 8, 1, 0);
        }
        char yCaption[64];
        DrawAxisLabels(dc, w, slot, yCaption, sizeof yCaption);
        if (yCaption[0]) {
            HFONT font90 = CreateFontIndirectA(&LabelFont90);
            Selected upright(dc, font90, true);
            const SIZE size = Extent(dc, yCaption);
            // The text runs upwards, so it starts half its length below the middle: for a plot
            // from 100 to 300 and a length of 60 that is y = 230.
            Text(dc, w.plotLeft - PlotLineHeight, w.plotTop + (w.plotBottom - w.plotTop) / 2 + size.cx / 2, yCaption);
        }
        // The call above is skipped when neither grid nor numbers are shown, so it is made here
        // for the cursors and traces.
        UpdatePlotScale(w);
        // Cursors come before the traces, so the curves lie over their lines.
        DrawAllCursors(dc, window, 0, printing);
        const int x = client.left + PlotCharWidth / 2 + 1;
        int y = client.top + PlotLineHeight;
        // y is the bottom of a legend row; with a line height of 16 the rows are 18 apart.
        for (PlotTrace* t = w.traces; t; t = t->next, y += PlotLineHeight + 2) {
            char name[kTraceNameSize + 1];
            TraceDisplayName(w, *t, name, sizeof name);
            const int length = std::min(static_cast<int>(std::strlen(name)), kLegendCharacters);
            // The symbol stands left of the name, inside the entry a click picks.
            const int symbol = (w.displayFlags & kDisplaySymbols) ? PlotCharWidth + 1 : 0;
            // Must be set before DrawTrace, which places the legend entry by it. With a character
            // width of 8 and symbols shown, a name of six characters gives a width of 9 + 48 = 57.
            t->labelRect = Rect32{x, y - PlotLineHeight, x + symbol + PlotCharWidth * length, y};
            DrawTrace(dc, w, *t, t == w.selectedTrace ? kTraceSelected : kTraceNormal, 1, printing, metafile);
        }
    }
    // Only a paint of the screen marks the window as drawn; printing or a metafile leaves a
    // pending repaint in place.
    if (!printing && !metafile) ValidateRect(window, nullptr);
    if (own) ReleaseDC(window, own);
}
