// What every tool window keeps: its private tool table, the caller's strip
// and the cell size, in the window's own extra bytes, and the helpers the
// three kinds of window share.
#pragma once
#include <windows.h>

#include "gripbar/gripbar.h"

enum class ToolWindowKind { kNone, kToolbar, kToolbox, kBigbar };

// ToolWindowExtra, one slot after the other. Handles take a pointer-sized
// slot: on x86_64 a movable memory handle does not fit 32 bits.
constexpr int kExtraTable = 0;
constexpr int kExtraStrip = kExtraTable + static_cast<int>(sizeof(LONG_PTR));
constexpr int kExtraCount = kExtraStrip + static_cast<int>(sizeof(LONG_PTR));
constexpr int kExtraWidth = kExtraCount + 4;
constexpr int kExtraHeight = kExtraWidth + 4;
constexpr int kExtraHeld = kExtraHeight + 4;
constexpr int kToolWindowExtraBytes = kExtraHeld + 4;

struct ToolWindowExtra {
    HGLOBAL table;  // private ToolButton array, owned by the window
    HBITMAP strip;  // the caller's strip, never freed here
    int count;
    int width;      // one cell of the strip
    int height;
    int held;       // held tool (bars) or selected tool (tool box), -1 none
};

// Which of the library's classes the window belongs to (kNone for any
// other window, a destroyed one or null).
ToolWindowKind KindOfToolWindow(HWND window);

ToolWindowExtra ReadToolWindowExtra(HWND window);
void StoreToolWindowExtra(HWND window, const ToolWindowExtra& extra);
int HeldTool(HWND window);
void SetHeldTool(HWND window, int index);

// Zero-filled movable memory for count records; null when count is 0 or
// the memory is not there.
HGLOBAL AllocateToolTable(int count);

// Frees the window's private table (WM_DESTROY of every tool window).
void FreeToolTable(HWND window);

// The window's table locked for the life of the object and unlocked on
// every way out. tools is null when the window has no table.
class LockedTools {
public:
    explicit LockedTools(HWND window);
    explicit LockedTools(HGLOBAL table, int count);
    ~LockedTools();
    LockedTools(const LockedTools&) = delete;
    LockedTools& operator=(const LockedTools&) = delete;

    ToolButton* tools = nullptr;
    int count = 0;

private:
    HGLOBAL table_ = nullptr;
};

// Width and height of the strip bitmap in pixels (0 x 0 when it is not a
// bitmap).
SIZE StripSize(HBITMAP strip);

// The tool's full rectangle holds the point (presses).
bool ToolHolds(const ToolButton& tool, POINT point);

// Index of the first tool whose full rectangle holds the point, -1 none.
int ToolAtPoint(const LockedTools& table, POINT point);

// Index of the tool a press at lParam chooses: -1 when no tool is there, and
// also -1, with a beep, when that tool is disabled.
int PressedEnabledTool(const LockedTools& table, LPARAM lParam);

// Index of the first tool with the id (low 16 bits), -1 none.
int ToolWithId(const LockedTools& table, int id);

// Repaints one tool without erasing the background under it.
void InvalidateTool(HWND window, const ToolButton& tool);

// Mouse message lParam to a point: both halves zero-extended.
POINT PointFromLParam(LPARAM lParam);

// Moves the window, size kept, to the middle of the screen without
// repainting.
void CentreWindow(HWND window);
