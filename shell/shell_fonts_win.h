// The fonts that start-up makes from the device font of the settings, and
// the font check of that device font.
#pragma once
#include <windows.h>

// The labels of the waveform window, with the face PlotFontName, and their
// measures on the screen. The device-text and title-box fonts are the
// editor's (editor/editor_state_win.h); start-up makes them all.
extern LOGFONTA WaveLabelFont;
extern TEXTMETRICA WaveLabelFontMetrics;

// EnumFontFamiliesA callback: lParam is the wanted "type: face" text, which
// is emptied (and the enumeration stopped) when a family matches it.
int CALLBACK FontExistsEnumProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM wanted);

// Shows the missing-font message when PlotFontType and PlotFontName name
// no installed family.
void CheckDeviceFont();
// Sets up the label and waveform fonts and measures them on the screen.
void MakeLabelFonts();
// Sets up and measures the title-box font, then builds DefaultTextFont.
void MakeTitleBoxFont();
