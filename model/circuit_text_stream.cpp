#include "model/circuit_text_stream.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void SkipSpace(TextSource* source) {
    while (source->pos < source->text.size() && IsSpace(source->text[source->pos])) ++source->pos;
}

}  // namespace

bool SinkPrintf(TextSink* sink, const char* format, ...) {
    if (sink->failed) return false;
    char small[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        sink->failed = true;
        return false;
    }
    if (static_cast<size_t>(length) < sizeof small) {
        sink->text.append(small, static_cast<size_t>(length));
        return true;
    }
    std::string big(static_cast<size_t>(length) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(&big[0], big.size(), format, args);
    va_end(args);
    sink->text.append(big.data(), static_cast<size_t>(length));
    return true;
}

bool LoadTextFile(const char* path, TextSource* source) {
    std::string text;
    if (LoadWholeFile(path, &text, kFileModeText) != kFileOk) return false;
    source->text.swap(text);
    source->pos = 0;
    return true;
}

bool ReadLong(TextSource* source, long* value) {
    SkipSpace(source);
    const char* start = source->text.c_str() + source->pos;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(start, &end, 10);
    if (end == start) return false;
    source->pos += static_cast<size_t>(end - start);
    *value = v;
    return true;
}

bool ReadInt(TextSource* source, int* value) {
    long v;
    if (!ReadLong(source, &v)) return false;
    // Out-of-range numbers wrap like a 32-bit scanf conversion would.
    *value = static_cast<int>(static_cast<unsigned long>(v));
    return true;
}

bool ReadInts(TextSource* source, int count, int32_t* out) {
    for (int i = 0; i < count; ++i) {
        int v;
        if (!ReadInt(source, &v)) return false;
        out[i] = v;
    }
    return true;
}

bool ReadReal(TextSource* source, double* value) {
    SkipSpace(source);
    const char* start = source->text.c_str() + source->pos;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    if (end == start) return false;
    source->pos += static_cast<size_t>(end - start);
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
