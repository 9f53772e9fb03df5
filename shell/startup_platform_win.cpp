/*
 * Answers the start-up steps that need the system with Windows calls and puts them in the
 * StartupPlatform table.
 */
#include "shell/startup_platform_win.h"

#include <windows.h>

#include "model/gdi_objects_win.h"
#include "shell/shell_fonts_win.h"
#include "shell/shell_state.h"
#include "shell/startup_platform.h"

namespace {

int Win32PlatformId()
{
    OSVERSIONINFOA version{};
    // GetVersionExA refuses a structure without its size. A failed query gives -1, which is none
    // of the platform ids, where 0 would read as Win32s.
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version)) return -1;
    return static_cast<int>(version.dwPlatformId);
}

void Win32MeasureScreen()
{
    WindowDc screen(nullptr);
    const int across = GetDeviceCaps(screen.Get(), LOGPIXELSX);
    const int down = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    // A display that reports no resolution is taken as the common 96 dpi.
    InchesPerPixelX = 1.0 / (across > 0 ? across : 96);
    // At 120 dpi this gives 1/120, about 0.0083 inch per pixel.
    InchesPerPixelY = 1.0 / (down > 0 ? down : 96);
}

}  // namespace

void InstallWin32StartupPlatform()
{
    StartupPlatform.PlatformId = Win32PlatformId;
    StartupPlatform.CheckDeviceFont = CheckDeviceFont;
    StartupPlatform.MakeLabelFonts = MakeLabelFonts;
    StartupPlatform.MeasureScreen = Win32MeasureScreen;
    StartupPlatform.MakeTitleBoxFont = MakeTitleBoxFont;
}
