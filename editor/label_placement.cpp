/*
 * Chooses a side of the symbol without pins and stacks the shown text boxes there. The pin
 * directions of the library entry are first turned and mirrored with the device, then the side is
 * picked, and PlaceLabelBox puts down one box after another. Boxes are set relative to the
 * device's origin, as the bounds are asked for at 0, 0.
 */
#include "editor/label_placement.h"

#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

constexpr int kLabelGap = 2;
constexpr int kSideGap = 4;

struct LabelBox {
    Rect32* Rect;
    bool Shown;
};

int Width(const Rect32* r) { return r->right - r->left; }
int Height(const Rect32* r) { return r->bottom - r->top; }

void PlaceLabelBox(Rect32* r, int x, int* y)
{
    const int w = Width(r), h = Height(r);
    // An odd width puts the spare point on the left: a box 15 wide runs from x - 8 to x + 7.
    r->left = x - (w - w / 2);
    r->right = x + w / 2;
    r->top = *y;
    r->bottom = *y + h;
    *y = r->bottom + kLabelGap;
}

}  // namespace

int PlaceDeviceLabels(ObjList* d)
{
    if (!d || !d->Strings || !d->Lib) return 0;
    const LabelBox boxes[3] = {
        {&d->DesignationRect, d->DesignationText != 0 && (d->Flags & kFlagDesignationShown)},
        {&d->LabelRect, d->LabelText != 0 && (d->Flags & kFlagLabelShown)},
        {&d->DescriptionRect, d->DescriptionText != 0 && (d->Flags & kFlagDescriptionShown)},
    };
    if (!boxes[0].Shown && !boxes[1].Shown && !boxes[2].Shown) return 0;
    bool top = false, bottom = false, left = false, right = false;
    const ObjLib* e = d->Lib;
    // The scan starts at index 1 and stops at the first pin whose direction is none of the four
    // letters.
    for (int n = 1; e->Pins && n < e->PinCount; ++n) {
        const char c = e->Pins[n].Direction;
        if (c == 'u') top = true;
        else if (c == 'd') bottom = true;
        else if (c == 'l') left = true;
        else if (c == 'r') right = true;
        else break;
    }
    Rect32 s;
    GetSymbolBounds(d, e, 0, 0, &s, 0, 0, 0, 0);
    // One quarter turn makes a right pin point up and an upper pin point left. Mirroring follows
    // the turn; the other order would swap the wrong pair of sides.
    for (int turn = SymbolRotation / 90; turn > 0; --turn) {
        const bool oldTop = top;
        top = right, right = bottom, bottom = left, left = oldTop;
    }
    if (SymbolMirror) {
        const bool oldLeft = left;
        left = right, right = oldLeft;
    }
    int h = 0, w = 0;
    for (const LabelBox& b : boxes) {
        if (!b.Shown) continue;
        // Two boxes 12 high need 28. Above the symbol they start at s.top - 28, and the last ends
        // 2 above it.
        h += Height(b.Rect) + kLabelGap;
        w = MaxInt(w, Width(b.Rect));
    }
    int x, y;
    // With pins on all four sides the stack goes to the upper right corner.
    if (!top) x = (s.left + s.right) / 2, y = s.top - h;
    else if (!right) x = s.right + w / 2 + kSideGap, y = (s.bottom - h + s.top) / 2;
    else if (!left) x = s.left - w / 2 - kSideGap, y = (s.bottom - h + s.top) / 2;
    else if (!bottom) x = (s.left + s.right) / 2, y = s.bottom + kSideGap;
    else x = s.right + w / 2 + kSideGap, y = s.top - h;
    for (const LabelBox& b : boxes)
        if (b.Shown) PlaceLabelBox(b.Rect, x, &y);
    return 1;
}
