/*
 * Paints owner-drawn buttons and resource bitmaps with plain GDI calls, keeping no state between
 * calls. A draw request enters at Draw3DButtonImpl or one of the item functions, and
 * DrawStateButtonImpl then picks one of two routes: a framed face, or a bitmap that fills the item
 * and brings its own edges. Both routes load bitmaps through DrawBitmapResource. The face and the
 * frame share one geometry, a margin of 3 pixels on each side, so DrawButtonFaceImpl and
 * Draw3DFrame must be changed together.
 */
#include "shell/buttons_3d_win.h"

#include "model/gdi_objects_win.h"
#include "resources/resource_ids.h"
#include "shell/shell_handles_win.h"
#include "shell/ui_utilities.h"

namespace {

// A one-pixel pen selected for one frame and deleted with it.
struct FramePen {
    FramePen(HDC dc, COLORREF color) : pen(CreatePen(PS_SOLID, 1, color)), selected(dc, pen.Get()) {}
    // Must stay declared before selected: members are built in this order and destroyed in
    // reverse, so the pen exists before it is selected and outlives the selection.
    OwnedPen pen;
    SelectedObject selected;
};

// A line of pixels from (x1, y1) to (x2, y2), both ends drawn.
void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    // LineTo leaves out its end pixel, so the end is moved one further right or down: from (2, 5)
    // to (7, 5) it draws towards 8 and fills columns 2 to 7. A line of one point would draw
    // nothing, hence the extra step below.
    LineTo(dc, x2 + (x2 > x1 ? 1 : 0), y2 + (y2 > y1 ? 1 : 0));
    if (x1 == x2 && y1 == y2) LineTo(dc, x2 + 1, y2);
}

void TopAndLeft(HDC dc, COLORREF color, int left, int top, int right, int bottom)
{
    FramePen pen(dc, color);
    Line(dc, left, top, right, top);
    Line(dc, left, top, left, bottom);
}

void BottomAndRight(HDC dc, COLORREF color, int left, int top, int right, int bottom)
{
    FramePen pen(dc, color);
    Line(dc, left, bottom, right, bottom);
    Line(dc, right, top, right, bottom);
}

bool IsBlank(const char* name)
{
    return !name || !name[0];
}

}  // namespace

// width and height are those of the face, not the button. A face 20 wide with x = 10 gives right =
// 35, so the button covers columns 10 to 35, which is 26 pixels.
void Draw3DFrame(HDC dc, int x, int y, int width, int height, int pressed)
{
    const int colors = GetDeviceCaps(dc, NUMCOLORS);
    // NUMCOLORS is -1 on devices with more than 8 bits per pixel, so a negative count means many
    // colours. A count of 2 turns both greys white.
    const bool fewColors = colors >= 0 && colors < 3;
    const COLORREF dark = fewColors ? RGB(255, 255, 255) : kFrameDarkGrey;
    const COLORREF light = fewColors ? RGB(255, 255, 255) : kFrameLightGrey;
    // The last column and row of the button.
    const int right = x + width + 5, bottom = y + height + 5;
    {
        FramePen black(dc, RGB(0, 0, 0));
        Line(dc, x + 1, y, right - 1, y);
        Line(dc, x + 1, bottom, right - 1, bottom);
        Line(dc, x, y + 1, x, bottom - 1);
        Line(dc, right, y + 1, right, bottom - 1);
    }
    if (pressed) {
        const COLORREF bevel[3] = {RGB(0, 0, 0), dark, light};
        // The bevel lies at the top and left only, three pixels deep inside the outline. That
        // fills the gap up to the face, which starts at x + 4 while pressed.
        for (int i = 1; i <= 3; ++i) TopAndLeft(dc, bevel[i - 1], x + i, y + i, right - 1, bottom - 1);
        return;
    }
    for (int i = 1; i <= 2; ++i) TopAndLeft(dc, RGB(255, 255, 255), x + i, y + i, right - i, bottom - i);
    // Drawn after the white lines, so the top right and bottom left corners they share end up
    // dark.
    for (int i = 1; i <= 2; ++i) BottomAndRight(dc, dark, x + i, y + i, right - i, bottom - i);
}

