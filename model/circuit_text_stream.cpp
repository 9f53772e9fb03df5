#include "model/circuit_text_stream.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "model/records.h"

namespace {

// The white space of isspace in the C locale: space, and tab to CR.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The first character after the white space at p. Numbers mostly stand
// one separator apart: that one is stepped over without a branch, so the
// loop for more is seldom entered.
const char* SkipSpaceAt(const char* p, const char* end) {
    if (p < end) p += IsSpace(*p);
    while (p < end && IsSpace(*p)) ++p;
    return p;
}

// Moves the position past white space; returns where it stands.
const char* SkipSpace(TextSource* source) {
    const char* const text = source->text.data();
    const char* p = SkipSpaceAt(text + source->pos, text + source->text.size());
    source->pos = static_cast<size_t>(p - text);
    return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The short-number reader takes eight bytes as one little-endian word, as
// on every machine the program is built for.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the digit masks need little-endian words");

// Text into the room at out; in a sink of the file's line ends each "\n"
// becomes CR LF, so the room must take twice the length. Returns its end.
char* PutText(char* out, const char* text, size_t length, bool fileLineEnds) {
    if (!fileLineEnds) {
        std::memcpy(out, text, length);
        return out + length;
    }
    // The texts are short: a byte at a time, the CR written over unless
    // an LF follows it.
    for (size_t i = 0; i < length; ++i) {
        *out = '\r';
        out += text[i] == '\n';
        *out++ = text[i];
    }
    return out;
}

size_t TextRoom(const TextSink* sink, size_t length) { return sink->fileLineEnds ? 2 * length : length; }

// The room of a real as printf's %g writes it: "-1.79769e+308" fits.
constexpr size_t kRealRoom = 32;

// printf's %g: six significant digits without trailing zeros, the
// exponent form below 1e-4 and from 1e6. Returns its end.
char* PutRealText(char* out, double value) {
#if defined(_WIN32)
    // The Windows build's printf writes every NaN without a sign.
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
#endif
    return std::to_chars(out, out + kRealRoom, value, std::chars_format::general, 6).ptr;
}

// The fields of one SinkPrintf call, each put into the sink's room as it
// comes.
class FieldWriter {
public:
    explicit FieldWriter(TextSink* sink) : sink_(sink) {}

    void Put(const char* bytes, size_t count) {
        char* out = SinkRoom(sink_, TextRoom(sink_, count));
        SinkCommit(sink_, PutText(out, bytes, count, sink_->fileLineEnds));
    }
    void Put(char c) { Put(&c, 1); }
    void PutNumber(long long value) { SinkCommit(sink_, PutDecimal(SinkRoom(sink_, kDecimalRoom), value)); }
    void PutNumber(unsigned long long value) {
        char* out = SinkRoom(sink_, kDecimalRoom);
        SinkCommit(sink_, std::to_chars(out, out + kDecimalRoom, value).ptr);
    }
    void PutReal(double value) { SinkCommit(sink_, PutRealText(SinkRoom(sink_, kRealRoom), value)); }

private:
    TextSink* sink_;
};

// One conversion of a SinkPrintf format, at the letter after the '%' (and an
// 'l'); false for one the sink does not write.
bool PutField(FieldWriter* out, const char** at, va_list* args) {
    const char* p = *at;
    const bool isLong = *p == 'l';
    if (isLong) ++p;
    *at = p;
    switch (*p) {
    case 'd':
        out->PutNumber(static_cast<long long>(isLong ? va_arg(*args, long) : va_arg(*args, int)));
        return true;
    case 'u':
        out->PutNumber(static_cast<unsigned long long>(isLong ? va_arg(*args, unsigned long) : va_arg(*args, unsigned)));
        return true;
    case 'g': out->PutReal(va_arg(*args, double)); return !isLong;
    case 'c': out->Put(static_cast<char>(va_arg(*args, int))); return !isLong;
    case 's': {
        const char* text = va_arg(*args, const char*);
        out->Put(text, std::strlen(text));
        return !isLong;
    }
    case '%': out->Put('%'); return !isLong;
    default: return false;
    }
}

// The sign strtol and strtod take before a number; false when a second
// sign follows, which neither takes.
bool TakeSign(const char** p, const char* end, bool* plus) {
    *plus = *p < end && **p == '+';
    if (*plus) ++*p;
    return !(*plus && *p < end && **p == '-');
}

// The value strtod gives a number that from_chars finds out of range: an
// infinity when its magnitude is above one, else a zero, of its sign. The
// digits run from the first digit (after any 0x) to the end of the number;
// the exponent is of ten, or of two after hexadecimal digits.
double RangeLimit(const char* digits, const char* end, bool hex, bool minus) {
    const char exponentLetter = hex ? 'p' : 'e';
    long long scale = 0;  // the digits' own magnitude, in the exponent's units
    bool seenPoint = false, seenNonZero = false;
    const char* p = digits;
    for (; p < end && (*p | 0x20) != exponentLetter; ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (*p != '0' || seenNonZero) {
            seenNonZero = true;
            if (!seenPoint) scale += hex ? 4 : 1;
        } else if (seenPoint) {
            scale -= hex ? 4 : 1;
        }
    }
    long long exponent = 0;
    if (p < end) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p < end && IsDigit(*p) && exponent < (1LL << 40); ++p) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    const double limit = scale + exponent > 0 ? HUGE_VAL : 0.0;
    return minus ? -limit : limit;
}

}  // namespace

