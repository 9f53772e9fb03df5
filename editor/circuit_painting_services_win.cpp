#include "editor/circuit_painting_services_win.h"

void DrawAllTexts(HDC, int, int) {}

void DrawProbeLabels(HDC, int, int) {}
