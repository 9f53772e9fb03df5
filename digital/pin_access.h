// The only way device evaluators and SimCode touch the node states: pins are
// 1-based, their nodes come from the device's state words, and the rows are
// the selectors of the tick (NowRow, BeforeRow, WriteRow, PrevWriteRow).
// A pin outside the device's state words, or a node outside the table,
// reads as floating and takes no write, so a damaged circuit can never reach
// past the table.
#pragma once
#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "model/records.h"

// True when the device holds state words up to index last.
inline bool HasStateWords(const ObjList* device, int last) { return last >= 0 && last < HeldStateWords(device); }

// True when the device's library entry gives it a SimCode program.
inline bool HasSimCodeProgram(const ObjList* device)
{
    return device->Lib && device->Lib->SimCode && device->Lib->SimCodeCount > 0;
}

// The node of a pin, or -1 when pin or node lie outside device or table.
inline int PinNode(const ObjList* device, int pin)
{
    const int node = pin < 1 ? -1 : StateWord(device, pin, -1);
    return IsNodeInTable(node) ? node : -1;
}

// The raw byte of a pin's node in a row (floating for a pin without a node).
inline unsigned char PinValueIn(const ObjList* device, int pin, int row)
{
    return NodeStateAt(row, PinNode(device, pin));
}
inline void WritePinIn(const ObjList* device, int pin, int row, unsigned char value)
{
    const int node = PinNode(device, pin);
    if (node >= 0) NodeStates[row][node] = value;
}

// NOT and pass-through of a raw value. Only 0, 1 and 2 go through the
// tables; SimCode may leave 3 (read as low) and 4 (read as high), anything
// else counts as floating.
inline unsigned char NotValue(unsigned char raw)
{
    if (raw <= 2) return static_cast<unsigned char>(NotTable[raw]);
    return raw == 3 ? kNodeHigh : raw == 4 ? kNodeLow : kNodeFloating;
}
inline unsigned char PassValue(unsigned char raw)
{
    if (raw <= 2) return static_cast<unsigned char>(IdentityTable[raw]);
    return raw == 3 ? kNodeLow : raw == 4 ? kNodeHigh : kNodeFloating;
}

// 1 when the NowRow value is not 0 (so floating reads as 1).
inline int PinNow(const ObjList* device, int pin) { return PinValueIn(device, pin, NowRow) != 0; }
// The raw NowRow byte: tri-state enables and pass-through data.
inline unsigned char PinNowRaw(const ObjList* device, int pin) { return PinValueIn(device, pin, NowRow); }
// 1 when the BeforeRow value is not 0.
inline int PinBefore(const ObjList* device, int pin) { return PinValueIn(device, pin, BeforeRow) != 0; }
// The raw BeforeRow value, sign-extended from the byte.
inline int PinBeforeRaw(const ObjList* device, int pin)
{
    return static_cast<signed char>(PinValueIn(device, pin, BeforeRow));
}
// Exactly 0 before and exactly 1 now: a change from or to floating is no edge.
inline bool PinRisingEdge(const ObjList* device, int pin)
{
    return PinValueIn(device, pin, NowRow) == 1 && PinValueIn(device, pin, BeforeRow) == 0;
}
inline bool PinFallingEdge(const ObjList* device, int pin)
{
    return PinValueIn(device, pin, NowRow) == 0 && PinValueIn(device, pin, BeforeRow) == 1;
}

// Bit 0 is lsbPin, bit 1 lsbPin - 1, down to msbPin; a bit is 1 only where
// the BeforeRow value is exactly 1. 0 unless lsbPin >= msbPin.
inline int ReadPinBus(const ObjList* device, int lsbPin, int msbPin)
{
    if (lsbPin < msbPin) return 0;
    int value = 0;
    for (int pin = msbPin; pin <= lsbPin; ++pin)
        value = (value << 1) | (PinValueIn(device, pin, BeforeRow) == 1 ? 1 : 0);
    return value;
}
// Writes bit 0 of value to lsbPin, bit 1 to lsbPin - 1 and so on to msbPin,
// into WriteRow.
inline void WritePinBus(const ObjList* device, int lsbPin, int msbPin, int value)
{
    if (lsbPin < msbPin) return;
    for (int pin = lsbPin; pin >= msbPin; --pin, value >>= 1)
        WritePinIn(device, pin, WriteRow, static_cast<unsigned char>(value & 1));
}
// Writes value to every pin firstPin..lastPin in WriteRow.
inline void SetPins(const ObjList* device, int firstPin, int lastPin, unsigned char value)
{
    for (int pin = firstPin; pin <= lastPin; ++pin) WritePinIn(device, pin, WriteRow, value);
}
// Copies each pin's PrevWriteRow value into WriteRow.
inline void HoldPins(const ObjList* device, int firstPin, int lastPin)
{
    for (int pin = firstPin; pin <= lastPin; ++pin)
        WritePinIn(device, pin, WriteRow, PinValueIn(device, pin, PrevWriteRow));
}
// As HoldPins, with a copied floating value replaced by the default.
inline void HoldPinsOrDefault(const ObjList* device, int firstPin, int lastPin, unsigned char fallback)
{
    for (int pin = firstPin; pin <= lastPin; ++pin) {
        const unsigned char held = PinValueIn(device, pin, PrevWriteRow);
        WritePinIn(device, pin, WriteRow, held == kNodeFloating ? fallback : held);
    }
}

// One logical output (0 or 1) into WriteRow.
inline void SetPin(const ObjList* device, int pin, bool high)
{
    WritePinIn(device, pin, WriteRow, high ? kNodeHigh : kNodeLow);
}
