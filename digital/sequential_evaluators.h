// The storing device kinds: flip-flops, latches and registers
// (flip_flop_evaluators.cpp, register_evaluators.cpp), counters
// (counter_evaluators.cpp) and shift registers
// (shift_register_evaluators.cpp). Each is called once a tick with the row
// selectors set and keeps what it stores either in its output nodes, copied
// forward from PrevWriteRow every tick, or in its state words.
#pragma once

struct ObjList;

// Flip-flops.
void EvalDualDFlipFlop(ObjList* device);
void EvalDualJKFlipFlop(ObjList* device);
void EvalDualJKFlipFlopKind102(ObjList* device);
void EvalDualJKFlipFlopKind112(ObjList* device);
void EvalDualJKFlipFlopKind114(ObjList* device);
void EvalDualJKFlipFlopPresetClear(ObjList* device);

// Latches and registers.
void EvalRegister4(ObjList* device);
void EvalOctalLatch(ObjList* device);
void EvalOctalRegister(ObjList* device);
void EvalQuadLatch(ObjList* device);
void EvalTristateRegister4(ObjList* device);
void EvalHexDRegister(ObjList* device);
void EvalQuadDRegister(ObjList* device);
void EvalDualAddressableLatch4(ObjList* device);
void EvalAddressableLatch8(ObjList* device);
void EvalOctalRegisterClear(ObjList* device);
void EvalMuxRegister4(ObjList* device);
void EvalOctalRegisterKind159(ObjList* device);
void EvalHexRegisterKind160(ObjList* device);

// Counters.
void EvalRingCounter8(ObjList* device);
void EvalDualBinaryCounter4(ObjList* device);
void EvalSyncBinaryCounterKind96(ObjList* device);
void EvalSyncDecadeCounterKind124(ObjList* device);
void EvalSyncDecadeCounterKind125(ObjList* device);
void EvalSyncBinaryCounterKind126(ObjList* device);
void EvalSyncDecadeCounterKind134(ObjList* device);
void EvalSyncBinaryCounterKind135(ObjList* device);
void EvalUpDownDecadeCounterDualClock(ObjList* device);
void EvalUpDownBinaryCounterDualClock(ObjList* device);
void EvalTristateDecadeCounter(ObjList* device);
void EvalTristateBinaryCounter(ObjList* device);
// The up/down counters of kinds 8 (limit 9) and 9 (limit 15).
void EvalUpDownCounter(ObjList* device, int limit);
void EvalDecadeRippleCounter(ObjList* device);
void EvalDecadeRippleCounterKind153(ObjList* device);
void EvalRippleCounterKind108(ObjList* device);
void EvalBinaryRippleCounter(ObjList* device);
void EvalBinaryRippleCounterKind139(ObjList* device);

// Shift registers.
void EvalUniversalShiftRegister4(ObjList* device);
void EvalShiftRegister8Load(ObjList* device);
void EvalShiftRegister4Mode(ObjList* device);
void EvalShiftRegister5(ObjList* device);
void EvalSerialShiftRegister8(ObjList* device);
void EvalShiftRegister8Kind128(ObjList* device);
void EvalShiftRegister4JK(ObjList* device);
void EvalShiftRegister8JK(ObjList* device);
