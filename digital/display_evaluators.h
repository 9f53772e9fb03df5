// The display kinds: the logic display (6, input p1) and the two LEDs (171
// and 206, inputs p1 and p2), whose look is drawn from their input nodes;
// the hex display (7), the segment displays (181, 183, 184), the ASCII
// display (172) and the light-coupled switch (173), which keep what they
// show in their state words. Each redraws its symbol through
// SimHost.DrawObject only when what it shows may have changed, and while
// the simulation runs only the part of the symbol that changes.
#pragma once

struct ObjList;

void EvalLogicDisplay(ObjList* device);
void EvalTwoPinLed(ObjList* device);
void EvalBicolorLed(ObjList* device);
void EvalHexDisplay(ObjList* device);
// Copies pins firstWord - 9 to lastWord - 9 into those state words; with a
// strobe level of 0 or 1 a delayed display takes them only while pin 9 is at
// that level.
void EvalSegmentDisplay(ObjList* device, int firstWord, int lastWord, int strobeLevel);
void EvalAsciiDisplay(ObjList* device);
void EvalPoweredBufferDisplay(ObjList* device);

// True while the simulation runs or step ticks are pending: displays then
// draw only the part of their symbol that changes.
bool DrawsRunningForm();
// Draws a device, and in the running form only its records from skip on
// (a placeholder copy of the first keeps the whole symbol's bounds);
// answers a redraw request.
void DrawRunningForm(ObjList* device, int skip, int mode);

// The buzzers: the sounding look around one beep.
void SoundBuzzer(ObjList* device);
// The stepper motor: the coil code moves the rotor by the steps allowed
// from its present angle.
void EvalStepperMotor(ObjList* device);
