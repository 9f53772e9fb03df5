// Text files with the Windows runtime's text-mode semantics in every build:
// a written line end becomes CR LF, a read CR LF becomes one line end and a
// Ctrl-Z ends the text. Writers collect the whole file first, so a save can
// go to a temporary file and replace the target in one step (RewriteTextFile
// of the file layer).
#pragma once
#include <cstddef>
#include <cstdint>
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

// A separator character and a number, as SinkPrintf "%c%ld" and "%c%g"
// write them without a format to read; false once the sink has failed.
bool SinkWordInt(TextSink* sink, char separator, long value);
bool SinkWordReal(TextSink* sink, char separator, double value);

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
