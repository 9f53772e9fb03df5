/*
 * Keeps the sample rings of the traced probes in step with the device list. BuildTraceBuffers
 * appends one record per traced probe in list order, and EvalTraceProbe then pairs probes with
 * records purely by position, moving NextTraceBuffer on by one record per call. Probes therefore
 * have to be evaluated in device-list order, with NextTraceBuffer put back to the first record
 * before a pass. MoveTraceRow reorders both circular lists together for the same reason.
 * TraceBreakStep folds the samples of a tick into BreakHit.
 */
#include "digital/trace_buffers.h"

#include <cstdlib>
#include <cstring>

#include "digital/digital_state.h"
#include "digital/logic_probe.h"
#include "digital/node_states.h"
#include "digital/sim_host.h"
#include "model/device_kinds.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"

namespace {

// The label that makes a probe the scope probe, compared case-sensitively.
constexpr char kScopeProbeLabel[] = "Probe";
// The strong levels a SimCode program may leave in a node; the probe reads
// them as low and high.
constexpr int kStrongLow = 3;
constexpr int kStrongHigh = 4;

bool IsScopeProbe(const ObjList* device)
{
    const char* label = GetLabelValue(device);
    return label && std::strcmp(label, kScopeProbeLabel) == 0;
}

// The device before `device` in the circular list (the head before the first).
ObjList* DeviceBefore(ObjList* device)
{
    // The walk has no other end than finding the device, so it must be linked in the list.
    ObjList* at = OLHead;
    while (at->Next != device) at = at->Next;
    return at;
}

TraceBuffer* TraceBefore(TraceBuffer* trace)
{
    TraceBuffer* at = TraceListHead;
    while (at->Next != trace) at = at->Next;
    return at;
}

}  // namespace

bool IsTracedProbe(const ObjList* device)
{
    if (device->Kind != kKindProbe || (device->Flags & kFlagDeleted)) return false;
    // Either test is enough: a visible probe has a Level other than -1, a hidden one needs state
    // word 10.
    return device->Level != -1 || StateWord(device, 10) != 0;
}

void BuildTraceBuffers()
{
    ProbeTraceBuffer = nullptr;
    if (!OLHead || !TraceListHead) return;
    // Records go on at the tail, so the tail is found once here and carried along in the loop.
    TraceBuffer* last = TraceListHead;
    while (last->Next != TraceListHead) last = last->Next;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!IsTracedProbe(d)) continue;
        TraceBuffer* trace = NewTraceBuffer();
        // Probes after this point get no record; EvalTraceProbe finds the cursor back at the list
        // head for them and records nothing.
        if (!trace) {
            MessageBoxId(nullptr, IDS_NO_MEMORY_OPERATION, kUiOk | kUiIconExclamation);
            break;
        }
        trace->Next = TraceListHead;
        last->Next = trace;
        last = trace;
        if (IsScopeProbe(d)) ProbeTraceBuffer = trace;
    }
    // The Scope Probe check follows ProbeTraceBuffer.
    SimHost.UpdateMenus();
}

int ProbeLevel(int state)
{
    switch (state) {
    case kNodeLow:
    case kStrongLow: return kNodeLow;
    case kNodeHigh:
    case kStrongHigh: return kNodeHigh;
    default: return kNodeFloating;
    }
}

int PreviousSampleIndex(int index) { return index <= 1 ? kTraceSamples : index - 1; }

// In OR mode a trace can only set the hit, in AND mode only clear it, so an AND tick has to begin
// with the hit already set. For example, condition 1 in edge mode with previous 2 and sample 0 is
// met under OR but not under AND. An unarmed trace leaves the hit alone.
unsigned char TraceBreakStep(unsigned char hit, int condition, int previous, int sample, bool andMode,
                             bool levelMode)
{
    if (condition != 1 && condition != 2) return hit;
    const int level = condition == 1 ? kNodeLow : kNodeHigh;
    const int opposite = condition == 1 ? kNodeHigh : kNodeLow;
    // OR: a change from floating counts as an edge; AND: only one from the
    // opposite level does.
    const bool met = levelMode ? sample == level
                               : sample == level && (andMode ? previous == opposite : previous != level);
    if (andMode) return met ? hit : 0;
    return met ? 1 : hit;
}

void EvalTraceProbe(ObjList* device)
{
    TraceBuffer* trace = NextTraceBuffer;
    // Probes past the records (added since the last rebuild) record nothing.
    if (!trace || trace == TraceListHead || (device->Flags & kFlagDeleted)) return;
    int sample;
    if (trace == ProbeTraceBuffer) {
        // The scope probe takes its level from the probe tool instead of a node, and reads
        // floating while that tool is not selected.
        sample = SimHost.ProbeToolSelected() ? ProbeCursorForNode() : kNodeFloating;
    } else {
        const int node = StateWord(device, 1);
        sample = ProbeLevel(NodeStateAt(NowRow, IsNodeInTable(node) ? node : 0));
    }
    // Samples are stored at 1 to kTraceSamples; an index outside that range falls back to 1.
    const int index = WaveSampleIndex >= 1 && WaveSampleIndex <= kTraceSamples ? WaveSampleIndex : 1;
    trace->Samples[index] = sample;
    const int previous = trace->Samples[PreviousSampleIndex(index)];
    BreakHit = TraceBreakStep(BreakHit, trace->BreakCondition, previous, sample, BreakAndCondition != 0,
                              BreakLevelMode != 0);
    NextTraceBuffer = trace->Next;
}

int CountTraces()
{
    int count = 0;
    if (TraceListHead)
        for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next) ++count;
    return count;
}

TraceBuffer* TraceAtRow(int row)
{
    if (!TraceListHead || row < 1) return nullptr;
    TraceBuffer* t = TraceListHead->Next;
    // Stops at the head when the row lies past the end: row 3 of two traces reaches the head at k
    // = 2 and gives null.
    for (int k = 1; k < row && t != TraceListHead; ++k) t = t->Next;
    return t == TraceListHead ? nullptr : t;
}

ObjList* TracedProbeAtRow(int row)
{
    if (!OLHead || row < 1) return nullptr;
    int k = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (IsTracedProbe(d) && ++k == row) return d;
    return nullptr;
}

bool MoveTraceRow(int from, int to)
{
    if (from == to) return false;
    // All four lookups come before the first change, so a missing row leaves both lists as they
    // were.
    ObjList* moved = TracedProbeAtRow(from);
    ObjList* anchor = TracedProbeAtRow(to);
    TraceBuffer* movedTrace = TraceAtRow(from);
    TraceBuffer* anchorTrace = TraceAtRow(to);
    if (!moved || !anchor || !movedTrace || !anchorTrace) return false;
    DeviceBefore(moved)->Next = moved->Next;
    TraceBefore(movedTrace)->Next = movedTrace->Next;
    // Going down, the anchor itself becomes the predecessor; going up, the item before it does.
    // With rows A B C D, moving 1 to 3 gives B C A D and moving 3 to 1 gives C A B D.
    ObjList* deviceAfter = to > from ? anchor : DeviceBefore(anchor);
    TraceBuffer* traceAfter = to > from ? anchorTrace : TraceBefore(anchorTrace);
    moved->Next = deviceAfter->Next;
    deviceAfter->Next = moved;
    movedTrace->Next = traceAfter->Next;
    traceAfter->Next = movedTrace;
    ++DeviceListVersion;
    return true;
}
