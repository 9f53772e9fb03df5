// Text files with the Windows runtime's text-mode semantics in every build:
// a written line end becomes CR LF, a read CR LF becomes one line end and a
// Ctrl-Z ends the text. Writers collect the whole file first, so a save can
// go to a temporary file and replace the target in one step (RewriteTextFile
// of the file layer, or RewriteFile for a sink that writes the file's own
// line ends).
#pragma once
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/file_layer.h"

struct XYPair;

// The text being written, with "\n" as the line end; or, for a sink that
// writes a file's own bytes (fileLineEnds set), with CR LF, so that the
// text goes to disk as it stands. The writers put their bytes straight into
// room the buffer keeps after the text: one check of the room per call,
// none per field. SinkFinish gives the room up and hands the text over.
struct TextSink {
    std::string buffer;  // the text, then room for more
    size_t used = 0;     // the bytes of buffer that are text
    bool fileLineEnds = false;
    bool failed = false;
};

// The room a decimal of any 64-bit integer takes, its sign included.
constexpr size_t kDecimalRoom = 20;
// The room of one number and the separator or line end before it.
constexpr size_t kFieldRoom = kDecimalRoom + 2;

// Makes room for at least count bytes after the text (the slow half of
// SinkRoom).
void GrowSink(TextSink* sink, size_t count);

// Where the next count bytes of the text go; SinkCommit then says where
// the bytes written end.
inline char* SinkRoom(TextSink* sink, size_t count) {
    if (sink->buffer.size() - sink->used < count) GrowSink(sink, count);
    return sink->buffer.data() + sink->used;
}
inline void SinkCommit(TextSink* sink, const char* end) {
    sink->used = static_cast<size_t>(end - sink->buffer.data());
}

// The room is made at once for a text of about this size.
void SinkReserve(TextSink* sink, size_t size);
// The text written so far, with no room after it; the sink takes more
// text after it as before.
const std::string& SinkFinish(TextSink* sink);

// A decimal as "%lld" writes it, at most kDecimalRoom bytes; returns its
// end. Most numbers of a circuit have one or two digits: those are put
// down without a conversion call.
inline char* PutDecimal(char* out, long long value) {
    unsigned long long magnitude = static_cast<unsigned long long>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    if (magnitude < 10) {
        *out = static_cast<char>('0' + magnitude);
        return out + 1;
    }
    if (magnitude < 100) {
        out[0] = static_cast<char>('0' + magnitude / 10);
        out[1] = static_cast<char>('0' + magnitude % 10);
        return out + 2;
    }
    return std::to_chars(out, out + kDecimalRoom, magnitude).ptr;
}

// A line end, CR LF when fileLineEnds is set, else LF; returns its end.
// The writers take fileLineEnds from the sink once per call: a sink read
// after each byte stored would be read again from memory every time.
inline char* PutLineEnd(char* out, bool fileLineEnds) {
    // The CR is written over by the LF when the line end is LF alone.
    *out = '\r';
    out += fileLineEnds;
    *out++ = '\n';
    return out;
}

// printf into the sink; false once the sink has failed. Every "\n" it
// writes, from the format or from a field, is a line end of the sink's form.
bool SinkPrintf(TextSink* sink, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// A separator character and a real number, as SinkPrintf "%c%g" writes
// them without a format to read; false once the sink has failed.
bool SinkWordReal(TextSink* sink, char separator, double value);

// The typed calls of the writers that run once per record, with no format
// to read; each is false once the sink has failed, and each writes its
// line ends, its texts' own included, in the sink's form.
// Text as it stands, as SinkPrintf "%s" writes it.
bool SinkText(TextSink* sink, const char* text);
// Numbers with one space between them, as "%d %d ... %d" writes ints and
// unsigned ints, then `after` (nothing when it is '\0').
bool SinkInts(TextSink* sink, std::initializer_list<long long> values, char after = '\n');
// A row of count words as "%c%d" each: a line end before words 0, 10,
// 20, ... and a space before the others. Words from `held` on are 0.
bool SinkWordRow(TextSink* sink, const int32_t* words, int held, int count);
// The first count points of a chain, one line "%d %d\n" of x and y each
// (fewer when the chain ends first).
bool SinkPointRow(TextSink* sink, const XYPair* points, int count);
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
