// GRIPBAR.DLL, the tool-window library: the tool bar, the device palette
// (big bar), the floating tool box and the About box. FERQUILL links it
// through its import table; this header is all the two share besides the
// strip bitmaps, which the caller loads and keeps alive for as long as the
// tool windows exist.
//
// Calling convention: every export is WINAPI (stdcall on i686, the one
// convention of x86_64) with a C name. The DLL exports the plain names on
// both targets; on i686 the import library maps the caller's decorated
// references (_CreateToolbar@28 and so on) onto them, see
// gripbar/gripbar_i686.def.
#pragma once
#include <windows.h>

#include <cstdint>

#ifdef GRIPBAR_BUILDING
#define GRIPBAR_API __declspec(dllexport)
#else
#define GRIPBAR_API __declspec(dllimport)
#endif

// One tool as the caller hands it over and as each tool window keeps it.
// The caller passes id and flags; state and rect are 0 in its tables and
// belong to the library's private copy.
#pragma pack(push, 1)
struct ToolButton {
    uint16_t id;     // command posted when the tool is used
    uint32_t flags;  // caller's flags: kToolGroupFlag
    uint16_t state;  // kToolHeld | kToolChecked | kToolDisabled
    int32_t left;    // tool rectangle in the tool window's client area
    int32_t top;
    int32_t right;
    int32_t bottom;
};
#pragma pack(pop)
static_assert(sizeof(ToolButton) == 24, "ToolButton is the 24-byte record both deliverables share");

// Tool bar only: the tool opens a new group, 10 pixels after the one before.
constexpr uint32_t kToolGroupFlag = 0x20000;

constexpr uint16_t kToolHeld = 1;
constexpr uint16_t kToolChecked = 2;
constexpr uint16_t kToolDisabled = 4;

// Messages posted to the parent (the tool box's owner), lParam always 0.
// WM_COMMAND carries the tool id when a tool is used.
constexpr UINT kToolPressMessage = WM_USER + 100;  // id on press and re-entry, 0 on leave and release
constexpr UINT kToolHoverMessage = WM_USER + 101;  // id under the pointer, 0 over no tool
constexpr UINT kToolboxClosedMessage = WM_USER + 1;  // wParam: the tool box, now hidden

// The big bar sends IDS_METER_FIRST to IDS_METER_LAST for its tools 49 to
// 53 instead of their table id: the multimeter in one of its measuring
// functions.
constexpr int kBigbarToolCount = 68;
constexpr int kBigbarMeterFirstTool = 49;
constexpr int kBigbarMeterLastTool = 53;

// IsToolSelected for an id the window does not have (or a window that is
// not a tool window): non-zero, so a caller that selects a tool when the
// answer is 0 leaves the other tools alone.
constexpr int kToolNotFound = -1;

extern "C" {

// A child window across the top of the parent. reserved and text are
// accepted for the caller's sake and not used. Null on failure.
GRIPBAR_API HWND WINAPI CreateToolbar(HWND parent, HBITMAP strip, int count, BOOL visible, const ToolButton* tools,
                                      int reserved, const char* text);

// The device palette: a visible child at (1, 28) with 68 tools in 4 columns.
GRIPBAR_API HWND WINAPI CreateBigbar(HWND parent, HBITMAP strip, const ToolButton* tools);

// A floating captioned window of radio tools at (x, y) on the screen, filled
// column by column.
GRIPBAR_API HWND WINAPI CreateToolbox(HWND owner, HBITMAP strip, int count, int x, int y, int columns, int rows,
                                      BOOL visible, const ToolButton* tools);

// State calls keyed by command id (low 16 bits). EnableTool and CheckTool
// answer 1 when the window has a tool with the id, ToggleTools when it
// checked one; 0 otherwise.
GRIPBAR_API int WINAPI EnableTool(HWND toolWindow, int id, BOOL enable);
GRIPBAR_API int WINAPI CheckTool(HWND toolWindow, int id, BOOL check);
GRIPBAR_API int WINAPI ToggleTools(HWND toolWindow, int lowestId, int highestId, int checkedId);

// 1 when the first tool with the id is checked, 0 when not, kToolNotFound
// when there is no such tool.
GRIPBAR_API int WINAPI IsToolSelected(HWND toolWindow, int id);

// The library's modal About box over the owner; returns 0 when it closes.
// reserved and text are accepted and not used.
GRIPBAR_API int WINAPI AboutGripBar(HWND owner, int reserved, const char* text);

}  // extern "C"