// The fields are formatted here, numbers with to_chars, and put on the end
// of the text: no printf runs per field.
bool SinkPrintf(TextSink* sink, const char* format, ...) {
    if (sink->failed) return false;
    va_list args;
    va_start(args, format);
    bool ok = true;
    {
        FieldWriter out(sink);
        for (const char* p = format; *p && ok; ++p) {
            // The text between fields is a space or a line end, mostly.
            while (*p && *p != '%') out.Put(*p++);
            if (!*p) break;
            ++p;
            ok = PutField(&out, &p, &args);
        }
    }
    va_end(args);
    if (!ok) sink->failed = true;
    return ok;
}

bool LoadTextFile(const char* path, TextSource* source) {
    std::string text;
    if (LoadWholeFile(path, &text, kFileModeText) != kFileOk) return false;
    source->text.swap(text);
    source->pos = 0;
    return true;
}

void GrowSink(TextSink* sink, size_t count) {
    constexpr size_t kFirstRoom = 4096;
    const size_t needed = sink->used + count;
    sink->buffer.resize(std::max({needed, 2 * sink->buffer.size(), kFirstRoom}));
}

void SinkReserve(TextSink* sink, size_t size) {
    if (sink->buffer.size() < size) sink->buffer.resize(size);
}

const std::string& SinkFinish(TextSink* sink) {
    sink->buffer.resize(sink->used);
    return sink->buffer;
}

bool SinkWordReal(TextSink* sink, char separator, double value) {
    if (sink->failed) return false;
    char* out = SinkRoom(sink, 2 + kRealRoom);
    if (separator == '\n') out = PutLineEnd(out, sink->fileLineEnds);
    else *out++ = separator;
    SinkCommit(sink, PutRealText(out, value));
    return true;
}

bool SinkText(TextSink* sink, const char* text) {
    if (sink->failed) return false;
    const size_t length = std::strlen(text);
    char* out = SinkRoom(sink, TextRoom(sink, length));
    SinkCommit(sink, PutText(out, text, length, sink->fileLineEnds));
    return true;
}

bool SinkInts(TextSink* sink, std::initializer_list<long long> values, char after) {
    if (sink->failed) return false;
    const bool fileLineEnds = sink->fileLineEnds;
    char* out = SinkRoom(sink, values.size() * kFieldRoom + 2);
    for (const long long* v = values.begin(); v != values.end(); ++v) {
        if (v != values.begin()) *out++ = ' ';
        out = PutDecimal(out, *v);
    }
    if (after == '\n') out = PutLineEnd(out, fileLineEnds);
    else if (after) *out++ = after;
    SinkCommit(sink, out);
    return true;
}

