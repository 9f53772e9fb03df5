// How the storing device kinds read their pins: a clock edge is an exact
// 0/1 change between BeforeRow and NowRow; data is sampled from BeforeRow;
// asynchronous inputs and latch enables are read now. What a device keeps
// in its output nodes comes back each tick from PrevWriteRow (the hold).
#pragma once
#include <initializer_list>

#include "digital/pin_access.h"

// The raw BeforeRow value is exactly 1 (an active-low input that was
// inactive) or exactly 0.
inline bool Before1(const ObjList* d, int pin) { return PinValueIn(d, pin, BeforeRow) == kNodeHigh; }
inline bool Before0(const ObjList* d, int pin) { return PinValueIn(d, pin, BeforeRow) == kNodeLow; }
// Low now: the NowRow value is exactly 0 (floating counts as high).
inline bool LowNow(const ObjList* d, int pin) { return PinNow(d, pin) == 0; }

// A data input sampled at an edge: 0 or 1 when the raw value and the
// logical reading agree, floating otherwise, so a floating input changes
// nothing.
inline unsigned char DataBefore(const ObjList* d, int pin)
{
    const unsigned char raw = PinValueIn(d, pin, BeforeRow);
    return raw <= kNodeHigh ? raw : kNodeFloating;
}
// The raw BeforeRow value kept within the three node states, for the kinds
// that store what they sample, floating included.
inline unsigned char RawBefore(const ObjList* d, int pin)
{
    const unsigned char raw = PinValueIn(d, pin, BeforeRow);
    return raw <= kNodeFloating ? raw : kNodeFloating;
}

// The held value of an output: raw (kept within the node states), or with a
// floating value replaced by a fallback (0 for Q, 1 for a NOT-Q held alone).
inline unsigned char HeldRaw(const ObjList* d, int pin)
{
    const unsigned char held = PinValueIn(d, pin, PrevWriteRow);
    return held <= kNodeFloating ? held : kNodeFloating;
}
inline unsigned char HeldOr(const ObjList* d, int pin, unsigned char fallback)
{
    const unsigned char held = PinValueIn(d, pin, PrevWriteRow);
    return held <= kNodeHigh ? held : fallback;
}

// A number from BeforeRow bits, the first pin named being bit 0; a bit is 1
// only where the value was exactly 1.
inline int NumberBefore(const ObjList* d, std::initializer_list<int> pins)
{
    int value = 0, bit = 0;
    for (int pin : pins) value |= (Before1(d, pin) ? 1 : 0) << bit++;
    return value;
}
// A number from NowRow bits, 1 only where the value is exactly 1.
inline int NumberNow(const ObjList* d, std::initializer_list<int> pins)
{
    int value = 0, bit = 0;
    for (int pin : pins) value |= (PinValueIn(d, pin, NowRow) == kNodeHigh ? 1 : 0) << bit++;
    return value;
}
// Writes the bits of value, bit 0 to the first pin named, into WriteRow.
inline void WriteBits(const ObjList* d, std::initializer_list<int> pins, int value)
{
    int bit = 0;
    for (int pin : pins) SetPin(d, pin, (value >> bit++) & 1);
}
// One raw state into WriteRow.
inline void WriteState(const ObjList* d, int pin, unsigned char value) { WritePinIn(d, pin, WriteRow, value); }

// A count kept in a state word, range-checked on every read: a value
// outside 0..limit (a new device, a damaged file) counts as 0. Devices
// without the word read 0 and keep nothing.
inline int CountWord(const ObjList* d, int word, int limit)
{
    if (!HasStateWords(d, word)) return 0;
    const int value = d->State[word];
    return value < 0 || value > limit ? 0 : value;
}
inline void SetCountWord(ObjList* d, int word, int value)
{
    if (HasStateWords(d, word)) d->State[word] = value;
}
