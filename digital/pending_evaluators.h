// The probe, trace and waveform-window services of the simulator, still to
// be built. The tick already calls each of them by its final name; until
// its code lands each one does nothing: the probe writes no trace and the
// waveform window does not scroll.
#pragma once

struct ObjList;

// The trace probe.
void EvalTraceProbe(ObjList* device);
// The probe cursor over the node under the mouse.
void ProbeCursorForNode();
// The waveform window's scroll by one tick.
void ScrollWaveWindow(int column);
