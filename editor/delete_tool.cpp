#include "editor/delete_tool.h"

// Does nothing yet: the Delete tool comes with wire splitting.
void DeleteItemAtCursor(int, int) {}
// Does nothing yet.
void SplitWireAt(int, int) {}
