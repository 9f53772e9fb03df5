// The geometry of one pin of a symbol: its line, the inversion circle of a
// '+' pin, and where its name and number go. Window-free; the drawing itself
// is in pin_drawing_win.h.
#pragma once

#include "model/geometry.h"
#include "model/records.h"

struct PinShape {
    bool HasLine;     // false for a text-only 'x' pin
    XY32 LineStart, LineEnd;
    bool HasCircle;   // a '+' pin's circle box
    Rect32 Circle;
    XY32 NameAnchor;
    bool HasNumber;
    XY32 NumberAnchor;
};

// Whether a direction is drawn at all ('u', 'd', 'l', 'r' and the text
// position 'x').
bool IsDrawnPinDirection(char direction);
// The shape of a pin relative to the symbol origin, with the widths of its
// name and number text and the label ascent A (even); false for a direction
// that is not drawn.
bool GetPinShape(const PinRecord& pin, int nameWidth, int numberWidth, int ascent,
                 PinShape* shape);
// The pin's number text: "%d" of the device's pin table entry, or of the
// library entry's when the device's Orientation is negative; "" when the
// index lies outside the table.
void FormatPinNumber(const ObjList* device, int pinIndex, char* text, int textSize);
// The pin record of an index, or null when the entry has none there.
PinRecord* LibPin(const ObjLib* entry, int pinIndex);

// Number of connectable pins of an entry: the pin records from the second
// up to the first that is not 'u', 'd', 'l' or 'r' (the pins of one part).
int PinsWithDirection(const ObjLib* entry);
