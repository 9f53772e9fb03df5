/*
 * Draws a symbol while a device's state words decide which parts appear, move or change.
 * WalkSymbolChain finds the first run of control records and the primitives behind it, then takes
 * the records in chain order: IsTrue tests one, ReadValues fetches its four numbers, Advance finds
 * the primitive it starts at and Act carries it out. Flag bits in the record's colour word say
 * whether a number is a literal or an index into the state words. Shifted points are put back
 * after drawing, while set points and pin flags stay for later records.
 */
#include "editor/control_records.h"

#include "editor/device_drawing.h"
#include "model/drawing_seam.h"
#include "model/records.h"

namespace {

// An operand, or the state word it indexes; false for an index outside the
// device's words.
bool Operand(const ObjList* device, int held, uint32_t flags, uint32_t bit, int value, int* out)
{
    // With the bit clear the number is a literal and held plays no part; with it set the number
    // must lie in 0 to held - 1.
    if (!(flags & bit)) {
        *out = value;
        return true;
    }
    if (value < 0 || value >= held) return false;
    *out = device->State[value];
    return true;
}

// Tests 0 and 0x700 fall to the default, so a record meant for bare symbols never holds on a
// device with state words.
bool TestHolds(uint32_t test, int a, int b)
{
    switch (test) {
    case 0x100: return a == b;
    case 0x200: return a < b;
    case 0x300: return a <= b;
    case 0x400: return a > b;
    case 0x500: return a >= b;
    case 0x600: return a != b;
    default: return false;
    }
}

struct ControlValues {
    int S, N, X, Y;
};

bool ReadValues(const SymbolWalk& walk, int held, const SymbolPrimitive* c, ControlValues* v)
{
    const uint32_t f = uint32_t(c->Color);
    // With no state words to index, the index bits are ignored and the raw numbers serve.
    if (held == 0) {
        *v = {c->Points[1].x, c->Points[1].y, c->Points[2].x, c->Points[2].y};
        return true;
    }
    return Operand(walk.Device, held, f, kControlIndexS, c->Points[1].x, &v->S) &&
           Operand(walk.Device, held, f, kControlIndexN, c->Points[1].y, &v->N) &&
           Operand(walk.Device, held, f, kControlIndexX, c->Points[2].x, &v->X) &&
           Operand(walk.Device, held, f, kControlIndexY, c->Points[2].y, &v->Y);
}

// Flags 0x201 with Points[0] = (3, 5) ask whether State[3] < 5: test 0x200, with only the first
// operand indexed.
bool IsTrue(const SymbolWalk& walk, int held, const SymbolPrimitive* c)
{
    const uint32_t f = uint32_t(c->Color);
    const uint32_t test = f & kControlTestMask;
    // A bare symbol has no state words: only its own test holds.
    if (held == 0) return test == kControlTestBareSymbol;
    int a, b;
    if (!Operand(walk.Device, held, f, kControlIndexA, c->Points[0].x, &a) ||
        !Operand(walk.Device, held, f, kControlIndexB, c->Points[0].y, &b))
        return false;
    return TestHolds(test, a, b);
}

SymbolPrimitive* Advance(SymbolPrimitive* p, int steps)
{
    for (int i = 0; i < steps && p; ++i) p = p->Next;
    return p;
}

// Moves the points of count records. The sums wrap instead of overflowing,
// so a wild shift from a damaged state word is undone exactly.
void Shift(SymbolPrimitive* first, int count, uint32_t dx, uint32_t dy)
{
    SymbolPrimitive* p = first;
    for (int i = 0; i < count && p; ++i, p = p->Next)
        for (XY32& point : p->Points) {
            point.x = int32_t(uint32_t(point.x) + dx);
            point.y = int32_t(uint32_t(point.y) + dy);
        }
}

void PickPins(SymbolWalk* walk, int first, int last)
{
    if (first < 0 || first >= kPinPickSize) return;
    // The first accepted record clears the caller's flags and later ones add to the set. With
    // first 2, last 4 and 4 pins, flags 2 and 3 end up set.
    if (!walk->PinPickFired) {
        for (int i = 0; i < kPinPickSize; ++i) walk->PinPick[i] = 0;
        walk->PinPickFired = true;
    }
    walk->PinPick[first] = 1;
    for (int pin = first + 1; pin <= last && pin < walk->PinCount && pin < kPinPickSize; ++pin)
        walk->PinPick[pin] = 1;
}

void SetPoint(SymbolPrimitive* p, int n, const int* x, const int* y)
{
    // Points are numbered from 1, and p is null when the record's start lies past the end of the
    // chain.
    if (!p || n < 1 || n > 4) return;
    if (x) p->Points[n - 1].x = *x;
    if (y) p->Points[n - 1].y = *y;
}

void Act(SymbolWalk* walk, uint32_t action, SymbolPrimitive* p, const ControlValues& v)
{
    PrimitiveRun* run = walk->Run;
    switch (action) {
    case kActionErase:
        if (walk->Printing || v.N <= 0) break;
        {
            const int mode = run->Mode;
            run->Mode = kDrawErase;
            DrawPrimitiveRun(run, p, v.N);
            run->Mode = mode;
        }
        break;
    case kActionShiftX:
    case kActionShiftY:
    case kActionShiftXY: {
        if (v.N <= 0) break;
        const uint32_t dx = action == kActionShiftY ? 0 : uint32_t(v.X);
        const uint32_t dy = action == kActionShiftX ? 0 : uint32_t(v.Y);
        Shift(p, v.N, dx, dy);
        DrawPrimitiveRun(run, p, v.N);
        // The chain is shared by later records and walks, so the points must return to where they
        // were.
        Shift(p, v.N, 0u - dx, 0u - dy);
        break;
    }
    case kActionPinPick: PickPins(walk, v.S, v.N); break;
    case kActionSetX: SetPoint(p, v.N, &v.X, nullptr); break;
    case kActionSetY: SetPoint(p, v.N, nullptr, &v.Y); break;
    case kActionSetXY: SetPoint(p, v.N, &v.X, &v.Y); break;
    default:
        if (v.N > 0) DrawPrimitiveRun(run, p, v.N);
        break;
    }
}

}  // namespace

void WalkSymbolChain(SymbolWalk* walk)
{
    SymbolPrimitive* p = walk->Chain;
    while (p && p->Color == kBoundsPlaceholder) p = p->Next;
    DrawPrimitiveRun(walk->Run, p, -1);

    SymbolPrimitive* control = p;
    while (control && control->Kind != kPrimControl) control = control->Next;
    SymbolPrimitive* target = control;
    while (target && target->Kind == kPrimControl) target = target->Next;

    const int held = HeldStateWords(walk->Device);
    for (SymbolPrimitive* c = control; c && c != target; c = c->Next) {
        if (!IsTrue(*walk, held, c)) continue;
        ControlValues v;
        // An index out of range skips the whole record, its stop bit included.
        if (!ReadValues(*walk, held, c, &v)) continue;
        // S counts from the first primitive behind the control run, not from the record; a
        // negative S counts as 0.
        SymbolPrimitive* at = Advance(target, v.S > 0 ? v.S : 0);
        Act(walk, uint32_t(c->Color) & kControlActionMask, at, v);
        if (uint32_t(c->Color) & kControlStop) break;
    }
}
