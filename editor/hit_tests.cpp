#include "editor/hit_tests.h"

#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {

bool OnClosedSegment(int x, int y, const Rect32& r)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

bool Hits(int x, int y, const Rect32& r)
{
    if (r.right == r.left || r.bottom == r.top) return OnClosedSegment(x, y, r);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int FindWireSegmentAtPoint(int* x, int* y, int toleranceX, int toleranceY, WireList** wire,
                           int* node)
{
    if (wire) *wire = nullptr;
    if (!WLHead) return 0;
    const int tx = toleranceX < 0 ? -toleranceX : toleranceX;
    const int ty = toleranceY < 0 ? -toleranceY : toleranceY;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if ((w->Flags & kWireDeleted) || w->Level == -1 || !w->Points || !w->Points->Next) continue;
        int index = 1;
        for (const XYPair* a = w->Points; a->Next; a = a->Next, ++index) {
            const XYPair* b = a->Next;
            const int x1 = a->X - CircuitScrollX, y1 = a->Y - CircuitScrollY;
            const int x2 = b->X - CircuitScrollX, y2 = b->Y - CircuitScrollY;
            const Rect32 segment{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1,
                                 y1 < y2 ? y2 : y1};
            const Rect32 box{segment.left - tx, segment.top - ty, segment.right + tx,
                             segment.bottom + ty};
            if (!Hits(*x, *y, box)) continue;
            if (x1 == x2) {
                *x = x1;
                *y = Clamp(*y, segment.top, segment.bottom);
            } else {
                *y = y1;
                *x = Clamp(*x, segment.left, segment.right);
            }
            if (wire) *wire = w;
            if (node) *node = w->Node;
            return index;
        }
    }
    return 0;
}
