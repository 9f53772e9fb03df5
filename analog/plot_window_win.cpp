/*
 * Creates the plot and value windows, answers their messages and fills the PlotHost table through
 * which other code asks for window work. A window is tied to a slot of PlotWindows:
 * CreatePlotWindow stores its handle there, and PlotWndProc turns the handle back into the slot
 * before acting on a message. CurrentPlotWindow is shared by creation, activation, closing and
 * destruction, so it has to name the wanted slot before CreatePlotWindow runs. Mouse drags run
 * their own message loop through PlotDragMessages, which holds back simulation result commands
 * until the drag is over.
 */
#include "analog/plot_window_win.h"

#include <cstdio>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/log_scale_checks.h"
#include "analog/plot_cursors.h"
#include "analog/plot_cursors_win.h"
#include "analog/plot_host.h"
#include "analog/plot_painting_win.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "analog/trace_drag_win.h"
#include "analog/trace_keys_win.h"
#include "editor/probe_labels_win.h"
#include "editor/editor_state_win.h"
#include "model/circuit_settings.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

// Null means not made: CreatePlotButton then leaves a button its default font.
HFONT PlotFont = nullptr, PlotValueFont = nullptr;

namespace {

constexpr char kPlotClass[] = "FerQuillPlot";
constexpr char kPlotCaption[] = "Analog Simulation";
// Zero-based position in the frame's menu bar, so a popup inserted before this one shifts it.
constexpr int kWindowPopup = 3;
constexpr int kBigBarWidth = 126;
constexpr int kContextHelp = 322;
constexpr int kButtonWidth = 26, kButtonHeight = 22;

// The nine buttons: place in the button strip (y below a quarter line),
// size, the bitmaps of their looks and the record's handle.
struct ButtonSpec {
    // Also the child window's control id, which comes back in WM_COMMAND and WM_DRAWITEM.
    int id;
    int x, dy, width, height;
    const char* normal;
    const char* pressed;
    // Null where ButtonBitmap has no disabled look to return; a button given such a look there
    // needs a name here.
    const char* disabled;
    // Member pointer to the record's field, so one loop can create, place and destroy the buttons
    // of whichever window is passed.
    void* PlotWindow::*handle;
};
// Three rows, each 53 pixels wide: 27 + 26 in the first, 17 + 12 + 12 + 12 in the second, 17 + 24
// + 12 in the third. A changed width has to be balanced within its row.
const ButtonSpec kButtons[] = {
    {kButtonSet, 0, 0, 26, 22, "SET", "SETP", nullptr, &PlotWindow::setButton},
    {kButtonRestore, 27, 0, 26, 22, "RESTORE", "RESTOREP", nullptr, &PlotWindow::restoreButton},
    {kButtonOff, 0, 23, 17, 13, "OFF", "OFFP", "OFFX", &PlotWindow::offButton},
    {kButtonLeft, 17, 23, 12, 13, "LARROW", "LARROWP", "LARROWX", &PlotWindow::leftButton},
    {kButtonRight, 29, 23, 12, 13, "RARROW", "RARROWP", "RARROWX", &PlotWindow::rightButton},
    {kButtonUp, 41, 23, 12, 13, "UARROW", "UARROWP", "UARROWX", &PlotWindow::upButton},
    {kButtonMan, 0, 36, 17, 12, "MAN", "MANP", nullptr, &PlotWindow::manButton},
    {kButtonAuto, 17, 36, 24, 12, "AUTO", "AUTOP", nullptr, &PlotWindow::autoButton},
    {kButtonDown, 41, 36, 12, 12, "DARROW", "DARROWP", "DARROWX", &PlotWindow::downButton},
};

HWND Frame() { return static_cast<HWND>(MainWindowUi); }
HWND Circuit() { return static_cast<HWND>(CircuitWindowUi); }
HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

const ButtonSpec* ButtonById(int id)
{
    for (const ButtonSpec& b : kButtons)
        if (b.id == id) return &b;
    return nullptr;
}

// Moves without a repaint because DrawButton calls this while the button is being painted. With a
// PlotLineHeight of 16, a dy of 23 gives y = 4 + 23 = 27.
void PlaceButton(HWND button, const ButtonSpec& b)
{
    MoveWindow(button, b.x, PlotLineHeight / 4 + b.dy, b.width, b.height, FALSE);
}

// Owner-drawn, so the button paints nothing itself: its parent gets WM_DRAWITEM and DrawButton
// chooses the look. A failure is reported and the plot window carries on without that button.
void CreatePlotButton(PlotWindow& w, HWND parent, const ButtonSpec& b)
{
    HWND button = CreateWindowExA(0, "button", b.normal, BS_OWNERDRAW | WS_CHILD | WS_CLIPSIBLINGS, b.x,
                                  PlotLineHeight / 4 + b.dy, b.width, b.height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), Instance(), nullptr);
    // Stored before the check, so a failed button leaves null, which LayoutButtons and
    // DestroyButtons skip.
    w.*b.handle = button;
    if (!button) {
        MessageBoxId(parent, IDS_PLOT_BUTTON_FAILED, kUiOk | kUiIconExclamation);
        return;
    }
    if (PlotFont) SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(PlotFont), FALSE);
    ShowWindow(button, SW_SHOW);
}

