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

// Follows the mouse with an XOR rectangle from (x, y) until the button is
// released or the window loses the capture; the normalised rectangle, and
// the point of the release. Completion commands and the quit message that
// arrive meanwhile are posted again afterwards.
RECT DrawZoomBox(HWND window, int x, int y, POINT* release);

// The entries of PlotHost that the plot windows' own code serves.
void InstallWin32PlotHost();
