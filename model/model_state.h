// Global state of the circuit model and its files.
#pragma once
#include <cstdio>

// File layer: 25 numbered stream slots, the upper-cased name of the file
// open in each, and the set-up marker (negative until the first allocation
// clears the table).
constexpr int kRefNumCount = 25;
constexpr int kRefNumNameSize = 256;
extern FILE* RefNumTable[kRefNumCount];
extern char RefNumNames[kRefNumCount][kRefNumNameSize];
extern int RefNumSetUp;

// Id of the last progress text shown in the frame caption (0: none).
extern int LastCaptionId;