// The look a button shows now: pressed while held, and the mode buttons
// by the mode they stand for.
const char* ButtonBitmap(const PlotWindow& w, const ButtonSpec& b, bool held)
{
    const bool offset = (w.scaleMode & kScaleOffset) != 0;
    const bool manual = (w.scaleMode & kScaleManual) != 0;
    switch (b.id) {
    case kButtonOff:
        // Offsets act on the selected trace; without one the button looks disabled even while
        // offset mode is on.
        if (!w.selectedTrace) return b.disabled;
        return offset || held ? b.pressed : b.normal;
    case kButtonMan: return manual || held ? b.pressed : b.normal;
    case kButtonAuto: return (w.scaleMode & kScaleAuto) || held ? b.pressed : b.normal;
    case kButtonLeft:
    case kButtonRight:
    case kButtonUp:
    case kButtonDown:
        // The arrows have work only in offset or manual mode.
        if (!offset && !manual) return b.disabled;
        return held ? b.pressed : b.normal;
    default: return held ? b.pressed : b.normal;
    }
}

void DrawButton(const PlotWindow& w, const DRAWITEMSTRUCT& item)
{
    const ButtonSpec* b = ButtonById(static_cast<int>(item.CtlID));
    if (!b) return;
    PlaceButton(item.hwndItem, *b);
    // Loaded for each paint and deleted at the end, so no bitmap handle outlives the call.
    HBITMAP bitmap = LoadBitmapA(Instance(), ButtonBitmap(w, *b, (item.itemState & ODS_SELECTED) != 0));
    const RECT& r = item.rcItem;
    if (!bitmap) {
        // A missing bitmap resource still gives a visible grey button.
        FillRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        return;
    }
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BITMAP size{};
    GetObjectA(bitmap, sizeof size, &size);
    StretchBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, size.bmWidth,
               size.bmHeight, SRCCOPY);
    // GDI won't delete a bitmap that is selected into a device context, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// Runs from WM_DESTROY, when the children still exist. Clearing the handles keeps a reused slot
// from moving or destroying dead windows.
void DestroyButtons(PlotWindow& w)
{
    for (const ButtonSpec& b : kButtons) {
        if (w.*b.handle) DestroyWindow(static_cast<HWND>(w.*b.handle));
        w.*b.handle = nullptr;
    }
}

void LayoutButtons(const PlotWindow& w)
{
    for (const ButtonSpec& b : kButtons)
        if (w.*b.handle) PlaceButton(static_cast<HWND>(w.*b.handle), b);
}

void AddWindowMenuItem(int n, const char* name)
{
    HMENU menu = Frame() ? GetMenu(Frame()) : nullptr;
    HMENU popup = menu ? GetSubMenu(menu, kWindowPopup) : nullptr;
    if (!popup) {
        MessageBoxA(Frame(), "Can't find popup", nullptr, MB_OK);
        return;
    }
    char text[80];
    // The 40-character limit on the name keeps the whole item, with its number and shortcut,
    // inside the buffer.
    std::snprintf(text, sizeof text, "&%d %.40s\tALT+%d", n + 1, name, n + 1);
    AppendMenuA(popup, MF_STRING, IDM_WINDOW_1 + n, text);
    DrawMenuBar(Frame());
}

