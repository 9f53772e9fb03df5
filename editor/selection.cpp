/*
 * Keeps the selected devices and wires in two linked lists and mirrors membership in a flag on
 * each item, which stops an item from being added twice. Clicks, the rubber band and Select All
 * end in the same rectangle searches, which append nodes, set flags and highlight. Devices are
 * searched before wires, because the wires of a macro instance are taken when one of its devices
 * is already selected. Unselecting and clearing undo the flag, the node and, for visible items,
 * the highlight. Any new path has to keep flag and list in step.
 */
#include "editor/selection.h"

#include <cstdlib>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/hit_tests.h"
#include "editor/text_items.h"
#include "editor/wiring.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"
#include "model/ui_seam.h"

// The last band that was completed; a band that TrackRubberBand reports as failed leaves it
// unchanged.
Rect32 RubberBandRect;

namespace {

// Serves both as the far edge for Select All and as the starting minimum in GetCircuitBounds.
constexpr int kWholeSheet = 32700;
constexpr int kBoundsRoom = 5;

// Returns null when memory runs out; callers then skip the item without setting its flag, so flag
// and list still agree.
SelectionNode* NewNode(void* item)
{
    SelectionNode* node = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    if (node) node->Item = item;
    return node;
}

// On a monochrome display the item is blanked before it is highlighted.
void HighlightDevice(ObjList* d)
{
    if (!IsColorDisplay) EditorWindow.DrawDevice(d, kDrawErase);
    EditorWindow.DrawDevice(d, kDrawHighlight);
}

void HighlightWire(WireList* w)
{
    if (!IsColorDisplay) DrawWire(w, kDrawErase);
    DrawWire(w, kDrawHighlight);
}

// Left and top count, right and bottom do not, so a rectangle of one unit holds exactly one point.
bool InRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

// Appends after *tail (or starts the chain) and returns the new tail.
SelectionNode* AppendNode(SelectionNode** head, SelectionNode* tail, SelectionNode* node)
{
    if (tail) tail->Next = node;
    else *head = node;
    return node;
}

SelectionNode* LastNode(SelectionNode* n)
{
    while (n && n->Next) n = n->Next;
    return n;
}

bool Visible(const ObjList* d) { return d->Level != -1 && !(d->Flags & kFlagDeleted); }

void Widen(int* l, int* t, int* r, int* b, const Rect32& rect)
{
    if (rect.left < *l) *l = rect.left;
    if (rect.top < *t) *t = rect.top;
    if (rect.right > *r) *r = rect.right;
    if (rect.bottom > *b) *b = rect.bottom;
}

}  // namespace

// Tries a pin, a free wire end, a wire segment and a device, in that order; the first hit wins.
// Returns 0 when a wire was started and 1 in every other case, also when nothing was hit.
int SelectAtPoint(int x, int y)
{
    // The pin search gets copies that it may move, so the later tests still see the clicked point.
    int px = x, py = y, pin = 0, node = 0;
    ObjList* device = nullptr;
    if (FindPinEndAtPoint(&px, &py, PinHitToleranceX, PinHitToleranceY, &device, &pin, &node, nullptr)) {
        if (ArrowWireTool && !ShiftDown) {
            StartWire(px, py);
            return 0;
        }
        SelectDeviceAt(device);
        return 1;
    }
    if (!ShiftDown && ArrowWireTool) {
        int fx = x, fy = y, end = 0, deleted = 0;
        if (FindFreeWireEnd(WireHitToleranceX, WireHitToleranceY, &fx, &fy, &end, &deleted)) {
            StartWire(fx, fy);
            return 0;
        }
    }
    WireList* wire = nullptr;
    XYPair *a = nullptr, *b = nullptr;
    int orientation = 0;
    if (FindSegmentEndsAtPoint(x, y, &wire, &a, &b, &orientation)) {
        SelectWire(wire, &SelectedWires);
        return 1;
    }
    int dx = x, dy = y;
    if (!FindDeviceAtPoint(&dx, &dy, &device, 0)) return 1;
    if (device->Kind != kKindTestPoint) {
        SelectDeviceAt(device);
    } else if (!(device->Flags & kFlagSelected)) {
        // Passing the device as the only candidate keeps out other devices at the same position,
        // and the wires are not searched at all.
        SelectDevicesInRect(device->X, device->Y, device->X + 1, device->Y + 1, OLHead, device);
    } else if (ShiftDown) {
        UnselectDevice(device);
    }
    return 1;
}

