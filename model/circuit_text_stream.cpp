#include "model/circuit_text_stream.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "model/file_layer.h"

namespace {

constexpr char kCtrlZ = 0x1a;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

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

std::string TextModeBytes(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

bool WriteTextFileSafely(const char* targetPath, const std::string& text) {
    const std::string tempPath = std::string(targetPath) + ".$$$";
    const std::string bytes = TextModeBytes(text);
    {
        FileHandle file(std::fopen(tempPath.c_str(), "wb"));
        if (!file) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        const bool closed = std::fclose(file.release()) == 0;
        if (!written || !closed) {
            std::remove(tempPath.c_str());
            return false;
        }
    }
    if (ReplaceFileFromTemp(tempPath.c_str(), targetPath) != kFileOk) {
        std::remove(tempPath.c_str());
        return false;
    }
    return true;
}

std::string TextModeText(const char* bytes, size_t count) {
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == kCtrlZ) break;
        if (c == '\r' && i + 1 < count && bytes[i + 1] == '\n') continue;
        text.push_back(c);
    }
    return text;
}

bool LoadTextFile(const char* path, TextSource* source) {
    FileHandle file(std::fopen(path, "rb"));
    if (!file) return false;
    std::string bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    if (std::ferror(file.get())) return false;
    source->text = TextModeText(bytes.data(), bytes.size());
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
