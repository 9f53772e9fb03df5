#include "digital/pending_evaluators.h"

// Nothing yet: the probe and the waveform window come later.
void EvalTraceProbe(ObjList*) {}

// Nothing yet: the probe and the waveform window come later.
void ProbeCursorForNode() {}

// Nothing yet: the probe and the waveform window come later.
void ScrollWaveWindow(int) {}
