// The editor's window seam filled with the circuit window, the mouse and
// the main frame's menu.
#include "editor/editor_window_win.h"

#include "editor/clipboard_pictures_win.h"
#include "editor/device_drawing_win.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/mouse_loops_win.h"
#include "editor/palette_pens_win.h"
#include "editor/picture_export_win.h"
#include "editor/placement_drag_win.h"
#include "editor/text_editor_win.h"
#include "editor/wiring_win.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"

namespace {

constexpr int kHoldWait = 200;
constexpr int kHoldPolls = 5;
constexpr int kPointerInset = 5;
constexpr int kTextDragMargin = 10;
constexpr DWORD kEdgeScrollPause = 200;

// Null when there is no main window, so callers test the result before using it.
HWND Frame() { return static_cast<HWND>(MainWindowUi); }

void DrawDeviceNow(ObjList* device, int mode)
{
    if (CircuitWindow && device && device->Lib)
        DrawObject(nullptr, device->Lib, device, device->X - CircuitScrollX, device->Y - CircuitScrollY, mode);
}

// Clearing *down first means that without a window the caller sees a released button and its drag
// loop ends.
void FollowMouseNow(int* down, int* x, int* y)
{
    *down = 0;
    if (CircuitWindow) DragMouseLoop(CircuitWindow, down, x, y, true);
}

// Normal lines in the device colour, highlighted in the selection colour,
// erased in the background's; outlines with the NOTXOR pen.
int RubberLineElement(int mode)
{
    switch (mode) {
    case kDrawHighlight: return kElemSelect;
    case kDrawErase: return kElemCircuitBkgnd;
    default: return kElemDevice;
    }
}

// In outline mode the line combines with the pixels below it, and drawing the same line a second
// time brings them back. The caller therefore erases an outline by repeating the call with the
// same points, whereas other lines are erased by painting them in the background colour.
void RubberLineNow(int x1, int y1, int x2, int y2, int mode)
{
    if (!CircuitWindow) return;
    HDC raw = nullptr;
    HDC dc = GetZoomDC(CircuitWindow, &raw);
    if (!dc) return;
    int keep = 0;
    HPEN old = nullptr;
    // The outline uses whatever pen the DC already holds, so old stays null and there is no pen to
    // restore below.
    if (mode == kDrawXorOutline) SetROP2(dc, R2_NOTXORPEN);
    else old = SelectPalettePen(dc, ElementColors[RubberLineElement(mode)], &keep);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    if (old) RestorePen(dc, old, keep);
    SetROP2(dc, R2_COPYPEN);
    ReleaseDC(CircuitWindow, dc);
}

void ClientLogicalNow(Rect32* rect)
{
    *rect = Rect32{0, 0, 0, 0};
    if (!CircuitWindow) return;
    RECT client;
    GetClientRect(CircuitWindow, &client);
    HDC raw = nullptr;
    HDC dc = GetZoomDC(CircuitWindow, &raw);
    if (dc) {
        // A RECT is laid out like two POINTs, top-left and bottom-right, so one call converts both
        // corners. With 100 units mapped to 200 pixels, a client width of 800 pixels becomes 400
        // units.
        DPtoLP(dc, reinterpret_cast<POINT*>(&client), 2);
        ReleaseDC(CircuitWindow, dc);
    }
    *rect = Rect32{client.left, client.top, client.right, client.bottom};
}

// Event 3 is a key press, which ends drawing by clicks, so a caller without a window does not wait
// forever.
void WireClickNow(int* event, int* x, int* y)
{
    *event = 3;
    if (CircuitWindow) PlacementMouseLoop(CircuitWindow, event, x, y, nullptr);
}

void ScrollPageNow(int axis, int forward)
{
    static DWORD last = 0;
    if (!CircuitWindow) return;
    // The unsigned difference stays right when the tick counter wraps round to zero. A call 50 ms
    // after the last scroll sleeps for the remaining 150 ms.
    const DWORD since = GetTickCount() - last;
    if (since < kEdgeScrollPause) Sleep(kEdgeScrollPause - since);
    SendMessageA(CircuitWindow, axis == 1 ? WM_HSCROLL : WM_VSCROLL, forward ? SB_PAGEDOWN : SB_PAGEUP, 0);
    // Taken after the scroll has been handled, so the pause counts from its end and a slow repaint
    // does not use it up.
    last = GetTickCount();
}

void PointerAtNow(int x, int y)
{
    if (!CircuitWindow) return;
    HDC raw = nullptr;
    HDC dc = GetZoomDC(CircuitWindow, &raw);
    if (!dc) return;
    // The point goes from logical units to client pixels and then to screen pixels, which
    // SetCursorPos expects. The DC serves only for its mapping and can go back before the second
    // conversion.
    POINT p{x, y};
    LPtoDP(dc, &p, 1);
    ReleaseDC(CircuitWindow, dc);
    ClientToScreen(CircuitWindow, &p);
    SetCursorPos(p.x, p.y);
}

void RepaintNow()
{
    // SendMessage runs the window procedure before it returns, so the caller can draw on top of
    // the finished picture.
    if (CircuitWindow) SendMessageA(CircuitWindow, WM_PAINT, 0, 0);
}

void CursorNow(int* x, int* y)
{
    *x = *y = 0;
    if (!CircuitWindow) return;
    POINT p;
    GetCursorLogical(CircuitWindow, &p);
    *x = p.x, *y = p.y;
}

uint32_t MessageTimeNow() { return static_cast<uint32_t>(GetMessageTime()); }
uint32_t DoubleClickTimeNow() { return GetDoubleClickTime(); }

// A press is a click when its release arrives within the short wait and a
// few looks at the queue; whatever else those looks take is dropped.
bool HeldAfterWait()
{
    DelayMs(kHoldWait);
    ModalMessages messages;
    // A look that finds no message still uses up one of the five, so the loop always ends. If two
    // mouse moves come before the release, the third look reports a click.
    for (int poll = 0; poll < kHoldPolls; ++poll) {
        MSG msg;
        if (messages.Take(&msg) && msg.message == WM_LBUTTONUP) return false;
    }
    return true;
}

bool RubberBand(int x, int y, Rect32* band)
{
    if (!CircuitWindow) return false;
    RECT r;
    TrackRubberBand(CircuitWindow, &r, x, y);
    *band = Rect32{r.left, r.top, r.right, r.bottom};
    // True even when the band is empty, as its size is not checked here.
    return true;
}

void PlacementDrag(ObjLib* entry, int* result, int* x, int* y, uint32_t* orientation)
{
    // The call needs these two offsets, but their values are dropped. The orientation goes in by
    // value and comes back as the return value, which carries any turn made during the drag to the
    // caller.
    int ox = 0, oy = 0;
    // Without an entry the copy buffer is carried.
    *orientation = DragPlacement(entry, result, x, y, &ox, &oy, entry == nullptr, true, *orientation);
}

// The text is found by the address of the rectangle, not its contents. Callers must pass a pointer
// to the device's own member, because a copy would fall through to the description text.
const char* TextOfRect(const ObjList* d, const Rect32* rect)
{
    if (rect == &d->LabelRect) return DeviceText(d, d->LabelText);
    if (rect == &d->DesignationRect) return DeviceText(d, d->DesignationText);
    return DeviceText(d, d->DescriptionText);
}

// The text's rectangle follows the pointer as an outline in the Select
// colour, at least 10 pixels inside the window's top and left edges.
bool DragText(ObjList* d, Rect32* rect, int x, int y)
{
    if (!CircuitWindow) return false;
    HDC dc = nullptr;
    GetZoomDC(CircuitWindow, &dc);
    const char* text = TextOfRect(d, rect);
    const int baseX = d->X - CircuitScrollX, baseY = d->Y - CircuitScrollY;
    // Painting the text in the background colour removes it from its old place; it is drawn again
    // at the new place once the drag ends.
    DrawRotatedText(dc, baseX + rect->left, baseY + rect->bottom + 2, text, ElementColor(kElemCircuitBkgnd), 0, 0);
    SetROP2(dc, R2_NOTXORPEN);
    int keep = 0;
    HPEN oldPen = SelectPalettePen(dc, ElementColor(kElemSelect), &keep);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The drag moves a copy, so the device's rectangle keeps its old position for the comparison
    // at the end.
    Rect32 at = *rect;
    // Each call toggles the outline on the screen at the current value of at. Calls must pair up
    // around every change of at: one erases the old outline before the move, one shows the new one
    // after it, and a last one after the loop clears it. A missing or extra call leaves a stray
    // frame behind.
    auto outline = [&]() { Rectangle(dc, baseX + at.left, baseY + at.top, baseX + at.right, baseY + at.bottom); };
    int lastX = x, lastY = y, down = 1;
    outline();
    while (down) {
        int mx = 0, my = 0;
        DragMouseLoop(CircuitWindow, &down, &mx, &my, true);
        outline();
        int dx = mx - lastX, dy = my - lastY;
        // The step is cut so that the edge lands exactly on the margin. With baseX 100, at.left
        // -80 and dx -25 the edge would reach -5, so dx becomes 10 - 100 + 80 = -10 and the edge
        // stops at 10.
        if (baseX + at.left + dx < kTextDragMargin) dx = kTextDragMargin - baseX - at.left;
        if (baseY + at.top + dy < kTextDragMargin) dy = kTextDragMargin - baseY - at.top;
        at.left += dx, at.right += dx, at.top += dy, at.bottom += dy;
        // These follow the pointer, not the limited outline. After the pointer has run past the
        // margin, the outline moves again as soon as the pointer turns back.
        lastX = mx, lastY = my;
        outline();
    }
    outline();
    SelectObject(dc, oldBrush);
    SetROP2(dc, R2_COPYPEN);
    RestorePen(dc, oldPen, keep);
    // Must be worked out before *rect is overwritten. Left and top are enough, since both edges of
    // each axis move by the same step and the size never changes.
    const bool moved = at.left != rect->left || at.top != rect->top;
    *rect = at;
    DrawRotatedText(dc, baseX + rect->left, baseY + rect->bottom + 2, text, ElementColor(kElemSelect), 0, 0);
    ReleaseDC(CircuitWindow, dc);
    return moved;
}

void PointerInside()
{
    if (!CircuitWindow) return;
    RECT r;
    GetClientRect(CircuitWindow, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ClientToScreen(CircuitWindow, &corners[0]);
    ClientToScreen(CircuitWindow, &corners[1]);
    POINT p;
    GetCursorPos(&p);
    // The limits are in screen pixels, as is the pointer. If the client area starts at screen x
    // 300, a pointer at 120 is put at 305, while one already inside the limits keeps its place.
    const LONG left = corners[0].x + kPointerInset, top = corners[0].y + kPointerInset;
    const LONG right = corners[1].x - kPointerInset, bottom = corners[1].y - kPointerInset;
    if (p.x < left) p.x = left;
    if (p.x > right) p.x = right;
    if (p.y < top) p.y = top;
    if (p.y > bottom) p.y = bottom;
    SetCursorPos(p.x, p.y);
}

void ExportNow(int format, int waves)
{
    HWND window = waves ? static_cast<HWND>(WaveWindowHandle) : CircuitWindow;
    if (format == 1) ExportMetafile(window, 1, waves);
    else ExportBitmap(window, 1, waves);
}
int PrintSetupNow() { return PrintSetup(CircuitWindow); }
void PrintNow(int waves) { PrintCircuit(CircuitWindow, waves); }

void SendToFrame(int id)
{
    // SendMessage returns only after the frame has handled the command, so the caller sees its
    // effects at once.
    if (Frame()) SendMessageA(Frame(), WM_COMMAND, static_cast<WPARAM>(id), 0);
}

bool MenuText(int id, char* text, int size)
{
    if (size > 0) text[0] = '\0';
    HMENU menu = Frame() ? GetMenu(Frame()) : nullptr;
    // GetMenuStringA returns the number of characters copied, so an item with an empty text counts
    // as missing. Looking up by command id also searches the submenus.
    return menu && GetMenuStringA(menu, static_cast<UINT>(id), text, size, MF_BYCOMMAND) > 0;
}

}  // namespace

// Replaces the do-nothing slots one by one, so it must run after InstallHeadlessEditorWindow,
// which would otherwise wipe these entries. Slots set neither here nor by InstallTextEditor keep
// what they held before.
void InstallEditorWindowSeam()
{
    EditorWindow.DrawDevice = DrawDeviceNow;
    EditorWindow.FollowMouse = FollowMouseNow;
    EditorWindow.DrawRubberLine = RubberLineNow;
    EditorWindow.ClientRectLogical = ClientLogicalNow;
    EditorWindow.DrawMarkerBox = DrawConnectionMarker;
    EditorWindow.TrackWirePress = TrackWirePressLoop;
    EditorWindow.WaitWireClick = WireClickNow;
    EditorWindow.ScrollCircuitPage = ScrollPageNow;
    EditorWindow.PutPointerAt = PointerAtNow;
    EditorWindow.RepaintCircuit = RepaintNow;
    EditorWindow.CursorLogical = CursorNow;
    EditorWindow.MessageTime = MessageTimeNow;
    EditorWindow.DoubleClickTime = DoubleClickTimeNow;
    EditorWindow.PressIsHeld = HeldAfterWait;
    EditorWindow.TrackRubberBand = RubberBand;
    EditorWindow.DragPlacement = PlacementDrag;
    EditorWindow.DragDeviceText = DragText;
    EditorWindow.WaitButtonUp = WaitButtonUp;
    EditorWindow.PointerIntoCircuit = PointerInside;
    EditorWindow.HidePointer = HideCursor;
    EditorWindow.ShowToolPointer = ShowToolCursor;
    EditorWindow.SendCommand = SendToFrame;
    EditorWindow.SendCommandToTarget = SendToFrame;
    EditorWindow.DeviceMenuItemText = MenuText;
    EditorWindow.CopyToClipboard = CopyToClipboard;
    EditorWindow.ExportPicture = ExportNow;
    EditorWindow.PrintSetup = PrintSetupNow;
    EditorWindow.PrintCircuit = PrintNow;
    InstallTextEditor();
}
