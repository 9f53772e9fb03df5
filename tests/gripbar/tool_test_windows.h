// Test scaffolding for the tool windows: a parent that records what the
// tool windows post to it, strip bitmaps made in memory, the main program's
// tool tables and mouse input sent straight to a tool window.
#pragma once
#include <windows.h>

#include <vector>

#include "gripbar/gripbar.h"

struct PostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const PostedMessage& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

// The messages the tool windows post: WM_COMMAND, kToolPressMessage,
// kToolHoverMessage, kToolboxClosedMessage.
PostedMessage Command(WPARAM id);
PostedMessage Press(WPARAM id);
PostedMessage Hover(WPARAM id);
PostedMessage ToolboxClosed(HWND box);

// The test program's one parent and owner of tool windows: a visible
// top-level window at (0, 0) whose procedure records every tool window
// message that reaches it. It lives until the program ends (Wine takes
// seconds to take a top-level window off the screen); each test destroys
// the tool windows it made. Calling it also forgets what was recorded.
HWND RecordingParent();

// Dispatches everything waiting in this thread's queue, then hands over
// (and forgets) what the parent recorded.
std::vector<PostedMessage> TakePosted();

// Mouse input as the tool window's procedure sees it, in its client
// coordinates.
void MouseMove(HWND window, int x, int y);
void MouseDown(HWND window, int x, int y);
void MouseUp(HWND window, int x, int y);
void Click(HWND window, int x, int y);

// The colour a test strip has at the middle of cell (column, row): every
// cell of a strip has its own.
COLORREF CellColour(int column, int row);

// A strip of columns x rows cells of width x height pixels: a grey raised
// button face with a square of CellColour in the middle of each cell.
HBITMAP MakeStrip(int columns, int rows, int width, int height);

// What a window shows at a point of its client area, read back from the
// screen after it has painted.
COLORREF PixelAt(HWND window, int x, int y);

// The main program's tables: 21 tool-bar tools with their groups, 68
// big-bar devices.
std::vector<ToolButton> MainToolbarButtons();
std::vector<ToolButton> MainBigbarButtons();
