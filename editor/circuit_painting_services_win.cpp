/*
 * A DrawProbeLabels with an empty body: calling it draws nothing.
 */
#include "editor/circuit_painting_services_win.h"

void DrawProbeLabels(HDC, int, int) {}
