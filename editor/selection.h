// The three selections (devices, wires, text items): chains of nodes whose
// items carry the selected flag exactly while they have a node. Selecting
// draws the item highlighted on the circuit window at once; rectangles are
// in circuit coordinates, points in window-logical ones.
#pragma once
#include "model/geometry.h"

struct ObjList;
struct WireList;
struct SelectionNode;

// The arrow tool's click: returns 0 when it started a wire, else 1.
int SelectAtPoint(int x, int y);
// An unselected device and everything at its position is selected; a
// selected one is unselected while Shift was held at the press.
void SelectDeviceAt(ObjList* device);
void SelectInRect(int l, int t, int r, int b, ObjList* devices, WireList* wires);
// The devices whose position lies in the rectangle (only `only` when given),
// each with its hidden macro members behind it.
void SelectDevicesInRect(int l, int t, int r, int b, ObjList* devices, ObjList* only);
// The wires that touch the rectangle, and every wire of a selected macro.
void SelectWiresInRect(int l, int t, int r, int b, WireList* wires);
void SelectWire(WireList* wire, SelectionNode** list);
void UnselectWire(WireList* wire, SelectionNode** list);
// Removes the device and the macro members behind it from the selection.
void UnselectDevice(ObjList* device);
bool IsMacroInstanceSelected(int instance);
// The item's node and the one before it; both null when it is not listed.
void FindSelectionNode(const void* item, SelectionNode* list, SelectionNode** node, SelectionNode** previous);
void ClearSelectedDevices(bool clearFlags);
void ClearSelectedWires(bool clearFlags);
// Selected wires and devices drawn normally and their lists emptied.
void RedrawSelection();
void UnselectAllWires();
// Unless Shift was held at the press: every selection drawn normally and
// emptied, then the menus follow.
void ClearSelection();
bool SegmentTouchesRect(int x1, int y1, int x2, int y2, const Rect32& rect);
bool WireTouchesRect(const WireList* wire, const Rect32& rect);
// The band (circuit coordinates) drawn by the last rubber band, or all zero.
extern Rect32 RubberBandRect;
// The rubber band from a press point, then everything inside it selected.
void RubberBandSelect(int x, int y);
// Edit > Select All.
void SelectAllItems();
// The bounds of every visible item (only the selected ones when asked), 5
// units of room around them; (32695, 32695, 5, 5) when there is nothing.
void GetCircuitBounds(bool selectedOnly, int* l, int* t, int* r, int* b);
