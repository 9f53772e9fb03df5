/*
 * Evaluates relays, a lever contact, moving display devices, pulser and sequencer triggers and two
 * memories, one device per call. Pins are read in the rows the selectors name, so these must be
 * set beforehand. What a device remembers between ticks lives in its State words, and nothing is
 * done unless HasStateWords accepts the device; the memories work on DataBytes instead. Relays
 * only schedule a contact move here, while the travel devices and the positioner change their
 * place at once and redraw through DrawRunningForm.
 */
#include "digital/electromechanical_evaluators.h"

#include "digital/digital_state.h"
#include "digital/display_evaluators.h"
#include "digital/sequential_pins.h"
#include "digital/sim_host.h"
#include "digital/simulation_step.h"
#include "digital/stateful_sources.h"
#include "model/records.h"

namespace {

bool Hidden(const ObjList* d) { return d->Level == -1; }

// Relays: [10] contact position (1 released), [11] countdown to the move,
// [12] the position it moves to; [16] release and [17] pull-in time.
constexpr int kRelayCountdownWord = 11;
constexpr int kRelayNextWord = 12;
// The impulse relay keeps the coil state last seen (1 released), the count of releases and the
// count it last acted on.
constexpr int kImpulseCoilWord = 13;
constexpr int kImpulseReleasesWord = 14;
constexpr int kImpulseToggledWord = 15;
constexpr int kReleaseTimeWord = 16;
constexpr int kPullInTimeWord = 17;

// The lever: [10] position, [11] motion (0 moving), [12] offset, [13] set
// when the contact changed.
constexpr int kLeverMotionWord = 11;
constexpr int kLeverOffsetWord = 12;
constexpr int kLeverChangedWord = 13;
constexpr int kLeverStep = 4;
constexpr int kLeverFarEnd = -27;

// The travel devices: [10] state, [11] speed, [12] position or distance,
// [13] drawing aid, [14] acceleration, [20] travel limit.
constexpr int kTravelStateWord = 10;
constexpr int kTravelSpeedWord = 11;
constexpr int kTravelPlaceWord = 12;
constexpr int kTravelAidWord = 13;
constexpr int kTravelAccelWord = 14;
constexpr int kTravelLimitWord = 20;
constexpr int kTravelIdle = 0, kTravelMoving = 1, kTravelBack = -1;
// Symbol records left out while the simulation runs, because they do not change with the travel.
constexpr int kTravelStaticRecords = 8;
// The cart moves once in ten ticks, in ticks 2, 12, 22 ...
constexpr int kCartStepTicks = 10;
constexpr int kCartStepPhase = 2;
constexpr int kCartSignalDistance = 500;
constexpr int kCartOvershoot = 50;

// The positioner: [14] position, [19] indicator, [20] stop countdown, [21]
// limit indicator; stations at -210, -105 and 0.
constexpr int kPositionWord = 14;
constexpr int kIndicatorWord = 19;
constexpr int kStopWord = 20;
constexpr int kLimitWord = 21;
constexpr int kPositionerStaticRecords = 19;
constexpr int kStationStop = 15;
constexpr int kPositionerStep = 5;

// The coil needs one pin high and the other low, so a floating pin never energises it. Without
// eitherPolarity only a high and b low counts.
bool CoilEnergised(const ObjList* d, int a, int b, bool eitherPolarity)
{
    const unsigned char pa = PinValueIn(d, a, NowRow), pb = PinValueIn(d, b, NowRow);
    return (pa == kNodeHigh && pb == kNodeLow) || (eitherPolarity && pa == kNodeLow && pb == kNodeHigh);
}

// A relay time word as the numbering sets it: 0..13 ticks.
int RelayTime(const ObjList* d, int word)
{
    const int t = d->State[word];
    return t < 0 ? 0 : t > kMaxDeviceDelay ? kMaxDeviceDelay : t;
}

// Leaves the contact where it is and notes only the target and the countdown; a delay of 3 stores
// 4. A second call before the move replaces the pending one.
void ScheduleMove(ObjList* d, int next, int ticks)
{
    d->State[kRelayNextWord] = next;
    d->State[kRelayCountdownWord] = ticks + 1;
}

// The aid word is set for this one drawing and cleared afterwards, so the next plain drawing finds
// 0 in it.
void DrawWithAid(ObjList* d, int aid)
{
    d->State[kTravelAidWord] = aid;
    DrawRunningForm(d, kTravelStaticRecords, 0);
    d->State[kTravelAidWord] = 0;
}

// An address outside the held data reads as 0, which lets callers pass a bus value unchecked.
unsigned char MemoryByte(const ObjList* d, int address)
{
    return address >= 0 && address < HeldDataBytes(d) ? d->DataBytes[address] : 0;
}

}  // namespace

