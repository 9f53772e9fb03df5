// The plot windows on the screen: the class's window procedure, making a
// window with its nine owner-drawn buttons and its Window-menu item, the
// zoom box, and the Windows entries of the display's host table.
#pragma once
#include <windows.h>

// The plot font and the large font of the Value Window's reading (null
// until made).
extern HFONT PlotFont, PlotValueFont;
void DeletePlotFonts();

// Makes the window of slot CurrentPlotWindow: the Value Window as an owned
// window of the frame, every other as a child of the circuit window with
// its buttons; hidden until the results are shown. 1 on success; 0 when six
// windows exist or it cannot be made (the program goes on).
int CreatePlotWindow();
LRESULT CALLBACK PlotWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The messages of a mouse drag in a plot window, with the capture held:
// Next hands out the mouse and key messages and dispatches the others; the
// simulator's completions and the quit message wait and are posted again
// when the drag ends. Next is false once the capture is lost or the quit
// message came.
class PlotDragMessages {
public:
    explicit PlotDragMessages(HWND window);
    ~PlotDragMessages();
    PlotDragMessages(const PlotDragMessages&) = delete;
    PlotDragMessages& operator=(const PlotDragMessages&) = delete;
    bool Next(MSG* m);

private:
    HWND window_;
    MSG held_[32];
    int count_ = 0;
    bool quit_ = false;
    WPARAM quitCode_ = 0;
};

// Follows the mouse with an XOR rectangle from (x, y) until the button is
// released or the window loses the capture; the normalised rectangle, and
// the point of the release. Completion commands and the quit message that
// arrive meanwhile are posted again afterwards.
RECT DrawZoomBox(HWND window, int x, int y, POINT* release);

// The entries of PlotHost that the plot windows' own code serves.
void InstallWin32PlotHost();
