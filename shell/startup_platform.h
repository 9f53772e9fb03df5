// The steps of the start-up data that ask the system itself: its version,
// the fonts and the screen. The Windows program fills the table before
// InitProgramData runs; a null entry is a step that has nothing to ask
// (the window-free builds and the tests that leave it so).
#pragma once

struct StartupPlatformTable {
    // The platform id of the system version (0 Win32s, 1 Windows 9x, 2 NT).
    int (*PlatformId)();
    // Warns when the device font of the settings (PlotFontType and
    // PlotFontName) is not installed.
    void (*CheckDeviceFont)();
    // Makes the label and waveform fonts from PlotFontName and measures them.
    void (*MakeLabelFonts)();
    // Sets InchesPerPixelX and InchesPerPixelY from the screen.
    void (*MeasureScreen)();
    // Makes the title-box font and the default font of new text items.
    void (*MakeTitleBoxFont)();
};

extern StartupPlatformTable StartupPlatform;