bool SinkWordRow(TextSink* sink, const int32_t* words, int held, int count) {
    if (sink->failed || count <= 0) return !sink->failed;
    const bool fileLineEnds = sink->fileLineEnds;
    char* out = SinkRoom(sink, static_cast<size_t>(count) * kFieldRoom);
    // The row runs in lines of ten words, each line begun by its line end.
    for (int first = 0; first < count; first += 10) {
        const int last = std::min(first + 10, count);
        out = PutLineEnd(out, fileLineEnds);
        out = PutDecimal(out, first < held ? words[first] : 0);
        for (int i = first + 1; i < last; ++i) {
            *out++ = ' ';
            out = PutDecimal(out, i < held ? words[i] : 0);
        }
    }
    SinkCommit(sink, out);
    return true;
}

bool SinkPointRow(TextSink* sink, const XYPair* points, int count) {
    if (sink->failed || count <= 0) return !sink->failed;
    const bool fileLineEnds = sink->fileLineEnds;
    char* out = SinkRoom(sink, static_cast<size_t>(count) * 2 * kFieldRoom);
    for (const XYPair* p = points; p && count > 0; p = p->Next, --count) {
        out = PutDecimal(out, p->X);
        *out++ = ' ';
        out = PutLineEnd(PutDecimal(out, p->Y), fileLineEnds);
    }
    SinkCommit(sink, out);
    return true;
}

bool SinkCountedText(TextSink* sink, const char* text, size_t length) {
    if (sink->failed) return false;
    const bool fileLineEnds = sink->fileLineEnds;
    char* out = SinkRoom(sink, kFieldRoom + TextRoom(sink, length) + 2);
    out = PutDecimal(out, static_cast<long long>(length));
    if (length > 0) {
        *out++ = ' ';
        out = PutText(out, text, length, fileLineEnds);
    }
    SinkCommit(sink, PutLineEnd(out, fileLineEnds));
    return true;
}

namespace {

// A plain decimal of at most seven digits, with or without a minus sign,
// is read from the eight bytes at its first digit at once: the first byte
// that is no digit is found by a bit mask, and the digits are put together
// by three multiplications, so the length of the number costs no branch.
// Seven digits cannot leave the range of a 32-bit long. False (nothing
// read) for any other form or fewer than eight bytes left.
bool ReadShortDecimal(const char* p, const char* end, long* value, const char** after) {
    const bool minus = p < end && *p == '-';
    if (minus) ++p;
    if (end - p < 8) return false;
    uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    // Each byte less '0': a digit is 0 to 9 and leaves its high nibble clear
    // with 6 added. A carry out of a byte only reaches the bytes after it.
    const uint64_t digits = chunk ^ 0x3030303030303030u;
    const uint64_t nonDigits = (digits | (digits + 0x0606060606060606u)) & 0xf0f0f0f0f0f0f0f0u;
    if (nonDigits == 0) return false;
    const int count = __builtin_ctzll(nonDigits) / 8;
    if (count == 0) return false;
    // The digits into the high bytes, zeros before them, then paired up.
    uint64_t v = digits << (8 * (8 - count));
    v = ((v & 0x0f0f0f0f0f0f0f0fu) * 2561) >> 8;
    v = ((v & 0x00ff00ff00ff00ffu) * 6553601) >> 16;
    v = ((v & 0x0000ffff0000ffffu) * 42949672960001u) >> 32;
    const long number = static_cast<long>(v);
    *value = minus ? -number : number;
    *after = p + count;
    return true;
}

// As strtol in base 10 from the first character after white space: where
// the number ends, or null when there is none. A number beyond the range
// of long reads as the nearest limit.
const char* ScanLong(const char* start, const char* end, long* value) {
    const char* after = nullptr;
    if (ReadShortDecimal(start, end, value, &after)) return after;
    const char* p = start;
    bool plus = false;
    if (!TakeSign(&p, end, &plus)) return nullptr;
    long v = 0;
    const std::from_chars_result r = std::from_chars(p, end, v);
    if (r.ec == std::errc::invalid_argument) return nullptr;
    if (r.ec == std::errc::result_out_of_range) v = *p == '-' ? LONG_MIN : LONG_MAX;
    *value = v;
    return r.ptr;
}

// Out-of-range numbers wrap like a 32-bit scanf conversion would.
int WrapToInt(long value) { return static_cast<int>(static_cast<unsigned long>(value)); }

// The white space and the number after it, for any form: where the number
// ends, or null with *start past the white space when there is none. Kept
// out of the loops of the readers, so that they stay short.
__attribute__((noinline)) const char* SkipAndScanLong(const char* p, const char* end, long* value,
                                                      const char** start) {
    *start = SkipSpaceAt(p, end);
    return ScanLong(*start, end, value);
}

// Nearly every number of a circuit text is a few digits after one
// separator, two in three of them one digit, a few with a minus sign. Such
// a number is taken digit by digit with compares the processor predicts
// from the numbers before it, so that where the next number starts does
// not wait on this one's bytes; up to nine digits cannot leave the range
// of a 32-bit long. Any other form goes to the general reader. The text's closing '\0' stops
// each look at its end: a byte is read only after the one before it was
// found to be in the text.
constexpr int kPlainDigits = 9;

__attribute__((always_inline)) inline const char* NextLong(const char* p, const char* end, long* value,
                                                           const char** start) {
    if (IsSpace(p[0])) {
        const char* first = p + 1;
        const bool minus = *first == '-';
        if (__builtin_expect(minus, 0)) ++first;
        if (IsDigit(*first)) {
            long v = *first - '0';
            const char* q = first + 1;
            while (IsDigit(*q) && q - first < kPlainDigits) v = v * 10 + (*q++ - '0');
            if (!IsDigit(*q)) {
                *value = minus ? -v : v;
                return q;
            }
        }
    }
    return SkipAndScanLong(p, end, value, start);
}
}  // namespace

