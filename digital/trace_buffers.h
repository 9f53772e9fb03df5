// The probe traces: one ring of samples per traced probe, built from the
// device list, filled by the probes' evaluation every tick, and the break
// conditions that stop a run.
#pragma once

struct ObjList;
struct TraceBuffer;

// A probe with a trace: kind probe, not deleted, and either visible or, as
// a hidden member of an expanded macro, asked to be traced (state word 10).
bool IsTracedProbe(const ObjList* device);
// Rebuilds the trace list from an empty one: one zero-filled record per
// traced probe in device-list order; the last probe labelled "Probe" gives
// ProbeTraceBuffer. A record that cannot be allocated ends the list short
// with a message.
void BuildTraceBuffers();
// The probe's evaluation: stores the node's level as this tick's sample of
// the next trace and applies that trace's break condition.
void EvalTraceProbe(ObjList* device);
// A node state as the probe reads it: 0 low, 1 high, 2 anything else.
int ProbeLevel(int state);
// BreakHit after one armed trace's test of its new sample s against the
// previous p (condition 1 low, 2 high, 0 none).
unsigned char TraceBreakStep(unsigned char hit, int condition, int previous, int sample, bool andMode,
                             bool levelMode);
// The sample index before i on the ring of 2048.
int PreviousSampleIndex(int index);
// How many traces the list holds, and the 1-based row's trace (null past it).
int CountTraces();
TraceBuffer* TraceAtRow(int row);
// The row's traced probe in the device list (null past the last).
ObjList* TracedProbeAtRow(int row);
// Moves the probe of row `from` and its trace directly after row `to`'s
// (to > from) or directly before it (to < from); false when nothing moved.
bool MoveTraceRow(int from, int to);
