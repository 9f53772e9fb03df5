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