// Selects through a rectangle of one unit at the device's position, which also takes in other
// devices placed there and wires that touch it. A device already selected changes only with Shift,
// which unselects it.
void SelectDeviceAt(ObjList* device)
{
    if (!device) return;
    if (!(device->Flags & kFlagSelected)) {
        SelectInRect(device->X, device->Y, device->X + 1, device->Y + 1, OLHead, WLHead);
    } else if (ShiftDown) {
        UnselectDevice(device);
    }
}

void SelectInRect(int l, int t, int r, int b, ObjList* devices, WireList* wires)
{
    SelectDevicesInRect(l, t, r, b, devices, nullptr);
    SelectWiresInRect(l, t, r, b, wires);
}

void SelectDevicesInRect(int l, int t, int r, int b, ObjList* devices, ObjList* only)
{
    if (!devices) return;
    // Starting from the present tail adds to an existing selection instead of replacing it.
    SelectionNode* tail = LastNode(SelectedDevices);
    for (ObjList* d = devices->Next; d != devices; d = d->Next) {
        if (only && d != only) continue;
        if (!InRect(d->X, d->Y, l, t, r, b) || d->Level == -1 || (d->Flags & (kFlagSelected | kFlagDeleted))) continue;
        SelectionNode* node = NewNode(d);
        if (!node) continue;
        tail = AppendNode(&SelectedDevices, tail, node);
        d->Flags |= kFlagSelected;
        HighlightDevice(d);
        if (!d->MacroId) continue;
        // The hidden members of the macro instance (level -1) join right behind the device found,
        // without being drawn. UnselectDevice relies on this unbroken run.
        for (ObjList* m = devices->Next; m != devices; m = m->Next) {
            if (m == d || m->MacroId != d->MacroId || (m->Flags & (kFlagDeleted | kFlagSelected)) || m->Level != -1)
                continue;
            SelectionNode* member = NewNode(m);
            if (!member) continue;
            tail = AppendNode(&SelectedDevices, tail, member);
            m->Flags |= kFlagSelected;
        }
    }
}

void SelectWiresInRect(int l, int t, int r, int b, WireList* wires)
{
    if (!wires) return;
    const Rect32 rect{l, t, r, b};
    SelectionNode* tail = LastNode(SelectedWires);
    for (WireList* w = wires->Next; w != wires; w = w->Next) {
        if (w->Flags & (kWireDeleted | kWireSelected)) continue;
        // A wire of a selected macro instance is taken wherever it lies, even hidden; other wires
        // must be visible and touch the rectangle.
        const bool ofSelectedMacro = IsMacroInstanceSelected(w->MacroId);
        if (!ofSelectedMacro && (w->Level == -1 || !WireTouchesRect(w, rect))) continue;
        SelectionNode* node = NewNode(w);
        if (!node) continue;
        tail = AppendNode(&SelectedWires, tail, node);
        w->Flags |= kWireSelected;
        if (w->Level != -1) HighlightWire(w);
    }
}

// Adds at the front of the list, unlike the rectangle searches. A wire already selected stays so
// unless Shift is down.
void SelectWire(WireList* wire, SelectionNode** list)
{
    if (!wire) return;
    if (wire->Flags & kWireSelected) {
        if (ShiftDown) UnselectWire(wire, list);
        return;
    }
    SelectionNode* node = NewNode(wire);
    if (!node) return;
    wire->Flags |= kWireSelected;
    node->Next = *list;
    *list = node;
    DrawWire(wire, kDrawHighlight);
}

