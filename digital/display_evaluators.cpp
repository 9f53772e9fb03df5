#include "digital/display_evaluators.h"

#include "digital/digital_state.h"
#include "digital/pin_access.h"
#include "digital/sim_host.h"
#include "model/drawing_seam.h"
#include "model/records.h"

namespace {

bool Hidden(const ObjList* d) { return d->Level == -1; }

bool InputChanged(const ObjList* d, int pin)
{
    return PinValueIn(d, pin, NowRow) != PinValueIn(d, pin, BeforeRow);
}

// A lamp's look follows its input nodes, so it is drawn again only when one
// of them changed, on the first tick after a reset (every display starts
// drawn), or when a click or a switch merge asked for it. Redrawing answers
// the request, so it is cleared here.
void RedrawLamp(ObjList* d, int inputs)
{
    if (Hidden(d)) return;
    bool changed = false;
    for (int pin = 1; pin <= inputs; ++pin) changed = changed || InputChanged(d, pin);
    if (WaveColumn != 0 && !(d->Flags & kFlagRedraw) && !changed) return;
    d->Flags &= ~kFlagRedraw;
    SimHost.DrawObject(d, 0);
}

bool RunningForm() { return SimRunning || SimStepsLeft >= 1; }

bool RedrawAsked(const ObjList* d) { return WaveColumn == 0 || (d->Flags & kFlagRedraw); }

// Draws a display, and while the simulation runs only its changing part:
// the chain starts skip records later for the one call. A placeholder copy
// of the first record keeps the bounds, and with them the centre the
// symbol turns about, those of the whole symbol.
void DrawDisplay(ObjList* d, int skip, int mode)
{
    d->Flags &= ~kFlagRedraw;
    ObjLib* lib = d->Lib;
    SymbolPrimitive* whole = lib ? lib->Primitives : nullptr;
    if (!RunningForm() || !whole) {
        SimHost.DrawObject(d, mode);
        return;
    }
    SymbolPrimitive* later = whole;
    for (int i = 0; i < skip && later; ++i) later = later->Next;
    SymbolPrimitive placeholder = *whole;
    placeholder.Color = kBoundsPlaceholder;
    placeholder.Next = later;
    lib->Primitives = &placeholder;
    SimHost.DrawObject(d, mode);
    lib->Primitives = whole;
}

// Segments a to g (bits 0 to 6) of the hexadecimal digits.
constexpr unsigned char kHexSegments[16] = {63, 6, 91, 79, 102, 109, 125, 7,
                                            127, 111, 119, 124, 57, 94, 121, 113};

constexpr int kHexFirstSegmentWord = 11;
constexpr int kHexValueWord = 18;

// The ASCII display's screen: four rows of 16 cells, two cells a word.
constexpr int kAsciiCursorWord = 10;
constexpr int kAsciiFirstCellWord = 11;
constexpr int kAsciiCells = 64;
constexpr int kAsciiRowCells = 16;
constexpr int kAsciiLastWord = kAsciiFirstCellWord + kAsciiCells / 2 - 1;
constexpr int kBlankPair = (' ' << 8) | ' ';

void StoreCell(ObjList* d, int cell, int character)
{
    int& word = d->State[kAsciiFirstCellWord + cell / 2];
    // An even cell is written with the odd cell after it, which blanks.
    if (cell % 2 == 0) word = ((character & 0xff) << 8) | ' ';
    else word = (word & 0xff00) | (character & 0xff);
}

void ClearScreen(ObjList* d)
{
    for (int w = kAsciiFirstCellWord; w <= kAsciiLastWord; ++w) d->State[w] = kBlankPair;
}

void ScrollScreen(ObjList* d)
{
    const int rowWords = kAsciiRowCells / 2;
    for (int w = kAsciiFirstCellWord; w + rowWords <= kAsciiLastWord; ++w) d->State[w] = d->State[w + rowWords];
    for (int w = kAsciiLastWord - rowWords + 1; w <= kAsciiLastWord; ++w) d->State[w] = kBlankPair;
}

// One received code: a form feed clears, backspace and carriage return move
// the cursor (and blank the cell they reach), a bell beeps; a printable
// character is stored and the cursor advances. Past the last cell the
// screen scrolls up a row first.
void ReceiveCode(ObjList* d, int code)
{
    int cursor = d->State[kAsciiCursorWord];
    if (cursor < 0) cursor = 0;
    if (code == 12) {
        d->State[kAsciiCursorWord] = 0;
        ClearScreen(d);
        return;
    }
    int character = code;
    if (code < 32) {
        if (code == 8 && cursor > 0) --cursor;
        if (code == 13) cursor = (cursor / kAsciiRowCells + 1) * kAsciiRowCells;
        if (code == 7) SimHost.MessageBeep(0xffffffffu);
        character = ' ';
    }
    if (cursor > kAsciiCells - 1) {
        ScrollScreen(d);
        cursor = kAsciiCells - kAsciiRowCells;
    }
    StoreCell(d, cursor, character);
    if (code >= 32) ++cursor;
    d->State[kAsciiCursorWord] = cursor;
}

}  // namespace

