#include "analog/plot_probe.h"

// Does nothing yet: traces are added with the plot windows.
void ProbeAddTrace(int, int, int) {}