// Makes the slot current and brings the probe labels on the schematic into line with it. Old
// labels can only be removed by repainting the circuit; if the previous plot had no traces,
// drawing the new labels is enough.
void ActivateForSlot(HWND window, int slot)
{
    InvalidateRect(window, nullptr, FALSE);
    const int previous = CurrentPlotWindow;
    CurrentPlotWindow = slot;
    if (previous != slot) {
        // The range test is needed because ClosePlotWindow can leave kNoCurrentPlot here, which
        // must not index the table.
        const bool previousTraced = previous >= 0 && previous < kPlotSlotCount && PlotWindows[previous].traces;
        if (previousTraced) {
            PlotHost.RepaintCircuit();
        } else if (PlotWindows[slot].traces && Circuit()) {
            DrawProbeLabels(nullptr, slot, kProbeLabelDraw);
        }
    }
    // WM_NCACTIVATE with TRUE draws a caption as active, so frame and circuit keep that look
    // beside the plot. Focus then goes to the frame, which receives the keys.
    if (Frame()) SendMessageA(Frame(), WM_NCACTIVATE, TRUE, 0);
    if (Circuit()) SendMessageA(Circuit(), WM_NCACTIVATE, TRUE, 0);
    if (Frame()) SetFocus(Frame());
}

// Hides the window instead of destroying it, so its slot, traces and buttons stay for the next
// showing.
void ClosePlotWindow(HWND window, int slot)
{
    ShowWindow(window, SW_HIDE);
    // Cleared before the search, or the closing window could be chosen as its own successor.
    PlotWindows[slot].flags &= ~kPlotShown;
    int shown = -1;
    for (int i = 0; i < kPlotSlotCount && shown < 0; ++i)
        if (PlotWindows[i].window && (PlotWindows[i].flags & kPlotShown)) shown = i;
    if (shown < 0) {
        CurrentPlotWindow = kNoCurrentPlot;
        // The last shown window is gone, so the frame gets the waveforms command.
        PlotHost.SendFrameCommand(IDM_WAVEFORMS);
    } else {
        CurrentPlotWindow = shown;
        HWND next = static_cast<HWND>(PlotWindows[shown].window);
        BringWindowToTop(next);
        // Reaches ActivateForSlot, which finds the slot already current and leaves the probe
        // labels alone; the circuit repaint below redraws them.
        SendMessageA(next, WM_NCACTIVATE, TRUE, 0);
    }
    PlotHost.RepaintCircuit();
}

void WindowDestroyed(HWND window, int slot)
{
    PlotWindow& w = PlotWindows[slot];
    FreeTraces(slot);
    // Cleared before the search below, so the dying window can't become current again.
    w.window = nullptr;
    if (!(w.flags & kPlotValueWindow)) DestroyButtons(w);
    // Balances the increment in WM_CREATE. PlotWindowCount is a separate count and is not changed
    // here.
    if (--LivePlotWindows > 0) {
        for (int i = 0; i < kPlotSlotCount; ++i)
            if (PlotWindows[i].window) {
                CurrentPlotWindow = i;
                break;
            }
        HWND next = GetWindow(window, GW_HWNDNEXT);
        if (next && PlotSlotFromHwnd(next) >= 0) BringWindowToTop(next);
    }
}

void ZoomAt(HWND window, int slot, int x, int y)
{
    InvalidatePlotArea(slot);
    POINT release{x, y};
    // The returned box is sorted and no longer tells the drag's direction, so the press and
    // release points are passed on beside it.
    const RECT box = DrawZoomBox(window, x, y, &release);
    ApplyZoomBox(PlotWindows[slot], Rect32{box.left, box.top, box.right, box.bottom}, x, y, release.x, release.y);
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    if (Frame()) SendMessageA(Frame(), WM_NCACTIVATE, TRUE, 0);
}

