// The device kinds that move or remember: relays and impulse relays (their
// contacts move through the timer pass of the source phase), the lever
// contact, the two travel devices and the positioner, which animate their
// symbols, the trigger and clock inputs of the pulser and the data
// sequencer, and the RAM and PROM.
#pragma once

struct ObjList;

void EvalRelayCoil(ObjList* device);
// Kinds 209 and 210 take either coil polarity (1), kind 211 only its own.
void EvalRelay(ObjList* device, int eitherPolarity);
void EvalImpulseRelay(ObjList* device, int eitherPolarity);
// One step of the lever's travel; the timer pass calls it every tick.
void StepLeverContact(ObjList* device);
void EvalTravelDeviceKind180(ObjList* device);
void EvalTravelDeviceKind182(ObjList* device);
void EvalPositionerKind186(ObjList* device);
void EvalPulserTrigger(ObjList* device);
void EvalSequencerClock(ObjList* device);
void EvalRam1Kx8(ObjList* device);
void EvalProm32x8(ObjList* device);
