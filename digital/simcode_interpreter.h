// The SimCode interpreter: the behaviour of the library-defined device
// kinds, run once a tick for each of their devices (and a second time in
// the preset phase for a program that starts with the pass instruction).
//
// Programs come from library files and are not trusted: a run has an
// instruction budget, and every fetch, jump, call, local, state word, pin
// and bus it uses is checked. A program that breaks a rule, or holds an
// illegal opcode, is stopped for every device of its entry until the entry
// is read again; the message that says so waits until the tick is over.
#pragma once

struct ObjList;

// Instructions one run may execute before it counts as endless.
constexpr int kSimCodeBudget = 100000;
constexpr int kSimCodeLocals = 64;
constexpr int kSimCodeCallDepth = 64;
constexpr int kSimCodeWidestBus = 32;

// Pass 1 is the preset pass, pass 0 the evaluation.
void RunSimCode(ObjList* device, int pass);
// Shows the message of every program stopped since the last call, once
// per entry; the tick calls it when its device loop is done.
void ReportSimCodeStops();
// How many instructions have run since the start (the benchmark's count).
extern unsigned long long SimCodeInstructionCount;
