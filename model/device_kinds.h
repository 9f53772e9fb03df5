// Device kind codes by name, and what the kinds have in common.
#pragma once

struct ObjList;

constexpr int kKindPulser = 4;
constexpr int kKindLogicSwitch = 5;
constexpr int kKindColourDisplay = 6;
constexpr int kKindProbe = 12;
constexpr int kKindMacro = 94;
constexpr int kKindPicture = 163;
constexpr int kKindSpstSwitch = 164;
constexpr int kKindSpdtSwitch = 165;
constexpr int kKindHexKey = 166;
constexpr int kKindAsciiKey = 169;
constexpr int kKindDataSequencer = 170;
constexpr int kKindAsciiDisplay = 172;
constexpr int kKindInputConnector = 177;
constexpr int kKindOutputConnector = 178;
constexpr int kKindLeverSwitch = 179;
constexpr int kKindTravelSwitch = 180;
constexpr int kKindTravelContact = 182;
constexpr int kKindPositioner = 186;
constexpr int kKindMakePushButton = 191;
constexpr int kKindBreakPushButton = 192;
constexpr int kKindSelectorSwitch = 193;
constexpr int kKindSignalGenerator = 195;
constexpr int kKindScope = 196;
constexpr int kKindMultimeter = 205;
constexpr int kKindBreakPushButton2 = 217;
constexpr int kKindProbePoint = 218;
constexpr int kKindSimCodeDevice = 219;

// Whether the device has a propagation delay the user can set: every kind
// but the sources, displays, supplies and connectors, and macros, pictures
// and SimCode devices only when their entry carries SimCode.
bool HasPropDelay(const ObjList* device);
