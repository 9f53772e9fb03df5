#include "editor/wire_drawing.h"

void DrawWire(WireList*, int) {}

void DrawAllWiresNow() {}

void SetCircuitModified() {}
