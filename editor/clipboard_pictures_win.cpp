#include "editor/clipboard_pictures_win.h"

// Does nothing yet.
void CopyToClipboard(int, int, int) {}
