// The walk of a symbol's primitive chain with its control records, which
// animate the symbol from the placed device's state words: guarded runs of
// primitives, erased and shifted runs, points set for good, and the pins to
// draw. Window-free: it draws through a PrimitiveRun.
#pragma once
#include "editor/symbol_primitives.h"

struct ObjList;

// One flag per pin record, set by pin-pick control records.
constexpr int kPinPickSize = 128;

// Control flags (the colour word of a control record).
constexpr uint32_t kControlIndexA = 0x1, kControlIndexB = 0x2, kControlIndexS = 0x4,
                   kControlIndexN = 0x8, kControlIndexX = 0x10, kControlIndexY = 0x20;
constexpr uint32_t kControlTestMask = 0x700;
constexpr uint32_t kControlTestBareSymbol = 0x700;
constexpr uint32_t kControlStop = 0x800;
constexpr uint32_t kControlActionMask = 0xf000;
constexpr uint32_t kActionErase = 0x2000;
constexpr uint32_t kActionShiftX = 0x3000;
constexpr uint32_t kActionShiftY = 0x4000;
constexpr uint32_t kActionShiftXY = 0x5000;
constexpr uint32_t kActionPinPick = 0x6000;
constexpr uint32_t kActionSetX = 0x7000;
constexpr uint32_t kActionSetY = 0x8000;
constexpr uint32_t kActionSetXY = 0x9000;

struct SymbolWalk {
    PrimitiveRun* Run;
    const ObjList* Device;         // null for a bare symbol
    SymbolPrimitive* Chain;        // the entry's primitives
    int PinCount;                  // pin records of the entry
    unsigned char* PinPick;        // kPinPickSize flags
    bool PinPickFired;             // set once a pin-pick record acted
    bool Printing;                 // erased runs draw nothing
};

// Draws the symbol's chain: the unconditional part, then the run of control
// records that guards the rest. A record whose state-word index lies outside
// the device's words, or whose pins lie outside the pin flags, is never true.
void WalkSymbolChain(SymbolWalk* walk);