void EvalLogicDisplay(ObjList* device) { RedrawLamp(device, 1); }
void EvalTwoPinLed(ObjList* device) { RedrawLamp(device, 2); }
void EvalBicolorLed(ObjList* device) { RedrawLamp(device, 2); }

void EvalHexDisplay(ObjList* device)
{
    if (!HasStateWords(device, kHexValueWord)) return;
    int value = 0;
    for (int pin = 1; pin <= 4; ++pin)
        if (PinValueIn(device, pin, NowRow) == 1) value |= 1 << (pin - 1);
    if (!RedrawAsked(device) && value == device->State[kHexValueWord]) return;
    device->State[kHexValueWord] = value;
    for (int segment = 0; segment < 7; ++segment)
        device->State[kHexFirstSegmentWord + segment] = (kHexSegments[value] >> segment) & 1;
    device->Flags &= ~kFlagRedraw;
    if (!Hidden(device)) DrawDisplay(device, 1, 0);
}

void EvalSegmentDisplay(ObjList* device, int firstWord, int lastWord, int strobeLevel)
{
    if (Hidden(device) || !HasStateWords(device, lastWord)) return;
    bool changed = false;
    for (int w = firstWord; w <= lastWord; ++w) {
        const int value = PinValueIn(device, w - 9, NowRow);
        changed = changed || device->State[w] != value;
        device->State[w] = value;
    }
    // A delayed multiplexed digit takes new segments only while strobed.
    if (strobeLevel >= 0 && device->Delay > 0 && PinValueIn(device, 9, NowRow) != strobeLevel) changed = false;
    if (changed || RedrawAsked(device)) DrawDisplay(device, 1, 0);
}

void EvalAsciiDisplay(ObjList* device)
{
    if (!HasStateWords(device, kAsciiLastWord)) return;
    const bool strobe = PinValueIn(device, 8, NowRow) == 0 && PinValueIn(device, 8, BeforeRow) == 1;
    if (strobe) {
        int code = 0;
        for (int pin = 1; pin <= 7; ++pin)
            if (PinValueIn(device, pin, NowRow) == 1) code |= 1 << (7 - pin);
        ReceiveCode(device, code);
    }
    if (Hidden(device) || !(strobe || RedrawAsked(device))) return;
    DrawDisplay(device, 3, 0);
}

void EvalPoweredBufferDisplay(ObjList* device)
{
    const bool lit = PinValueIn(device, 1, NowRow) == 1 && PinValueIn(device, 2, NowRow) == 0;
    if (lit) {
        const unsigned char input = PinValueIn(device, 4, NowRow);
        if (input == 0 || input == 1) WritePinIn(device, 3, WriteRow, input);
    }
    if (Hidden(device)) return;
    const bool changed = InputChanged(device, 1) || InputChanged(device, 2) || InputChanged(device, 4);
    if (changed || RedrawAsked(device)) DrawDisplay(device, 13, lit ? kDrawLit : kDrawUnlit);
}
