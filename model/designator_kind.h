// The element class of a SPICE-model or macro device by its SPICE letter.
#pragma once

struct ObjList;

// Element classes the simulators single out.
constexpr int kElementClassResistor = 1;
constexpr int kElementClassCurrentSource = 20;
constexpr int kElementClassVoltageSource = 26;

// 0 for a device that is neither of kind 219 nor of kind 94 with an entry
// from the user library.
int SpiceKindOfDesignator(const ObjList* device);

// The element class of a placed device: by its letter for SPICE-model and
// macro parts (so a part placed since the nets were numbered has it too),
// else its entry's.
int ElementClassOfDevice(const ObjList* device);
