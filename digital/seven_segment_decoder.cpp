#include "digital/combinational_evaluators.h"
#include "digital/logic_numbers.h"
#include "digital/pin_access.h"

namespace {

// Lit segments of each value, bit 0 = a up to bit 6 = g; the variants 247
// and 248 add segment a to 6 and segment d to 9.
constexpr unsigned char kSegments[16] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7C, 0x07,
                                         0x7F, 0x67, 0x58, 0x4C, 0x62, 0x69, 0x78, 0x00};
constexpr unsigned char kSegmentA = 0x01, kSegmentD = 0x08;
// Segment a is on p13, b on p12 and so on to g on p7.
constexpr int kSegmentPinA = 13;
constexpr int kSegmentPinG = 7;

}  // namespace

void EvalBcdTo7SegmentDecoder(ObjList* d, int variant)
{
    const bool activeHigh = variant == 48 || variant == 248;
    const unsigned char lit = activeHigh ? kNodeHigh : kNodeLow;
    // Active-low outputs were preset floating: dark means floating there.
    if (activeHigh) SetPins(d, kSegmentPinG, kSegmentPinA, kNodeLow);
    // BI/RBO is the ripple-blanking output and the blanking input at once:
    // driven low while a zero is blanked by the ripple input, released in
    // every other tick, so a low it left behind never reads as blanking
    // once the digit changes.
    const int v = PinNumber(d, {4, 3, 2, 1});
    const bool rippleBlank = PinNow(d, 5) && !PinNow(d, 6) && v == 0;
    WritePinIn(d, 14, WriteRow, rippleBlank ? kNodeLow : kNodeFloating);
    if (rippleBlank || !PinNow(d, 14)) return;
    if (!PinNow(d, 5)) {
        SetPins(d, kSegmentPinG, kSegmentPinA, lit);
        return;
    }
    unsigned segments = kSegments[v];
    if (variant == 247 || variant == 248) {
        if (v == 6) segments |= kSegmentA;
        if (v == 9) segments |= kSegmentD;
    }
    for (int k = 0; k < 7; ++k)
        if (segments & (1u << k)) WritePinIn(d, kSegmentPinA - k, WriteRow, lit);
}
