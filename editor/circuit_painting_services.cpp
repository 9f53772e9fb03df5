/*
 * Turns the print scale and the page size into circuit units and counts the pages the circuit
 * fills. PageCount takes the far edges from CircuitExtent, which merges the rectangles of devices,
 * texts and wire points through Widen, and PagesFor divides each edge by the page size. Pages are
 * counted from coordinate 0, so the circuit's left and top edges play no part.
 */
#include "editor/circuit_painting_services.h"

#include "editor/editor_state.h"
#include "model/symbol_bounds.h"
#include "model/model_state.h"
#include "model/records.h"

int PageWidthMm = 215, PageHeightMm = 279;

void PrintMargins(int* scaleX, int* scaleY, int* pageWidth, int* pageHeight)
{
    // A scale that is not positive or not below 1e6 becomes 100; 215 mm are then 215 * 100 / 25.4
    // = 846 units.
    const double scale = PrintScale > 0 && PrintScale < 1e6 ? PrintScale : 100.0;
    *scaleX = *scaleY = static_cast<int>(scale);
    *pageWidth = static_cast<int>(PageWidthMm * scale * (1 / 25.4));
    *pageHeight = static_cast<int>(PageHeightMm * scale * (1 / 25.4));
}

namespace {

// The pages one extent needs: a page more once it passes a page edge by more
// than half a percent of a page.
int PagesFor(int extent, int page)
{
    if (page <= 0 || extent <= 0) return 0;
    const double ratio = static_cast<double>(extent) / page;
    const int pages = static_cast<int>(ratio);
    // For a page of 1000, extent 2004 stays at 2 pages and 2010 takes 3.
    return ratio - pages > 0.005 ? pages + 1 : pages;
}

void Widen(Rect32* bounds, const Rect32& r)
{
    // An inverted rectangle is empty and must not stretch the bounds.
    if (r.left > r.right || r.top > r.bottom) return;
    if (r.left < bounds->left) bounds->left = r.left;
    if (r.top < bounds->top) bounds->top = r.top;
    if (r.right > bounds->right) bounds->right = r.right;
    if (r.bottom > bounds->bottom) bounds->bottom = r.bottom;
}

}  // namespace

bool CircuitExtent(int* right, int* bottom)
{
    Rect32 bounds = EmptyBounds();
    // Each list is a ring whose head is no item: the walk starts behind it and stops on reaching
    // it again.
    if (OLHead)
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            if (d->Level == -1 || (d->Flags & kFlagDeleted) || !d->Lib) continue;
            Rect32 r;
            GetSymbolBounds(d, d->Lib, d->X, d->Y, &r, 1, 0, 1, 1);
            Widen(&bounds, r);
        }
    if (TLHead)
        for (TextList* t = TLHead->Next; t != TLHead; t = t->Next)
            if (t->Level != -1 && !(t->Flags & kFlagDeleted)) Widen(&bounds, t->HitRect);
    if (WLHead)
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
            if (w->Level == -1 || (w->Flags & kWireDeleted)) continue;
            for (const XYPair* p = w->Points; p; p = p->Next) Widen(&bounds, Rect32{p->X, p->Y, p->X, p->Y});
        }
    if (bounds.left > bounds.right) return false;
    *right = bounds.right + 5;
    *bottom = bounds.bottom + 5;
    return true;
}

void PageCount(int* across, int* down, int pageWidth, int pageHeight, int waveforms)
{
    *across = *down = 0;
    int right = 0, bottom = 0;
    // The waveforms print on one page; their window sizes belong to the
    // waveform and plot windows.
    if (waveforms) {
        *across = *down = 1;
        return;
    }
    if (!CircuitExtent(&right, &bottom)) return;
    *across = PagesFor(right, pageWidth);
    *down = PagesFor(bottom, pageHeight);
}
