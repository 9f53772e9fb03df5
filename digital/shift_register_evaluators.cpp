/*
 * Evaluates the shift registers, one function to a device kind. A function recovers the stored
 * stages, lets an asynchronous clear or load override them where the kind has one, and otherwise
 * acts on a clock edge before the result goes to WriteRow. Apart from the two kinds that use state
 * words, the output pins are the memory, so a tick without an edge must write them again.
 */
#include "digital/digital_state.h"
#include "digital/sequential_evaluators.h"
#include "digital/sequential_pins.h"

namespace {

constexpr int kShiftWord = 30;
constexpr int kStageWord = 50;  // kind 128: stages 1..7 in words 50..56

unsigned char NowValue(const ObjList* d, int pin)
{
    const unsigned char v = PinValueIn(d, pin, NowRow);
    return v <= kNodeFloating ? v : kNodeFloating;
}

// Copies the outputs forward before the caller looks at its inputs; a later write in the same tick
// replaces the copy, and a tick without an edge keeps it.
void HoldLow(const ObjList* d, int first, int last)
{
    for (int pin = first; pin <= last; ++pin) WriteState(d, pin, HeldOr(d, pin, kNodeLow));
}

// The held value of the J-K shift registers' stages: the node's present
// value, or low while the register has written nothing yet.
unsigned char JKHeld(const ObjList* d, int pin)
{
    if (PinValueIn(d, pin, PrevWriteRow) == kNodeFloating) return kNodeLow;
    return NowValue(d, pin) == kNodeHigh ? kNodeHigh : kNodeLow;
}

// The J-K-bar serial input of kinds 138 and 140: J 1 K-bar 1 shifts in a
// 1, 0 0 a 0, 1 0 the first stage inverted, 0 1 the first stage as it is;
// a floating J or K-bar gives the value the caller names.
unsigned char JKBarInput(const ObjList* d, int firstStage, unsigned char floating)
{
    const unsigned char j = DataBefore(d, 1), kBar = DataBefore(d, 2);
    if (j == kNodeFloating || kBar == kNodeFloating) return floating;
    const unsigned char first = JKHeld(d, firstStage);
    if (j && kBar) return kNodeHigh;
    if (!j && !kBar) return kNodeLow;
    // With J 1 and K-bar 0 a first stage at 1 gives 0 and one at 0 gives 1, so repeated clocks
    // toggle it.
    return j ? NotValue(first) : first;
}

}  // namespace

// While p10 is low the eight inputs are taken over on each tick, p1 as bit 7 and p8 as bit 0. A
// clock shifts towards bit 7: 0x81 with p9 high becomes 0x03. A floating p9 counts as 1, because
// only an exact 0 shifts in a 0.
void EvalShiftRegister8Load(ObjList* d)
{
    int bits = CountWord(d, kShiftWord, 255);
    if (LowNow(d, 10)) {
        bits = NumberBefore(d, {8, 7, 6, 5, 4, 3, 2, 1});
    } else if (Before1(d, 10) && Before0(d, 11) && PinRisingEdge(d, 12)) {
        bits = ((bits << 1) & 255) | (Before0(d, 9) ? 0 : 1);
    }
    const bool top = (bits >> 7) & 1;
    SetPin(d, 14, top);
    SetPin(d, 13, !top);
    SetCountWord(d, kShiftWord, bits);
}

void EvalUniversalShiftRegister4(ObjList* d)
{
    // Stages p11 (bit 3) .. p14 (bit 0), written again every tick.
    unsigned char q[4];
    for (int i = 0; i < 4; ++i) q[i] = NowValue(d, 11 + i) == kNodeHigh ? kNodeHigh : kNodeLow;
    if (LowNow(d, 6)) {
        q[0] = q[1] = q[2] = q[3] = kNodeLow;
    } else if (Before1(d, 6) && PinRisingEdge(d, 1)) {
        // With s0 alone the stages shift from p11 towards p14 and p5 enters; with s1 alone they
        // shift the other way and p4 enters; both load p7..p10, and neither leaves q as held. A
        // floating mode input is not 0 and counts as high.
        const bool s1 = PinValueIn(d, 3, BeforeRow) != 0, s0 = PinValueIn(d, 2, BeforeRow) != 0;
        unsigned char old[4];
        for (int i = 0; i < 4; ++i) old[i] = PinValueIn(d, 11 + i, BeforeRow) != 0 ? kNodeHigh : kNodeLow;
        if (!s1 && s0) {
            q[0] = static_cast<unsigned char>(PinNow(d, 5)), q[1] = old[0], q[2] = old[1], q[3] = old[2];
        } else if (s1 && !s0) {
            q[3] = static_cast<unsigned char>(PinNow(d, 4)), q[2] = old[3], q[1] = old[2], q[0] = old[1];
        } else if (s1 && s0) {
            for (int i = 0; i < 4; ++i) q[i] = Before1(d, 7 + i) ? kNodeHigh : kNodeLow;
        }
    }
    for (int i = 0; i < 4; ++i) WriteState(d, 11 + i, q[i]);
}

void EvalShiftRegister4Mode(ObjList* d)
{
    HoldLow(d, 9, 12);
    if (Before1(d, 1) && PinFallingEdge(d, 3)) {
        for (int i = 0; i < 4; ++i) WriteState(d, 9 + i, RawBefore(d, 4 + i));
    } else if (Before0(d, 1) && PinFallingEdge(d, 2)) {
        for (int pin = 9; pin <= 11; ++pin) WriteState(d, pin, NowValue(d, pin + 1));
        WriteState(d, 12, RawBefore(d, 8));
    }
}