// The flag is cleared and the wire redrawn even if it is not in the given list.
void UnselectWire(WireList* wire, SelectionNode** list)
{
    wire->Flags &= ~kWireSelected;
    DrawWire(wire, kDrawNormal);
    SelectionNode *node = nullptr, *previous = nullptr;
    FindSelectionNode(wire, *list, &node, &previous);
    if (!node) return;
    if (previous) previous->Next = node->Next;
    else *list = node->Next;
    std::free(node);
}

void UnselectDevice(ObjList* device)
{
    SelectionNode *node = nullptr, *previous = nullptr;
    if (!device) return;
    FindSelectionNode(device, SelectedDevices, &node, &previous);
    if (!node) return;
    device->Flags &= ~kFlagSelected;
    EditorWindow.DrawDevice(device, kDrawNormal);
    SelectionNode* after = node->Next;
    std::free(node);
    // Removes the members that follow the device in the list. With A, M, m1, m2, B, where M, m1
    // and m2 share an instance, unselecting M frees three nodes and links A to B.
    while (device->MacroId && after && static_cast<ObjList*>(after->Item)->MacroId == device->MacroId) {
        static_cast<ObjList*>(after->Item)->Flags &= ~kFlagSelected;
        SelectionNode* next = after->Next;
        std::free(after);
        after = next;
    }
    if (previous) previous->Next = after;
    else SelectedDevices = after;
}

bool IsMacroInstanceSelected(int instance)
{
    // Zero means that the item belongs to no macro instance, so ordinary items do not match each
    // other.
    if (!instance) return false;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next)
        if (static_cast<ObjList*>(n->Item)->MacroId == instance) return true;
    return false;
}

// The previous node is null when the match is the head, which tells callers to move the list head
// instead.
void FindSelectionNode(const void* item, SelectionNode* list, SelectionNode** node, SelectionNode** previous)
{
    *node = *previous = nullptr;
    for (SelectionNode *n = list, *before = nullptr; n; before = n, n = n->Next) {
        if (n->Item != item) continue;
        *node = n;
        *previous = before;
        return;
    }
}

// Flags are cleared while the nodes still exist. With clearFlags false the devices are not touched
// here and keep their flags.
void ClearSelectedDevices(bool clearFlags)
{
    if (clearFlags)
        for (SelectionNode* n = SelectedDevices; n; n = n->Next) static_cast<ObjList*>(n->Item)->Flags &= ~kFlagSelected;
    FreeSelectionList(SelectedDevices);
    SelectedDevices = nullptr;
}

void ClearSelectedWires(bool clearFlags)
{
    if (clearFlags)
        for (SelectionNode* n = SelectedWires; n; n = n->Next) static_cast<WireList*>(n->Item)->Flags &= ~kWireSelected;
    FreeSelectionList(SelectedWires);
    SelectedWires = nullptr;
}

void UnselectAllWires()
{
    for (SelectionNode* n = SelectedWires; n; n = n->Next) {
        WireList* w = static_cast<WireList*>(n->Item);
        // Hidden and deleted wires are not drawn, but they still lose flag and node below.
        if (w->Level != -1 && !(w->Flags & kWireDeleted)) DrawWire(w, kDrawNormal);
    }
    ClearSelectedWires(true);
}

// Ends the selection of wires and devices and draws the visible ones as normal; nothing is
// highlighted again.
void RedrawSelection()
{
    UnselectAllWires();
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        d->Flags &= ~kFlagSelected;
        if (Visible(d)) EditorWindow.DrawDevice(d, kDrawNormal);
    }
    ClearSelectedDevices(true);
}

void ClearSelection()
{
    // With Shift down the selection is kept, so the next pick adds to it.
    if (ShiftDown) return;
    RedrawSelection();
    ClearSelectedTexts();
    EditorWindow.UpdateMenus();
}

