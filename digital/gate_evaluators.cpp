#include "digital/combinational_evaluators.h"
#include "digital/pin_access.h"

namespace {

// Inputs first..last read through PinNow, so a floating input counts high.
bool AllHigh(const ObjList* d, int first, int last)
{
    for (int pin = first; pin <= last; ++pin)
        if (!PinNow(d, pin)) return false;
    return true;
}
bool AnyHigh(const ObjList* d, int first, int last)
{
    for (int pin = first; pin <= last; ++pin)
        if (PinNow(d, pin)) return true;
    return false;
}

}  // namespace

void EvalAnd2(ObjList* d) { SetPin(d, 3, AllHigh(d, 1, 2)); }
void EvalOr2(ObjList* d) { SetPin(d, 3, AnyHigh(d, 1, 2)); }
void EvalNand2(ObjList* d) { SetPin(d, 3, !AllHigh(d, 1, 2)); }
void EvalNor2(ObjList* d) { SetPin(d, 3, !AnyHigh(d, 1, 2)); }
void EvalNot(ObjList* d) { SetPin(d, 2, !PinNow(d, 1)); }
void EvalNand3(ObjList* d) { SetPin(d, 4, !AllHigh(d, 1, 3)); }
void EvalAnd3(ObjList* d) { SetPin(d, 4, AllHigh(d, 1, 3)); }
void EvalXor2(ObjList* d) { SetPin(d, 3, PinNow(d, 1) != PinNow(d, 2)); }
void EvalNand4(ObjList* d) { SetPin(d, 5, !AllHigh(d, 1, 4)); }
void EvalAnd4(ObjList* d) { SetPin(d, 5, AllHigh(d, 1, 4)); }
void EvalBuffer(ObjList* d) { SetPin(d, 2, PinNow(d, 1)); }
void EvalNor4(ObjList* d) { SetPin(d, 5, !AnyHigh(d, 1, 4)); }
void EvalOr4(ObjList* d) { SetPin(d, 5, AnyHigh(d, 1, 4)); }
void EvalNor3(ObjList* d) { SetPin(d, 4, !AnyHigh(d, 1, 3)); }
void EvalOr3(ObjList* d) { SetPin(d, 4, AnyHigh(d, 1, 3)); }
void EvalNand13(ObjList* d) { SetPin(d, 14, !AllHigh(d, 1, 13)); }