// The first taker wins: legend entry, then the selected trace, then a cursor, and only then the
// zoom box. The order matters where these overlap. A value window is merely activated, and manual
// scaling has no zoom.
void LeftButtonDown(HWND window, int slot, int x, int y)
{
    PlotWindow& w = PlotWindows[slot];
    if (GetTopWindow(GetParent(window)) != window) ActivatePlotWindow(window);
    if (w.flags & kPlotValueWindow) return;
    if (SelectTraceAtLegend(slot, x, y)) return;
    if (w.selectedTrace && DragSelectedTrace(window, w.selectedTrace, x, y)) return;
    if (DragPlotCursor(window, x, y)) return;
    if (!(w.scaleMode & kScaleManual)) ZoomAt(window, slot, x, y);
    else InvalidatePlotArea(slot);
}

// In offset mode an arrow button acts as its arrow key, sharing the key handler's code. Other
// clicks go to PlotButtonCommand, including Set once its dialog call returns.
void ButtonCommand(HWND window, int slot, int id)
{
    PlotWindow& w = PlotWindows[slot];
    const bool arrow = id == kButtonLeft || id == kButtonRight || id == kButtonUp || id == kButtonDown;
    if (id == kButtonSet) {
        CurrentPlotWindow = slot;
        PlotHost.AnalogSettingsDialog(window);
    }
    if (arrow && (w.scaleMode & kScaleOffset)) {
        // Indexed by button id, with keys at 4, 5, 6 and 9. Renumbering an arrow button means
        // moving its key as well.
        static const WPARAM kKeys[] = {0, 0, 0, 0, VK_LEFT, VK_RIGHT, VK_UP, 0, 0, VK_DOWN};
        PlotKeyCommand(window, WM_KEYDOWN, kKeys[id], 0);
        // The release follows at once, so one click counts as one complete key press.
        PlotKeyCommand(window, WM_KEYUP, kKeys[id], 0);
    } else {
        PlotButtonCommand(slot, id);
    }
    if (Frame()) SetFocus(Frame());
}

// ---- The host table's entries ---------------------------------------------

void DestroyOne(UiHandle window) { DestroyWindow(static_cast<HWND>(window)); }

void RemoveMenuItem(int id)
{
    HMENU menu = Frame() ? GetMenu(Frame()) : nullptr;
    if (!menu) return;
    DeleteMenu(menu, static_cast<UINT>(id), MF_BYCOMMAND);
    DrawMenuBar(Frame());
}

// Showing doesn't activate, so the current plot and the focus stay as they are.
void ShowOne(UiHandle window, int show) { ShowWindow(static_cast<HWND>(window), show ? SW_SHOWNOACTIVATE : SW_HIDE); }