int DrawBitmapResource(HDC dc, const char* name, int x, int y, int width, int height, DWORD rop, int stretch)
{
    OwnedBitmap bitmap(LoadBitmapA(ProgramInstance, name));
    if (!bitmap) {
        UtilMessageBoxId(GetActiveWindow(), IDS_CANNOT_LOAD_BITMAP, name, MB_ICONASTERISK);
        return 0;
    }
    MemoryDc memory(dc);
    // Declared after the bitmap and the memory DC so that it is destroyed before them; GDI does
    // not delete a bitmap that is still selected.
    SelectedObject selected(memory.Get(), bitmap.Get());
    if (!selected) return 0;
    if (stretch) {
        BITMAP info{};
        GetObjectA(bitmap.Get(), sizeof info, &info);
        StretchBlt(dc, x, y, width, height, memory.Get(), 0, 0, info.bmWidth, info.bmHeight, rop);
    } else {
        BitBlt(dc, x, y, width, height, memory.Get(), 0, 0, rop);
    }
    return 1;
}

int DrawItemBitmapImpl(const DRAWITEMSTRUCT* item, const char* name, int stretch)
{
    // A device that cannot copy bitmaps, such as a plotter, gives 0 without a message.
    if (!(GetDeviceCaps(item->hDC, RASTERCAPS) & RC_BITBLT)) return 0;
    const RECT& r = item->rcItem;
    return DrawBitmapResource(item->hDC, name, r.left, r.top, r.right - r.left, r.bottom - r.top, SRCCOPY, stretch);
}

int DrawButtonFaceImpl(const DRAWITEMSTRUCT* item, const char* name, int isIcon, int stretch)
{
    // A pure focus change needs no drawing, because the face looks the same with and without
    // focus.
    if (!(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return 1;
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    const int pressed = (item->itemState & ODS_SELECTED) ? 1 : 0;
    // The 6 is the margin of both sides: an item 26 wide gets a face of 20, and Draw3DFrame adds
    // the 6 again.
    const int width = r.right - r.left - 6, height = r.bottom - r.top - 6;
    RECT face{r.left + 3 + pressed, r.top + 3 + pressed, r.left + 3 + pressed + width, r.top + 3 + pressed + height};
    if (IsBlank(name)) {
        FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    } else if (isIcon) {
        // LoadIconA returns a shared icon, so it is not destroyed here. DrawIcon uses the system
        // icon size, not width and height.
        HICON icon = LoadIconA(ProgramInstance, name);
        if (!icon) return 0;
        DrawIcon(dc, face.left, face.top, icon);
    } else if (!DrawBitmapResource(dc, name, face.left, face.top, width, height, SRCCOPY, stretch)) {
        return 0;
    }
    if (item->itemState & ODS_DISABLED) {
        // Odd rows start one pixel further right, which gives the checkerboard: columns 0, 2, 4 in
        // the first row, then 1, 3, 5.
        for (int py = face.top; py < face.bottom; ++py)
            for (int px = face.left + ((py - face.top) & 1); px < face.right; px += 2)
                SetPixel(dc, px, py, kFrameLightGrey);
    }
    Draw3DFrame(dc, r.left, r.top, width, height, pressed);
    return 1;
}

int DrawStateButtonImpl(const DRAWITEMSTRUCT* item, const char* normal, const char* focus, const char* selected,
                        const char* disabled, int stretch)
{
    if (IsBlank(focus) && IsBlank(selected) && IsBlank(disabled))
        return DrawButtonFaceImpl(item, normal, 0, stretch);
    const char* name = normal;
    // A state without a bitmap of its own falls through to the next: a disabled and selected item
    // with no disabled name shows the selected one.
    if ((item->itemState & ODS_DISABLED) && !IsBlank(disabled)) name = disabled;
    else if ((item->itemState & ODS_SELECTED) && !IsBlank(selected)) name = selected;
    else if ((item->itemState & ODS_FOCUS) && !IsBlank(focus)) name = focus;
    if (IsBlank(name)) return 1;
    return DrawItemBitmapImpl(item, name, stretch);
}

BOOL Draw3DButtonImpl(HWND, const DRAWITEMSTRUCT* item)
{
    if (!item || item->CtlType != ODT_BUTTON) return FALSE;
    // Holds 19 characters, more than the title compared, so a longer title that is cut short still
    // does not match.
    char text[20] = "";
    GetWindowTextA(item->hwndItem, text, sizeof text);
    if (lstrcmpiA(text, "VRQ3DBUTTON") != 0) return FALSE;
    DrawStateButtonImpl(item, "", "", "", "", 1);
    return TRUE;
}
