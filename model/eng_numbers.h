// Numbers with engineering suffixes (f p n u m meg k g t), as typed in
// dialogs and written into netlists and scale labels.
#pragma once
#include <cstddef>

double ParseEngValue(const char* text);
int ParseFloat(const char* text, float* out);

// Mode 0 plain, 1 trimmed, 2 trimmed without trailing zeros, 3 compact
// (at most five characters of number); any other character is a unit that
// is appended (callers pass 'S' and 'V'). The buffer holds at least 32.
char* FormatEngValue(float value, char* out, char mode);
int FormatEngValueShort(float value, char* out);
char* FormatG(float value, char* out);
void StripExponentZeros(char* text);

// Room every caller of the formatters above gives its buffer.
constexpr size_t kEngTextSize = 32;
