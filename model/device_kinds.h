// Device kind codes by name, and what the kinds have in common: a row of
// traits per kind (device_kinds.cpp) answers the questions that the
// records, the simulator, the drawing and the netlist ask of a kind in
// more than one place.
#pragma once

struct ObjList;

// ---- The kind codes, one name each, in code order ------------------------
// Chip kinds are named for what they do; where two kinds do the same job,
// the number of the 74-series part each follows tells them apart.
constexpr int kKindAnd2 = 0;
constexpr int kKindOr2 = 1;
constexpr int kKindNand2 = 2;
constexpr int kKindNor2 = 3;
constexpr int kKindPulser = 4;
constexpr int kKindLogicSwitch = 5;
constexpr int kKindLogicDisplay = 6;  // a one-pin lamp
constexpr int kKindHexDisplay = 7;
constexpr int kKindUpDownDecadeCounter168 = 8;
constexpr int kKindUpDownBinaryCounter169 = 9;
constexpr int kKindProbe = 12;  // the logic simulator's trace probe; its entry is named SCOPE
constexpr int kKindNot = 13;
constexpr int kKindNand3 = 14;
constexpr int kKindAnd3 = 15;
constexpr int kKindXor2 = 16;
constexpr int kKindDualDFlipFlop = 17;
constexpr int kKindDualJKFlipFlop109 = 18;  // rising edge, K active low
constexpr int kKindDecoder3To8 = 19;
constexpr int kKindMux8To1 = 20;
constexpr int kKindRegister4 = 47;
constexpr int kKindTristateBuffer4 = 48;
constexpr int kKindUniversalShiftRegister4 = 49;
constexpr int kKindNand4 = 50;
constexpr int kKindAnd4 = 54;
constexpr int kKindBuffer = 58;
constexpr int kKindOctalInvertingBuffer = 62;
constexpr int kKindOctalBuffer241 = 63;  // one enable of each polarity
constexpr int kKindOctalTransceiver = 64;
constexpr int kKindOctalLatch = 65;
constexpr int kKindOctalRegister = 66;
constexpr int kKindNor4 = 67;
constexpr int kKindOr4 = 71;
constexpr int kKindRingCounter8 = 75;
constexpr int kKindTristateMux8To1 = 77;  // the generic part with no package
constexpr int kKindDualBinaryCounter4 = 78;
constexpr int kKindRam = 79;   // 1K x 8; its 1025 data bytes live only in memory
constexpr int kKindProm = 80;  // 32 x 8; its 32 data bytes go into the files
constexpr int kKindNor3 = 82;
constexpr int kKindOr3 = 86;
constexpr int kKindMacro = 94;
constexpr int kKindDecoder4To16 = 95;
constexpr int kKindBinaryCounter161 = 96;  // synchronous, asynchronous clear
constexpr int kKindShiftRegister8Load = 97;
constexpr int kKindBcdToDecimalDecoder = 101;
constexpr int kKindDualJKFlipFlop73 = 102;
constexpr int kKindQuadLatch75 = 103;
constexpr int kKindDualJKFlipFlop76 = 104;  // preset and clear
constexpr int kKindAdder83 = 105;
constexpr int kKindMagnitudeComparator4 = 106;
constexpr int kKindDecadeRippleCounter90 = 107;
constexpr int kKindDivideBy12Counter = 108;
constexpr int kKindBinaryRippleCounter93 = 109;
constexpr int kKindShiftRegister4Mode = 110;
constexpr int kKindShiftRegister5 = 111;
constexpr int kKindDualJKFlipFlop107 = 112;
constexpr int kKindDualJKFlipFlop112 = 113;  // preset and clear
constexpr int kKindDualJKFlipFlop113 = 114;  // preset
constexpr int kKindQuadTristateBufferLow = 115;   // enables active low
constexpr int kKindQuadTristateBufferHigh = 116;  // enables active high
constexpr int kKindNand13 = 117;
constexpr int kKindDual2To4Decoder = 118;
constexpr int kKindDual4To1Mux = 119;
constexpr int kKindDual2To4Demux = 120;
constexpr int kKindQuad2To1Mux = 122;
constexpr int kKindQuad2To1MuxInverting = 123;
constexpr int kKindDecadeCounter160 = 124;  // synchronous, asynchronous clear
constexpr int kKindDecadeCounter162 = 125;  // synchronous, synchronous clear
constexpr int kKindBinaryCounter163 = 126;  // synchronous, synchronous clear
constexpr int kKindSerialShiftRegister8 = 127;
constexpr int kKindShiftRegister8Clear = 128;
constexpr int kKindTristateRegister4 = 129;
constexpr int kKindHexDRegister = 130;
constexpr int kKindQuadDRegister = 131;
constexpr int kKindAlu4 = 132;
constexpr int kKindCarryLookahead = 133;
constexpr int kKindUpDownDecadeCounter190 = 134;
constexpr int kKindUpDownBinaryCounter191 = 135;
constexpr int kKindUpDownDecadeCounterDualClock = 136;
constexpr int kKindUpDownBinaryCounterDualClock = 137;
constexpr int kKindShiftRegister4JK = 138;
constexpr int kKindBinaryRippleCounter197 = 139;  // presettable
constexpr int kKindShiftRegister8JK = 140;
constexpr int kKindInvertingTransceiver4 = 141;
constexpr int kKindTransceiver4 = 142;
constexpr int kKindOctalBuffer244 = 143;  // both enables active low
constexpr int kKindMux8To1Tristate = 144;  // three-state Y and W outputs
constexpr int kKindTristateDual4To1Mux = 145;
constexpr int kKindDualAddressableLatch4 = 146;
constexpr int kKindTristateQuad2To1Mux = 147;
constexpr int kKindTristateQuad2To1MuxInverting = 148;
constexpr int kKindAddressableLatch8 = 149;
constexpr int kKindOctalRegisterClear = 150;
constexpr int kKindParity9 = 151;
constexpr int kKindAdder283 = 152;
constexpr int kKindDecadeRippleCounter290 = 153;
constexpr int kKindBinaryRippleCounter293 = 154;
constexpr int kKindMuxRegister4 = 155;
constexpr int kKindDual4To1MuxInverting = 156;
constexpr int kKindTristateDual4To1MuxInverting = 157;
constexpr int kKindQuadLatch375 = 158;
constexpr int kKindOctalRegisterEnable = 159;
constexpr int kKindHexRegisterEnable = 160;
constexpr int kKindTristateDecadeCounter = 161;
constexpr int kKindTristateBinaryCounter = 162;
constexpr int kKindPicture = 163;  // a picture symbol; like a macro, its body is a circuit
constexpr int kKindSpdtSwitch = 164;
constexpr int kKindSpstSwitch = 165;
constexpr int kKindHexKey = 166;
constexpr int kKindPower = 167;  // the +V symbol: a power net named by its Bus Data
constexpr int kKindGround = 168;
constexpr int kKindAsciiKey = 169;
constexpr int kKindDataSequencer = 170;
constexpr int kKindLed = 171;  // the two-pin LED
constexpr int kKindAsciiDisplay = 172;
constexpr int kKindOptoBuffer = 173;  // a buffer powered through its light
constexpr int kKindBuzzer = 174;
constexpr int kKindClicker = 175;
constexpr int kKindSpdtRelay = 176;  // coil and changeover contact in one device
constexpr int kKindInputConnector = 177;  // joins the connectors of one bus name
constexpr int kKindOutputConnector = 178;
constexpr int kKindLeverSwitch = 179;
constexpr int kKindHoist = 180;
constexpr int kKindHalfDigit = 181;
constexpr int kKindTravelCart = 182;
constexpr int kKindSevenSegmentCathode = 183;  // common cathode
constexpr int kKindSevenSegmentAnode = 184;    // common anode
constexpr int kKindStepperMotor = 185;
constexpr int kKindPositioner = 186;
constexpr int kKindSegmentDecoder47 = 187;  // BCD to seven segments
constexpr int kKindSegmentDecoder48 = 188;
constexpr int kKindSegmentDecoder247 = 189;
constexpr int kKindSegmentDecoder248 = 190;
constexpr int kKindPushButtonOpen = 191;    // open at rest
constexpr int kKindPushButtonClosed = 192;  // closed at rest
constexpr int kKindSelector = 193;  // the rotary switch, joining by its position
constexpr int kKindTerminal = 194;
constexpr int kKindSignalGenerator = 195;
constexpr int kKindScope = 196;  // the analog probe: a node named for the plots
constexpr int kKindDcSupply = 197;
constexpr int kKindDcCurrentSource = 198;
constexpr int kKindMultimeter = 205;
constexpr int kKindBicolorLed = 206;
constexpr int kKindInitialCondition = 207;  // a .IC line
constexpr int kKindNodeset = 208;           // a .NODESET line
constexpr int kKindLadderRelayCoil = 209;
constexpr int kKindRelayCoil = 210;
constexpr int kKindPolarRelayCoil = 211;  // pulls in on one polarity only
constexpr int kKindImpulseRelay = 212;
constexpr int kKindPolarImpulseRelay = 213;
constexpr int kKindLadderContacts = 214;  // make or break contact of a relay
constexpr int kKindSpdtContacts = 215;
constexpr int kKindUprightSpdtContacts = 216;
constexpr int kKindSpdtPushButton = 217;
constexpr int kKindTestPoint = 218;  // the run-time test point
constexpr int kKindModelDevice = 219;  // a part defined by its entry: SPICE model and SimCode
constexpr int kKindAllVariables = 220;  // asks the analog simulator for every variable

