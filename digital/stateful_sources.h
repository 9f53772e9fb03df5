// The sources that keep state between ticks: the pulser, the data
// sequencer and the push buttons, and the contact position of switches and
// relays. The source phase of a tick and the reset call them.
#pragma once

struct ObjList;

// State words of the pulser (kind 4).
constexpr int kPulserFormatWord = 6;  // 0 Normal, 1 Invert: the idle level of Q
constexpr int kPulserLowWord = 7;
constexpr int kPulserHighWord = 8;
constexpr int kPulserCountdownWord = 9;
constexpr int kPulserPhaseWord = 10;  // 7 low phase, 8 high phase
constexpr int kPulserOneShotWord = 11;
constexpr int kPulserPhaseLow = 7;
constexpr int kPulserPhaseHigh = 8;
// State words of the data sequencer (kind 170).
constexpr int kSequencerAddressWord = 11;
constexpr int kSequencerStartWord = 12;
constexpr int kSequencerStopWord = 13;
constexpr int kSequencerStepTimeWord = 14;
constexpr int kSequencerCountdownWord = 15;
constexpr int kSequencerClockedWord = 16;
constexpr int kSequencerCountWord = 17;
// The contact position of switches, relays and push buttons.
constexpr int kContactPositionWord = 10;

// A pulse length in ticks: 1..100, so a damaged word never stalls the pulser.
inline int PulseTicks(int word) { return word < 1 ? 1 : word > 100 ? 100 : word; }

// One tick of the pulser: Q on pin 3 and NOT-Q on pin 4, written into NowRow.
void StepPulser(ObjList* device);
// The pattern byte at the sequencer's present address (0 outside the
// pattern).
unsigned char SequencerPattern(const ObjList* device);
// One tick of the data sequencer: the pattern byte of the present address
// onto pins 8 (bit 0) to 1 (bit 7), written into NowRow.
void StepDataSequencer(ObjList* device);
// Lets the pressed push button go back to its rest position once the mouse
// button is up or the mouse has left it.
void UpdatePushButton(ObjList* device, int rest);
// Sets the contact position of the device, or of every part of its package,
// and redraws them.
void SetContactState(ObjList* device, int state);
