// Text trimming, comparison and bounded copies shared by the whole program.
#pragma once
#include <cstddef>

void StrUpper(char* text);
void TrimSpaces(char* text);
char* TrimLimit(char* text, int maxLength);
int StrNICmp(const char* a, const char* b, int n);
int FindWord(const char* word, const char* text);

// Copies at most size-1 characters and always terminates (size 0 writes
// nothing). Returns the length of what was copied.
size_t CopyString(char* dst, size_t size, const char* src);
template <size_t N>
inline size_t CopyString(char (&dst)[N], const char* src) { return CopyString(dst, N, src); }

// Appends within the same bound; a full buffer stays terminated.
size_t AppendString(char* dst, size_t size, const char* src);
template <size_t N>
inline size_t AppendString(char (&dst)[N], const char* src) { return AppendString(dst, N, src); }
