/*
 * Keeps a global list of padded device boxes and tests rectangles and straight paths against it.
 * BuildRouteObstacles has to run first, since an empty list obstructs nothing.
 */
#include "editor/route_obstacles.h"

#include <cstdlib>

#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

RouteObstacle* RouteObstacles = nullptr;

namespace {
constexpr int kObstacleMargin = 3;
}  // namespace

void FreeRouteObstacles()
{
    while (RouteObstacles) {
        RouteObstacle* next = RouteObstacles->Next;
        std::free(RouteObstacles);
        RouteObstacles = next;
    }
}

// The boxes handed out are nodes of the list itself, so they are valid only until the list is next
// freed or rebuilt.
bool BuildRouteObstacles(const ObjList* startDevice, const ObjList* endDevice, RouteObstacle** startBox,
                         RouteObstacle** endBox)
{
    FreeRouteObstacles();
    if (startBox) *startBox = nullptr;
    if (endBox) *endBox = nullptr;
    if (!OLHead) return true;
    for (const ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Level == -1 || (d->Flags & kFlagDeleted) || !d->Lib) continue;
        RouteObstacle* o = static_cast<RouteObstacle*>(std::calloc(1, sizeof(RouteObstacle)));
        if (!o) {
            FreeRouteObstacles();
            // Either pointer may already refer to a node that was just freed.
            if (startBox) *startBox = nullptr;
            if (endBox) *endBox = nullptr;
            return false;
        }
        Rect32 r;
        GetSymbolBounds(d, d->Lib, d->X, d->Y, &r, 0, 0, 1, 1);
        o->Box = {r.left - kObstacleMargin, r.top - kObstacleMargin, r.right + kObstacleMargin,
                  r.bottom + kObstacleMargin};
        o->Next = RouteObstacles;
        RouteObstacles = o;
        if (d == startDevice && startBox) *startBox = o;
        if (d == endDevice && endBox) *endBox = o;
    }
    return true;
}

bool RectsIntersect(const Rect32& a, const Rect32& b)
{
    // The strict comparison drops shared edges: spans 0 to 10 and 10 to 20 give 10 < 10, no
    // overlap.
    return MaxInt(a.left, b.left) < MinInt(a.right, b.right) && MaxInt(a.top, b.top) < MinInt(a.bottom, b.bottom);
}

bool ObstacleMeets(const Rect32& area)
{
    for (const RouteObstacle* o = RouteObstacles; o; o = o->Next)
        if (RectsIntersect(o->Box, area)) return true;
    return false;
}

// A horizontal path at y = 5 tests y from 4 to 6, so a symbol ending at y = 1, grown to 4, leaves
// it clear, while one ending at 2 blocks it. A path of zero length has a band without height and
// counts as clear.
int PathClear(int x1, int y1, int x2, int y2)
{
    Rect32 band;
    if (x1 == x2) band = {x1 - 1, MinInt(y1, y2), x1 + 1, MaxInt(y1, y2)};
    else band = {MinInt(x1, x2), y1 - 1, MaxInt(x1, x2), y1 + 1};
    return ObstacleMeets(band) ? 0 : 1;
}
