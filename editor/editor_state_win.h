// Window state of the schematic editor: the circuit window it draws in, the
// cursors of its tools and the fonts of device texts and title boxes. The
// shell makes them at start-up; the editor's drawing uses them.
#pragma once
#include <windows.h>

// The circuit window; null until the shell has created it.
extern HWND CircuitWindow;

// The circuit window's cursor for the current tool, and cursors 3 to 14.
extern HCURSOR CurrentCursor;
constexpr int kFirstToolCursor = 3, kToolCursorCount = 12;
extern HCURSOR ToolCursors[kToolCursorCount];

// Pin labels and device texts at 0, 90, 180 and 270 degrees and the title
// box, all with the face of the settings' device font, and their measures on
// the screen (the label fonts share LabelFont0's).
extern LOGFONTA LabelFont0, LabelFont90, LabelFont180, LabelFont270;
extern LOGFONTA TitleBoxFont;
extern TEXTMETRICA LabelFontMetrics, TitleBoxFontMetrics;
// The font new text items start with, built from the title-box font's
// measures.
extern LOGFONTA DefaultTextFont;
