#include "editor/picture_export_win.h"

// Does nothing yet.
void ExportMetafile(HWND, int, int) {}
// Does nothing yet.
void ExportBitmap(HWND, int, int) {}
// Does nothing yet.
int PrintSetup(HWND) { return 0; }
// Does nothing yet.
void PrintCircuit(HWND, int) {}
