/*
 * Sorts the devices into one array per tick phase and turns plain gates into records that can be
 * evaluated without touching the device. The single static set is shared by all callers and is
 * rebuilt in place, so a reference into it must not be used across a rebuild. A change made during
 * a phase shows up at the next CurrentTickLists call.
 */
#include "digital/tick_lists.h"

#include "digital/digital_state.h"
#include "digital/pin_access.h"
#include "digital/simulation_step.h"
#include "digital/tick_phases.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {

TickLists Lists;
bool ListsBuilt = false;
unsigned BuiltDeviceListVersion = 0;
unsigned BuiltPinNodeVersion = 0;
const ObjList* BuiltHead = nullptr;

struct GateRow {
    int kind;
    TickEvalOp op;
    int inputs;
    bool invert;
};
// The gates evaluated from their record; their output is the pin after
// the inputs.
constexpr GateRow kGateRows[] = {
    {kKindAnd2, kTickEvalAll, 2, false}, {kKindNand2, kTickEvalAll, 2, true},
    {kKindAnd3, kTickEvalAll, 3, false}, {kKindNand3, kTickEvalAll, 3, true},
    {kKindAnd4, kTickEvalAll, 4, false}, {kKindNand4, kTickEvalAll, 4, true},
    {kKindOr2, kTickEvalAny, 2, false},  {kKindNor2, kTickEvalAny, 2, true},
    {kKindOr3, kTickEvalAny, 3, false},  {kKindNor3, kTickEvalAny, 3, true},
    {kKindOr4, kTickEvalAny, 4, false},  {kKindNor4, kTickEvalAny, 4, true},
    {kKindXor2, kTickEvalOdd, 2, false}, {kKindBuffer, kTickEvalAll, 1, false},
    {kKindNot, kTickEvalAll, 1, true},
};

const GateRow* GateRowOf(int kind)
{
    // This scan runs only while the lists are built, not on each tick.
    for (const GateRow& row : kGateRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The record of one device; a gate with a pin outside its state words or a
// node outside the table goes through its evaluator, which reads such a pin
// as floating and drops its write.
TickEval EvalRecord(ObjList* d)
{
    TickEval e{};
    e.op = kTickEvalDevice;
    e.delay = static_cast<uint8_t>(DeviceDelay(d));
    e.device = d;
    SetStateHint(&e, d->State);
    const GateRow* gate = GateRowOf(d->Kind);
    if (!gate) return e;
    int nodes[kTickEvalMaxInputs + 1];
    // A three-input gate has its output on pin 4, so nodes becomes the nodes of pins 4, 1, 2 and
    // 3.
    nodes[0] = PinNode(d, gate->inputs + 1);
    for (int pin = 1; pin <= gate->inputs; ++pin) nodes[pin] = PinNode(d, pin);
    // All pins are checked before the record is altered, so a gate that fails here keeps
    // kTickEvalDevice and its state hint.
    for (int k = 0; k <= gate->inputs; ++k)
        if (nodes[k] < 0) return e;
    e.op = gate->op;
    e.inputs = static_cast<uint8_t>(gate->inputs);
    e.invert = gate->invert ? 1 : 0;
    // This overwrites the state hint, which is read only for kTickEvalDevice records.
    for (int k = 0; k <= gate->inputs; ++k) e.nodes[k] = nodes[k];
    return e;
}

}  // namespace

void BuildTickLists()
{
    Lists.presets.clear();
    Lists.contactTimers.clear();
    Lists.sources.clear();
    Lists.evaluation.clear();
    BuiltHead = OLHead;
    BuiltDeviceListVersion = DeviceListVersion;
    BuiltPinNodeVersion = PinNodeVersion;
    ListsBuilt = true;
    // Without a circuit the lists are empty but count as built, so later calls do not build again.
    if (!OLHead) return;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (PresetsKind(d->Kind)) Lists.presets.push_back(d);
        if (HasContactTimer(d->Kind)) Lists.contactTimers.push_back(d);
        if (IsTickSource(d->Kind)) Lists.sources.push_back(d);
        Lists.evaluation.push_back(EvalRecord(d));
    }
}

const TickLists& CurrentTickLists()
{
    // Records hold copies of nodes and delays, so they follow a change only once one of these
    // values differs or BuildTickLists is called directly.
    if (!ListsBuilt || BuiltHead != OLHead || BuiltDeviceListVersion != DeviceListVersion ||
        BuiltPinNodeVersion != PinNodeVersion)
        BuildTickLists();
    return Lists;
}
