#include "digital/logic_probe.h"

// Does nothing yet: forcing nodes comes with the logic probe.
void ProbeForceNode(int, int, int) {}
