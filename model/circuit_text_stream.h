// Text files with the Windows runtime's text-mode semantics in every build:
// a written line end becomes CR LF, a read CR LF becomes one line end and a
// Ctrl-Z ends the text. Writers collect the whole file first, so a save can
// go to a temporary file and replace the target in one step (RewriteTextFile
// of the file layer).
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/file_layer.h"

// The text being written, with "\n" as the line end.
struct TextSink {
    std::string text;
    bool failed = false;
};

// printf into the sink; false once the sink has failed.
bool SinkPrintf(TextSink* sink, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// A separator character and a real number, as SinkPrintf "%c%g" writes
// them without a format to read; false once the sink has failed.
bool SinkWordReal(TextSink* sink, char separator, double value);

// The typed calls of the writers that run once per record, with no format
// to read; each is false once the sink has failed.
// Text as it stands, as SinkPrintf "%s" writes it.
bool SinkText(TextSink* sink, const char* text);
// Numbers with one space between them, as "%d %d ... %d" writes ints and
// unsigned ints, then `after` (nothing when it is '\0').
bool SinkInts(TextSink* sink, std::initializer_list<long long> values, char after = '\n');
// A row of count words as "%c%d" each: a line end before words 0, 10,
// 20, ... and a space before the others. Words from `held` on are 0.
bool SinkWordRow(TextSink* sink, const int32_t* words, int held, int count);
// A text in the string form, as "%d %s\n" writes its length and itself,
// or "0\n" for an empty one.
bool SinkCountedText(TextSink* sink, const char* text, size_t length);

// A text being read: the file's bytes after the text-mode translation.
struct TextSource {
    std::string text;
    size_t pos = 0;
};

// Reads the whole file; false when it cannot be opened or read.
bool LoadTextFile(const char* path, TextSource* source);

// scanf-like token readers: skip white space, then read one value; false
// (the position unchanged past the white space) when none is there.
bool ReadLong(TextSource* source, long* value);
bool ReadInt(TextSource* source, int* value);
// count ints one after the other into out; false at the first one missing.
bool ReadInts(TextSource* source, int count, int32_t* out);
bool ReadReal(TextSource* source, double* value);
// Reads a line of at most size-1 characters with its line end, as fgets.
bool ReadLineText(TextSource* source, char* buffer, size_t size);
// A read real as single precision: beyond the float range it becomes an
// infinity of its sign rather than an undefined conversion.
float NarrowToFloat(double value);
// A read coordinate plus an offset, wrapping like the 32-bit arithmetic of
// the files instead of overflowing.
int32_t ShiftCoordinate(int32_t value, int offset);
// Takes the next character; -1 at the end.
int ReadChar(TextSource* source);
