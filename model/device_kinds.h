// Device kind codes by name, and what the kinds have in common.
#pragma once

struct ObjList;

constexpr int kKindMacro = 94;
constexpr int kKindPicture = 163;
constexpr int kKindMultimeter = 205;
constexpr int kKindProbePoint = 218;
constexpr int kKindTestPoint = 218;  // the run-time test point
constexpr int kKindSimCodeDevice = 219;
constexpr int kKindAllVariables = 220;  // probing it offers every vector of the plot

// Whether the device has a propagation delay the user can set: every kind
// but the sources, displays, supplies and connectors, and macros, pictures
// and SimCode devices only when their entry carries SimCode.
bool HasPropDelay(const ObjList* device);
