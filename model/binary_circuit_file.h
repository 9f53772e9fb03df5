// The older binary circuit files, read only: the blocks around the body
// (fault settings, colours, window places, option words, title box) and the
// analysis settings and saved plot windows after it. Each reader stops at
// the first failed read and leaves that file error in *error; nothing is
// read once *error is set, and end of file (14) ends reading quietly.
#pragma once
#include <cstddef>

// The magic lines some binary files start with.
constexpr const char* kBinaryMagicLines[] = {"FerrousQuill Binary\n", "AmberKestrel Binary\n"};

// Items 1 to 11: the version, then everything up to the body. A merge reads
// but drops the colours, the scroll position and the option words.
float ReadBinaryVersion(int refNum, int* error);
void ReadBinaryHeader(int refNum, float version, bool merge, int* error);
// Items 13 to 17, after the body. The trace references are resolved among
// the work area's level-0 devices and wires.
void ReadBinarySettings(int refNum, float version, int* error);

// What a file without a fault block gives: no password, no restrictions,
// the default fault values and Gear order 2.
void SetDefaultFaultBlock();
// The Gear order a stored real stands for (its integer part from 0 to 6,
// else 2).
int GearOrderFrom(double stored);