bool ReadLong(TextSource* source, long* value) {
    const char* const text = source->text.data();
    const char* start = nullptr;
    const char* const after = NextLong(text + source->pos, text + source->text.size(), value, &start);
    source->pos = static_cast<size_t>((after ? after : start) - text);
    return after != nullptr;
}

bool ReadInt(TextSource* source, int* value) {
    long v;
    if (!ReadLong(source, &v)) return false;
    *value = WrapToInt(v);
    return true;
}

// The run is read with the position in hand, and put back in the source
// once: after the last number, or past the white space before the first
// one missing.
bool ReadInts(TextSource* source, int count, int32_t* out) {
    const char* const text = source->text.data();
    const char* const end = text + source->text.size();
    const char* p = text + source->pos;
    for (int i = 0; i < count; ++i) {
        const char* start = nullptr;
        long v;
        p = NextLong(p, end, &v, &start);
        if (!p) {
            source->pos = static_cast<size_t>(start - text);
            return false;
        }
        out[i] = WrapToInt(v);
    }
    source->pos = static_cast<size_t>(p - text);
    return true;
}

// As strtod: decimal and hexadecimal forms, infinities and NaNs; beyond
// the range of double a number reads as an infinity, below it as zero.
bool ReadReal(TextSource* source, double* value) {
    const char* start = SkipSpace(source);
    const char* end = source->text.data() + source->text.size();
    const char* p = start;
    bool plus = false;
    if (!TakeSign(&p, end, &plus)) return false;
    const bool minus = !plus && p < end && *p == '-';
    const char* digits = minus ? p + 1 : p;
    const bool hex = end - digits > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') &&
                     (IsHexDigit(digits[2]) || (digits[2] == '.' && end - digits > 3 && IsHexDigit(digits[3])));
    double v = 0;
    std::from_chars_result r{};
    if (hex) {
        r = std::from_chars(digits + 2, end, v, std::chars_format::hex);
        if (minus) v = -v;
    } else {
        r = std::from_chars(p, end, v);
    }
    if (r.ec == std::errc::invalid_argument) return false;
    if (r.ec == std::errc::result_out_of_range) v = RangeLimit(hex ? digits + 2 : digits, r.ptr, hex, minus);
    source->pos += static_cast<size_t>(r.ptr - start);
    *value = v;
    return true;
}

bool ReadLineText(TextSource* source, char* buffer, size_t size) {
    if (size == 0 || source->pos >= source->text.size()) return false;
    size_t n = 0;
    while (n + 1 < size && source->pos < source->text.size()) {
        const char c = source->text[source->pos++];
        buffer[n++] = c;
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return true;
}

int ReadChar(TextSource* source) {
    if (source->pos >= source->text.size()) return -1;
    return static_cast<unsigned char>(source->text[source->pos++]);
}

float NarrowToFloat(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

int32_t ShiftCoordinate(int32_t value, int offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(offset));
}
