#include "editor/test_point_names.h"

// Does nothing yet: probes keep the name their entry gives them until the
// copy buffer numbers them.
void AssignTestPointName(int, ObjList*) {}
