// The auto-router: a new orthogonal wire between two points of the circuit
// window, leaving pins along their direction and wires across their
// segment, stepped around the devices, cleaned, and merged into a wire whose
// free end it starts or ends on.
#pragma once

struct ObjList;
struct WireList;
struct XYPair;

// Direction codes: 1 up (smaller y), 2 down, 4 left (smaller x), 8 right;
// 3 up or down and 12 left or right while not yet resolved.
constexpr int kRouteUp = 1;
constexpr int kRouteDown = 2;
constexpr int kRouteLeft = 4;
constexpr int kRouteRight = 8;
constexpr int kRouteVertical = 3;
constexpr int kRouteHorizontal = 12;
// More stepper calls than this in one routing fall back to one elbow.
constexpr int kRouteStepLimit = 25;


// The direction a device's pin leaves it on the screen.
int PinDirectionBit(const ObjList* device, int pin);
// The steppers: from F toward (tx, ty), appending points after F; the last
// point appended, or null when the step limit was passed or memory ran out.
// The counter is shared by every call of one routing.
XYPair* RouteStepUp(XYPair* from, int tx, int ty, int hint, int* steps);
XYPair* RouteStepDown(XYPair* from, int tx, int ty, int hint, int* steps);
XYPair* RouteStepLeft(XYPair* from, int tx, int ty, int hint, int* steps);
XYPair* RouteStepRight(XYPair* from, int tx, int ty, int hint, int* steps);
// A new wire from the start to the end (window-logical). Interactive: the
// selection is cleared first, nothing at either end refuses the wire, the
// wire ends selected and a wire on a bus asks for its bus connection. The
// new wire, or the wire it merged into; null when no wire was made.
WireList* RouteWire(int startX, int startY, int endX, int endY, int interactive);
// Unlinks and frees a new wire that is not wanted after all, redrawing the
// wires its ends were joined onto.
void DropNewWire(WireList* wire);
// Set by RouteWire when the path is the plain elbow of a failed or skipped
// routing.
extern int RouteFellBack;
