#include "digital/display_evaluators.h"

#include "digital/digital_state.h"
#include "digital/pin_access.h"
#include "digital/sim_host.h"
#include "model/records.h"

namespace {

bool Hidden(const ObjList* d) { return d->Level == -1; }

bool InputChanged(const ObjList* d, int pin)
{
    return PinValueIn(d, pin, NowRow) != PinValueIn(d, pin, BeforeRow);
}

// A lamp's look follows its input nodes, so it is drawn again only when one
// of them changed, on the first tick after a reset (every display starts
// drawn), or when a click or a switch merge asked for it. Redrawing answers
// the request, so it is cleared here.
void RedrawLamp(ObjList* d, int inputs)
{
    if (Hidden(d)) return;
    bool changed = false;
    for (int pin = 1; pin <= inputs; ++pin) changed = changed || InputChanged(d, pin);
    if (WaveColumn != 0 && !(d->Flags & kFlagRedraw) && !changed) return;
    d->Flags &= ~kFlagRedraw;
    SimHost.DrawObject(d, 0);
}

}  // namespace

void EvalLogicDisplay(ObjList* device) { RedrawLamp(device, 1); }
void EvalTwoPinLed(ObjList* device) { RedrawLamp(device, 2); }
void EvalBicolorLed(ObjList* device) { RedrawLamp(device, 2); }
