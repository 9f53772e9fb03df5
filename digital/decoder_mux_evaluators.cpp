#include "digital/combinational_evaluators.h"
#include "digital/logic_numbers.h"
#include "digital/pin_access.h"

namespace {

// Active-low decoder outputs first..last: all high, then the selected one
// low; the selected pin is last - select, and a select past first leaves
// every output high.
void DecodeLow(const ObjList* d, int first, int last, int select, bool enabled)
{
    SetPins(d, first, last, kNodeHigh);
    if (enabled && last - select >= first) SetPin(d, last - select, false);
}

// The shared select and strobes of the dual 4-to-1 multiplexers: section 0
// takes p4..p1, section 1 p10..p7; strobes p11 and p12; outputs p13, p14.
// strobed < 0 leaves a strobed output as the preset left it.
void Dual4To1(const ObjList* d, bool invert, int strobed)
{
    const int s = PinNumber(d, {6, 5});
    for (int half = 0; half < 2; ++half) {
        const int out = 13 + half;
        if (PinNow(d, 11 + half)) {
            if (strobed >= 0) SetPin(d, out, strobed != 0);
            continue;
        }
        const bool data = PinNow(d, (half ? 10 : 4) - s);
        SetPin(d, out, data != invert);
    }
}

// The quad 2-to-1 multiplexers: select p1, data pairs (p3, p2), (p5, p4),
// (p7, p6), (p9, p8), strobe p10, outputs p11..p14.
void Quad2To1(const ObjList* d, bool invert, int strobed)
{
    if (PinNow(d, 10)) {
        if (strobed >= 0) SetPins(d, 11, 14, strobed ? kNodeHigh : kNodeLow);
        return;
    }
    const int s = PinNow(d, 1);
    for (int k = 0; k < 4; ++k) {
        const bool data = PinNow(d, s ? 2 + 2 * k : 3 + 2 * k);
        SetPin(d, 11 + k, data != invert);
    }
}

}  // namespace

void EvalDecoder3To8(ObjList* d)
{
    const bool enabled = !PinNow(d, 6) && !PinNow(d, 5) && PinNow(d, 4);
    DecodeLow(d, 7, 14, PinNumber(d, {3, 2, 1}), enabled);
}

void EvalDecoder4To16(ObjList* d)
{
    const bool enabled = !PinNow(d, 1) && !PinNow(d, 2);
    DecodeLow(d, 7, 22, PinNumber(d, {6, 5, 4, 3}), enabled);
}

void EvalBcdToDecimalDecoder(ObjList* d)
{
    const int s = PinNumber(d, {4, 3, 2, 1});
    DecodeLow(d, 5, 14, s, s <= 9);
}

void EvalDual2To4Decoder(ObjList* d)
{
    DecodeLow(d, 7, 10, PinNumber(d, {2, 1}), !PinNow(d, 3));
    DecodeLow(d, 11, 14, PinNumber(d, {5, 4}), !PinNow(d, 6));
}

void EvalDual2To4Demux(ObjList* d)
{
    const int s = PinNumber(d, {4, 3});
    DecodeLow(d, 7, 10, s, PinNow(d, 1) && !PinNow(d, 2));
    DecodeLow(d, 11, 14, s, !PinNow(d, 5) && !PinNow(d, 6));
}

void EvalMux8To1(ObjList* d)
{
    if (PinNow(d, 9)) {
        SetPin(d, 13, false);
        SetPin(d, 14, true);
        return;
    }
    const bool data = PinNow(d, 8 - PinNumber(d, {12, 11, 10}));
    SetPin(d, 13, data);
    SetPin(d, 14, !data);
}

void EvalMux8To1Kind144(ObjList* d)
{
    if (PinNow(d, 12)) return;
    const bool data = PinNow(d, 8 - PinNumber(d, {11, 10, 9}));
    SetPin(d, 14, data);
    SetPin(d, 13, !data);
}

void EvalTristateMux8To1(ObjList* d)
{
    if (PinNow(d, 12)) return;
    if (PinNow(d, 13)) {
        SetPin(d, 14, false);
        return;
    }
    const unsigned char raw = PinNowRaw(d, 8 - PinNumber(d, {11, 10, 9}));
    WritePinIn(d, 14, WriteRow, PassValue(raw));
}

void EvalDual4To1Mux(ObjList* d) { Dual4To1(d, false, 0); }
void EvalTristateDual4To1Mux(ObjList* d) { Dual4To1(d, false, -1); }
void EvalDual4To1MuxInverting(ObjList* d) { Dual4To1(d, true, 1); }
void EvalTristateDual4To1MuxInverting(ObjList* d) { Dual4To1(d, true, -1); }
void EvalQuad2To1Mux(ObjList* d) { Quad2To1(d, false, 0); }
void EvalQuad2To1MuxInverting(ObjList* d) { Quad2To1(d, true, 1); }
void EvalTristateQuad2To1Mux(ObjList* d) { Quad2To1(d, false, -1); }
void EvalTristateQuad2To1MuxInverting(ObjList* d) { Quad2To1(d, true, -1); }
