/*
 * Runs the waveform window, a child of the circuit window, and connects it to the simulator, the
 * editor and the Waveforms command through tables of function pointers. CreateWaveWindow sets the
 * shared handle, brush, open flag and menu item, and DestroyWave takes them back when the window
 * goes. A tick reaches the screen through ScrollWaveWindow, while WM_PAINT redraws everything from
 * the trace buffers. Clicks are matched against the label rectangles of the last drawing, either
 * to change a break condition or to drag a row. InstallWaveWindowHost has to run before the tables
 * lead here.
 */
#include "shell/wave_window_win.h"

#include <cstring>

#include "digital/digital_state.h"
#include "digital/logic_probe.h"
#include "digital/sim_host.h"
#include "digital/trace_buffers.h"
#include "digital/wave_geometry.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/gdi_objects_win.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/shell_fonts_win.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "shell/wave_drawing_win.h"
#include "shell/waveforms_command.h"
#include "shell/window_classes_win.h"

namespace {

constexpr char kWaveClass[] = "WaveWindow";
// A zero-based position in the main menu, not a command id: a popup inserted before it would send
// the window's menu item elsewhere.
constexpr int kViewPopup = 3;
// The window's top lies this far down the circuit window, in thousandths.
constexpr int kTopPerMille = 417;
constexpr int kCaptionSize = 31;

HWND WaveHandle() { return static_cast<HWND>(WaveWindowHandle); }

// The window's rectangle on the screen, kept inside the circuit window's
// client area.
void StoreWaveRect(HWND window)
{
    RECT r{}, area{};
    GetWindowRect(window, &r);
    if (CircuitWindow) {
        GetClientRect(CircuitWindow, &area);
        // Both rectangles must be in screen coordinates to be compared; the area is passed as its
        // two corner points.
        MapWindowPoints(CircuitWindow, nullptr, reinterpret_cast<POINT*>(&area), 2);
        if (r.left < area.left) r.left = area.left;
        if (r.top < area.top) r.top = area.top;
        if (r.right > area.right) r.right = area.right;
        if (r.bottom > area.bottom) r.bottom = area.bottom;
        // A window lying wholly below the area would get a negative height: with its top at 520
        // and the area ending at 500, the bottom goes back to 520.
        if (r.bottom < r.top) r.bottom = r.top;
    }
    WaveWindowRect = {r.left, r.top, r.right, r.bottom};
}

// Where the window goes in the circuit window: x 0, its top 417/1000 down,
// the circuit window's width, the stored height as far as it fits.
RECT WavePlace(int height)
{
    RECT area{};
    if (CircuitWindow) GetClientRect(CircuitWindow, &area);
    // With a client height of 600 the top is 250 and the room 350: a stored height of 200 ends at
    // 450, one of 400 is cut to end at 600.
    const int top = static_cast<int>(area.bottom) * kTopPerMille / 1000;
    const int room = static_cast<int>(area.bottom) - top;
    return {0, top, area.right, top + (height < room ? height : room)};
}

// A move that took the window's right edge past the circuit window's puts
// it back inside, the same size; the move this makes finds it inside.
void KeepWaveInside(HWND window)
{
    if (!CircuitWindow) return;
    RECT r{}, area{};
    GetWindowRect(window, &r);
    // A child is positioned in its parent's client coordinates, so the screen rectangle is
    // converted before the comparison and the move.
    MapWindowPoints(nullptr, CircuitWindow, reinterpret_cast<POINT*>(&r), 2);
    GetClientRect(CircuitWindow, &area);
    const Rect32 kept = WaveKeptInside({r.left, r.top, r.right, r.bottom}, area.right, area.bottom);
    if (kept.left == r.left && kept.top == r.top) return;
    SetWindowPos(window, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void UpdateWaveScrollBar(HWND window)
{
    const int range = WaveScrollRange(CountTraces(), static_cast<int>(WaveLabelFontMetrics.tmAscent));
    // Fewer traces shorten the range, and an offset past its end would scroll the remaining rows
    // out of reach.
    if (WaveScrollY > range) WaveScrollY = range;
    // Not redrawn here, since setting the position next redraws the bar once with both values.
    SetScrollRange(window, SB_VERT, 0, range, FALSE);
    SetScrollPos(window, SB_VERT, WaveScrollY, TRUE);
}

void VerticalScroll(HWND window, WPARAM wParam)
{
    // The system does not activate a child window, so this message makes its caption paint as
    // active.
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    RECT client{};
    GetClientRect(window, &client);
    const int range = WaveScrollRange(CountTraces(), static_cast<int>(WaveLabelFontMetrics.tmAscent));
    const int next = WaveScrollPosition(WaveScrollY, LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                                        client.bottom, range);
    if (next == WaveScrollY) return;
    // A smaller offset moves the picture down: from 30 to 10 the amount is 20.
    ScrollWindow(window, 0, WaveScrollY - next, nullptr, nullptr);
    SetScrollPos(window, SB_VERT, next, TRUE);
    // Must be set before UpdateWindow, because the paint it causes takes the row positions from
    // this offset.
    WaveScrollY = next;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void PaintWave(HWND window)
{
    // Widens the update region to the whole client area. It has to come before the paint context
    // is opened, which fixes the clipping.
    InvalidateRect(window, nullptr, FALSE);
    PaintDc paint(window);
    RECT client{};
    GetClientRect(window, &client);
    SetBkColor(paint.Get(), ElementColour(kElemWaveBkgnd));
    DrawWaveWindow(paint.Get(), client);
}

void DestroyWave(HWND window)
{
    // The class is given a stock brush before the shared brush handle is dropped.
    ReplaceClassBrush(window, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    WaveBackgroundBrush = nullptr;
    WaveWindowOpen = 0;
    HMENU view = MainMenu ? GetSubMenu(MainMenu, kViewPopup) : nullptr;
    if (view) DeleteMenu(view, IDM_WAVE_WINDOW, MF_BYCOMMAND);
    // Cleared before the menus are updated, so that WaveExists already answers no when they ask.
    WaveWindowHandle = nullptr;
    // The Waveforms check of the menu and the tool bar follow the window.
    SimHost.UpdateMenus();
}

void MaximizeWave(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WaveScrollY = 0;
    FrameFallback(window, message, wParam, lParam);
    // The height is read after the fallback has run: any resizing done there has passed through
    // WM_SIZE and StoreWaveRect. WavePlace then cuts it to the room below the window's usual top.
    const RECT place = WavePlace(WaveWindowRect.bottom - WaveWindowRect.top);
    MoveWindow(window, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

// ---- Host entries ------------------------------------------------------

void InvalidateWave()
{
    if (WaveHandle()) InvalidateRect(WaveHandle(), nullptr, TRUE);
}

int PointerOnCircuit(int* x, int* y)
{
    if (!CircuitWindow) return 0;
    POINT screen{};
    GetCursorPos(&screen);
    POINT client = screen;
    ScreenToClient(CircuitWindow, &client);
    RECT area{};
    GetClientRect(CircuitWindow, &area);
    // Being inside the client rectangle is not enough: the pointer may be over a child, such as
    // the waveform window, or another window on top. On 0 the outputs are left unset.
    if (!PtInRect(&area, client) || WindowFromPoint(screen) != CircuitWindow) return 0;
    POINT logical{};
    GetCursorLogical(CircuitWindow, &logical);
    *x = logical.x;
    *y = logical.y;
    return 1;
}

bool WaveExists() { return WaveHandle() != nullptr; }
// GW_CHILD gives the child at the top of the Z order.
bool WaveOnTop() { return CircuitWindow && GetWindow(CircuitWindow, GW_CHILD) == WaveHandle(); }
void OpenWave() { CreateWaveWindow(ProgramInstance); }
void CloseWave()
{
    if (WaveHandle()) DestroyWindow(WaveHandle());
}

void ShowProbeCursor(int level)
{
    const int id = level == 0 ? IDCUR_PROBE_LOW : level == 1 ? IDCUR_PROBE_HIGH : IDCUR_PROBE;
    HCURSOR cursor = ToolCursors[id - kFirstToolCursor];
    // An unchanged cursor is left alone, and a missing one keeps the current cursor.
    if (!cursor || cursor == CurrentCursor) return;
    CurrentCursor = cursor;
    SetCursor(cursor);
}

}  // namespace

void ScrollWaveWindow(int column)
{
    HWND window = WaveHandle();
    if (!window) return;
    RECT client{};
    GetClientRect(window, &client);
    // The region must exist before the scroll, which fills it. It stays empty when
    // ScrollWaveTraces returns early.
    OwnedRegion update(CreateRectRgn(0, 0, 0, 0));
    {
        WindowDc dc(window);
        ScrollWaveTraces(dc.Get(), client, column, update.Get());
    }
    // What lay under other windows could not be copied: it is drawn again.
    // The strip the tick has just filled is no part of that.
    if (!update) return;
    const WaveLayout layout = LayoutFor(client);
    const int left = client.right - layout.magnification;
    // The same strip as in ScrollWaveTraces, with the same cut at the trace area's left edge. For
    // a right edge of 400 and a magnification of 5 it starts at 395. Left in the region, it would
    // be erased and repainted although it is already up to date.
    OwnedRegion strip(CreateRectRgn(left > WaveTraceLeft(layout) ? left : WaveTraceLeft(layout), client.top,
                                    client.right, client.bottom));
    if (strip) CombineRgn(update.Get(), update.Get(), strip.Get(), RGN_DIFF);
    RECT box{};
    if (GetRgnBox(update.Get(), &box) != NULLREGION) InvalidateRgn(window, update.Get(), TRUE);
}

void RefreshWaveWindow()
{
    // The buffers are rebuilt even when the window is closed. The scroll bar comes after them
    // because its range depends on the number of traces.
    FreeTraceBuffers();
    BuildTraceBuffers();
    HWND window = WaveHandle();
    if (!WaveWindowOpen || !window) return;
    UpdateWaveScrollBar(window);
    InvalidateRect(window, nullptr, TRUE);
}

void WaveWindowClick(int x, int y)
{
    // Conditions and row order stay fixed while the simulation runs or has steps left; the click
    // only beeps.
    if (SimRunning || SimStepsLeft > 0) {
        SimHost.MessageBeep(0);
        return;
    }
    HWND window = WaveHandle();
    if (!window || !TraceListHead) return;
    const POINT at{x, y};
    int row = 1;
    for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next, ++row) {
        const Rect32 box = StateBoxRect(t->LabelRect);
        const RECT r{box.left, box.top, box.right, box.bottom};
        if (!PtInRect(&r, at)) continue;
        t->BreakCondition = NextBreakCondition(t->BreakCondition);
        WindowDc dc(window);
        // The box is drawn directly, so one changed condition does not cost a repaint of the
        // window.
        DrawStateBox(dc.Get(), box, t->BreakCondition);
        return;
    }
    // Rows count from 1 here, as DragTraceRow and TraceAtRow expect, while the drawing code counts
    // from 0.
    row = 1;
    for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next, ++row) {
        const RECT r{t->LabelRect.left, t->LabelRect.top, t->LabelRect.right, t->LabelRect.bottom};
        if (!PtInRect(&r, at)) continue;
        {
            WindowDc dc(window);
            DragTraceRow(dc.Get(), row, t);
        }
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        // Leaves at once, since the drag may have reordered the list this loop is walking.
        return;
    }
}

// Runs its own message loop until the button is released, capture is lost or the program quits. An
// outline as tall as the font's ascent follows the pointer with its bottom edge, and the row is
// moved only after the loop.
void DragTraceRow(HDC dc, int row, TraceBuffer* trace)
{
    HWND window = WaveHandle();
    const int height = static_cast<int>(WaveLabelFontMetrics.tmAscent);
    RECT outline{trace->LabelRect.left, trace->LabelRect.top, trace->LabelRect.right, trace->LabelRect.bottom};
    SetCapture(window);
    // DrawFocusRect inverts pixels, so a second call with the same rectangle erases the first.
    // Each change of outline must therefore sit between an erasing and a drawing call.
    DrawFocusRect(dc, &outline);
    int pointerY = outline.bottom;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_LBUTTONUP) {
            // Signed, because with the mouse captured the pointer can be above the client area,
            // where y is negative.
            pointerY = static_cast<short>(HIWORD(msg.lParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            pointerY = static_cast<short>(HIWORD(msg.lParam));
            DrawFocusRect(dc, &outline);
            outline.bottom = pointerY;
            outline.top = pointerY - height;
            DrawFocusRect(dc, &outline);
            continue;
        }
        // Painting and timers go on during the drag; other messages taken from the queue here are
        // dropped.
        if (msg.message == WM_PAINT || msg.message == WM_TIMER) DispatchMessageA(&msg);
        if (GetCapture() != window) break;
    }
    DrawFocusRect(dc, &outline);
    ReleaseCapture();
    const int rows = CountTraces();
    Rect32 labels[64];
    // The table holds 64 rows, so later rows are not offered as drop places.
    const int known = rows < 64 ? rows : 64;
    for (int k = 0; k < known; ++k) labels[k] = TraceAtRow(k + 1)->LabelRect;
    // The drop is judged by the outline's top edge, one ascent above the pointer.
    const int to = WaveDropRow(labels, known, row, pointerY - height);
    if (MoveTraceRow(row, to)) SetCircuitModified();
}

void RaiseWaveWindow()
{
    if (!WaveHandle()) return;
    BringWindowToTop(WaveHandle());
    SendMessageA(WaveHandle(), WM_NCACTIVATE, TRUE, 0);
}

void CreateWaveWindow(HINSTANCE instance)
{
    if (!CircuitWindow) return;
    // Equal left and right edges mean that no place has been stored yet. The first height then
    // comes from the trace count and the circuit window: with its bottom at 700 and a height of
    // 200, the top is 500.
    if (WaveWindowRect.left == WaveWindowRect.right) {
        RECT r{};
        GetWindowRect(CircuitWindow, &r);
        const int toolbar = ToolbarHeight();
        const int h = WaveFirstHeight(GetSystemMetrics(SM_CYCAPTION), CountTraces(), r.top, r.bottom, toolbar);
        WaveWindowRect = {r.left, r.bottom - h, r.right, r.bottom};
    }
    // Of the stored rectangle only the height is used; the position comes from the circuit window.
    const RECT place = WavePlace(WaveWindowRect.bottom - WaveWindowRect.top);
    char caption[kCaptionSize];
    LoadStringText(IDS_WAVE_WINDOW_CAPTION, caption, sizeof caption);
    HWND window = CreateWindowExA(0, kWaveClass, caption, WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_VSCROLL,
                                  place.left, place.top, place.right - place.left, place.bottom - place.top,
                                  CircuitWindow, nullptr, instance, nullptr);
    if (!window) {
        MessageBoxId(MainWindow, IDS_WAVE_WINDOW_CREATE, kUiOk | kUiIconExclamation);
        WaveWindowOpen = 0;
        return;
    }
    // Set only after creation has returned, so messages sent during creation find no shared handle
    // and must use the window they are given.
    WaveWindowHandle = window;
    WaveBackgroundBrush = ElementBrush(kElemWaveBkgnd);
    ReplaceClassBrush(window, WaveBackgroundBrush);
    WaveWindowOpen = 1;
    UpdateWaveScrollBar(window);
    ShowWindow(window, SW_SHOW);
    BringWindowToTop(window);
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    HMENU view = MainMenu ? GetSubMenu(MainMenu, kViewPopup) : nullptr;
    char item[kCaptionSize];
    LoadStringText(IDS_WAVE_WINDOW_ITEM, item, sizeof item);
    if (view) AppendMenuA(view, MF_STRING, IDM_WAVE_WINDOW, item);
    else MessageBoxA(MainWindow, "Can't find popup", nullptr, MB_OK);
    // Reads at most 27 characters, leaving room for the three of the suffix and the terminating
    // null in a buffer of 31.
    GetWindowTextA(window, caption, kCaptionSize - 3);
    AppendString(caption, "(2)");
    SetWindowTextA(window, caption);
    SimHost.UpdateMenus();
}

LRESULT CALLBACK WaveWindowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: WaveScrollY = 0; break;
    case WM_DESTROY:
        DestroyWave(window);
        break;
    case WM_PAINT:
        PaintWave(window);
        StoreWaveRect(window);
        return 0;
    case WM_SIZE:
        InvalidateRect(window, nullptr, TRUE);
        StoreWaveRect(window);
        break;
    case WM_MOVE:
        // Corrected first, so that the rectangle stored next is the one inside the circuit window.
        KeepWaveInside(window);
        StoreWaveRect(window);
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of this value itself, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
            MaximizeWave(window, message, wParam, lParam);
            // MaximizeWave has already called the fallback; falling through would run it a second
            // time.
            return 0;
        }
        break;
    case WM_VSCROLL: VerticalScroll(window, wParam); return 0;
    case WM_MOUSEMOVE: SetCursor(LoadCursorA(nullptr, IDC_ARROW)); return 0;
    case WM_LBUTTONDOWN:
        ShiftDown = (wParam & MK_SHIFT) ? 1 : 0;
        BringWindowToTop(window);
        WaveWindowClick(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    default: break;
    }
    return FrameFallback(window, message, wParam, lParam);
}

void InstallWaveWindowHost()
{
    SimHost.ScrollWaveWindow = ScrollWaveWindow;
    SimHost.InvalidateWaveWindow = InvalidateWave;
    SimHost.PointerOnCircuit = PointerOnCircuit;
    SimHost.ShowProbeCursor = ShowProbeCursor;
    EditorWindow.RefreshWaveWindow = RefreshWaveWindow;
    // Filled by position, so the order must match the fields of WaveUi.
    WaveUi = {WaveExists, WaveOnTop, OpenWave, RaiseWaveWindow, CloseWave};
}
