#include "digital/digital_state.h"
#include "digital/sequential_evaluators.h"
#include "digital/sequential_pins.h"

namespace {

// The octal latch and register keep their eight bits in words 30..37 and
// clear them in the first tick after a reset; the tri-state 4-bit register
// keeps its four in words 50..53 and never clears them.
constexpr int kOctalFirstWord = 30;
constexpr int kTristateFirstWord = 50;

unsigned char StoredBit(const ObjList* d, int word)
{
    const int value = d->State[word];
    return value >= 0 && value <= kNodeFloating ? static_cast<unsigned char>(value) : kNodeFloating;
}

// Writes the stored words to consecutive outputs while enabled; a disabled
// tri-state output keeps the floating preset.
void OutputWords(const ObjList* d, int firstWord, int firstPin, int count, bool enabled)
{
    if (!enabled) return;
    for (int i = 0; i < count; ++i) WriteState(d, firstPin + i, StoredBit(d, firstWord + i));
}

void ClearOctalWordsAfterReset(ObjList* d)
{
    if (SimTickCount != 1) return;
    for (int i = 0; i < 8; ++i) d->State[kOctalFirstWord + i] = kNodeLow;
}

// Outputs stored in the nodes with floating held as low: each tick the
// outputs first take their held values.
void HoldLow(const ObjList* d, int first, int last)
{
    for (int pin = first; pin <= last; ++pin) WriteState(d, pin, HeldOr(d, pin, kNodeLow));
}

// Samples inputs firstIn.. into outputs firstOut.. (raw, so a floating
// input is stored floating).
void Sample(const ObjList* d, int firstIn, int firstOut, int count)
{
    for (int i = 0; i < count; ++i) WriteState(d, firstOut + i, RawBefore(d, firstIn + i));
}

// A D register with an active-low clear that acts at once, and a clock
// edge that counts only while clear was already released.
void ClearedRegister(const ObjList* d, int clear, int clock, int firstIn, int firstOut, int count)
{
    HoldLow(d, firstOut, firstOut + count - 1);
    if (LowNow(d, clear)) SetPins(d, firstOut, firstOut + count - 1, kNodeLow);
    else if (Before1(d, clear) && PinRisingEdge(d, clock)) Sample(d, firstIn, firstOut, count);
}

// A D register with an active-low enable sampled with the data.
void EnabledRegister(const ObjList* d, int enable, int clock, int firstIn, int firstOut, int count)
{
    HoldLow(d, firstOut, firstOut + count - 1);
    if (Before0(d, enable) && PinRisingEdge(d, clock)) Sample(d, firstIn, firstOut, count);
}

// The addressable latches: clear p1 and enable p2, both active low. Clear
// without enable empties the latch, clear with enable makes it a
// demultiplexer; the addressed output takes the data while enabled.
void AddressableLatch(const ObjList* d, int firstOut, int lastOut)
{
    HoldLow(d, firstOut, lastOut);
    if (LowNow(d, 1)) SetPins(d, firstOut, lastOut, kNodeLow);
}

}  // namespace

void EvalRegister4(ObjList* d)
{
    for (int pin = 5; pin <= 8; ++pin) WriteState(d, pin, HeldRaw(d, pin));
    if (PinRisingEdge(d, 9)) Sample(d, 1, 5, 4);
}

void EvalOctalLatch(ObjList* d)
{
    if (!HasStateWords(d, kOctalFirstWord + 7)) return;
    ClearOctalWordsAfterReset(d);
    if (PinNow(d, 18))
        for (int i = 0; i < 8; ++i) d->State[kOctalFirstWord + i] = PinNow(d, 1 + i);
    OutputWords(d, kOctalFirstWord, 9, 8, LowNow(d, 17));
}

void EvalOctalRegister(ObjList* d)
{
    if (!HasStateWords(d, kOctalFirstWord + 7)) return;
    ClearOctalWordsAfterReset(d);
    if (PinRisingEdge(d, 18))
        for (int i = 0; i < 8; ++i) d->State[kOctalFirstWord + i] = RawBefore(d, 1 + i);
    OutputWords(d, kOctalFirstWord, 9, 8, LowNow(d, 17));
}

void EvalTristateRegister4(ObjList* d)
{
    if (!HasStateWords(d, kTristateFirstWord + 3)) return;
    if (PinNow(d, 1)) {
        for (int i = 0; i < 4; ++i) d->State[kTristateFirstWord + i] = kNodeLow;
    } else if (Before0(d, 1) && Before0(d, 2) && Before0(d, 3) && PinRisingEdge(d, 4)) {
        // Data p5..p8 into the words behind p11..p14.
        for (int i = 0; i < 4; ++i) d->State[kTristateFirstWord + i] = RawBefore(d, 5 + i);
    }
    OutputWords(d, kTristateFirstWord, 11, 4, LowNow(d, 9) && LowNow(d, 10));
}

void EvalHexDRegister(ObjList* d) { ClearedRegister(d, 8, 1, 2, 9, 6); }

void EvalQuadDRegister(ObjList* d)
{
    const int q[4] = {7, 9, 11, 13};
    for (int pin : q) WriteState(d, pin, HeldOr(d, pin, kNodeLow));
    if (LowNow(d, 1)) {
        for (int pin : q) WriteState(d, pin, kNodeLow);
    } else if (Before1(d, 1) && PinRisingEdge(d, 2)) {
        for (int i = 0; i < 4; ++i) WriteState(d, q[i], RawBefore(d, 3 + i));
    }
    for (int pin : q) WriteState(d, pin + 1, NotValue(PinValueIn(d, pin, WriteRow)));
}

void EvalOctalRegisterClear(ObjList* d) { ClearedRegister(d, 1, 2, 3, 11, 8); }
void EvalOctalRegisterKind159(ObjList* d) { EnabledRegister(d, 1, 2, 3, 11, 8); }
void EvalHexRegisterKind160(ObjList* d) { EnabledRegister(d, 8, 1, 2, 9, 6); }

void EvalMuxRegister4(ObjList* d)
{
    HoldLow(d, 11, 14);
    if (!PinFallingEdge(d, 10)) return;
    // Word select p9 picks the data set p1..p4 (low) or p5..p8 (high).
    if (Before0(d, 9)) Sample(d, 1, 11, 4);
    else if (Before1(d, 9)) Sample(d, 5, 11, 4);
}

void EvalQuadLatch(ObjList* d)
{
    const int q[4] = {7, 9, 11, 13};
    for (int pin : q) WriteState(d, pin, HeldOr(d, pin, kNodeLow));
    if (PinNow(d, 6)) {
        SetPin(d, 13, PinNow(d, 5));
        SetPin(d, 11, PinNow(d, 4));
    }
    if (PinNow(d, 3)) {
        SetPin(d, 9, PinNow(d, 2));
        SetPin(d, 7, PinNow(d, 1));
    }
    for (int pin : q) WriteState(d, pin + 1, NotValue(PinValueIn(d, pin, WriteRow)));
}

void EvalDualAddressableLatch4(ObjList* d)
{
    AddressableLatch(d, 7, 14);
    if (!LowNow(d, 2)) return;
    const int a = NumberNow(d, {3, 4});
    SetPin(d, 10 - a, PinNow(d, 5));
    SetPin(d, 14 - a, PinNow(d, 6));
}

void EvalAddressableLatch8(ObjList* d)
{
    AddressableLatch(d, 7, 14);
    if (LowNow(d, 2)) SetPin(d, 14 - NumberNow(d, {3, 4, 5}), PinNow(d, 6));
}
