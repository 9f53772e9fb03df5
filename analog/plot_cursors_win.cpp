/*
 * Draws the four cursors and nine readouts of a plot window and moves the picked cursor by mouse
 * or arrow keys. The functions work on a slot, found from the window handle where one is given,
 * and share its record: cursor pixels, flags and activeCursor, which also decides colours. A
 * moving cursor is an XOR image that a second pass removes, so DragPlotCursor and PlotKeyCommand
 * first wipe the normal image and draw one XOR image, and MoveShowingReadouts keeps exactly one on
 * the screen. A repaint after the movement brings the normal image back.
 */
#include "analog/plot_cursors_win.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "analog/analog_state.h"
#include "analog/plot_cursors.h"
#include "analog/plot_host.h"
#include "analog/plot_traces.h"
#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "analog/trace_keys_win.h"
#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "resources/resource_ids.h"

namespace {

// Bit 30 of WM_KEYDOWN's lParam is set when the key was already down, which marks an auto-repeat.
constexpr int kAutoRepeatBit = 1 << 30;

// The pixel step of the arrow keys and the rectangles of the cursor they
// move, repainted when the key is released.
int CursorKeyStep = 1;
Rect32 KeyLineRect, KeyTabRect;

COLORREF ElementColour(int element)
{
    return static_cast<COLORREF>(PaletteColorValue(ElementColor(element), IsColorDisplay));
}

bool InColour() { return DrawInColor && IsColorDisplay; }

COLORREF Background() { return DrawInColor ? ElementColour(kElemWaveBkgnd) : RGB(255, 255, 255); }

// The main window stands for the current slot, which can be negative, so callers test the result
// before they index PlotWindows.
int SlotOf(HWND window)
{
    if (window && window == static_cast<HWND>(MainWindowUi)) return CurrentPlotWindow;
    return PlotSlotFromHwnd(window);
}

bool IsXCursor(int cursor) { return cursor == 1 || cursor == 2; }

// The line flags are consecutive bits from a to d: cursor 3 gives kPlotCursorLineA << 2. The
// cursor must be 1 to 4, since 0 (none active) would shift by -1.
uint32_t LineBit(int cursor) { return kPlotCursorLineA << (cursor - 1); }

// The DC given, or a DC of the window for the life of the variable.
class TargetDc {
public:
    TargetDc(HWND window, HDC given)
    {
        if (given) {
            dc_ = given;
        } else {
            own_.emplace(window);
            dc_ = own_->Get();
        }
    }
    HDC get() const { return dc_; }

private:
    std::optional<WindowDc> own_;
    HDC dc_ = nullptr;
};

// The state of a DC put back when the variable goes.
class SavedDc {
public:
    explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    // RestoreDC brings back font, colours, background mode and ROP2 together, so the drawing code
    // need not undo each change.
    ~SavedDc() { RestoreDC(dc_, saved_); }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

// The pen's colour of a cursor in a draw mode.
COLORREF CursorPenColour(const PlotWindow& w, int cursor, int mode, int printing)
{
    // Erasing is tested first, so that a picked cursor is wiped in the background colour too. The
    // selection colour is kept out of print.
    if (mode == kCursorErase) return Background();
    if (w.activeCursor == cursor && !printing) return ElementColour(kElemSelect);
    if (!InColour()) return RGB(0, 0, 0);
    return ElementColour(IsXCursor(cursor) ? kElemWaveXCursor : kElemWaveYCursor);
}

// The tip lies on the plot's edge, with the tab above the top for a and b and to the right for c
// and d. With a character width of 8, a line height of 16, x = 100 and plotTop = 60 the corners
// are (100,60), (93,51), (93,43), (107,43) and (107,51). The caller's array must hold five points.
void TabPolygon(const PlotWindow& w, int cursor, const PlotPoint& at, POINT* corners)
{
    const int q = PlotCharWidth, h = PlotLineHeight;
    if (IsXCursor(cursor)) {
        const int x = at.x, top = w.plotTop;
        const POINT pentagon[5] = {{x, top},
                                   {x - q + 1, top - h / 2 - 1},
                                   {x - q + 1, top - h - 1},
                                   {x + q - 1, top - h - 1},
                                   {x + q - 1, top - h / 2 - 1}};
        std::memcpy(corners, pentagon, sizeof pentagon);
    } else {
        const int y = at.y, r = w.plotRight;
        const POINT pentagon[5] = {{r, y},
                                   {r + h / 2 + 1, y - q + 1},
                                   {r + h + 2, y - q + 1},
                                   {r + h + 2, y + q - 1},
                                   {r + h / 2 + 1, y + q - 1}};
        std::memcpy(corners, pentagon, sizeof pentagon);
    }
}

// The erased readouts of a moving cursor, the cursor moved, and the
// readouts drawn again: its own, its difference and for a and b in a
// transient window the frequency.
void MoveShowingReadouts(HWND window, int slot, int cursor, int direction, int step)
{
    const PlotWindow& w = PlotWindows[slot];
    const int difference = IsXCursor(cursor) ? 5 : 6;
    const bool frequency = IsXCursor(cursor) && (w.flags & kPlotTransient);
    // DrawMeasurementReadout fetches the value at the time of the call, so the erasing calls must
    // come before MovePlotCursor: they write the old digits in the background colour. Otherwise a
    // shorter new value would leave old digits behind it.
    auto readouts = [&](int mode) {
        DrawMeasurementReadout(slot, nullptr, mode, cursor, 0, 0);
        DrawMeasurementReadout(slot, nullptr, mode, difference, 0, 0);
        if (frequency) DrawMeasurementReadout(slot, nullptr, mode, 9, 0, 0);
    };
    // Expects one XOR image on the screen: this pass removes it at the old pixel, and the pass
    // after the move draws it at the new one. The picked cursor and the colours must stay the same
    // from one pass to the next, or they would not cancel.
    DrawCursor(nullptr, window, cursor, kCursorXor, 1, 0);
    readouts(kCursorErase);
    MovePlotCursor(cursor, slot, direction, step);
    DrawCursor(nullptr, window, cursor, kCursorXor, 1, 0);
    readouts(kCursorNormal);
}

// Follows the mouse along the cursor's axis until the button is released
// or the capture is lost; whether it moved. The simulator's completions and
// the quit message that arrive meanwhile are posted again afterwards.
bool FollowMouse(HWND window, int slot, int cursor, int pressX, int pressY)
{
    PlotWindow& w = PlotWindows[slot];
    bool moved = false;
    PlotDragMessages drag(window);
    MSG m;
    while (drag.Next(&m)) {
        if (m.message == WM_LBUTTONUP) break;
        if (m.message != WM_MOUSEMOVE || m.hwnd != window) continue;  // other input waits
        // Signed, because a captured mouse reports negative coordinates left of or above the
        // window: 0xFFFB is -5, not 65531. The clamp below then holds the target at the plot's
        // edge.
        const int px = static_cast<short>(LOWORD(m.lParam)), py = static_cast<short>(HIWORD(m.lParam));
        const PlotPoint* point = CursorPoint(w, cursor);
        const bool x = IsXCursor(cursor);
        const int target = x ? std::min(std::max(px, w.plotLeft), w.plotRight)
                             : std::min(std::max(py, w.plotTop), w.plotBottom);
        const int pixel = x ? point->x : point->y;
        // SetCursorPos below brings another mouse move, which ends here because the pointer then
        // stands on the cursor's pixel.
        if (target == pixel) continue;
        moved = true;
        // Right of an x cursor moves it right (0), below a y cursor down (1).
        const int direction = x ? (target > pixel ? 0 : 1) : (target > pixel ? 1 : 0);
        // Pixel rows grow downwards: cursor c at 120 with the mouse at 131 gives direction 1 and
        // step 11.
        MoveShowingReadouts(window, slot, cursor, direction, target > pixel ? target - pixel : pixel - target);
        // MovePlotCursor may pass the target to reach the next pixel that changes the value, so
        // the pointer is put on the pixel reached, which point shows by now. On the other axis it
        // stays where the press was.
        POINT on = x ? POINT{point->x, pressY} : POINT{pressX, point->y};
        ClientToScreen(window, &on);
        SetCursorPos(on.x, on.y);
    }
    return moved;
}

// The colour of a readout's text by the rules of per-trace units and
// offsets; the background colour hides a readout that means nothing.
COLORREF ReadoutColour(const PlotWindow& w, int readout, int colourMode)
{
    if (colourMode == kCursorErase) return Background();
    const COLORREF text = DrawInColor ? ElementColour(kElemWaveText) : RGB(0, 0, 0);
    const COLORREF select = ElementColour(kElemSelect);
    const PlotTrace* trace = w.selectedTrace;
    const COLORREF traceColour =
        trace && InColour() ? static_cast<COLORREF>(PaletteColorValue(static_cast<int>(trace->colour), IsColorDisplay))
                            : text;
    const bool ownUnits = (w.displayFlags & kDisplayTraceUnitsY) != 0;
    const bool offsets = (w.scaleMode & kScaleOffset) != 0;
    // With manual scaling and per-trace y units, the values of c, d and their difference mean
    // something only for a selected trace. Without one they are hidden, as the y cursors are.
    if ((w.scaleMode & kScaleManual) && ownUnits && (readout == 3 || readout == 4 || readout == 6)) {
        if (!trace) return Background();
        return readout == w.activeCursor ? select : traceColour;
    }
    // Readouts 1 to 4 have the number of their cursor, so this picks out the active one;
    // activeCursor 0 matches no readout.
    if (readout == w.activeCursor) return select;
    if (readout == 7 && offsets && trace) return traceColour;
    // Readout 7 takes the trace's colour only for offsets, readout 8 also when the trace has y
    // units of its own.
    if (readout == 8) {
        if (trace && (offsets || trace->traceUnitsY != 0)) return traceColour;
        if (!trace && ownUnits) return Background();
    }
    return text;
}

}  // namespace

void DrawCursor(HDC given, HWND window, int cursor, int mode, int withLine, int printing)
{
    const int slot = SlotOf(window);
    if (slot < 0 || slot >= kPlotSlotCount) return;
    PlotWindow& w = PlotWindows[slot];
    const PlotPoint* point = CursorPoint(w, cursor);
    if (!point || !w.window) return;
    const bool x = IsXCursor(cursor);
    if (x ? (point->x < w.plotLeft || point->x > w.plotRight) : (point->y < w.plotTop || point->y > w.plotBottom))
        return;
    // A hidden y cursor is painted over and not skipped, so that an earlier image of it
    // disappears.
    if (!x && mode == kCursorNormal && YCursorsHidden(w)) mode = kCursorErase;
    TargetDc windowDc(static_cast<HWND>(w.window), given);
    HDC dc = windowDc.get();
    // The order of these variables matters, as they are destroyed backwards: the old brush and pen
    // are selected again before the new ones are deleted, then the DC state is restored, and a DC
    // obtained here goes last. GDI does not delete a pen or brush that is still selected.
    SavedDc saved(dc);
    const bool colour = InColour() && mode != kCursorXor;
    const COLORREF penColour = CursorPenColour(w, cursor, mode, printing);
    OwnedPen pen(CreatePen(PS_SOLID, colour ? 1 : 0, penColour));
    OwnedBrush brush(CreateSolidBrush(DrawInColor ? ElementColour(kElemWaveBkgnd) : RGB(255, 255, 255)));
    SelectedObject penIn(dc, pen.Get());
    SelectedObject brushIn(dc, brush.Get());
    if (mode == kCursorXor) SetROP2(dc, R2_NOTXORPEN);
    if (withLine) {
        if (x) {
            MoveToEx(dc, point->x, w.plotTop, nullptr);
            LineTo(dc, point->x, w.plotBottom);
        } else {
            MoveToEx(dc, w.plotLeft, point->y, nullptr);
            LineTo(dc, w.plotRight, point->y);
        }
    }
    POINT corners[5];
    TabPolygon(w, cursor, *point, corners);
    Polygon(dc, corners, 5);
    // The letter is left out of the XOR image: text output does not follow the ROP2 mode, so a
    // second pass would not remove it.
    if (mode != kCursorXor) {
        if (PlotFont) SelectObject(dc, PlotFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, mode == kCursorErase ? Background() : colour ? ElementColour(kElemWaveText) : RGB(0, 0, 0));
        const char letter[2] = {static_cast<char>('a' + cursor - 1), '\0'};
        const int q = PlotCharWidth, h = PlotLineHeight, down = colour ? 0 : 1;
        const POINT at = x ? POINT{point->x - q / 2, w.plotTop - h - 2 + down}
                           : POINT{w.plotRight + q / 2 + 5, point->y - h / 2 + down};
        TextOutA(dc, at.x, at.y, letter, 1);
    }
}

void DrawAllCursors(HDC dc, HWND window, int mode, int printing)
{
    const int slot = SlotOf(window);
    if (slot < 0 || slot >= kPlotSlotCount) return;
    const PlotWindow& w = PlotWindows[slot];
    // a is drawn last and so lies on top where tabs overlap; CursorAtPoint searches from a to d
    // and finds the same one.
    for (int cursor = 4; cursor >= 1; --cursor)
        DrawCursor(dc, window, cursor, mode, (w.flags & LineBit(cursor)) != 0, printing);
}

int CursorAtPoint(HWND window, int x, int y)
{
    const int slot = SlotOf(window);
    if (slot < 0 || slot >= kPlotSlotCount || (PlotWindows[slot].flags & kPlotValueWindow)) return 0;
    for (int cursor = 1; cursor <= 4; ++cursor) {
        Rect32 line, tab;
        CursorRects(slot, cursor, &line, &tab);
        if (x >= tab.left && x < tab.right && y >= tab.top && y < tab.bottom) return cursor;
    }
    return 0;
}

void InvalidatePlotArea(int slot)
{
    if (slot < 0 || slot >= kPlotSlotCount) return;
    PlotWindow& w = PlotWindows[slot];
    w.activeCursor = 0;
    if (w.window) InvalidateRect(static_cast<HWND>(w.window), nullptr, TRUE);
}

int DragPlotCursor(HWND window, int x, int y)
{
    const int slot = SlotOf(window);
    const int cursor = CursorAtPoint(window, x, y);
    if (slot < 0 || !cursor) return 0;
    PlotWindow& w = PlotWindows[slot];
    // A press on a hidden y cursor's tab counts as handled but picks nothing.
    if (!IsXCursor(cursor) && YCursorsHidden(w)) return 1;
    const int old = w.activeCursor;
    // Set before any drawing, because readout and pen colours depend on it: the old cursor is then
    // redrawn plain and the new one in the selection colour.
    w.activeCursor = cursor;
    // ShowCursor keeps a count, so this call and the one with TRUE after the drag must stay
    // paired, with no return between them.
    ShowCursor(FALSE);
    if (old && old != cursor) {
        DrawMeasurementReadout(slot, nullptr, kCursorNormal, old, 1, 0);
        DrawCursor(nullptr, window, old, kCursorNormal, (w.flags & LineBit(old)) != 0, 0);
        InvalidateCursor(old, slot, 0);
    }
    DrawMeasurementReadout(slot, nullptr, kCursorNormal, cursor, 1, 0);
    // The erase wipes the normal image with its letter; the XOR image that follows is the one
    // MoveShowingReadouts expects to find.
    DrawCursor(nullptr, window, cursor, kCursorErase, 1, 0);
    DrawCursor(nullptr, window, cursor, kCursorXor, 1, 0);
    // Drawn already: a paint now would cut into the XOR line. Where the
    // cursor was is repainted after the drag.
    InvalidateCursor(cursor, slot, 1);
    Rect32 startLine, startTab;
    CursorRects(slot, cursor, &startLine, &startTab);
    const bool moved = FollowMouse(window, slot, cursor, x, y);
    ShowCursor(TRUE);
    // After a first click old differs from cursor, so the cursor stays picked for the arrow keys.
    if (!moved && old == cursor) w.activeCursor = 0;
    PlotHost.InvalidateArea(w.window, &startLine, 0);
    PlotHost.InvalidateArea(w.window, &startTab, 0);
    InvalidateCursor(cursor, slot, 0);
    DrawMeasurementReadout(slot, nullptr, kCursorNormal, cursor, 1, 0);
    return 1;
}

int PlotKeyCommand(HWND window, UINT message, WPARAM key, LPARAM keyData)
{
    const int slot = SlotOf(window);
    if (slot < 0 || slot >= kPlotSlotCount) return 0;
    PlotWindow& w = PlotWindows[slot];
    const int cursor = w.activeCursor;
    if (!cursor) return TraceKeyCommand(slot, message, key, keyData);
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    const bool vertical = key == VK_UP || key == VK_DOWN;
    if (!cursor || !w.window || !((horizontal && IsXCursor(cursor)) || (vertical && !IsXCursor(cursor)))) return 0;
    HWND plot = static_cast<HWND>(w.window);
    // Both places are repainted, where the cursor is now and where the first key press found it,
    // which replaces the XOR image by the normal one.
    if (message == WM_KEYUP) {
        InvalidateCursor(cursor, slot, 0);
        PlotHost.InvalidateArea(w.window, &KeyLineRect, 0);
        PlotHost.InvalidateArea(w.window, &KeyTabRect, 0);
        return 1;
    }
    if (message != WM_KEYDOWN) return 0;
    // The first press prepares the XOR image and notes the starting rectangles, and the repeats
    // rely on both. The steps grow 1, 2, 3, 4, so a press with three repeats moves at least 10
    // pixels unless an edge stops it.
    if (!(keyData & kAutoRepeatBit)) {
        DrawCursor(nullptr, plot, cursor, kCursorErase, 1, 0);
        DrawCursor(nullptr, plot, cursor, kCursorXor, 1, 0);
        CursorRects(slot, cursor, &KeyLineRect, &KeyTabRect);
        CursorKeyStep = 1;
    } else {
        ++CursorKeyStep;
    }
    const int direction = key == VK_LEFT || key == VK_DOWN ? 1 : 0;
    MoveShowingReadouts(plot, slot, cursor, direction, CursorKeyStep);
    return 1;
}

void DrawMeasurementReadout(int slot, HDC given, int colourMode, int readout, int withLabel, int measure)
{
    CursorReadout r;
    if (!GetCursorReadout(slot, readout, &r)) return;
    PlotWindow& w = PlotWindows[slot];
    if (!w.window) return;
    HWND window = static_cast<HWND>(w.window);
    TargetDc windowDc(window, given);
    HDC dc = windowDc.get();
    SavedDc saved(dc);
    // A given DC must come with its font already selected, as PaintPlot does it.
    if (!given) {
        if (PlotFont) SelectObject(dc, PlotFont);
        SetBkColor(dc, Background());
    }
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, Background());
    SetTextColor(dc, ReadoutColour(w, readout, colourMode));
    char value[kEngTextSize];
    FormatEngValue(static_cast<float>(r.value), value, 0);
    // The label's width: from a window DC when the output is a metafile.
    SIZE label{};
    {
        // A value drawn alone starts where the label ends, so the label must be measured in the
        // font it was drawn with.
        TargetDc measuring(window, measure ? nullptr : dc);
        SavedDc kept(measuring.get());
        if (measure && PlotFont) SelectObject(measuring.get(), PlotFont);
        GetTextExtentPoint32A(measuring.get(), r.label, static_cast<int>(std::strlen(r.label)), &label);
    }
    if (withLabel) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%s", r.label, value);
        TextOutA(dc, r.x, r.y, text, static_cast<int>(std::strlen(text)));
        if (readout == 7 || readout == 8) {
            const char* caption = (w.scaleMode & kScaleOffset) && w.selectedTrace ? "Offsets" : "Units/Div";
            TextOutA(dc, PlotCharWidth / 2 + 52, r.y, caption, static_cast<int>(std::strlen(caption)));
        }
    } else {
        TextOutA(dc, r.x + label.cx, r.y, value, static_cast<int>(std::strlen(value)));
    }
}