void ToTop(UiHandle window)
{
    if (window) SetWindowPos(static_cast<HWND>(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// More than a caption change for a plot window: a nonzero active runs ActivateForSlot, which makes
// its slot current and moves the focus to the frame.
void DrawActive(UiHandle window, int active)
{
    if (window) SendMessageA(static_cast<HWND>(window), WM_NCACTIVATE, active ? TRUE : FALSE, 0);
}

void InvalidateOne(UiHandle window, int erase)
{
    if (window) InvalidateRect(static_cast<HWND>(window), nullptr, erase ? TRUE : FALSE);
}

// A nonzero validate takes the rectangle out of the pending paint; otherwise it is added, with its
// background erased.
void InvalidateArea(UiHandle window, const Rect32* rect, int validate)
{
    if (!window) return;
    const RECT r{rect->left, rect->top, rect->right, rect->bottom};
    if (validate) ValidateRect(static_cast<HWND>(window), &r);
    else InvalidateRect(static_cast<HWND>(window), &r, TRUE);
}

// The layout work hangs on WM_NCPAINT in PlotWndProc; a wParam of 1 stands for the entire frame.
void Relayout(UiHandle window)
{
    if (window) SendMessageA(static_cast<HWND>(window), WM_NCPAINT, 1, 0);
}

void ScreenRect(UiHandle window, Rect32* rect)
{
    RECT r{};
    if (window) GetWindowRect(static_cast<HWND>(window), &r);
    *rect = Rect32{r.left, r.top, r.right, r.bottom};
}

// Measures text in LabelFont0 as the window's own device context renders it. Without a window the
// metrics keep their initial values, and without a device context only the client rectangle is
// filled.
void Measure(UiHandle window, PlotMetrics* metrics)
{
    *metrics = PlotMetrics{};
    HWND hwnd = static_cast<HWND>(window);
    if (!hwnd) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    metrics->client = Rect32{client.left, client.top, client.right, client.bottom};
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    HFONT font = CreateFontIndirectA(&LabelFont0);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    metrics->labelCharWidth = tm.tmAveCharWidth;
    metrics->labelTextHeight = tm.tmHeight;
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    // At 96 dots per inch this is 1/96, about 0.0104 inch; a device reporting no resolution gives
    // 0 instead of a division by zero.
    metrics->inchesPerPixelX = dpiX > 0 ? 1.0 / dpiX : 0.0;
    metrics->inchesPerPixelY = dpiY > 0 ? 1.0 / dpiY : 0.0;
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(hwnd, dc);
}

void RepaintCircuit()
{
    if (Circuit()) InvalidateRect(Circuit(), nullptr, TRUE);
}

void SendFrameCommand(int id)
{
    // Sent, not posted: the frame has handled the command by the time this returns.
    if (Frame()) SendMessageA(Frame(), WM_COMMAND, static_cast<WPARAM>(id), 0);
}

}  // namespace

void DeletePlotFonts()
{
    if (PlotFont) DeleteObject(PlotFont);
    if (PlotValueFont) DeleteObject(PlotValueFont);
    // Null again, so a second call deletes nothing and new buttons don't get a dead font.
    PlotFont = PlotValueFont = nullptr;
}

// Fills the slot named by CurrentPlotWindow, whose flags must already say whether it is a value
// window. Returns 1 on success, 0 when the table is full, the slot is out of range or the window
// can't be made. Neither style includes WS_VISIBLE, so the window starts hidden.
int CreatePlotWindow()
{
    const int slot = CurrentPlotWindow;
    if (PlotWindowCount >= kPlotSlotCount || slot < 0 || slot >= kPlotSlotCount) return 0;
    PlotWindow& w = PlotWindows[slot];
    const bool value = (w.flags & kPlotValueWindow) != 0;
    // Both placements derive from the full-screen client size. With cy = 1000 a plot starts at y =
    // 417 and is 440 high.
    const int cx = GetSystemMetrics(SM_CXFULLSCREEN), cy = GetSystemMetrics(SM_CYFULLSCREEN);
    HWND window;
    if (value) {
        // Sized in text units, 20 characters by 5 lines, against the right edge. With cx = 1920, a
        // border of 1 and characters 8 wide, x is 1920 - 2 - 1 - 160 = 1757.
        window = CreateWindowExA(WS_EX_DLGMODALFRAME, kPlotClass, kPlotCaption, WS_OVERLAPPED,
                                 cx - 2 * GetSystemMetrics(SM_CYBORDER) - 1 - 20 * PlotCharWidth,
                                 37 * GetSystemMetrics(SM_CYMENU) / 10, 20 * PlotCharWidth, 5 * PlotLineHeight,
                                 Frame(), nullptr, Instance(), nullptr);
    } else {
        // The buttons clip the plot's painting, so filling the background
        // never paints over them.
        window = CreateWindowExA(0, kPlotClass, kPlotCaption,
                                 WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_MAXIMIZEBOX,
                                 0, 417 * cy / 1000, cx - GetSystemMetrics(SM_CXHTHUMB) - kBigBarWidth, 44 * cy / 100,
                                 Circuit(), nullptr, Instance(), nullptr);
    }
    // A window that cannot be made is told by the loader; the program goes on.
    if (!window) return 0;
    // Counted only after creation succeeded. Menu item and caption both show n + 1, so a count of
    // 1 reads as 2 and goes with ALT+2.
    const int n = ++PlotWindowCount;
    w.window = window;
    if (!value) TilePlotsPending = 1;
    if (value) {
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    } else {
        for (const ButtonSpec& b : kButtons) CreatePlotButton(w, window, b);
    }
    const char* name = w.plot && w.plot->name ? w.plot->name : "";
    AddWindowMenuItem(n, name);
    char caption[80];
    std::snprintf(caption, sizeof caption, "%.60s (%d)", name, n + 1);
    SetWindowTextA(window, caption);
    return 1;
}

// Capture brings mouse messages here even outside the window, and losing it is how Next notices
// that the drag was interrupted.
PlotDragMessages::PlotDragMessages(HWND window) : window_(window) { SetCapture(window); }

// Capture is released only if still held by this window. Held commands are then posted in order of
// arrival, and a quit swallowed by the inner loop is posted again so that the main loop sees it
// too.
PlotDragMessages::~PlotDragMessages()
{
    if (GetCapture() == window_) ReleaseCapture();
    for (int i = 0; i < count_; ++i) PostMessageA(held_[i].hwnd, held_[i].message, held_[i].wParam, held_[i].lParam);
    if (quit_) PostQuitMessage(static_cast<int>(quitCode_));
}

// Hands the caller mouse and key messages undispatched, and dispatches the rest itself. False
// means the drag is over, through a quit or lost capture.
bool PlotDragMessages::Next(MSG* m)
{
    for (;;) {
        if (quit_ || GetCapture() != window_) return false;
        if (GetMessageA(m, nullptr, 0, 0) <= 0) {
            quit_ = true;
            quitCode_ = m->wParam;
            return false;
        }
        const WORD id = LOWORD(m->wParam);
        // Result commands wait, so they are not carried out in the middle of a drag.
        if (m->message == WM_COMMAND && id >= IDM_SIM_NO_RESULTS && id <= IDM_SIM_RESULTS) {
            if (count_ < static_cast<int>(sizeof held_ / sizeof held_[0])) held_[count_++] = *m;
            continue;
        }
        if ((m->message >= WM_MOUSEFIRST && m->message <= WM_MOUSELAST) ||
            (m->message >= WM_KEYFIRST && m->message <= WM_KEYLAST))
            return true;
        // Painting and timers go on.
        DispatchMessageA(m);
    }
}

// Runs until the button is released, Escape is pressed or the drag is broken off. Only a button
// release changes the release point from the press point.
RECT DrawZoomBox(HWND window, int x, int y, POINT* release)
{
    RECT box{x, y, x, y};
    HDC dc = GetDC(window);
    HPEN pen = CreatePen(PS_SOLID, 0, static_cast<COLORREF>(PaletteColorValue(ElementColor(kElemSelect), IsColorDisplay)));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Drawing the same rectangle twice in this mode restores the pixels, so a mouse move draws the
    // old box again before changing it.
    const int oldMode = SetROP2(dc, R2_NOTXORPEN);
    auto draw = [&]() { Rectangle(dc, box.left, box.top, box.right, box.bottom); };
    draw();
    *release = POINT{x, y};
    {
        PlotDragMessages drag(window);
        MSG m;
        while (drag.Next(&m)) {
            if (m.message == WM_MOUSEMOVE && m.hwnd == window) {
                draw();
                // Under capture the pointer can be left of or above the window. The signed cast
                // turns a low word of 65531 into -5.
                box.right = static_cast<short>(LOWORD(m.lParam));
                box.bottom = static_cast<short>(HIWORD(m.lParam));
                draw();
                continue;
            }
            if (m.message == WM_LBUTTONUP) {
                POINT at{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
                // Next takes messages of the thread's other windows too, so a foreign point is
                // converted to this window's coordinates.
                if (m.hwnd != window) MapWindowPoints(m.hwnd, window, &at, 1);
                draw();
                box.right = at.x;
                box.bottom = at.y;
                *release = at;
                break;
            }
            if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
                draw();
                // Escape shrinks the box to the press point, which gives the caller an empty
                // rectangle.
                box.right = box.left;
                box.bottom = box.top;
                draw();
                break;
            }
            // Other input waits.
        }
        draw();
    }
    // The pen has to be out of the device context before it can be deleted.
    SetROP2(dc, oldMode);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(window, dc);
    // Sorts the corners: a press at (200, 150) and a release at (120, 180) give left 120, top 150,
    // right 200, bottom 180.
    RECT normal{box.left < box.right ? box.left : box.right, box.top < box.bottom ? box.top : box.bottom,
                box.left < box.right ? box.right : box.left, box.top < box.bottom ? box.bottom : box.top};
    return normal;
}

LRESULT CALLBACK PlotWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int slot = PlotSlotFromHwnd(window);
    // Tested before the slot, because the record gets its handle only after CreateWindowExA has
    // returned.
    if (message == WM_CREATE) {
        ++LivePlotWindows;
        return 0;
    }
    if (slot < 0) return DefWindowProcA(window, message, wParam, lParam);
    PlotWindow& w = PlotWindows[slot];
    const bool value = (w.flags & kPlotValueWindow) != 0;
    // Client coordinates, meaningful only for the mouse messages below; signed for the same reason
    // as in DrawZoomBox.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        // BeginPaint and EndPaint run even without results; otherwise the area would stay invalid
        // and WM_PAINT would keep coming.
        if (ResultPlots) PaintPlot(window, dc, &ps.rcPaint, 0, 0, 0);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_NCPAINT:
        // Layout happens here, so a resized frame brings buttons, plot area, cursors and trace
        // offsets up to date. The default procedure still paints the frame afterwards.
        if (!value) {
            LayoutButtons(w);
            LayoutPlot(slot);
            ClampCursors(slot);
            RescaleTraceOffsets(slot);
        }
        break;
    case WM_NCACTIVATE:
        // Only activation needs work; deactivation gets just the default drawing.
        if (wParam) ActivateForSlot(window, slot);
        break;
    case WM_NCLBUTTONDOWN:
        ActivatePlotWindow(window);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Help opens on the press, and the release is swallowed so that PlotKeyCommand never sees
        // F1.
        if (wParam == VK_F1) {
            if (message == WM_KEYDOWN) PlotHost.ShowHelp(kContextHelp);
        } else {
            PlotKeyCommand(window, message, wParam, lParam);
        }
        return 0;
    case WM_COMMAND:
        // The notification code in the high word is ignored, so the double-click notice of an
        // owner-drawn button counts as another click.
        ButtonCommand(window, slot, LOWORD(wParam));
        return 0;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        DrawButton(w, *item);
        // A button redrawn because it lost the focus passes it to the frame, where the keys are
        // handled.
        if ((item->itemAction & ODA_FOCUS) && !(item->itemState & ODS_FOCUS) && Frame()) SetFocus(Frame());
        return TRUE;
    }
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        item->itemWidth = kButtonWidth;
        item->itemHeight = kButtonHeight;
        return TRUE;
    }
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
            // Default handling comes first to put the window in its maximized state; the move then
            // replaces the size it chose.
            const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
            Rect32 area{};
            PlotHost.FrameWorkArea(&area);
            MoveWindow(window, area.left, area.top, area.right, area.bottom, TRUE);
            return result;
        }
        break;
    case WM_CLOSE:
        ClosePlotWindow(window, slot);
        // Returning without the default procedure matters: that would destroy the window, which is
        // only hidden here.
        return 0;
    case WM_DESTROY:
        WindowDestroyed(window, slot);
        return 0;
    case WM_LBUTTONDOWN:
        LeftButtonDown(window, slot, x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (value) {
            PlotHost.ValueWindowDialog(window);
        } else if (const int cursor = CursorAtPoint(window, x, y)) {
            // CursorAtPoint counts from 1, with 0 for no cursor. Cursor 1 toggles kPlotCursorLineA
            // itself, cursor 2 the next higher bit.
            w.flags ^= kPlotCursorLineA << (cursor - 1);
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Has to run before anything calls these entries. AnalogSettingsDialog, ShowHelp, FrameWorkArea
// and ValueWindowDialog are left as they are, although the message handling above calls them.
void InstallWin32PlotHost()
{
    PlotHost.CreatePlotWindow = CreatePlotWindow;
    PlotHost.DeletePlotFonts = DeletePlotFonts;
    PlotHost.DestroyPlotWindow = DestroyOne;
    PlotHost.RemoveWindowMenuItem = RemoveMenuItem;
    PlotHost.ShowPlotWindow = ShowOne;
    PlotHost.BringToTop = ToTop;
    PlotHost.DrawActive = DrawActive;
    PlotHost.Invalidate = InvalidateOne;
    PlotHost.InvalidateArea = InvalidateArea;
    PlotHost.Relayout = Relayout;
    PlotHost.ScreenRect = ScreenRect;
    PlotHost.Measure = Measure;
    PlotHost.RepaintCircuit = RepaintCircuit;
    PlotHost.SendFrameCommand = SendFrameCommand;
    InstallProbeLabelHost();
}