bool SegmentTouchesRect(int x1, int y1, int x2, int y2, const Rect32& rect)
{
    Rect32 box;
    RectFromPoints(x1, y1, x2, y2, &box);
    // An axis-parallel segment has a box without width or height, which could not overlap
    // anything. Grown by one, (10,20) to (30,20) becomes 9, 19, 31, 21 and meets the one-unit
    // rectangle at (30,20), but not the one at (31,20).
    box.left -= 1, box.top -= 1, box.right += 1, box.bottom += 1;
    // IntersectRect: both non-empty and overlapping.
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    return MaxInt(box.left, rect.left) < MinInt(box.right, rect.right) &&
           MaxInt(box.top, rect.top) < MinInt(box.bottom, rect.bottom);
}

bool WireTouchesRect(const WireList* wire, const Rect32& rect)
{
    // A wire with fewer than two points has no segment and so touches nothing.
    if (!wire || !wire->Points || !wire->Points->Next) return false;
    for (const XYPair* a = wire->Points; a->Next; a = a->Next)
        if (SegmentTouchesRect(a->X, a->Y, a->Next->X, a->Next->Y, rect)) return true;
    return false;
}

void RubberBandSelect(int x, int y)
{
    Rect32 band{};
    if (!EditorWindow.TrackRubberBand(x, y, &band)) return;
    RubberBandRect = band;
    SelectInRect(band.left, band.top, band.right, band.bottom, OLHead, WLHead);
    SelectTextsInRect(band, TLHead);
    EditorWindow.UpdateMenus();
}

void SelectAllItems()
{
    void* cursor = Ui.SetCursorShape(kUiCursorWait);
    ModelNotices.EndTextEdit();
    // Has no effect while Shift is down; items already selected are then skipped by their flags.
    ClearSelection();
    SelectInRect(0, 0, kWholeSheet, kWholeSheet, OLHead, WLHead);
    SelectTextsInRect(Rect32{0, 0, kWholeSheet, kWholeSheet}, TLHead);
    EditorWindow.UpdateMenus();
    Ui.RestoreCursor(cursor);
}

// The limits start inside out, so the first item sets them. A wire from (2,50) to (40,50) alone
// gives left -3, raised to 0, top 45, right 45 and bottom 55. With nothing to measure, left and
// top stay at 32695 and right and bottom at 5, so left beyond right marks an empty result.
void GetCircuitBounds(bool selectedOnly, int* l, int* t, int* r, int* b)
{
    *l = *t = kWholeSheet;
    *r = *b = 0;
    if (OLHead)
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            if (!Visible(d) || !d->Lib || (selectedOnly && !(d->Flags & kFlagSelected))) continue;
            Rect32 rect;
            GetSymbolBounds(d, d->Lib, d->X, d->Y, &rect, 1, 0, 1, 1);
            Widen(l, t, r, b, rect);
        }
    if (TLHead)
        for (TextList* x = TLHead->Next; x != TLHead; x = x->Next) {
            if (x->Level == -1 || (x->Flags & kFlagDeleted) || (selectedOnly && !(x->Flags & kFlagSelected))) continue;
            Widen(l, t, r, b, x->HitRect);
        }
    if (WLHead)
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
            if (w->Level == -1 || (w->Flags & kWireDeleted) || (selectedOnly && !(w->Flags & kWireSelected))) continue;
            // Each point is passed as a rectangle without size; the corners are enough, since
            // straight segments do not reach beyond their ends.
            for (const XYPair* p = w->Points; p; p = p->Next) Widen(l, t, r, b, Rect32{p->X, p->Y, p->X, p->Y});
        }
    *l -= kBoundsRoom, *t -= kBoundsRoom, *r += kBoundsRoom, *b += kBoundsRoom;
    if (*l < 0) *l = 0;
    if (*t < 0) *t = 0;
}
