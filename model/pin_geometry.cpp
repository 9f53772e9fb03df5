/*
 * Works out where the parts of a device pin are drawn and looks up pins and their printed numbers.
 * GetPinShape turns a pin's position and direction, with the global pin sizes and the caller's
 * text measures, into a line, a circle box and two text anchors. The lookups check their index and
 * report a missing entry by null, zero or empty text.
 */
#include "model/pin_geometry.h"

#include <cstdio>

#include "model/model_state.h"

bool IsDrawnPinDirection(char direction)
{
    // 'x' is drawn but is missing from Connectable below, so the two lists must not be merged.
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r' ||
           direction == 'x';
}

bool GetPinShape(const PinRecord& pin, int nameWidth, int numberWidth, int ascent,
                 PinShape* shape)
{
    const int px = pin.X, py = pin.Y;
    const int lx = PinLengthX, ly = PinLengthY, ex = PinExtraX, ey = PinExtraY;
    const int jx = JunctionSizeX, jy = JunctionSizeY;
    // A '+' pin has a circle between the pin position and its line, which pushes the line outward
    // by the extra size. An 'x' pin has no line and so ignores the '+'.
    const bool isLong = pin.PlusPin == '+' && pin.Direction != 'x';
    PinShape s{};
    s.HasLine = true;
    s.HasCircle = isLong;
    s.HasNumber = true;
    switch (pin.Direction) {
    case 'u':
        s.LineStart = isLong ? XY32{px, py - ey - ly} : XY32{px, py};
        s.LineEnd = isLong ? XY32{px, py - ey} : XY32{px, py - ly};
        s.Circle = {px - jx, py - ey, px - jx + ex, py};
        s.NameAnchor = {px - nameWidth / 2, py + ascent};
        s.NumberAnchor = isLong ? XY32{px, py - ey - ly + 8} : XY32{px, py + 2};
        break;
    case 'd':
        s.LineStart = isLong ? XY32{px, py + ey} : XY32{px, py};
        s.LineEnd = isLong ? XY32{px, py + ey + ly} : XY32{px, py + ly};
        s.Circle = {px - jx, py, px - jx + ex, py + ey};
        s.NameAnchor = {px - nameWidth / 2, py};
        s.NumberAnchor = {px, s.LineEnd.y + 5};
        break;
    case 'r':
        s.LineStart = isLong ? XY32{px + ex, py} : XY32{px, py};
        s.LineEnd = isLong ? XY32{px + ex + lx, py} : XY32{px + lx, py};
        s.Circle = {px, py - jy, px + ex, py - jy + ey};
        // The name lies on the side away from the line and ends one pixel before the pin.
        s.NameAnchor = {px - nameWidth - 1, py + ascent / 2};
        s.NumberAnchor = {s.LineStart.x, py + 3};
        break;
    case 'l':
        s.LineStart = isLong ? XY32{px - ex, py} : XY32{px, py};
        s.LineEnd = isLong ? XY32{px - ex - lx, py} : XY32{px - lx, py};
        s.Circle = {px - ex, py - jy, px, py - jy + ey};
        s.NameAnchor = {px + 1, py + ascent / 2};
        // Text is placed by its left edge, so the width is taken off to make the number end where
        // the line starts.
        s.NumberAnchor = {s.LineStart.x - numberWidth, py + 3};
        break;
    case 'x':
        s.HasLine = false;
        s.HasNumber = false;
        s.NameAnchor = {px - nameWidth / 2, py};
        break;
    default:
        // An unknown direction leaves the caller's shape unchanged.
        return false;
    }
    *shape = s;
    return true;
}

void FormatPinNumber(const ObjList* device, int pinIndex, char* text, int textSize)
{
    // The text is emptied first, so each early return leaves an empty string; the buffer must hold
    // at least one character.
    text[0] = 0;
    if (!device || pinIndex < 0) return;
    const int32_t* table;
    int32_t held;
    // The top bit of Orientation selects the table: clear for the device's own, set for the one in
    // its library entry.
    if (int32_t(device->Orientation) >= 0) {
        table = device->PinTable;
        held = device->PinTableAlloc;
    } else {
        if (!device->Lib) return;
        table = device->Lib->PinTable;
        held = device->Lib->PinTableAlloc;
    }
    if (!table || pinIndex >= held) return;
    std::snprintf(text, size_t(textSize), "%d", table[pinIndex]);
}

PinRecord* LibPin(const ObjLib* entry, int pinIndex)
{
    // Index 0 is accepted here, although PinsWithDirection starts at 1. The result points into the
    // entry's own array and is valid only as long as that array.
    if (!entry || !entry->Pins || pinIndex < 0 || pinIndex >= entry->PinCount) return nullptr;
    return &entry->Pins[pinIndex];
}

namespace {
bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}
}  // namespace

int PinsWithDirection(const ObjLib* entry)
{
    if (!entry || !entry->Pins) return 0;
    int count = 0;
    // Counting stops at the first pin that cannot be connected: directions u, l, x, r from index 1
    // give 2, not 3.
    for (int p = 1; p < entry->PinCount && Connectable(entry->Pins[p].Direction); ++p) ++count;
    return count;
}
