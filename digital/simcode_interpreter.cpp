/*
 * Runs the small programs that give library devices their behaviour, held as arrays of 32-bit
 * opcodes and operands. RunSimCode builds a fresh Run for a device and calls Step until the
 * program ends or breaks a rule; Step works on pins, locals and the device's state words through
 * two registers, a and b. Helpers check an operand before it is used, and a failed check records a
 * reason and returns false all the way up. The stop is then queued and the entry barred, and
 * ReportSimCodeStops shows the messages in a separate call.
 */
#include "digital/simcode_interpreter.h"

#include <cstdint>

#include "digital/digital_state.h"
#include "digital/pin_access.h"
#include "digital/sim_host.h"
#include "model/drawing_seam.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/simcode_opcodes.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

unsigned long long SimCodeInstructionCount = 0;

namespace {

using namespace simcode;

// A stopped program whose message is still to be shown.
struct PendingStop {
    char entry[kNameSize];
    // Index of the opcode at which the run stopped, not of its operand, because ip moves only once
    // an instruction has passed its checks. It equals the program's length when the run went off
    // the end.
    int word;
    int reason;  // a reason's string id, or IDS_SIMCODE_ILLEGAL
};
constexpr int kMaxPendingStops = 16;
PendingStop PendingStops[kMaxPendingStops];
int PendingStopCount = 0;

bool Hidden(const ObjList* d) { return d->Level == -1; }

// Two's complement arithmetic that wraps without undefined behaviour.
int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }
int32_t WrapAdd(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapMul(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t WrapNeg(int32_t a) { return Wrap(0u - static_cast<uint32_t>(a)); }
int32_t WrapDiv(int32_t dividend, int32_t divisor)
{
    // The one quotient that does not fit wraps to itself.
    if (divisor == -1) return WrapNeg(dividend);
    return dividend / divisor;
}
int32_t RotateRight(int32_t a, int n)
{
    const uint32_t u = static_cast<uint32_t>(a);
    // n must be 0 to 31. 0 is handled apart because the left shift would then be by 32, which is
    // undefined for a 32-bit value.
    return n == 0 ? a : Wrap((u >> n) | (u << (32 - n)));
}

// One run of one program over one device.
struct Run {
    ObjList* device;
    const int32_t* code;
    int count;
    int pins;      // the entry's pins: 1..pins are valid
    int ip = 0;
    int32_t a = 0, b = 0;
    int32_t locals[kSimCodeLocals] = {};
    int stack[kSimCodeCallDepth] = {};
    int depth = 0;
    int stopReason = 0;  // 0 while the program runs
    int stopWord = 0;

    // Keeps the first reason and the word it arose at. The constant false lets a check end the
    // instruction with a single return.
    bool Stop(int reason)
    {
        if (!stopReason) stopReason = reason, stopWord = ip;
        return false;
    }
    // The operand k words after the opcode, when the program holds it.
    bool Operand(int k, int32_t* out)
    {
        if (ip + k >= count) return Stop(IDS_SIMCODE_PAST_END);
        *out = code[ip + k];
        return true;
    }
    bool Pin(int k, int* pin)
    {
        int32_t v;
        if (!Operand(k, &v)) return false;
        if (v < 1 || v > pins) return Stop(IDS_SIMCODE_BAD_PIN);
        *pin = v;
        return true;
    }
    bool PinPair(int* first, int* second)
    {
        return Pin(1, first) && Pin(2, second);
    }
    bool Bus(int* lsb, int* msb)
    {
        if (!PinPair(lsb, msb)) return false;
        // Either end may be the lower pin. The span is one less than the width, so pins 3 and 10
        // give 7 for eight pins, and the test allows up to exactly kSimCodeWidestBus pins.
        const int span = *lsb > *msb ? *lsb - *msb : *msb - *lsb;
        if (span >= kSimCodeWidestBus) return Stop(IDS_SIMCODE_WIDE_BUS);
        return true;
    }
    bool Local(int* index)
    {
        int32_t v;
        if (!Operand(1, &v)) return false;
        if (v < 0 || v >= kSimCodeLocals) return Stop(IDS_SIMCODE_BAD_LOCAL);
        *index = v;
        return true;
    }
    bool Word(int* index)
    {
        int32_t v;
        if (!Operand(1, &v)) return false;
        if (!HasStateWords(device, v)) return Stop(IDS_SIMCODE_BAD_WORD);
        *index = v;
        return true;
    }
    bool JumpTo(int32_t target)
    {
        if (target < 0 || target >= count) return Stop(IDS_SIMCODE_BAD_TARGET);
        ip = target;
        return true;
    }
    // A load moves the old a into b and loses the old b: loading 5 and then 7 leaves a 7 and b 5.
    void Load(int32_t value)
    {
        b = a;
        a = value;
    }
    // Loads a pin's raw byte from a row, sign-extended.
    bool LoadRow(int row)
    {
        int pin;
        if (!Pin(1, &pin)) return false;
        Load(static_cast<signed char>(PinValueIn(device, pin, row)));
        ip += 2;
        return true;
    }
    bool LoadTable(int row, bool invert)
    {
        int pin;
        if (!Pin(1, &pin)) return false;
        const unsigned char raw = PinValueIn(device, pin, row);
        Load(invert ? NotValue(raw) : PassValue(raw));
        ip += 2;
        return true;
    }
    bool LoadPin(int32_t (*read)(const ObjList*, int))
    {
        int pin;
        if (!Pin(1, &pin)) return false;
        Load(read(device, pin));
        ip += 2;
        return true;
    }
    bool JumpIf(bool condition)
    {
        int32_t target;
        // The target word must exist even when the jump is not taken; its range is checked only
        // when it is.
        if (!Operand(1, &target)) return false;
        if (!condition) {
            ip += 2;
            return true;
        }
        return JumpTo(target);
    }
    bool OnLocal(int32_t delta, bool byA)
    {
        int i;
        if (!Local(&i)) return false;
        // With byA the delta is only a sign: a 5 and delta -1 take 5 from the local.
        locals[i] = WrapAdd(locals[i], byA ? WrapMul(delta, a) : delta);
        ip += 2;
        return true;
    }
    bool Shift(int op)
    {
        int32_t n;
        if (!Operand(1, &n)) return false;
        // The count is taken modulo 32, so 33 shifts by 1. Right shifts bring in zeros, which
        // turns -1 shifted by 28 into 15, and a left rotation by 8 is done as a right one by 24.
        const int by = n & 31;
        const uint32_t u = static_cast<uint32_t>(a);
        if (op == kShiftRight) a = Wrap(u >> by);
        else if (op == kShiftLeft) a = Wrap(u << by);
        else if (op == kRotateRight) a = RotateRight(a, by);
        else a = RotateRight(a, (32 - by) & 31);
        ip += 2;
        return true;
    }
    bool Case()
    {
        int32_t n;
        if (!Operand(1, &n)) return false;
        // The opcode is followed by a count n and n targets. With the opcode at word 10 and n 3,
        // the targets are words 12 to 14: a 2 jumps to the target in word 13, and a 0 goes on at
        // word 15. Comparing n with the words left avoids the overflow that adding a huge n to ip
        // could cause.
        if (n < 0 || n > count - ip - 2) return Stop(IDS_SIMCODE_BAD_CASE);
        if (a == 0) return JumpTo(ip + n + 2);
        // Past the table, or below it, the run ends.
        if (a < 0 || a > n) {
            ip = -1;
            return true;
        }
        return JumpTo(code[ip + 1 + a]);
    }
    bool Call()
    {
        int32_t target;
        if (!Operand(1, &target)) return false;
        if (depth >= kSimCodeCallDepth) return Stop(IDS_SIMCODE_DEEP_CALLS);
        // The return address lies past the opcode and its target. JumpTo checks it only on the
        // return, so a call at the very end of a program fails there and not here.
        stack[depth++] = ip + 2;
        return JumpTo(target);
    }
    bool Return()
    {
        if (depth == 0) return Stop(IDS_SIMCODE_EMPTY_RETURN);
        return JumpTo(stack[--depth]);
    }
    void Draw(int mode)
    {
        // A hidden device skips the drawing but still moves past the opcode, so its program
        // carries on in the same way.
        if (!Hidden(device)) SimHost.DrawObject(device, mode);
        ++ip;
    }

    // One instruction; false when the run ends (ip -1: normally).
    bool Step(int pass);
};

int32_t ReadPinNow(const ObjList* d, int pin) { return PinNow(d, pin); }
int32_t ReadPinBefore(const ObjList* d, int pin) { return PinBefore(d, pin); }
int32_t ReadPinBeforeRaw(const ObjList* d, int pin) { return PinBeforeRaw(d, pin); }
int32_t ReadRising(const ObjList* d, int pin) { return PinRisingEdge(d, pin) ? 1 : 0; }
int32_t ReadFalling(const ObjList* d, int pin) { return PinFallingEdge(d, pin) ? 1 : 0; }

// Expects ip inside the program, which RunSimCode checks before each call. Instructions with
// operands move ip themselves and return; most one-word instructions break out of the switch to
// the shared increment at the end, so a new opcode must do exactly one of the two.
bool Run::Step(int pass)
{
    const int op = code[ip];
    int first = 0, second = 0, index = 0;
    int32_t value = 0;
    switch (op) {
    case kLoadNowRaw: return LoadRow(NowRow);
    case kLoadBeforeRaw: return LoadRow(BeforeRow);
    case kLoadNowNot: return LoadTable(NowRow, true);
    case kLoadNowPass: return LoadTable(NowRow, false);
    case kLoadWriteRaw: return LoadRow(WriteRow);
    case kLoadPrevWriteRaw: return LoadRow(PrevWriteRow);
    case kLoadWriteNot: return LoadTable(WriteRow, true);
    case kLoadWritePass: return LoadTable(WriteRow, false);
    case kStoreWrite:
        if (!Pin(1, &first)) return false;
        WritePinIn(device, first, WriteRow, static_cast<unsigned char>(a & 0xff));
        ip += 2;
        return true;

    case kPinNow: return LoadPin(ReadPinNow);
    case kPinBefore: return LoadPin(ReadPinBefore);
    case kPinBeforeRaw: return LoadPin(ReadPinBeforeRaw);
    case kPinRising: return LoadPin(ReadRising);
    case kPinFalling: return LoadPin(ReadFalling);
    case kReadBus:
        if (!Bus(&first, &second)) return false;
        Load(ReadPinBus(device, first, second));
        ip += 3;
        return true;
    case kWriteBus:
        if (!Bus(&first, &second)) return false;
        WritePinBus(device, first, second, a);
        ip += 3;
        return true;
    case kSetPins:
        if (!PinPair(&first, &second)) return false;
        SetPins(device, first, second, static_cast<unsigned char>(a & 0xff));
        ip += 3;
        return true;
    case kHoldPins:
        if (!PinPair(&first, &second)) return false;
        HoldPins(device, first, second);
        ip += 3;
        return true;
    case kHoldPinsOrDefault:
        if (!PinPair(&first, &second)) return false;
        HoldPinsOrDefault(device, first, second, static_cast<unsigned char>(a & 0xff));
        ip += 3;
        return true;

    case kJumpZero: case kJumpFalse: return JumpIf(a == 0);
    case kJumpNonZero: case kJumpTrue: return JumpIf(a != 0);
    case kJumpNegative: return JumpIf(a < 0);
    case kJumpPositive: return JumpIf(a > 0);
    case kJumpNotPositive: return JumpIf(a <= 0);
    case kJumpNotNegative: return JumpIf(a >= 0);
    case kJumpEqual: return JumpIf(a == b);
    case kJumpNotEqual: return JumpIf(a != b);
    case kJumpLess: return JumpIf(a < b);
    case kJumpGreater: return JumpIf(a > b);
    case kJumpLessEqual: return JumpIf(a <= b);
    case kJumpGreaterEqual: return JumpIf(a >= b);
    case kJumpOne: return JumpIf(a == 1);
    case kJumpNotOne: return JumpIf(a != 1);
    case kJumpTwo: return JumpIf(a == 2);
    case kJumpNotTwo: return JumpIf(a != 2);

    case kAdd: a = WrapAdd(a, b); break;
    // The value loaded first is the left side: loading 5 and then 7 gives -2.
    case kSubtract: a = WrapSub(b, a); break;
    case kMultiply: a = WrapMul(a, b); break;
    case kDivide:
        if (a == 0) return Stop(IDS_SIMCODE_ZERO_DIVISOR);
        a = WrapDiv(b, a);
        break;
    case kAnd: a &= b; break;
    case kOr: a |= b; break;
    case kIncrement: a = WrapAdd(a, 1); break;
    case kDecrement: a = WrapSub(a, 1); break;
    // Values other than 0 and 1 pass unchanged, so a floating state stays floating.
    case kFlipBit: a = a == 0 ? 1 : a == 1 ? 0 : a; break;
    case kClear: a = 0; break;
    case kNegate: a = WrapNeg(a); break;
    // The lowest 32-bit value has no positive counterpart and stays negative.
    case kAbsolute: a = a < 0 ? WrapNeg(a) : a; break;
    case kPushZero: b = a, a = 0; break;
    case kPushOne: b = a, a = 1; break;
    case kPushTwo: b = a, a = 2; break;
    case kAddToLocal: return OnLocal(1, true);
    case kSubtractFromLocal: return OnLocal(-1, true);
    case kIncrementLocal: return OnLocal(1, false);
    case kDecrementLocal: return OnLocal(-1, false);
    case kShiftRight: case kShiftLeft: case kRotateRight: case kRotateLeft: return Shift(op);

    case kJump:
        if (!Operand(1, &value)) return false;
        return JumpTo(value);
    // An ip of -1 with a true result is the normal end: the loop in RunSimCode leaves without a
    // stop reason.
    case kEnd: ip = -1; return true;
    case kLoadValue:
        if (!Operand(1, &value)) return false;
        Load(value);
        ip += 2;
        return true;
    case kCopyToB: b = a; break;
    case kCopyFromB: case kCopyFromBAgain: a = b; break;
    case kStoreLocal:
        if (!Local(&index)) return false;
        locals[index] = a;
        ip += 2;
        return true;
    case kLoadLocal:
        if (!Local(&index)) return false;
        Load(locals[index]);
        ip += 2;
        return true;
    case kStoreWord:
        if (!Word(&index)) return false;
        // State words belong to the device and outlast the run, while locals start at 0 each time.
        device->State[index] = a;
        ip += 2;
        return true;
    case kLoadWord:
        if (!Word(&index)) return false;
        Load(device->State[index]);
        ip += 2;
        return true;
    case kNoOperation: break;
    case kCall: return Call();
    case kReturn: return Return();
    case kCase: return Case();
    case kDraw: Draw(0); return true;
    case kErase: Draw(kDrawErase); return true;

    case kTickCount: Load(SimTickCount); break;
    case kPass: Load(pass); break;
    case kGetHotSpot: Load(device->SimVar); break;
    case kSetHotSpot: device->SimVar = a; break;
    // An unknown word cannot be skipped, since the number of its operands is unknown too.
    default: return Stop(IDS_SIMCODE_ILLEGAL);
    }
    ++ip;
    return true;
}

void QueueStop(ObjLib* entry, int word, int reason)
{
    // The mark sits on the library entry, so every device that shares it stops running its
    // program. It is set before the list is tested for room: with 16 stops waiting, a further one
    // gets no message but its program is still barred.
    entry->SimCodeStopped = 1;
    if (PendingStopCount >= kMaxPendingStops) return;
    PendingStop& stop = PendingStops[PendingStopCount++];
    CopyString(stop.entry, entry->Name);
    stop.word = word;
    stop.reason = reason;
}

}  // namespace

void RunSimCode(ObjList* device, int pass)
{
    ObjLib* entry = device->Lib;
    if (!HasSimCodeProgram(device) || entry->SimCodeStopped) return;
    Run run{device, entry->SimCode, entry->SimCodeCount, entry->PinCount - 1};
    for (int executed = 0;; ++executed) {
        if (run.ip < 0) break;
        if (run.ip >= run.count) {
            run.Stop(IDS_SIMCODE_PAST_END);
            break;
        }
        // Jumps can form an endless loop, so the instructions of one run are limited. The end test
        // above comes first, which lets a program whose kEnd is exactly the last allowed
        // instruction finish normally.
        if (executed >= kSimCodeBudget) {
            run.Stop(IDS_SIMCODE_TOO_LONG);
            break;
        }
        ++SimCodeInstructionCount;
        if (!run.Step(pass)) break;
    }
    // Pins and state words written before the stop keep their new values.
    if (run.stopReason) QueueStop(entry, run.stopWord, run.stopReason);
}

void ReportSimCodeStops()
{
    // The boxes are modal: take the list first, so a tick that runs while
    // one is shown starts a list of its own.
    PendingStop stops[kMaxPendingStops];
    const int count = PendingStopCount;
    for (int i = 0; i < count; ++i) stops[i] = PendingStops[i];
    PendingStopCount = 0;
    for (int i = 0; i < count; ++i) {
        const PendingStop& stop = stops[i];
        // This message is shown on its own, without the entry's name or the word.
        if (stop.reason == IDS_SIMCODE_ILLEGAL) {
            MessageBoxId(CircuitWindowUi, IDS_SIMCODE_ILLEGAL, kUiOk | kUiIconExclamation);
            continue;
        }
        char reason[kMessageTextSize];
        LoadStringText(stop.reason, reason, sizeof reason);
        const MessageArg args[3] = {MessageArg(stop.entry), MessageArg(stop.word), MessageArg(reason)};
        MessageBoxIdWith(CircuitWindowUi, IDS_SIMCODE_STOPPED, kUiOk | kUiIconExclamation, args, 3);
    }
}