void EvalRelayCoil(ObjList* d)
{
    if (!HasStateWords(d, kRelayNextWord)) return;
    const int next = CoilEnergised(d, 4, 5, true) ? 0 : 1;
    // The test is against the scheduled position, not the present one. A coil that stays as it is
    // therefore does not restart the countdown at each evaluation.
    if (d->State[kRelayNextWord] != next) ScheduleMove(d, next, DeviceDelay(d));
}

void EvalRelay(ObjList* d, int eitherPolarity)
{
    if (!HasStateWords(d, kPullInTimeWord)) return;
    const int next = CoilEnergised(d, 1, 2, eitherPolarity != 0) ? 0 : 1;
    if (d->State[kRelayNextWord] == next) return;
    // Moving to position 1 is the release and takes the release time; moving to 0 takes the
    // pull-in time.
    ScheduleMove(d, next, RelayTime(d, next == 1 ? kReleaseTimeWord : kPullInTimeWord));
}

void EvalImpulseRelay(ObjList* d, int eitherPolarity)
{
    if (!HasStateWords(d, kPullInTimeWord)) return;
    int32_t* s = d->State;
    const int released = CoilEnergised(d, 1, 2, eitherPolarity != 0) ? 0 : 1;
    // Only a change of the coil gets in here, so a coil held for many ticks counts once. Adding
    // the new state adds 1 on a release and 0 when the coil is energised.
    if (released != s[kImpulseCoilWord]) {
        s[kImpulseCoilWord] = released;
        s[kImpulseReleasesWord] += released;
    }
    // From 0 and 0, the first release makes the count 1, schedules position 1 and notes 1. The
    // second makes it 2, schedules position 0 and sets both words back to 0, ready for the next
    // pair.
    if (s[kImpulseReleasesWord] == s[kImpulseToggledWord]) return;
    // Every counted release flips the contact: odd counts to position 1.
    const int next = s[kImpulseReleasesWord] == 1 ? 1 : 0;
    if (next == 0) s[kImpulseReleasesWord] = 0;
    s[kImpulseToggledWord] = next;
    ScheduleMove(d, next, RelayTime(d, kPullInTimeWord));
}

// While the motion word is 0, each call shifts the offset by 4 towards the other end. From 0 the
// lever passes the far end at -28, after seven calls, and the contact goes to 1; seven calls back
// bring it to 0 again. Arriving makes the motion word nonzero, which ends the movement.
void StepLeverContact(ObjList* d)
{
    if (!HasStateWords(d, kLeverChangedWord) || d->State[kLeverMotionWord] != 0) return;
    int32_t* s = d->State;
    s[kLeverOffsetWord] += s[kContactPositionWord] > 0 ? kLeverStep : -kLeverStep;
    if (s[kContactPositionWord] != 0 && s[kLeverOffsetWord] >= 0) {
        s[kContactPositionWord] = 0;
        s[kLeverMotionWord] = 1;
        s[kLeverChangedWord] = 1;
    } else if (s[kContactPositionWord] == 0 && s[kLeverOffsetWord] < kLeverFarEnd) {
        s[kContactPositionWord] = 1;
        s[kLeverMotionWord] = -1;
        s[kLeverChangedWord] = 1;
    }
    if (!Hidden(d)) SimHost.DrawObject(d, 0);
}

