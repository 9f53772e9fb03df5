// The SimCode program of a library entry: 32-bit words, each instruction an
// opcode followed directly by its operands. The simulator runs it and the
// assembler writes it; both take the opcodes and their operands from this
// one table.
#pragma once
#include <cstddef>

namespace simcode {

// Loads from the node rows (operand: pin): A := the value, B := old A.
constexpr int kLoadNowRaw = 9000;
constexpr int kLoadBeforeRaw = 9001;
constexpr int kLoadNowNot = 9002;
constexpr int kLoadNowPass = 9003;
constexpr int kLoadWriteRaw = 9004;
constexpr int kLoadPrevWriteRaw = 9005;
constexpr int kLoadWriteNot = 9006;
constexpr int kLoadWritePass = 9007;
// The low byte of A into the pin's node in WriteRow.
constexpr int kStoreWrite = 9008;
// The pin-access operations.
constexpr int kPinNow = 9100;
constexpr int kPinBefore = 9101;
constexpr int kPinBeforeRaw = 9102;
constexpr int kPinRising = 9103;
constexpr int kPinFalling = 9104;
constexpr int kReadBus = 9105;
constexpr int kWriteBus = 9106;
constexpr int kSetPins = 9107;
constexpr int kHoldPins = 9108;
constexpr int kHoldPinsOrDefault = 9109;
// Conditional jumps (operand: target).
constexpr int kJumpZero = 9200;
constexpr int kJumpNonZero = 9201;
constexpr int kJumpNegative = 9202;
constexpr int kJumpPositive = 9203;
constexpr int kJumpNotPositive = 9204;
constexpr int kJumpNotNegative = 9205;
constexpr int kJumpEqual = 9206;
constexpr int kJumpNotEqual = 9207;
constexpr int kJumpLess = 9208;
constexpr int kJumpGreater = 9209;
constexpr int kJumpLessEqual = 9210;
constexpr int kJumpGreaterEqual = 9211;
constexpr int kJumpFalse = 9212;
constexpr int kJumpTrue = 9213;
constexpr int kJumpOne = 9214;
constexpr int kJumpNotOne = 9215;
constexpr int kJumpTwo = 9216;
constexpr int kJumpNotTwo = 9217;
// Arithmetic on A and B.
constexpr int kAdd = 9300;
constexpr int kSubtract = 9301;
constexpr int kMultiply = 9302;
constexpr int kDivide = 9303;
constexpr int kAnd = 9304;
constexpr int kOr = 9305;
constexpr int kIncrement = 9306;
constexpr int kDecrement = 9307;
constexpr int kFlipBit = 9308;
constexpr int kClear = 9309;
constexpr int kNegate = 9310;
constexpr int kAbsolute = 9311;
constexpr int kPushZero = 9312;
constexpr int kPushOne = 9313;
constexpr int kPushTwo = 9314;
constexpr int kAddToLocal = 9315;
constexpr int kSubtractFromLocal = 9316;
constexpr int kIncrementLocal = 9317;
constexpr int kDecrementLocal = 9318;
constexpr int kShiftRight = 9319;
constexpr int kShiftLeft = 9320;
constexpr int kRotateRight = 9321;
constexpr int kRotateLeft = 9322;
// Moves and control.
constexpr int kJump = 9400;
constexpr int kEnd = 9401;
constexpr int kLoadValue = 9402;
constexpr int kCopyToB = 9403;
constexpr int kCopyFromB = 9404;
constexpr int kCopyFromBAgain = 9405;
constexpr int kStoreLocal = 9406;
constexpr int kLoadLocal = 9407;
constexpr int kStoreWord = 9408;
constexpr int kLoadWord = 9409;
constexpr int kNoOperation = 9410;
constexpr int kCall = 9411;
constexpr int kReturn = 9412;
constexpr int kCase = 9413;
constexpr int kDraw = 9414;
constexpr int kErase = 9415;
// The environment.
constexpr int kTickCount = 9500;
constexpr int kPass = 9501;  // also the first word of a program with a preset pass
constexpr int kGetHotSpot = 9502;
constexpr int kSetHotSpot = 9503;

// What each operand word of an instruction is.
enum Operand : char {
    kNoOperand = 0,
    kPinOperand = 'p',
    kTargetOperand = 't',
    kValueOperand = 'v',
    kLocalOperand = 'l',
    kWordOperand = 'w',
    kShiftOperand = 's',
};

struct OpcodeInfo {
    int code;
    const char* mnemonic;
    const char* operands;  // one Operand letter per operand word
};

// The case instruction is the one of variable length: a count n, then n
// targets.
constexpr OpcodeInfo kOpcodes[] = {
    {kLoadNowRaw, "ldnow", "p"}, {kLoadBeforeRaw, "ldbefore", "p"}, {kLoadNowNot, "ldnotnow", "p"},
    {kLoadNowPass, "ldpassnow", "p"}, {kLoadWriteRaw, "ldwrite", "p"}, {kLoadPrevWriteRaw, "ldprev", "p"},
    {kLoadWriteNot, "ldnotwrite", "p"}, {kLoadWritePass, "ldpasswrite", "p"}, {kStoreWrite, "store", "p"},
    {kPinNow, "pinnow", "p"}, {kPinBefore, "pinbefore", "p"}, {kPinBeforeRaw, "pinbeforeraw", "p"},
    {kPinRising, "rising", "p"}, {kPinFalling, "falling", "p"}, {kReadBus, "readbus", "pp"},
    {kWriteBus, "writebus", "pp"}, {kSetPins, "setpins", "pp"}, {kHoldPins, "holdpins", "pp"},
    {kHoldPinsOrDefault, "holddefault", "pp"},
    {kJumpZero, "jz", "t"}, {kJumpNonZero, "jnz", "t"}, {kJumpNegative, "jneg", "t"},
    {kJumpPositive, "jpos", "t"}, {kJumpNotPositive, "jnpos", "t"}, {kJumpNotNegative, "jnneg", "t"},
    {kJumpEqual, "jeq", "t"}, {kJumpNotEqual, "jne", "t"}, {kJumpLess, "jlt", "t"},
    {kJumpGreater, "jgt", "t"}, {kJumpLessEqual, "jle", "t"}, {kJumpGreaterEqual, "jge", "t"},
    {kJumpFalse, "jfalse", "t"}, {kJumpTrue, "jtrue", "t"}, {kJumpOne, "j1", "t"},
    {kJumpNotOne, "jn1", "t"}, {kJumpTwo, "j2", "t"}, {kJumpNotTwo, "jn2", "t"},
    {kAdd, "add", ""}, {kSubtract, "sub", ""}, {kMultiply, "mul", ""}, {kDivide, "div", ""},
    {kAnd, "and", ""}, {kOr, "or", ""}, {kIncrement, "inc", ""}, {kDecrement, "dec", ""},
    {kFlipBit, "flip", ""}, {kClear, "clr", ""}, {kNegate, "neg", ""}, {kAbsolute, "abs", ""},
    {kPushZero, "push0", ""}, {kPushOne, "push1", ""}, {kPushTwo, "push2", ""},
    {kAddToLocal, "addlocal", "l"}, {kSubtractFromLocal, "sublocal", "l"}, {kIncrementLocal, "inclocal", "l"},
    {kDecrementLocal, "declocal", "l"}, {kShiftRight, "shr", "s"}, {kShiftLeft, "shl", "s"},
    {kRotateRight, "ror", "s"}, {kRotateLeft, "rol", "s"},
    {kJump, "jmp", "t"}, {kEnd, "end", ""}, {kLoadValue, "ld", "v"}, {kCopyToB, "tob", ""},
    {kCopyFromB, "fromb", ""}, {kCopyFromBAgain, "fromb2", ""}, {kStoreLocal, "stlocal", "l"},
    {kLoadLocal, "ldlocal", "l"}, {kStoreWord, "stword", "w"}, {kLoadWord, "ldword", "w"},
    {kNoOperation, "nop", ""}, {kCall, "call", "t"}, {kReturn, "ret", ""}, {kCase, "case", ""},
    {kDraw, "draw", ""}, {kErase, "erase", ""},
    {kTickCount, "tick", ""}, {kPass, "pass", ""}, {kGetHotSpot, "gethotspot", ""},
    {kSetHotSpot, "sethotspot", ""},
};
constexpr size_t kOpcodeCount = sizeof kOpcodes / sizeof kOpcodes[0];

// The table row of an opcode, or null for a word that is no instruction.
inline const OpcodeInfo* FindOpcode(int code)
{
    for (const OpcodeInfo& info : kOpcodes)
        if (info.code == code) return &info;
    return nullptr;
}

}  // namespace simcode