void EvalShiftRegister5(ObjList* d)
{
    HoldLow(d, 10, 14);
    if (LowNow(d, 9)) {
        SetPins(d, 10, 14, kNodeLow);
        return;
    }
    // In the tick in which p9 goes high the held stages stay, without preset or clock.
    if (!Before1(d, 9)) return;
    const bool clock = PinRisingEdge(d, 3);
    for (int i = 1; i <= 5; ++i) {
        const int out = 9 + i;
        // The preset is tested first and stage by stage: with p2 and p6 high, p12 becomes 1 even
        // on a clock edge, while a stage whose own input is not 1 still shifts.
        if (Before1(d, 2) && Before1(d, 3 + i)) WriteState(d, out, kNodeHigh);
        else if (clock) WriteState(d, out, i == 1 ? RawBefore(d, 1) : NowValue(d, out - 1));
    }
}

void EvalSerialShiftRegister8(ObjList* d)
{
    HoldLow(d, 5, 12);
    if (LowNow(d, 4)) {
        SetPins(d, 5, 12, kNodeLow);
    } else if (Before1(d, 4) && PinRisingEdge(d, 3)) {
        for (int pin = 5; pin <= 11; ++pin) WriteState(d, pin, NowValue(d, pin + 1));
        // Either input low or floating shifts in a 0.
        SetPin(d, 12, Before1(d, 1) && Before1(d, 2));
    }
}

void EvalShiftRegister8Kind128(ObjList* d)
{
    if (!HasStateWords(d, kStageWord + 6)) return;
    int32_t* stage = d->State + kStageWord;
    unsigned char last = HeldOr(d, 14, kNodeLow);
    // Nothing written yet (the first tick after a reset): every stage low.
    if (PinValueIn(d, 14, PrevWriteRow) == kNodeFloating)
        for (int k = 0; k < 7; ++k) stage[k] = kNodeLow;
    if (LowNow(d, 13)) {
        for (int k = 0; k < 7; ++k) stage[k] = kNodeLow;
        last = kNodeLow;
    } else if (Before1(d, 13) && Before0(d, 12) && PinRisingEdge(d, 11)) {
        if (Before0(d, 10)) {
            for (int k = 0; k < 7; ++k) stage[k] = RawBefore(d, 8 - k);
            last = RawBefore(d, 1);
        } else if (Before1(d, 10)) {
            // The last stage is taken before the loop overwrites it, and the loop runs downwards
            // so that each word is read before it is replaced. A word outside the node states goes
            // out as floating.
            last = stage[6] >= 0 && stage[6] <= kNodeFloating ? static_cast<unsigned char>(stage[6]) : kNodeFloating;
            for (int k = 6; k > 0; --k) stage[k] = stage[k - 1];
            stage[0] = RawBefore(d, 9);
        }
    }
    WriteState(d, 14, last);
}

void EvalShiftRegister4JK(ObjList* d)
{
    // Stages p14 (first) .. p11 (last).
    unsigned char q[15] = {};
    for (int pin = 11; pin <= 14; ++pin) q[pin] = JKHeld(d, pin);
    if (LowNow(d, 9)) {
        q[11] = q[12] = q[13] = q[14] = kNodeLow;
    } else if (Before1(d, 9) && PinRisingEdge(d, 3)) {
        if (Before0(d, 4)) {
            for (int i = 0; i < 4; ++i) q[11 + i] = RawBefore(d, 5 + i);
        } else if (Before1(d, 4)) {
            const unsigned char in = JKBarInput(d, 14, kNodeHigh);
            q[11] = NowValue(d, 12), q[12] = NowValue(d, 13), q[13] = NowValue(d, 14), q[14] = in;
        }
    }
    for (int pin = 11; pin <= 14; ++pin) WriteState(d, pin, q[pin]);
    WriteState(d, 10, NotValue(q[11]));
}

void EvalShiftRegister8JK(ObjList* d)
{
    // Stages p22 (first) .. p15 (last), clocked by either clock while the
    // other was low.
    unsigned char q[23] = {};
    for (int pin = 15; pin <= 22; ++pin) q[pin] = JKHeld(d, pin);
    // If both clocks rise in the same tick both conditions hold, yet the stages move once and the
    // first clock's value for a floating input applies.
    const bool byFirst = PinRisingEdge(d, 3) && Before0(d, 4);
    const bool bySecond = PinRisingEdge(d, 4) && Before0(d, 3);
    if (LowNow(d, 14)) {
        for (int pin = 15; pin <= 22; ++pin) q[pin] = kNodeLow;
    } else if (Before1(d, 14) && (byFirst || bySecond)) {
        if (Before0(d, 13)) {
            for (int i = 0; i < 8; ++i) q[15 + i] = RawBefore(d, 5 + i);
        } else if (Before1(d, 13)) {
            const unsigned char in = JKBarInput(d, 22, byFirst ? kNodeHigh : kNodeLow);
            for (int pin = 15; pin <= 21; ++pin) q[pin] = NowValue(d, pin + 1);
            q[22] = in;
        }
    }
    for (int pin = 15; pin <= 22; ++pin) WriteState(d, pin, q[pin]);
}
