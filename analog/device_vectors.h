// The names of the result vectors a device offers: the current at each of
// its pins, its power or the variables of a subcircuit, as the save lines
// ask the simulator for them and as a probe looks them up; and the short
// output form of a vector name that waveform files and scripts use.
#pragma once
#include <cstddef>

struct ObjList;
struct ResultPlot;

// The current vector of the device at pin (1 up) into out, lower-cased:
// "@" forms ("@r1[i]", "@q1[ib]") or, at RawSaveLevel 3, the "#" forms
// ("v1#branch", "q1#base"); empty for a device without a designation or a
// row without a name. Without check the number of pins whose names the
// caller asks for in turn (0 none, 1, or 3 for transistors); with check the
// name is emptied when that plot has no such vector, and the result is 1
// only for a ground symbol.
int MakeDeviceVectorName(const ObjList* device, char* out, size_t size, int pin, const ResultPlot* check);

// What probing the device's body asks for, into out: "ALL" for the
// all-variables device, a subcircuit's request for the variables dialog
// (RawSaveLevel 3 and check only), or the power vector "@r1[p]" (emptied
// when the checked plot lacks it). 1 when the device makes a request,
// else 0 with out empty.
int MakeDeviceVectorList(const ObjList* device, char* out, size_t size, const ResultPlot* check);

// The output form of a vector name: no leading "@"; with mode a first V
// becomes "vdB" (mode 'B') or "ph" and the mode letter; cut to 8
// characters; brackets become parentheses and every other character that
// is not a letter, digit or parenthesis an underscore.
void MakeOutputVectorName(char* out, size_t size, const char* name, char mode);
