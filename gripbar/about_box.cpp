// The About box: the program icon and product text on a raised grey bevel.
#include "gripbar/gripbar.h"
#include "gripbar/gripbar_state.h"
#include "gripbar/tool_window.h"

namespace {

constexpr const char* kAboutTemplate = "AboutBox";
constexpr int kBevelWidth = 3;
constexpr COLORREF kTextBackground = RGB(192, 192, 192);

// Runs at WM_INITDIALOG, before the box is painted. The handles are global, so only one About box
// may be open at a time.
void CreateAboutObjects()
{
    AboutFaceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    AboutWhitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    AboutShadowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
}

template <typename Handle>
void DeleteDrawingObject(Handle& object)
{
    if (object != nullptr)
        DeleteObject(object);
    // Taking the handle by reference lets it be cleared here, so a second call finds null and
    // deletes nothing.
    object = nullptr;
}

void DeleteAboutObjects()
{
    DeleteDrawingObject(AboutFaceBrush);
    DeleteDrawingObject(AboutWhitePen);
    DeleteDrawingObject(AboutShadowPen);
}

// Light from the top left: white along the top and left, shadow along the
// bottom and right, three rings deep.
void PaintBevel(HWND dialog)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    RECT rect;
    GetClientRect(dialog, &rect);
    // The right and bottom of a client rectangle lie just outside it; one less puts the outermost
    // ring on the last visible pixels.
    rect.right -= 1;
    rect.bottom -= 1;
    // Keeps the pen the DC came with, so that neither About pen is still selected when it is
    // deleted.
    HGDIOBJ previous = SelectObject(dc, AboutWhitePen);
    for (int ring = 0; ring < kBevelWidth; ++ring) {
        SelectObject(dc, AboutWhitePen);
        // Each ring is one continuous path from the top right corner, anticlockwise. LineTo omits
        // its end pixel, so the bottom left corner takes the shadow colour and the top right
        // corner stays white.
        MoveToEx(dc, rect.right, rect.top, nullptr);
        LineTo(dc, rect.left, rect.top);
        LineTo(dc, rect.left, rect.bottom);
        SelectObject(dc, AboutShadowPen);
        LineTo(dc, rect.right, rect.bottom);
        LineTo(dc, rect.right, rect.top);
        InflateRect(&rect, -1, -1);
    }
    SelectObject(dc, previous);
    EndPaint(dialog, &paint);
}

INT_PTR ColourOfAboutBox(HWND dialog, HDC dc)
{
    SetBkColor(dc, kTextBackground);
    // Lets the face brush show through behind the text of the static controls.
    SetBkMode(dc, TRANSPARENT);
    POINT origin = {0, 0};
    ClientToScreen(dialog, &origin);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    // Colour messages are answered with the brush itself as the result. The system does not delete
    // it, so it must live until WM_DESTROY.
    return reinterpret_cast<INT_PTR>(AboutFaceBrush);
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CreateAboutObjects();
        CentreWindow(dialog);
        return TRUE;
    case WM_PAINT:
        PaintBevel(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return ColourOfAboutBox(dialog, reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
        // OK and Enter, and Escape as in every other box of the program.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        // Cleaning up here rather than at the button covers every way the dialog can be destroyed.
        DeleteAboutObjects();
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

extern "C" GRIPBAR_API int WINAPI AboutGripBar(HWND owner, int reserved, const char* text)
{
    // The dialog's result is dropped, so the caller gets 0 whichever key closed the box.
    DialogBoxParamA(ModuleInstance, kAboutTemplate, owner, AboutDlgProc, 0);
    return 0;
}
