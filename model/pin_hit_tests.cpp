/*
 * Finds the connectable pin of a placed device that lies under a point. A pin counts as the box
 * from its base to its end, widened by the tolerances and then turned and mirrored with the device
 * before the point is tested. The search goes up by pin number and stops at the first hit, so the
 * lower number wins where boxes overlap. On a miss the outputs stay as they were.
 */
#include "model/pin_hit_tests.h"

#include <cstdlib>

#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

bool Connectable(char direction) {
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

// Pins from number 1 on, as long as each has a direction a wire can end on.
int ConnectablePinCount(const ObjLib* entry) {
    int n = 0;
    while (n + 1 < entry->PinCount && Connectable(entry->Pins[n + 1].Direction)) ++n;
    return n;
}

Rect32 Normalised(int x1, int y1, int x2, int y2) {
    return Rect32{MinInt(x1, x2), MinInt(y1, y2), MaxInt(x1, x2), MaxInt(y1, y2)};
}

bool PointHits(const Rect32& r, int x, int y) {
    // A box without width or height takes points on its edges. With zero tolerance a level pin has
    // top == bottom, and the half-open test below could not hit it.
    if (r.left == r.right || r.top == r.bottom)
        return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

void MovePinBaseToEnd(const PinRecord& pin, int* x, int* y) {
    const bool plus = pin.PlusPin == '+';
    switch (pin.Direction) {
    case 'd': *y += PinLengthY + (plus ? PinExtraY : 0); break;
    case 'u': *y -= PinLengthY + (plus ? PinExtraY : 0); break;
    case 'r': *x += PinLengthX + (plus ? PinExtraX : 0); break;
    case 'l': *x -= PinLengthX + (plus ? PinExtraX : 0); break;
    default: break;
    }
}

bool FindPinEndOfDevice(int* x, int* y, int toleranceX, int toleranceY, ObjList* device, int* pin) {
    Rect32 hit;
    return FindPinEndOfDeviceRect(x, y, toleranceX, toleranceY, device, pin, &hit);
}

bool FindPinEndOfDeviceRect(int* x, int* y, int toleranceX, int toleranceY, ObjList* device, int* pin, Rect32* hit) {
    const ObjLib* entry = device ? device->Lib : nullptr;
    if (!entry || !entry->Pins) return false;
    const int tx = std::abs(toleranceX), ty = std::abs(toleranceY);
    const bool turned = device->Orientation != 0;
    if (turned) {
        // Sets the centre and angle the pins turn with.
        Rect32 bounds;
        GetSymbolBounds(device, entry, device->X - CircuitScrollX, device->Y - CircuitScrollY, &bounds, 0, 1, 1, 1);
    }
    const int count = ConnectablePinCount(entry);
    for (int n = 1; n <= count; ++n) {
        const PinRecord& p = entry->Pins[n];
        const int baseX = device->X + p.X - CircuitScrollX, baseY = device->Y + p.Y - CircuitScrollY;
        int endX = baseX, endY = baseY;
        MovePinBaseToEnd(p, &endX, &endY);
        Rect32 r = Normalised(baseX, baseY, endX, endY);
        r.left -= tx, r.right += tx, r.top -= ty, r.bottom += ty;
        if (turned) {
            RotateRect(&r);
            MirrorTwoX(&r.left, &r.right);
            // PointHits needs left <= right and top <= bottom, so the corners are put in order
            // again after the turn.
            r = Normalised(r.left, r.top, r.right, r.bottom);
            RotatePoint(&endX, &endY);
            MirrorX(&endX);
        }
        if (!PointHits(r, *x, *y)) continue;
        // The sign of a tolerance only chooses the point handed back; the widening above used its
        // absolute value.
        if (toleranceX >= 0 && toleranceY >= 0) {
            *x = endX, *y = endY;
        } else {
            *x = (r.left + r.right) >> 1;
            *y = (r.top + r.bottom) >> 1;
        }
        *pin = n;
        *hit = r;
        return true;
    }
    return false;
}
