// Loading of GRIPBAR.DLL: the tool window classes exist as soon as the
// program that imports the library starts.
#include <windows.h>

#include "gripbar/gripbar_state.h"
#include "gripbar/window_classes.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    ModuleInstance = instance;
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    // A class that cannot be registered keeps the library from loading, and
    // the later classes are not tried.
    return RegisterToolbarClass() && RegisterToolboxClass() && RegisterBigbarClass();
}
