#include "digital/digital_state.h"
#include "digital/sequential_evaluators.h"
#include "digital/sequential_pins.h"

namespace {

constexpr int kCountWord = 30;
constexpr int kCountWordHigh = 50;
constexpr int kDecadeLimit = 9;
constexpr int kBinaryLimit = 15;
constexpr int kFourBits = 15;

// The synchronous counters with enables p1, p2, clock p3 and outputs p11
// (bit 3) .. p14 (bit 0); the carry p10 is high at the last count while
// ENT (p2) was high. Load and clear are active low; the clear acts at once
// or only at a clock edge.
struct SyncCounter {
    int limit;
    int load;
    std::initializer_list<int> data;  // bit 0 first
    bool clearAtEdge;
};

void StepSyncCounter(ObjList* d, const SyncCounter& c)
{
    int count = CountWord(d, kCountWord, kFourBits);
    const bool edge = PinRisingEdge(d, 3);
    if (c.clearAtEdge ? Before0(d, 9) && edge : LowNow(d, 9)) {
        count = 0;
    } else if (Before1(d, 9) && edge) {
        if (Before0(d, c.load)) count = NumberBefore(d, c.data);
        else if (Before1(d, c.load) && Before1(d, 1) && Before1(d, 2)) count = count + 1 > c.limit ? 0 : count + 1;
    }
    WriteBits(d, {14, 13, 12, 11}, count);
    SetPin(d, 10, count == c.limit && Before1(d, 2));
    SetCountWord(d, kCountWord, count);
}

// The up/down counters of one clock with a direction input: p4 (kind 134
// and 135, raw 0 up) and the asynchronous load p3.
void StepUpDownSingleClock(ObjList* d, int limit, bool loadNow)
{
    int count = CountWord(d, kCountWordHigh, kFourBits);
    const bool load = loadNow ? LowNow(d, 3) : Before0(d, 3);
    const bool up = Before0(d, 4), down = Before1(d, 4);
    if (load) {
        count = NumberBefore(d, {8, 7, 6, 5});
    } else if (Before0(d, 1) && PinRisingEdge(d, 2)) {
        if (up) count = count >= limit ? 0 : count + 1;
        if (down) count = count == 0 ? limit : count - 1;
    }
    const bool maxMin = (count == limit && up) || (count == 0 && down);
    WriteBits(d, {14, 13, 12, 11}, count);
    SetPin(d, 10, maxMin);
    SetPin(d, 9, !(maxMin && LowNow(d, 2) && Before0(d, 1)));
    SetCountWord(d, kCountWordHigh, count);
}

// Counting up from the six states past 9 that a decade counter can be
// loaded with: they find their way back into the count.
int DecadeUp(int count)
{
    static const int kNext[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 6, 13, 4, 15, 2};
    return kNext[count & kFourBits];
}

// The dual-clock up/down counters: up clock p1, down clock p2, load p3
// (low at once), clear p4 (high at once); carry p9 and borrow p10 go low
// with the clock that reached the end.
void StepDualClock(ObjList* d, bool decade)
{
    int count = CountWord(d, kCountWordHigh, kFourBits);
    const int limit = decade ? kDecadeLimit : kBinaryLimit;
    if (PinNow(d, 4)) {
        count = 0;
    } else if (Before0(d, 4)) {
        if (LowNow(d, 3)) {
            count = NumberBefore(d, {8, 7, 6, 5});
        } else if (Before1(d, 3)) {
            if (PinRisingEdge(d, 1) && Before1(d, 2)) count = decade ? DecadeUp(count) : (count + 1) & kFourBits;
            else if (PinRisingEdge(d, 2) && Before1(d, 1)) count = count == 0 ? limit : count - 1;
        }
    }
    const bool atTop = decade ? count == 9 || count == 11 || count == 13 || count == 15 : count == limit;
    WriteBits(d, {14, 13, 12, 11}, count);
    SetPin(d, 9, !(atTop && LowNow(d, 1)));
    SetPin(d, 10, !(count == 0 && LowNow(d, 2)));
    SetCountWord(d, kCountWordHigh, count);
}

// The tri-state up/down counters: clock p4, synchronous clear p1,
// asynchronous clear p11, load p6, enables p2 and p3, direction p5 (high
// up), terminal count p14, ripple clock p13, outputs p15 (bit 3) .. p18
// (bit 0) while p12 is low.
void StepTristateCounter(ObjList* d, int limit)
{
    int count = CountWord(d, kCountWordHigh, kFourBits);
    const bool edge = PinRisingEdge(d, 4);
    const bool up = Before1(d, 5), down = Before0(d, 5);
    if (LowNow(d, 11) || (Before0(d, 1) && edge)) {
        count = 0;
    } else if (Before1(d, 11) && edge) {
        if (Before0(d, 6)) {
            count = NumberBefore(d, {10, 9, 8, 7});
        } else if (Before1(d, 6) && Before0(d, 2) && Before0(d, 3)) {
            if (up) count = count >= limit ? 0 : count + 1;
            if (down) count = count == 0 ? limit : count - 1;
        }
    }
    const bool terminal = Before0(d, 3) && ((count == limit && up) || (count == 0 && down));
    SetPin(d, 14, !terminal);
    SetPin(d, 13, !(!Before1(d, 3) && !Before1(d, 2) && LowNow(d, 4) && terminal));
    if (LowNow(d, 12)) WriteBits(d, {18, 17, 16, 15}, count);
    SetCountWord(d, kCountWordHigh, count);
}

// Output-stored stages of the ripple counters, held with floating as low.
struct Stages {
    const ObjList* d;
    unsigned char value[15];
    unsigned char& operator[](int pin) { return value[pin]; }
    void Hold(int first, int last)
    {
        for (int pin = first; pin <= last; ++pin) value[pin] = HeldOr(d, pin, kNodeLow);
    }
    void Toggle(int pin) { value[pin] = value[pin] ? kNodeLow : kNodeHigh; }
    void Write(int first, int last)
    {
        for (int pin = first; pin <= last; ++pin) WriteState(d, pin, value[pin]);
    }
};

bool BothHighNow(const ObjList* d, int a, int b) { return PinNow(d, a) && PinNow(d, b); }
bool BothHighBefore(const ObjList* d, int a, int b) { return Before1(d, a) && Before1(d, b); }

// The decade ripple counters: set-to-9 inputs p1, p2, reset p3, p4,
// clocks p5 (QA) and p6 (QB), outputs QA p10, QB p9, QC p8, QD p7. A stage
// clocked by another output changes a tick after it.
void StepDecadeRipple(const ObjList* d, bool resetWaitsForSet)
{
    Stages s{d, {}};
    s.Hold(7, 10);
    const bool setBefore = BothHighBefore(d, 1, 2);
    if (BothHighNow(d, 1, 2)) {
        s[10] = kNodeHigh, s[9] = kNodeLow, s[8] = kNodeLow, s[7] = kNodeHigh;
    } else if (BothHighNow(d, 3, 4) && !(resetWaitsForSet && setBefore)) {
        s[10] = s[9] = s[8] = s[7] = kNodeLow;
    } else if (!setBefore && !BothHighBefore(d, 3, 4)) {
        if (PinFallingEdge(d, 5)) s.Toggle(10);
        if (HeldOr(d, 7, kNodeLow) == kNodeLow) {
            if (PinFallingEdge(d, 6)) s.Toggle(9);
            if (PinFallingEdge(d, 9)) s.Toggle(8);
            if (PinFallingEdge(d, 8)) s[7] = kNodeHigh;
        } else if (PinFallingEdge(d, 6)) {
            s[7] = kNodeLow;
        }
    }
    s.Write(7, 10);
}

// The ripple counters with reset p1, p2 (both high), clocks p3 (into p8)
// and p4 (into p7), outputs p5..p8.
void StepRipple(const ObjList* d, bool divideBySix)
{
    Stages s{d, {}};
    s.Hold(5, 8);
    if (BothHighNow(d, 1, 2)) {
        s[5] = s[6] = s[7] = s[8] = kNodeLow;
    } else if (!BothHighBefore(d, 1, 2)) {
        if (PinFallingEdge(d, 3)) s.Toggle(8);
        if (PinFallingEdge(d, 4)) s.Toggle(7);
        if (PinFallingEdge(d, 7)) s.Toggle(6);
        if (divideBySix && s[7] && s[6]) {
            s[7] = s[6] = kNodeLow;
            s.Toggle(5);
        } else if (!divideBySix && PinFallingEdge(d, 6)) {
            s.Toggle(5);
        }
    }
    s.Write(5, 8);
}

}  // namespace

