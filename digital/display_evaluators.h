// The display kinds whose look is drawn from their input nodes: the logic
// display (6, input p1) and the two LEDs (171 and 206, inputs p1 and p2).
// Each redraws its symbol through SimHost.DrawObject only when what it shows
// may have changed.
#pragma once

struct ObjList;

void EvalLogicDisplay(ObjList* device);
void EvalTwoPinLed(ObjList* device);
void EvalBicolorLed(ObjList* device);
