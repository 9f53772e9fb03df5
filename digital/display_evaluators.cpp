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

bool RedrawAsked(const ObjList* d) { return WaveColumn == 0 || (d->Flags & kFlagRedraw); }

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

// Draws the device with its chain starting skip records later for the one
// call. A placeholder copy of the first record keeps the bounds, and with
// them the centre the symbol turns about, those of the whole symbol.
void DrawSkipping(ObjList* d, int skip, int mode)
{
    ObjLib* lib = d->Lib;
    SymbolPrimitive* whole = lib ? lib->Primitives : nullptr;
    if (!whole || skip <= 0) {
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

// The index of the symbol's first control record, or -1.
int FirstControlRecord(const ObjList* d)
{
    int index = 0;
    for (const SymbolPrimitive* p = d->Lib ? d->Lib->Primitives : nullptr; p; p = p->Next, ++index)
        if (p->Kind == kPrimControl) return index;
    return -1;
}

// The stepper motor's coil codes (six base-3 digits, pin 1 the most
// significant: 0 low, 1 high, 2 floating) that pull the rotor to each of
// its eight angles.
constexpr int kPullsTo0[] = {112, 113, 117, 119, 139, 140, 144, 146, 247, 248, 252, 254, 301, 302, 306, 308};
constexpr int kPullsTo45[] = {108, 110, 111, 118, 121, 122, 126, 128, 130, 131, 135, 137, 138, 145,
                              148, 149, 153, 155, 157, 158, 243, 245, 246, 253, 256, 257, 261, 263,
                              265, 266, 297, 299, 300, 307, 310, 311, 315, 317, 319, 320};
constexpr int kPullsTo90[] = {109, 120, 127, 129, 136, 147, 154, 156, 244, 255, 262, 264, 298, 309, 316, 318};
constexpr int kPullsTo135[] = {1,   12,  19,  21,  55,  66,  73,  75,  82,  93,  100, 102, 271, 282,
                               289, 291, 352, 363, 370, 372, 379, 390, 397, 399, 487, 498, 505, 507,
                               541, 552, 559, 561, 595, 606, 613, 615, 622, 633, 640, 642};
constexpr int kPullsTo180[] = {28, 39, 46, 48, 325, 336, 343, 345, 514, 525, 532, 534, 568, 579, 586, 588};
constexpr int kPullsTo225[] = {27,  29,  30,  37,  40,  41,  45,  47,  49,  50,  324, 326, 327, 334,
                               337, 338, 342, 344, 346, 347, 513, 515, 516, 523, 526, 527, 531, 533,
                               535, 536, 567, 569, 570, 577, 580, 581, 585, 587, 589, 590};
constexpr int kPullsTo270[] = {31, 32, 36, 38, 328, 329, 333, 335, 517, 518, 522, 524, 571, 572, 576, 578};
// As the codes of 45, 135 and 225, the half step to 315 has all 40 coil
// combinations, those with coil A at 2 1 2 among them.
constexpr int kPullsTo315[] = {4,   5,   9,   11,  58,  59,  63,  65,  85,  86,  90,  92,  274, 275,
                               279, 281, 355, 356, 360, 362, 382, 383, 387, 389, 490, 491, 495, 497,
                               544, 545, 549, 551, 598, 599, 603, 605, 625, 626, 630, 632};

struct CodeSet {
    const int* codes;
    int count;
};
template <int N>
constexpr CodeSet Set(const int (&codes)[N])
{
    return {codes, N};
}
const CodeSet kPullsTo[8] = {Set(kPullsTo0),   Set(kPullsTo45),  Set(kPullsTo90),  Set(kPullsTo135),
                             Set(kPullsTo180), Set(kPullsTo225), Set(kPullsTo270), Set(kPullsTo315)};

bool InSet(const CodeSet& set, int code)
{
    for (int i = 0; i < set.count; ++i)
        if (set.codes[i] == code) return true;
    return false;
}

// From each angle (in steps of 45 degrees) the angles a code may pull the
// rotor to, tested in this order: the full steps either way, then the half
// steps.
constexpr int kStepperMoves[8][4] = {{2, 6, 1, 7}, {2, 0, -1, -1}, {4, 0, 3, 1}, {4, 2, -1, -1},
                                     {6, 2, 5, 3}, {6, 4, -1, -1}, {0, 4, 7, 5}, {0, 6, -1, -1}};

constexpr int kBuzzerSoundingWord = 10;
constexpr int kStepperCodeWord = 15;
constexpr int kStepperAngleWord = 16;

int CoilDigit(unsigned char raw)
{
    if (raw == 0 || raw == 3) return 0;
    if (raw == 1 || raw == 4) return 1;
    return 2;
}

}  // namespace

bool DrawsRunningForm() { return SimRunning || SimStepsLeft >= 1; }

void DrawRunningForm(ObjList* d, int skip, int mode)
{
    d->Flags &= ~kFlagRedraw;
    DrawSkipping(d, DrawsRunningForm() ? skip : 0, mode);
}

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
    if (!Hidden(device)) DrawRunningForm(device, 1, 0);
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
    if (changed || RedrawAsked(device)) DrawRunningForm(device, 1, 0);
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
    DrawRunningForm(device, 3, 0);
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
    if (changed || RedrawAsked(device)) DrawRunningForm(device, 13, lit ? kDrawLit : kDrawUnlit);
}

void SoundBuzzer(ObjList* device)
{
    if (!HasStateWords(device, kBuzzerSoundingWord)) return;
    // The sounding look is drawn from the control records on, around the
    // beep.
    const int from = FirstControlRecord(device);
    device->State[kBuzzerSoundingWord] = 1;
    DrawSkipping(device, from, 0);
    SimHost.MessageBeep(0xffffffffu);
    device->State[kBuzzerSoundingWord] = 0;
    DrawSkipping(device, from, 0);
}

void EvalStepperMotor(ObjList* device)
{
    if (Hidden(device) || !HasStateWords(device, kStepperAngleWord)) return;
    int code = 0;
    for (int pin = 1; pin <= 6; ++pin) code = code * 3 + CoilDigit(PinValueIn(device, pin, NowRow));
    if (code == device->State[kStepperCodeWord]) return;
    device->State[kStepperCodeWord] = code;
    const int angle = device->State[kStepperAngleWord];
    // A damaged angle word is taken as the nearest step below it.
    const int step = angle >= 0 && angle < 360 ? angle / 45 : 0;
    for (int target : kStepperMoves[step]) {
        if (target < 0 || !InSet(kPullsTo[target], code)) continue;
        device->State[kStepperAngleWord] = target * 45;
        const int control = FirstControlRecord(device);
        DrawRunningForm(device, control > 0 ? control - 1 : 0, 0);
        return;
    }
}
