#include "digital/combinational_evaluators.h"
#include "digital/pin_access.h"

namespace {

// Copies count raw inputs from first onto count outputs from out: floating
// passes through as floating; with invert set the value goes through NOT.
void PassRaw(const ObjList* d, int first, int out, int count, bool invert)
{
    for (int k = 0; k < count; ++k) {
        const unsigned char raw = PinNowRaw(d, first + k);
        WritePinIn(d, out + k, WriteRow, invert ? NotValue(raw) : PassValue(raw));
    }
}

// The 4-bit transceivers settle a floating input to a level: the inverting
// one reads it as high (so drives 0), the plain one drives 1.
unsigned char TransceiverInverted(unsigned char raw)
{
    return (raw == kNodeLow || raw == 3) ? kNodeHigh : kNodeLow;
}
unsigned char TransceiverPassed(unsigned char raw)
{
    return (raw == kNodeLow || raw == 3) ? kNodeLow : kNodeHigh;
}

void Transceiver4(const ObjList* d, unsigned char (*convert)(unsigned char))
{
    if (PinNowRaw(d, 1) == kNodeLow)
        for (int k = 0; k < 4; ++k) WritePinIn(d, 7 + k, WriteRow, convert(PinNowRaw(d, 2 + k)));
    if (PinNowRaw(d, 6) == kNodeHigh)
        for (int k = 0; k < 4; ++k) WritePinIn(d, 2 + k, WriteRow, convert(PinNowRaw(d, 7 + k)));
}

void QuadBuffer(const ObjList* d, unsigned char enabled)
{
    for (int k = 0; k < 4; ++k)
        if (PinNowRaw(d, 1 + 2 * k) == enabled) PassRaw(d, 2 + 2 * k, 9 + k, 1, false);
}

}  // namespace

void EvalTristateBuffer4(ObjList* d)
{
    if (PinNowRaw(d, 9) == kNodeLow) PassRaw(d, 1, 5, 4, false);
}

void EvalOctalInvertingBuffer(ObjList* d)
{
    if (PinNowRaw(d, 17) == kNodeLow) PassRaw(d, 1, 9, 4, true);
    if (PinNowRaw(d, 18) == kNodeLow) PassRaw(d, 5, 13, 4, true);
}

void EvalOctalBuffer(ObjList* d)
{
    if (PinNowRaw(d, 17) == kNodeLow) PassRaw(d, 1, 9, 4, false);
    if (PinNowRaw(d, 18) == kNodeHigh) PassRaw(d, 5, 13, 4, false);
}

void EvalOctalBufferKind143(ObjList* d)
{
    if (PinNowRaw(d, 17) == kNodeLow) PassRaw(d, 1, 9, 4, false);
    if (PinNowRaw(d, 18) == kNodeLow) PassRaw(d, 5, 13, 4, false);
}

void EvalOctalTransceiver(ObjList* d)
{
    if (PinNowRaw(d, 17) != kNodeLow) return;
    if (PinNowRaw(d, 18) == kNodeLow) PassRaw(d, 9, 1, 8, false);
    else PassRaw(d, 1, 9, 8, false);
}

void EvalQuadTristateBufferLow(ObjList* d) { QuadBuffer(d, kNodeLow); }
void EvalQuadTristateBufferHigh(ObjList* d) { QuadBuffer(d, kNodeHigh); }
void EvalInvertingTransceiver4(ObjList* d) { Transceiver4(d, TransceiverInverted); }
void EvalTransceiver4(ObjList* d) { Transceiver4(d, TransceiverPassed); }
