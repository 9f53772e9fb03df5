// The fonts that start-up makes from the device font of the settings, and
// the font check of that device font.
#pragma once
#include <windows.h>

// Pin labels and device texts at 0, 90, 180 and 270 degrees, the labels of
// the waveform window, and the title box; all with the face PlotFontName.
extern LOGFONTA LabelFont0, LabelFont90, LabelFont180, LabelFont270;
extern LOGFONTA WaveLabelFont, TitleBoxFont;
// Their measures on the screen (the label fonts share LabelFont0's).
extern TEXTMETRICA LabelFontMetrics, WaveLabelFontMetrics, TitleBoxFontMetrics;
// The font new text items start with, built from the title-box font's
// measures.
extern LOGFONTA DefaultTextFont;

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
