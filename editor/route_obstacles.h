// The rectangles the router steers around: one per visible device, its
// symbol (pins included, texts left out) grown by 3, in circuit units. The
// list lives for one routing or straightening.
#pragma once
#include "model/geometry.h"

struct ObjList;

struct RouteObstacle {
    Rect32 Box;
    RouteObstacle* Next;
};

// The current list (null when none is built); newest first, so it runs in
// reverse device order.
extern RouteObstacle* RouteObstacles;

// Frees an old list and builds the list of the circuit now; the rectangles
// of the two devices (either may be null) are handed out. False when a
// rectangle could not be allocated (the list is then freed).
bool BuildRouteObstacles(const ObjList* startDevice, const ObjList* endDevice, RouteObstacle** startBox,
                         RouteObstacle** endBox);
void FreeRouteObstacles();
// Whether the rectangles share an inner point (their edges do not count).
bool RectsIntersect(const Rect32& a, const Rect32& b);
// Whether some obstacle meets the rectangle.
bool ObstacleMeets(const Rect32& area);
// 1 when no obstacle meets the band one unit either side of the
// axis-parallel segment.
int PathClear(int x1, int y1, int x2, int y2);
