// Owner-drawn buttons with a 3-D frame, and bitmaps from the program's
// resources drawn into rectangles and owner-drawn items.
#pragma once
#include <windows.h>

// The frame colours of a colour display.
constexpr COLORREF kFrameDarkGrey = RGB(0x7F, 0x7F, 0x7F);
constexpr COLORREF kFrameLightGrey = RGB(0xC0, 0xC0, 0xC0);

// The bitmap resource name drawn at (x, y): stretched over width by height,
// or its top-left part of that size. 1 when drawn; a missing bitmap says
// "Cannot load bitmap" with its name and gives 0.
int DrawBitmapResource(HDC dc, const char* name, int x, int y, int width, int height, DWORD rop, int stretch);
int DrawItemBitmapImpl(const DRAWITEMSTRUCT* item, const char* name, int stretch);
// The face (the item less 3 pixels each side, one more right and down
// while pressed): light grey for an empty name, else the bitmap or icon;
// a checkerboard of light grey when disabled; then the 3-D frame.
int DrawButtonFaceImpl(const DRAWITEMSTRUCT* item, const char* name, int isIcon, int stretch);
// The face for the item's state: disabled, selected, focus, else normal.
int DrawStateButtonImpl(const DRAWITEMSTRUCT* item, const char* normal, const char* focus, const char* selected,
                        const char* disabled, int stretch);
// WM_DRAWITEM of every dialog: a button titled "VRQ3DBUTTON" is drawn as a
// blank 3-D button (TRUE); anything else is left to the dialog (FALSE).
BOOL Draw3DButtonImpl(HWND dialog, const DRAWITEMSTRUCT* item);
// The black outline without its corners around a face of width by height
// whose button starts at (x, y), with a raised or a pressed bevel inside.
void Draw3DFrame(HDC dc, int x, int y, int width, int height, int pressed);

inline int UtilDrawBitmap(HDC dc, const char* name, int x, int y, int width, int height, DWORD rop, int stretch)
{
    return DrawBitmapResource(dc, name, x, y, width, height, rop, stretch);
}
inline int UtilDrawItemBitmap(const DRAWITEMSTRUCT* item, const char* name, int stretch)
{
    return DrawItemBitmapImpl(item, name, stretch);
}
inline int UtilDrawButtonFace(const DRAWITEMSTRUCT* item, const char* name, int isIcon, int stretch)
{
    return DrawButtonFaceImpl(item, name, isIcon, stretch);
}
inline int UtilDrawStateButton(const DRAWITEMSTRUCT* item, const char* normal, const char* focus,
                               const char* selected, const char* disabled, int stretch)
{
    return DrawStateButtonImpl(item, normal, focus, selected, disabled, stretch);
}
inline BOOL UtilDraw3DButton(HWND dialog, const DRAWITEMSTRUCT* item)
{
    return Draw3DButtonImpl(dialog, item);
}
