/*
 * Supplies tool window tests with a parent that records messages, simulated mouse input, bitmap
 * strips in known colours, pixel reads and button tables. A test gets the parent from
 * RecordingParent, which also empties the record, then sends mouse messages directly to the window
 * under test. Whatever that window posts to the parent waits in the thread's queue until
 * TakePosted dispatches it to RecordingProc and hands over the collected list. All of this must
 * happen on the thread that created the parent, since a thread can only pump its own queue.
 */
#include "tests/gripbar/tool_test_windows.h"

namespace {

std::vector<PostedMessage> Recorded;

// The four recorded messages end here with 0; everything else gets default handling and leaves no
// trace in the record.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case kToolPressMessage:
    case kToolHoverMessage:
    case kToolboxClosedMessage:
        Recorded.push_back(PostedMessage{message, wParam, lParam});
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

constexpr const char* kParentClass = "GripbarTestParent";

// Each coordinate keeps its low 16 bits. A point left of the window survives, as -1 travels as
// 0xFFFF and reads back as -1 when taken as signed.
LPARAM PointParam(int x, int y)
{
    return MAKELPARAM(x, y);
}

// Draws a raised button face with a centred square of the glyph colour, half as wide as the cell's
// shorter side. In a 24 by 20 cell the square is 10 wide and starts 7 from the left and 5 from the
// top.
void FillCell(HDC dc, int left, int top, int width, int height, COLORREF glyph)
{
    RECT face = {left, top, left + width, top + height};
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &face, grey);
    DeleteObject(grey);
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN dark = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ previous = SelectObject(dc, white);
    MoveToEx(dc, left, top + height - 1, nullptr);
    LineTo(dc, left, top);
    LineTo(dc, left + width - 1, top);
    // LineTo leaves out its end point and the position carries over to the new pen, so the top
    // right corner becomes dark while the bottom left one stays white.
    SelectObject(dc, dark);
    LineTo(dc, left + width - 1, top + height - 1);
    LineTo(dc, left, top + height - 1);
    // A pen still selected into a device context cannot be properly deleted, so the old one goes
    // back first.
    SelectObject(dc, previous);
    DeleteObject(white);
    DeleteObject(dark);
    const int side = (width < height ? width : height) / 2;
    RECT square = {left + (width - side) / 2, top + (height - side) / 2, 0, 0};
    square.right = square.left + side;
    square.bottom = square.top + side;
    HBRUSH brush = CreateSolidBrush(glyph);
    FillRect(dc, &square, brush);
    DeleteObject(brush);
}

}  // namespace

// Expected entries for comparison with TakePosted's result: wParam carries the id, or the window
// handle for a closed toolbox, and lParam is zero.
PostedMessage Command(WPARAM id) { return PostedMessage{WM_COMMAND, id, 0}; }
PostedMessage Press(WPARAM id) { return PostedMessage{kToolPressMessage, id, 0}; }
PostedMessage Hover(WPARAM id) { return PostedMessage{kToolHoverMessage, id, 0}; }
PostedMessage ToolboxClosed(HWND box) { return PostedMessage{kToolboxClosedMessage, reinterpret_cast<WPARAM>(box), 0}; }

HWND RecordingParent()
{
    // One window serves every test in the process, so the class is registered only once.
    static HWND parent = nullptr;
    if (parent == nullptr) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = kParentClass;
        RegisterClassA(&windowClass);
        // Topmost, so tests running side by side cover it as little as they
        // can, and never active: a test program that is not in the
        // foreground loses no mouse capture when another one takes it.
        parent = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kParentClass, "Tool window test",
                                 WS_POPUP | WS_CLIPCHILDREN, 0, 0, 900, 700, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        // Only the messages a test sends move "the mouse": a disabled window
        // and its children get no input from the real pointer, which other
        // test programs may move over it.
        EnableWindow(parent, FALSE);
        SetWindowPos(parent, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    // Throws away what creating the window or an earlier test left behind.
    TakePosted();
    return parent;
}

std::vector<PostedMessage> TakePosted()
{
    // Messages of all the thread's windows are dispatched, not just the parent's, so pending
    // paints and due timers run here too. The swap then leaves the record empty for the next call.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    std::vector<PostedMessage> taken;
    taken.swap(Recorded);
    return taken;
}

void MouseMove(HWND window, int x, int y)
{
    // A window that holds the capture is taken to be in a drag, so its moves report the left
    // button as down.
    SendMessageA(window, WM_MOUSEMOVE, GetCapture() == window ? MK_LBUTTON : 0, PointParam(x, y));
}

void MouseDown(HWND window, int x, int y)
{
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(x, y));
}

