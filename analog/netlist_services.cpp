/*
 * Serves the netlist code with pin counts, name clean-up, source look-up, selection handling and a
 * wire hit test, beside functions that only give empty results. The device and wire lists are
 * rings, so a walk starts behind the head and ends on reaching it again. Selecting a device sets a
 * flag on it and adds a list node; SelectDeviceAt and ClearSelection change both together, and
 * other code must do the same to keep them in step.
 */
#include "analog/netlist_services.h"

#include <cstdlib>

#include "model/geometry.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"

void ParseAliasClause(const char*, char* libraryName, size_t size)
{
    if (size) libraryName[0] = '\0';
}

int MakeDeviceVectorList(ObjList*, char* out, size_t size)
{
    if (size) out[0] = '\0';
    return 0;
}

int MakeDeviceVectorName(ObjList*, int, char* out, size_t size)
{
    if (size) out[0] = '\0';
    return 0;
}

namespace {
bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}
}  // namespace

int PinsWithDirection(const ObjLib* entry)
{
    if (!entry || !entry->Pins) return 0;
    int count = 0;
    // Record 0 is not counted, and the count ends at the first record with another direction, even
    // if connectable ones follow. With PinCount 4 and directions 'l', 'r', 'x' from record 1 on,
    // the result is 2.
    for (int p = 1; p < entry->PinCount && Connectable(entry->Pins[p].Direction); ++p) ++count;
    return count;
}

void CopyNameNoTilde(char* out, size_t size, const char* name)
{
    // A null name gives an empty text, and the length test then keeps the index from going below
    // 0.
    const size_t length = CopyString(out, size, name ? name : "");
    if (length > 0 && out[length - 1] == '~') out[length - 1] = '\0';
}

ObjList* FindSourceByDesignation(const char* designation)
{
    if (!OLHead || !designation || !designation[0]) return nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Flags & kFlagDeleted) continue;
        const char* own = DeviceText(d, d->DesignationText);
        // A length past both texts compares them whole, terminators included.
        if (own[0] && StrNICmp(own, designation, 1 << 20)) return d;
    }
    return nullptr;
}

void WriteFaultLines(NetlistState&, ObjList*, int*, int*, int*) {}

void WriteModelSection(NetlistState&) {}

void UpdateMeterReadouts(ObjList*, int) {}

void ClearSelection()
{
    // The flags must be cleared while the nodes still exist, since they lead to the selected
    // items.
    for (SelectionNode* n = SelectedDevices; n; n = n->Next)
        static_cast<ObjList*>(n->Item)->Flags &= ~kFlagSelected;
    for (SelectionNode* n = SelectedWires; n; n = n->Next)
        static_cast<WireList*>(n->Item)->Flags &= ~kWireSelected;
    FreeSelectionList(SelectedDevices);
    FreeSelectionList(SelectedWires);
    FreeSelectionList(SelectedTexts);
    // The heads must not keep pointing at freed nodes.
    SelectedDevices = SelectedWires = SelectedTexts = nullptr;
}

void SelectDeviceAt(ObjList* device)
{
    // The flag doubles as the duplicate test: a device already selected gets no second node.
    if (!device || (device->Flags & kFlagSelected)) return;
    SelectionNode* node = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    // The flag is set only after this test, so a failed allocation leaves the device unselected in
    // both places.
    if (!node) return;
    device->Flags |= kFlagSelected;
    node->Item = device;
    node->Next = SelectedDevices;
    SelectedDevices = node;
}

bool FindDeviceAtPoint(int*, int*, ObjList** device, int)
{
    if (device) *device = OLHead;
    return false;
}

bool FindPinEndAtPoint(int*, int*, int, int, ObjList** device, int* pin, int* node, Rect32*)
{
    if (device) *device = nullptr;
    if (pin) *pin = 0;
    if (node) *node = 0;
    return false;
}

namespace {

bool OnClosedSegment(int x, int y, const Rect32& r)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

bool Hits(int x, int y, const Rect32& r)
{
    // A rectangle without width or height would hold no point under the half-open test below: with
    // left and right both 10, x >= 10 and x < 10 cannot both be true. Such rectangles count their
    // edges instead.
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
        // A wire needs at least two points to have a segment.
        if ((w->Flags & kWireDeleted) || w->Level == -1 || !w->Points || !w->Points->Next) continue;
        int index = 1;
        for (const XYPair* a = w->Points; a->Next; a = a->Next, ++index) {
            const XYPair* b = a->Next;
            // Subtracting the scroll position brings the wire into the window coordinates of x and
            // y, so the snapped point is in window coordinates too.
            const int x1 = a->X - CircuitScrollX, y1 = a->Y - CircuitScrollY;
            const int x2 = b->X - CircuitScrollX, y2 = b->Y - CircuitScrollY;
            // Sorts the ends, so the direction in which the segment was drawn does not matter.
            const Rect32 segment{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1,
                                 y1 < y2 ? y2 : y1};
            // For a segment from (10,20) to (50,20) and tolerances of 3, the box spans 7 to 53 and
            // 17 to 23. The point (52,21) hits and is snapped to (50,20); x = 53 misses, as the
            // right edge is excluded.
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