void EvalSyncDecadeCounterKind124(ObjList* d) { StepSyncCounter(d, {kDecadeLimit, 4, {8, 7, 6, 5}, false}); }
void EvalSyncBinaryCounterKind96(ObjList* d) { StepSyncCounter(d, {kBinaryLimit, 8, {7, 6, 5, 4}, false}); }
void EvalSyncDecadeCounterKind125(ObjList* d) { StepSyncCounter(d, {kDecadeLimit, 4, {8, 7, 6, 5}, true}); }
void EvalSyncBinaryCounterKind126(ObjList* d) { StepSyncCounter(d, {kBinaryLimit, 4, {8, 7, 6, 5}, true}); }

void EvalUpDownCounter(ObjList* d, int limit)
{
    int count = CountWord(d, kCountWord, kFourBits);
    const bool up = Before1(d, 9), down = Before0(d, 9);
    if (PinRisingEdge(d, 3)) {
        if (Before0(d, 8)) {
            count = NumberBefore(d, {7, 6, 5, 4});
        } else if (Before1(d, 8) && Before0(d, 1) && Before0(d, 2)) {
            if (up) count = count >= limit ? 0 : count + 1;
            if (down) count = count == 0 ? limit : count - 1;
        }
    }
    const bool end = Before0(d, 2) && ((count == limit && up) || (count == 0 && down));
    WriteBits(d, {14, 13, 12, 11}, count);
    SetPin(d, 10, !end);
    SetCountWord(d, kCountWord, count);
}

