/*
 * Advances the sources that remember something from tick to tick, and moves switch contacts. The
 * pulser and the sequencer keep a countdown in their state words and write their pins into NowRow
 * on each tick, even when nothing changes, because each tick has a fresh row. The caller therefore
 * sets NowRow, and for the pulser BeforeRow, first. Push buttons and contacts instead store a
 * position, and the switch nodes have to be merged again after it changes.
 */
#include "digital/stateful_sources.h"

#include "digital/digital_state.h"
#include "digital/pin_access.h"
#include "digital/sim_host.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"

namespace {

bool Hidden(const ObjList* d) { return d->Level == -1; }

void WriteQ(const ObjList* d, unsigned char q)
{
    WritePinIn(d, 3, NowRow, q);
    WritePinIn(d, 4, NowRow, NotValue(q));
}

void SetPosition(ObjList* d, int state)
{
    if (HasStateWords(d, kContactPositionWord)) d->State[kContactPositionWord] = state;
}

}  // namespace

void StepPulser(ObjList* d)
{
    if (!HasStateWords(d, kPulserOneShotWord)) return;
    int32_t* s = d->State;
    const unsigned char idle = s[kPulserFormatWord] ? kNodeHigh : kNodeLow;
    int32_t& countdown = s[kPulserCountdownWord];
    if (countdown > -1) --countdown;
    if (s[kPulserOneShotWord] == 1) {
        // A countdown of 3 gives the active level for three ticks, as it passes 2, 1 and 0; at -1
        // the output rests and the count stops.
        WriteQ(d, countdown >= 0 ? NotValue(idle) : idle);
        return;
    }
    if (countdown != 0) {
        // In mid-phase the previous tick's outputs are carried into this tick's row.
        WritePinIn(d, 3, NowRow, PinValueIn(d, 3, BeforeRow));
        WritePinIn(d, 4, NowRow, PinValueIn(d, 4, BeforeRow));
        return;
    }
    if (s[kPulserPhaseWord] == kPulserPhaseHigh) {
        countdown = PulseTicks(s[kPulserLowWord]);
        s[kPulserPhaseWord] = kPulserPhaseLow;
        WriteQ(d, idle);
    } else {
        // The new level is written in this same tick, so a high word of 3 lasts exactly three
        // ticks: this one and two copies.
        countdown = PulseTicks(s[kPulserHighWord]);
        s[kPulserPhaseWord] = kPulserPhaseHigh;
        WriteQ(d, NotValue(idle));
    }
}

unsigned char SequencerPattern(const ObjList* d)
{
    if (!HasStateWords(d, kSequencerCountWord)) return 0;
    // The pattern bytes run 1..count; an address outside them, or past the
    // bytes the device really holds (a count word that disagrees with
    // them), shows zeros.
    const int address = d->State[kSequencerAddressWord];
    const bool inRange = address >= 1 && address <= d->State[kSequencerCountWord] && address < HeldDataBytes(d);
    return inRange ? d->DataBytes[address] : 0;
}

void StepDataSequencer(ObjList* d)
{
    if (!HasStateWords(d, kSequencerCountWord)) return;
    int32_t* s = d->State;
    int address = s[kSequencerAddressWord];
    if (s[kSequencerClockedWord] == 0) {
        if (--s[kSequencerCountdownWord] < 1) {
            ++address;
            s[kSequencerCountdownWord] = s[kSequencerStepTimeWord];
            // The stop address itself is shown: start 2 and stop 4 give 2, 3, 4, 2.
            if (address > s[kSequencerStopWord]) address = s[kSequencerStartWord];
        }
    }
    s[kSequencerAddressWord] = address;
    const unsigned pattern = SequencerPattern(d);
    // Pattern 5 sets bits 0 and 2, so pins 8 and 6 go high.
    for (int bit = 0; bit < 8; ++bit)
        WritePinIn(d, 8 - bit, NowRow, (pattern >> bit) & 1 ? kNodeHigh : kNodeLow);
}

void UpdatePushButton(ObjList* d, int rest)
{
    if (d != ClickedDevice || Hidden(d) || !HasStateWords(d, kContactPositionWord)) return;
    if (d->State[kContactPositionWord] == rest) return;
    // The button stays pressed while the mouse is down and still over it.
    if (!ButtonReleased && SimHost.CursorOnHotSpot(d)) return;
    ButtonReleased = 0;
    ClickedDevice = nullptr;
    // The position is stored before the merge, which has to see the new contact.
    SetContactState(d, rest);
    RestoreSwitchNodes();
    MergeSwitchNodes(0);
}

void SetContactState(ObjList* device, int state)
{
    // Package number 0 means a device on its own; otherwise all devices sharing the number move
    // together. Node merging is left to the caller.
    if (device->PackageNumber == 0) {
        SetPosition(device, state);
        if (!Hidden(device)) SimHost.DrawObject(device, 0);
        return;
    }
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->PackageNumber != device->PackageNumber) continue;
        SetPosition(d, state);
        if (!Hidden(device)) SimHost.DrawObject(d, 0);
    }
}
