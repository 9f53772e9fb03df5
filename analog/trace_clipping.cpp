#include "analog/trace_clipping.h"

#include <algorithm>
#include <cstdint>

int ClipXAtY(int x1, int y1, int x2, int y2, int* x, int y)
{
    if (y1 == y2) return 0;
    const bool between = (y1 < y && y < y2) || (y2 < y && y < y1);
    if (!between) return 0;
    // 64-bit products: pixel coordinates reach 32000 on both axes.
    const int64_t run = static_cast<int64_t>(y1 - y) * (x2 - x1);
    *x = x1 + static_cast<int>(run / (y1 - y2));
    return 1;
}

int ClipYAtX(int x1, int y1, int x2, int y2, int* y, int x) { return ClipXAtY(y1, x1, y2, x2, y, x); }

namespace {

constexpr int kWidenedRows = 3;

Rect32 Widened(const Rect32& rect)
{
    return Rect32{rect.left, rect.top - kWidenedRows, rect.right, rect.bottom + kWidenedRows};
}

bool Inside(const Rect32& r, const PlotPoint& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Moves p along the segment to q onto the line at y; when q lies on that
// line itself, p becomes q.
void OntoRow(PlotPoint* p, const PlotPoint& q, int y)
{
    int x = 0;
    if (ClipXAtY(p->x, p->y, q.x, q.y, &x, y)) *p = PlotPoint{x, y};
    else if (q.y == y) *p = q;
}

void OntoColumn(PlotPoint* p, const PlotPoint& q, int x)
{
    int y = 0;
    if (ClipYAtX(p->x, p->y, q.x, q.y, &y, x)) *p = PlotPoint{x, y};
    else if (q.x == x) *p = q;
}

// The end p of the segment to q moved onto the rectangle where the segment
// crosses it: true when it lies on the rectangle then.
bool ClipEnd(const Rect32& r, const PlotPoint& q, PlotPoint* p)
{
    if (p->y < r.top) OntoRow(p, q, r.top);
    else if (p->y > r.bottom) OntoRow(p, q, r.bottom);
    if (p->x < r.left) OntoColumn(p, q, r.left);
    else if (p->x > r.right) OntoColumn(p, q, r.right);
    return Inside(r, *p);
}

bool BoxMeets(const Rect32& r, const PlotPoint& a, const PlotPoint& b)
{
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    return left <= r.right && right >= r.left && top <= r.bottom && bottom >= r.top;
}

// Both ends outside: each is clipped against the other's original place,
// and then the clipped ends against each other, so that a segment crossing
// two edges keeps the part between them.
bool ClipBoth(const Rect32& r, PlotPoint* a, PlotPoint* b)
{
    if (!BoxMeets(r, *a, *b)) return false;
    const PlotPoint originalA = *a, originalB = *b;
    const bool aOn = ClipEnd(r, originalB, a);
    const bool bOn = ClipEnd(r, originalA, b);
    return aOn && bOn;
}

}  // namespace

void ClipPolyline(const Rect32& rect, const PlotPoint* points, int count, std::vector<PlotPoint>* segments)
{
    segments->clear();
    const Rect32 r = Widened(rect);
    for (int i = 0; i + 1 < count; ++i) {
        PlotPoint a = points[i], b = points[i + 1];
        if (b.x < a.x) continue;
        const bool aIn = Inside(r, a), bIn = Inside(r, b);
        bool drawn = true;
        if (!aIn && !bIn) drawn = ClipBoth(r, &a, &b);
        else if (!aIn) drawn = ClipEnd(r, b, &a);
        else if (!bIn) drawn = ClipEnd(r, a, &b);
        if (!drawn) continue;
        segments->push_back(a);
        segments->push_back(b);
    }
}

void PointsInside(const Rect32& rect, const PlotPoint* points, int count, std::vector<PlotPoint>* inside)
{
    inside->clear();
    const Rect32 r = Widened(rect);
    for (int i = 0; i < count; ++i)
        if (Inside(r, points[i])) inside->push_back(points[i]);
}
