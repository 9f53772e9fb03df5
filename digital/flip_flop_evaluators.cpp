#include "digital/digital_state.h"
#include "digital/sequential_evaluators.h"
#include "digital/sequential_pins.h"

namespace {

struct DPins {
    int clock, data, preset, clear, q, notQ;
};

// One rising-edge D flip-flop with active-low preset and clear. A clock
// edge counts only when both were already inactive in the tick before, so
// releasing clear in the edge's own tick loads nothing.
void StepDFlipFlop(const ObjList* d, const DPins& p)
{
    unsigned char q = HeldOr(d, p.q, kNodeLow);
    unsigned char notQ = HeldOr(d, p.notQ, kNodeHigh);
    const bool preset = LowNow(d, p.preset), clear = LowNow(d, p.clear);
    if (preset || clear) {
        q = preset ? kNodeHigh : kNodeLow;
        notQ = clear ? kNodeHigh : kNodeLow;
    } else if (Before1(d, p.preset) && Before1(d, p.clear) && PinRisingEdge(d, p.clock)) {
        const unsigned char data = DataBefore(d, p.data);
        if (data != kNodeFloating) q = data, notQ = NotValue(data);
    }
    WriteState(d, p.q, q);
    WriteState(d, p.notQ, notQ);
}

struct JKPins {
    int clock, preset, clear, j, k, q, notQ;  // preset 0: the kind has none
};

// The J-K rule of the falling-edge kinds: J K = 1 1 toggles, 1 0 sets,
// 0 1 clears, 0 0 holds; a floating J or K changes nothing. A toggled
// floating Q (a flip-flop nothing has set yet) starts from low.
unsigned char ApplyJK(const ObjList* d, int jPin, int kPin, unsigned char q)
{
    const unsigned char j = DataBefore(d, jPin), k = DataBefore(d, kPin);
    if (j == kNodeFloating || k == kNodeFloating) return q;
    if (j && k) return q == kNodeHigh ? kNodeLow : kNodeHigh;
    if (j) return kNodeHigh;
    if (k) return kNodeLow;
    return q;
}

// A falling-edge J-K flip-flop whose Q is held raw and whose NOT-Q always
// follows it; clear (or, for kind 114, preset) low overrides the clock.
void StepFallingJK(const ObjList* d, const JKPins& p)
{
    unsigned char q = HeldRaw(d, p.q);
    if (p.clear && LowNow(d, p.clear)) {
        q = kNodeLow;
    } else if (p.preset && LowNow(d, p.preset)) {
        q = kNodeHigh;
    } else {
        const int async = p.clear ? p.clear : p.preset;
        if (Before1(d, async) && PinFallingEdge(d, p.clock)) q = ApplyJK(d, p.j, p.k, q);
    }
    WriteState(d, p.q, q);
    WriteState(d, p.notQ, NotValue(q));
}

// The falling-edge J-K flip-flop with both preset and clear: Q held with
// floating as low; both low drive Q and NOT-Q high together.
void StepPresetClearJK(const ObjList* d, const JKPins& p)
{
    unsigned char q = HeldOr(d, p.q, kNodeLow);
    const bool preset = LowNow(d, p.preset), clear = LowNow(d, p.clear);
    if (preset && clear) {
        WriteState(d, p.q, kNodeHigh);
        WriteState(d, p.notQ, kNodeHigh);
        return;
    }
    if (preset) q = kNodeHigh;
    else if (clear) q = kNodeLow;
    else if (Before1(d, p.preset) && Before1(d, p.clear) && PinFallingEdge(d, p.clock))
        q = ApplyJK(d, p.j, p.k, q);
    WriteState(d, p.q, q);
    WriteState(d, p.notQ, NotValue(q));
}

// The rising-edge J-K flip-flop with an active-low K input: both outputs
// held raw; at the edge J and K-bar 1 0 toggle from the NOT-Q pin, 1 1
// set, 0 0 clear, 0 1 hold.
void StepRisingJKBar(const ObjList* d, const JKPins& p)
{
    unsigned char q = HeldRaw(d, p.q);
    const bool preset = LowNow(d, p.preset), clear = LowNow(d, p.clear);
    if (preset && clear) {
        WriteState(d, p.q, kNodeHigh);
        WriteState(d, p.notQ, kNodeHigh);
        return;
    }
    if (preset) {
        q = kNodeHigh;
    } else if (clear) {
        q = kNodeLow;
    } else if (Before1(d, p.preset) && Before1(d, p.clear) && PinRisingEdge(d, p.clock)) {
        const unsigned char j = DataBefore(d, p.j), kBar = DataBefore(d, p.k);
        if (j != kNodeFloating && kBar != kNodeFloating) {
            // Toggling takes the NOT-Q pin's present value; one that floats
            // (nothing has set the flip-flop yet) toggles as from low.
            if (j && !kBar) q = PinValueIn(d, p.notQ, NowRow) == kNodeLow ? kNodeLow : kNodeHigh;
            else if (j) q = kNodeHigh;
            else if (!kBar) q = kNodeLow;
        }
    }
    WriteState(d, p.q, q);
    WriteState(d, p.notQ, NotValue(q));
}

}  // namespace

void EvalDualDFlipFlop(ObjList* d)
{
    StepDFlipFlop(d, {1, 2, 3, 4, 9, 10});
    StepDFlipFlop(d, {5, 6, 7, 8, 11, 12});
}

void EvalDualJKFlipFlop(ObjList* d)
{
    StepRisingJKBar(d, {1, 2, 3, 4, 5, 6, 7});
    StepRisingJKBar(d, {8, 9, 10, 11, 12, 13, 14});
}

void EvalDualJKFlipFlopKind102(ObjList* d)
{
    StepFallingJK(d, {3, 0, 4, 1, 2, 9, 10});
    StepFallingJK(d, {7, 0, 8, 5, 6, 11, 12});
}

void EvalDualJKFlipFlopKind112(ObjList* d) { EvalDualJKFlipFlopKind102(d); }

void EvalDualJKFlipFlopKind114(ObjList* d)
{
    StepFallingJK(d, {3, 4, 0, 1, 2, 9, 10});
    StepFallingJK(d, {7, 8, 0, 5, 6, 11, 12});
}

void EvalDualJKFlipFlopPresetClear(ObjList* d)
{
    StepPresetClearJK(d, {3, 4, 5, 1, 2, 11, 12});
    StepPresetClearJK(d, {8, 9, 10, 6, 7, 13, 14});
}