// ---- Traits, one lookup each; a code without a row answers the default ----

// Whether the kind writes its pins with no delay whatever its delay field
// says: the sources, switches and lamps of kinds 4 to 7 and 164 to 171.
bool IsSourceKind(int kind);

// Whether the device has a propagation delay the user can set: every kind
// but the pulser, switches, keys, push buttons, supplies, data sequencer,
// probe, logic and hex displays and LEDs; macros, pictures and model
// devices only when their entry carries SimCode.
bool HasPropDelay(const ObjList* device);

// Whether a reset draws the kind again by running its evaluator once.
bool IsDisplayKind(int kind);

// Macros, pictures and model devices: what they do in the logic simulator
// comes from their library entry (its SimCode, or its element class).
bool IsEntryDefinedKind(int kind);

// Macro instances (macros and pictures): their body is a circuit.
bool IsMacroKind(int kind);

// LEDs: drawn lit or unlit from their input pins; old files kept their
// colour in state word 10.
bool IsLedKind(int kind);

// Power and ground symbols: a net named by their Bus Data text.
bool IsSupplyKind(int kind);

// Relay coils and contacts take their library entry again after a read.
bool RelinksAfterRead(int kind);

// The element colour (model/palette.h) a device of the kind keeps as its
// own in state word 0, or kNoOwnColour.
constexpr int kNoOwnColour = -1;
int OwnColourElement(int kind);

// State words in use (StateCount) that the kind keeps, 0 where none is
// fixed: when copied from its entry (else the pin table's words), when
// new (else as copied), after a file read (else as the file says), and the
// pin part a read device grows to (else the pin table's words per part).
int StateWordsFromEntry(int kind);
int StateWordsOfNewDevice(int kind);
int StateWordsAfterRead(int kind);
int PinWordsAfterRead(int kind);

// The pins the floating preset sets to Z every tick: up to two ranges of
// pins first..last, a range with first 0 standing for none.
struct PinRange {
    int first;
    int last;
};
struct PresetPins {
    PinRange ranges[2];
};
PresetPins FloatingPresetPins(int kind);

// The data bytes a file stores after a device of the kind: a count, 0, or
// kDataBytesInWord17 for the count that state word 17 holds.
constexpr int kDataBytesInWord17 = -1;
int FileDataBytes(int kind);