void MouseUp(HWND window, int x, int y)
{
    SendMessageA(window, WM_LBUTTONUP, 0, PointParam(x, y));
}

void Click(HWND window, int x, int y)
{
    MouseDown(window, x, y);
    MouseUp(window, x, y);
}

// Red tells the column and green the row: column 9, row 1 gives 76, 32, 152. Red fits its byte up
// to column 31 and green up to row 19; beyond that they wrap, and column 32 looks like column 0.
COLORREF CellColour(int column, int row)
{
    return RGB(8 * column + 4, 12 * row + 20, 160 - 8 * (column % 8));
}

HBITMAP MakeStrip(int columns, int rows, int width, int height)
{
    HDC screen = GetDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(screen, columns * width, rows * height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, strip);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            FillCell(dc, column * width, row * height, width, height, CellColour(column, row));
    }
    // A bitmap can be selected into only one device context at a time, so it is released before
    // being returned. The caller owns it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return strip;
}

COLORREF PixelAt(HWND window, int x, int y)
{
    // A window of another test program may lie over the point for a moment:
    // the pixel is then outside what the window shows, so raise it and ask
    // again.
    COLORREF colour = CLR_INVALID;
    // GetPixel gives CLR_INVALID for a point it cannot see. After 50 tries, about a second of
    // waiting, that value is returned, as it is for a point outside the window.
    for (int attempt = 0; attempt < 50 && colour == CLR_INVALID; ++attempt) {
        if (attempt > 0)
            Sleep(20);
        // The top-level ancestor is raised because a child window cannot be topmost itself.
        SetWindowPos(GetAncestor(window, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        HDC dc = GetDC(window);
        colour = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
    }
    return colour;
}

std::vector<ToolButton> MainToolbarButtons()
{
    struct Entry {
        uint16_t id;
        bool group;
    };
    // The order here is the order of the buttons, not of their ids; true marks a button with
    // kToolGroupFlag.
    constexpr Entry kTools[] = {
        {4000, true}, {4001, false}, {4005, false}, {4011, false}, {4065, true}, {4066, false}, {4067, false},
        {4068, false}, {4070, false}, {4071, true}, {4027, false}, {4028, false}, {4073, true}, {4074, false},
        {4072, true}, {4077, false}, {4078, false}, {3998, true}, {3999, false}, {4069, true}, {4076, false},
    };
    std::vector<ToolButton> tools;
    for (const Entry& entry : kTools)
        tools.push_back(ToolButton{entry.id, entry.group ? kToolGroupFlag : 0u, 0, 0, 0, 0, 0});
    return tools;
}

std::vector<ToolButton> MainBigbarButtons()
{
    // Ids repeat, so an id does not identify a position: 5322 stands at indexes 1 and 46, and 5337
    // fills 48 to 53. A list shorter than kBigbarToolCount would still compile, with zero ids at
    // the end.
    constexpr uint16_t kIds[kBigbarToolCount] = {
        5312, 5322, 5301, 5326, 5300, 5349, 5344, 5345, 5314, 5332, 5336, 5339, 5316, 5341, 5317, 5350, 5342,
        5343, 5328, 5329, 5355, 5359, 5354, 5358, 5361, 5351, 5353, 5360, 5308, 5338, 5303, 5304, 5302, 5305,
        5306, 5307, 5364, 5365, 5366, 5362, 5363, 5313, 5309, 5333, 5311, 5367, 5322, 5323, 5337, 5337, 5337,
        5337, 5337, 5337, 5310, 5335, 5346, 5320, 5334, 5347, 5327, 5348, 5340, 5331, 5318, 5368, 5330, 5369,
    };
    std::vector<ToolButton> tools;
    for (uint16_t id : kIds)
        tools.push_back(ToolButton{id, 0, 0, 0, 0, 0, 0});
    return tools;
}