// A hidden device returns at once, so it does not move either. The speed grows by 2 at each
// evaluation, which takes the place from 0 to -2, -6, -12 and so on until it is below the limit.
void EvalTravelDeviceKind180(ObjList* d)
{
    if (Hidden(d) || !HasStateWords(d, kTravelLimitWord)) return;
    int32_t* s = d->State;
    const int limit = s[kTravelLimitWord];
    if (s[kTravelStateWord] == kTravelIdle) {
        if (s[kTravelPlaceWord] == 0 && PinValueIn(d, 1, NowRow) == kNodeHigh && PinValueIn(d, 2, NowRow) == kNodeLow)
            s[kTravelStateWord] = kTravelMoving;
        if (s[kTravelStateWord] == kTravelIdle) return;
    }
    if (s[kTravelStateWord] == kTravelBack) {
        s[kTravelPlaceWord] = s[kTravelSpeedWord] = s[kTravelStateWord] = 0;
    } else {
        // The old place is drawn before the move and the new one after it. Taking one off gives -1
        // at place 0, so the aid is nonzero there too.
        DrawWithAid(d, s[kTravelPlaceWord] - 1);
        s[kTravelSpeedWord] += 2;
        s[kTravelPlaceWord] -= s[kTravelSpeedWord];
        // The place is no longer 0 now, so the start test above fails until the back state has
        // zeroed it.
        if (s[kTravelPlaceWord] < limit) s[kTravelStateWord] = kTravelIdle;
    }
    if (s[kTravelPlaceWord] > limit) DrawRunningForm(d, kTravelStaticRecords, 0);
}

// Unlike kind 180, a hidden device keeps moving and driving pin 2; only its drawing is left out.
void EvalTravelDeviceKind182(ObjList* d)
{
    if (!HasStateWords(d, kTravelLimitWord)) return;
    int32_t* s = d->State;
    if (s[kTravelStateWord] == kTravelIdle && s[kTravelPlaceWord] == 0 && PinValueIn(d, 1, NowRow) == kNodeHigh)
        s[kTravelStateWord] = kTravelMoving;
    // This uses the place before this tick's move. The branches below set the pin again when the
    // cart returns or passes its limit.
    SetPin(d, 2, s[kTravelPlaceWord] > kCartSignalDistance);
    // Its pace is the tick count's, whatever the waveform window's scale.
    const bool stepTick = SimTickCount % kCartStepTicks == kCartStepPhase;
    bool drew = false;
    if (s[kTravelStateWord] != kTravelIdle && !Hidden(d) &&
        (SimTickCount <= 1 || stepTick || s[kTravelStateWord] == kTravelBack)) {
        DrawWithAid(d, s[kTravelPlaceWord] - 1);
        drew = true;
    }
    if (s[kTravelStateWord] == kTravelBack) {
        SetPin(d, 2, false);
        s[kTravelStateWord] = s[kTravelSpeedWord] = s[kTravelPlaceWord] = 0;
    } else if (s[kTravelStateWord] == kTravelMoving && stepTick) {
        // The speed is raised before it is added: an acceleration of 3 gives the places 3, 9 and
        // 18 in ticks 2, 12 and 22.
        s[kTravelSpeedWord] += s[kTravelAccelWord];
        s[kTravelPlaceWord] += s[kTravelSpeedWord];
        if (s[kTravelPlaceWord] > s[kTravelLimitWord]) {
            s[kTravelStateWord] = kTravelIdle;
            // With a limit of 600 the cart rests at 650. A nonzero resting place keeps a high pin
            // 1 from starting it again.
            s[kTravelPlaceWord] = s[kTravelLimitWord] + kCartOvershoot;
            SetPin(d, 2, true);
        }
    }
    if (drew) DrawRunningForm(d, kTravelStaticRecords, 0);
}

