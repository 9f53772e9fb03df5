// The evaluation of one device by its kind code.
#pragma once

struct ObjList;

// Evaluates one device with the row selectors already set; called only by
// SimulationStep. Kinds without an evaluator do nothing.
void EvaluateDevice(ObjList* device);
