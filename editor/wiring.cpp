#include "editor/wiring.h"

// Does nothing yet: interactive wiring comes with the router.
void StartWire(int, int) {}
