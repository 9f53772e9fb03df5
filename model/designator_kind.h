// The element class of a SPICE-model or macro device by its SPICE letter.
#pragma once

struct ObjList;

// Element classes the simulators single out.
constexpr int kElementClassResistor = 1;

// 0 for a device that is neither of kind 219 nor of kind 94 with an entry
// from the user library.
int SpiceKindOfDesignator(const ObjList* device);
