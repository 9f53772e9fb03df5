#include "gripbar/window_classes.h"

#include "gripbar/gripbar_resources.h"
#include "gripbar/gripbar_state.h"
#include "gripbar/tool_window.h"

namespace {

// Every tool window redraws whole when its size changes, keeps its
// ToolWindowExtra and shows the library's hand cursor.
ATOM RegisterToolClass(const char* name, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = kToolWindowExtraBytes;
    windowClass.hInstance = ModuleInstance;
    windowClass.hCursor = LoadCursorA(ModuleInstance, MAKEINTRESOURCEA(IDR_TOOL_CURSOR));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

}  // namespace

bool RegisterToolbarClass()
{
    ToolbarClassAtom =
        RegisterToolClass(kToolbarClassName, ToolbarWndProc, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    return ToolbarClassAtom != 0;
}

bool RegisterToolboxClass()
{
    // The tool box's cells cover its whole client area: no background.
    ToolboxClassAtom = RegisterToolClass(kToolboxClassName, ToolboxWndProc, nullptr);
    return ToolboxClassAtom != 0;
}

bool RegisterBigbarClass()
{
    BigbarClassAtom =
        RegisterToolClass(kBigbarClassName, BigbarWndProc, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    return BigbarClassAtom != 0;
}