void EvalPositionerKind186(ObjList* d)
{
    if (!HasStateWords(d, kLimitWord)) return;
    int32_t* s = d->State;
    const int before = s[kPositionWord];
    s[kIndicatorWord] = PinValueIn(d, 10, NowRow) == kNodeHigh;
    // While a station stop counts down, pins 8 and 9 are ignored and the limit indicator keeps its
    // value.
    if (s[kStopWord] < 1) {
        s[kLimitWord] = 0;
        const unsigned char down = PinValueIn(d, 8, NowRow), up = PinValueIn(d, 9, NowRow);
        if (down == kNodeHigh && up == kNodeLow) {
            // Travel runs a little past the outer stations: down to -220 and up to 10, from where
            // a further command only sets the limit indicator.
            if (s[kPositionWord] < -219) s[kLimitWord] = 1;
            else s[kPositionWord] -= kPositionerStep;
        } else if (down == kNodeLow && up == kNodeHigh) {
            if (s[kPositionWord] >= 10) s[kLimitWord] = -1;
            else s[kPositionWord] += kPositionerStep;
        }
        const int at = s[kPositionWord];
        // Only arriving starts a stop; otherwise a positioner resting at a station would start a
        // new one each time the last ran out. The exact comparisons work because the stations are
        // multiples of the step of 5.
        if (at != before && (at == -210 || at == -105 || at == 0)) s[kStopWord] = kStationStop;
    } else {
        --s[kStopWord];
    }
    const bool indicatorChanged = PinValueIn(d, 10, NowRow) != PinValueIn(d, 10, BeforeRow);
    if (!Hidden(d) && (s[kPositionWord] != before || indicatorChanged))
        DrawRunningForm(d, kPositionerStaticRecords, 0);
    SetPin(d, 5, s[kPositionWord] == -210);
    SetPin(d, 6, s[kPositionWord] == -105);
    SetPin(d, 7, s[kPositionWord] == 0);
}

void EvalPulserTrigger(ObjList* d)
{
    if (!HasStateWords(d, kPulserOneShotWord) || d->State[kPulserOneShotWord] != 1) return;
    if (!PinRisingEdge(d, 1) && !PinFallingEdge(d, 2)) return;
    int32_t& countdown = d->State[kPulserCountdownWord];
    const int high = PulseTicks(d->State[kPulserHighWord]);
    // A trigger during the pulse lengthens it; the countdown stays far
    // from overflowing however often that happens.
    constexpr int kLongestPulse = 1 << 24;
    // With a high time of 5, a trigger at countdown 3 makes it 8, and one at 0 starts a pulse of
    // 5.
    countdown = countdown > 0 ? (countdown < kLongestPulse ? countdown + high : countdown) : high;
}

void EvalSequencerClock(ObjList* d)
{
    if (!HasStateWords(d, kSequencerCountWord) || d->State[kSequencerClockedWord] == 0) return;
    int32_t* s = d->State;
    if (PinRisingEdge(d, 9) || PinFallingEdge(d, 10)) {
        // The stop address is itself shown before the wrap: start 2 and stop 4 give 2, 3, 4, 2.
        if (++s[kSequencerAddressWord] > s[kSequencerStopWord]) s[kSequencerAddressWord] = s[kSequencerStartWord];
        s[kSequencerCountdownWord] = s[kSequencerStepTimeWord];
    }
    // The pattern is written at each evaluation, clock edge or not, because WriteRow moves on with
    // the wheel.
    WritePinBus(d, 8, 1, SequencerPattern(d));
}

// Nothing is read or written unless pin 19 is low. Pin 20 is judged by its earlier level and
// chooses between storing and output. An address past the held data drops the store and reads as
// 0.
void EvalRam1Kx8(ObjList* d)
{
    if (HeldDataBytes(d) == 0 || !LowNow(d, 19)) return;
    const int address = ReadPinBus(d, 10, 1);
    if (Before0(d, 20)) {
        if (address < HeldDataBytes(d)) d->DataBytes[address] = static_cast<unsigned char>(ReadPinBus(d, 18, 11));
    } else if (Before1(d, 20)) {
        WritePinBus(d, 18, 11, MemoryByte(d, address));
    }
}

// Five address pins give 0 to 31. With no held data or pin 1 not low the outputs are not written.
void EvalProm32x8(ObjList* d)
{
    if (HeldDataBytes(d) == 0 || !LowNow(d, 1)) return;
    WritePinBus(d, 14, 7, MemoryByte(d, ReadPinBus(d, 6, 2)));
}