void EvalSyncDecadeCounterKind134(ObjList* d) { StepUpDownSingleClock(d, kDecadeLimit, false); }
void EvalSyncBinaryCounterKind135(ObjList* d) { StepUpDownSingleClock(d, kBinaryLimit, true); }
void EvalUpDownDecadeCounterDualClock(ObjList* d) { StepDualClock(d, true); }
void EvalUpDownBinaryCounterDualClock(ObjList* d) { StepDualClock(d, false); }
void EvalTristateDecadeCounter(ObjList* d) { StepTristateCounter(d, kDecadeLimit); }
void EvalTristateBinaryCounter(ObjList* d) { StepTristateCounter(d, kBinaryLimit); }

void EvalDecadeRippleCounter(ObjList* d) { StepDecadeRipple(d, false); }
void EvalDecadeRippleCounterKind153(ObjList* d) { StepDecadeRipple(d, true); }
void EvalRippleCounterKind108(ObjList* d) { StepRipple(d, true); }
void EvalBinaryRippleCounter(ObjList* d) { StepRipple(d, false); }

void EvalBinaryRippleCounterKind139(ObjList* d)
{
    int count = CountWord(d, kCountWordHigh, kFourBits);
    if (LowNow(d, 1)) {
        count = 0;
    } else if (Before1(d, 1)) {
        if (LowNow(d, 2)) {
            count = NumberBefore(d, {8, 7, 6, 5});
        } else if (Before1(d, 2)) {
            if (PinFallingEdge(d, 3)) count ^= 1;
            if (PinFallingEdge(d, 4)) count = (count & 1) | ((count + 2) & 14);
        }
    }
    WriteBits(d, {12, 11, 10, 9}, count);
    SetCountWord(d, kCountWordHigh, count);
}

void EvalRingCounter8(ObjList* d)
{
    constexpr int kLast = 128;
    int v = CountWord(d, kCountWord, kLast);
    if (PinNow(d, 3)) {
        v = 1;
    } else if (Before0(d, 3) &&
               ((PinRisingEdge(d, 2) && Before0(d, 1)) || (PinFallingEdge(d, 1) && Before1(d, 2)))) {
        v = v == 0 ? 2 : 2 * v > kLast ? 1 : 2 * v;
    }
    SetPins(d, 5, 12, kNodeLow);
    for (int bit = 0; bit < 8; ++bit)
        if (v == 1 << bit) SetPin(d, 12 - bit, true);
    SetPin(d, 4, v < 16);
    SetCountWord(d, kCountWord, v);
}

void EvalDualBinaryCounter4(ObjList* d)
{
    struct Half {
        int clock, enable, clear, word;
        std::initializer_list<int> outputs;
    } const halves[2] = {{1, 2, 3, kCountWord, {10, 9, 8, 7}}, {4, 5, 6, kCountWord + 1, {14, 13, 12, 11}}};
    for (const Half& h : halves) {
        int count = CountWord(d, h.word, kFourBits);
        if (PinNow(d, h.clear)) {
            count = 0;
        } else if (Before0(d, h.clear) && ((PinRisingEdge(d, h.clock) && Before1(d, h.enable)) ||
                                           (PinFallingEdge(d, h.enable) && Before0(d, h.clock)))) {
            count = (count + 1) & kFourBits;
        }
        WriteBits(d, h.outputs, count);
        SetCountWord(d, h.word, count);
    }
}
