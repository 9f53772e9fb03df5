/*
 * Defines the editor's window globals; cursors, fonts and metrics stay zeroed until something
 * assigns them.
 */
#include "editor/editor_state_win.h"

HWND CircuitWindow = nullptr;
HCURSOR CurrentCursor = nullptr;
HCURSOR ToolCursors[kToolCursorCount];
LOGFONTA LabelFont0, LabelFont90, LabelFont180, LabelFont270;
LOGFONTA TitleBoxFont;
TEXTMETRICA LabelFontMetrics, TitleBoxFontMetrics;
LOGFONTA DefaultTextFont;
