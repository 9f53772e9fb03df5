#include "editor/drags.h"

// Does nothing yet: the press falls through to the rubber band.
bool DragItemAt(int, int) { return false; }
