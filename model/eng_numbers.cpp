#include "model/eng_numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/text_helpers.h"

namespace {

// The suffix factors are single-precision constants applied to a
// single-precision number, the product formed in double: 1t reads as
// 999999995904 and the milli range scales by 999.99994, not by 1000.
constexpr float kFemto = 1e-15f;
constexpr float kPico = 1e-12f;
constexpr float kNano = 1e-9f;
constexpr float kMicro = 1e-6f;
constexpr float kMilli = 1e-3f;
constexpr float kKilo = 1e3f;
constexpr float kMega = 1e6f;
constexpr float kGiga = 1e9f;
constexpr float kTera = 1e12f;
constexpr float kMilliScale = 999.99994f;

struct EngRange {
    float threshold;  // the range starts here (single precision)
    float scale;      // multiplies the value into the range
    const char* suffix;
};

// The ranges of the long form, largest first; the 1-to-1000 range has a
// blank for a suffix so columns of values line up.
constexpr EngRange kLongRanges[] = {
    {1e12f, 1e-12f, "t"},  {1e9f, 1e-9f, "g"},   {1e6f, 1e-6f, "Meg"},  {1e3f, 1e-3f, "k"},
    {1.0f, 1.0f, " "},     {1e-3f, kMilliScale, "m"}, {1e-6f, 1e6f, "u"}, {1e-9f, 1e9f, "n"},
    {1e-12f, 1e12f, "p"},  {1e-15f, 1e15f, "e-15"}, {1e-18f, 1e18f, "e-18"},
};

// The short form stops at pico and has no suffix between 1 and 1000.
constexpr EngRange kShortRanges[] = {
    {1e12f, 1e-12f, "t"}, {1e9f, 1e-9f, "g"},   {1e6f, 1e-6f, "Meg"}, {1e3f, 1e-3f, "k"},
    {1.0f, 1.0f, ""},     {1e-3f, kMilliScale, "m"}, {1e-6f, 1e6f, "u"}, {1e-9f, 1e9f, "n"},
    {1e-12f, 1e12f, "p"},
};

template <size_t N>
const EngRange* FindRange(const EngRange (&ranges)[N], float magnitude)
{
    for (const EngRange& range : ranges)
        if (magnitude >= range.threshold) return &range;
    return nullptr;
}

double Scaled(float magnitude, float scale) { return static_cast<double>(magnitude) * static_cast<double>(scale); }

// Drops the zeros after a decimal point, and the point when nothing else
// follows it. Texts without a point keep their zeros.
void DropTrailingZeros(char* number)
{
    if (!std::strchr(number, '.')) return;
    size_t length = std::strlen(number);
    while (length > 0 && number[length - 1] == '0') number[--length] = '\0';
    if (length > 0 && number[length - 1] == '.') number[--length] = '\0';
}

// The numeric head of a formatted text ends at the first character that is
// no digit, sign, blank or point: that is where a suffix begins.
size_t NumberLength(const char* text)
{
    size_t length = 0;
    while (text[length] && std::strchr("0123456789.-+ ", text[length])) ++length;
    return length;
}

void DropTrailingZerosBeforeSuffix(char* text)
{
    const size_t numberLength = NumberLength(text);
    char suffix[kEngTextSize];
    CopyString(suffix, text + numberLength);
    text[numberLength] = '\0';
    DropTrailingZeros(text);
    AppendString(text, kEngTextSize, suffix);
}

char* FormatNonFinite(float value, char* out, char mode)
{
    const char* word = std::isnan(value) ? "nan" : "inf";
    const char sign = (!std::isnan(value) && value < 0) ? '-' : ' ';
    if (mode != 0 && mode != 1 && mode != 2 && mode != 3)
        std::snprintf(out, kEngTextSize, "%c%s%c", sign, word, mode);
    else
        std::snprintf(out, kEngTextSize, "%c%s", sign, word);
    if (mode >= 1 && mode <= 3) TrimSpaces(out);
    return out;
}

bool IsTrimMode(char mode) { return mode == 1 || mode == 2 || mode == 3; }

}  // namespace

double ParseEngValue(const char* text)
{
    if (!text) return 0.0;
    float number = 0.0f;
    char next = 0;
    if (std::sscanf(text, "%e%c", &number, &next) < 2) return number;
    float factor;
    switch (next | 0x20) {
    case 'f': factor = kFemto; break;
    case 'p': factor = kPico; break;
    case 'n': factor = kNano; break;
    case 'u': factor = kMicro; break;
    case 'k': factor = kKilo; break;
    case 'g': factor = kGiga; break;
    case 't': factor = kTera; break;
    case 'm': {
        // "meg" is told from "m" by the letter after the first m of the text.
        const char* m = std::strpbrk(text, "mM");
        factor = (m && (m[1] == 'e' || m[1] == 'E')) ? kMega : kMilli;
        break;
    }
    default: return number;
    }
    return static_cast<double>(number) * static_cast<double>(factor);
}

int ParseFloat(const char* text, float* out)
{
    if (!text || !*text || !out) return 0;
    float probe;
    if (std::sscanf(text, "%f", &probe) != 1) return 0;
    *out = static_cast<float>(ParseEngValue(text));
    return 1;
}

void StripExponentZeros(char* text)
{
    if (!text) return;
    char* e = std::strpbrk(text, "Ee");
    if (!e) return;
    char* digits = e + 1;
    const bool negative = *digits == '-';
    if (*digits == '+' || *digits == '-') ++digits;
    char* firstKept = digits;
    while (*firstKept == '0') ++firstKept;
    if (!std::isdigit(static_cast<unsigned char>(*firstKept))) {
        if (firstKept == digits) return;  // no exponent digits at all: leave the text alone
        // An exponent of zeros only disappears with its letter and sign.
        std::memmove(e, firstKept, std::strlen(firstKept) + 1);
        return;
    }
    char* write = e + 1;
    if (negative) *write++ = '-';
    std::memmove(write, firstKept, std::strlen(firstKept) + 1);
}

char* FormatEngValue(float value, char* out, char mode)
{
    if (!std::isfinite(value)) return FormatNonFinite(value, out, mode);
    const bool hasUnit = !IsTrimMode(mode) && mode != 0;
    char sign = ' ';
    if (value < 0) {
        sign = '-';
        value = -value;
    }
    if (value >= 1e15f) {
        std::snprintf(out, kEngTextSize, "%c%4.3g", sign, static_cast<double>(value));
        if (IsTrimMode(mode)) TrimSpaces(out);
        StripExponentZeros(out);
        if (hasUnit) {
            const char unit[2] = {mode, '\0'};
            AppendString(out, kEngTextSize, unit);
        }
        return out;
    }
    const EngRange* range = FindRange(kLongRanges, value);
    double scaled = 0.0;
    const char* suffix = " ";
    if (range) {
        scaled = Scaled(value, range->scale);
        suffix = range->suffix;
    }
    int decimals = scaled >= 100.0 ? 1 : scaled >= 10.0 ? 2 : 3;

    if (mode == 3) {
        char number[16];
        std::snprintf(number, sizeof number, "%c%5.*f", sign, decimals, scaled);
        number[5] = '\0';
        DropTrailingZeros(number);
        std::snprintf(out, kEngTextSize, "%s%s", number, suffix);
        TrimSpaces(out);
        return out;
    }

    int width = 5;
    const bool tinySuffix = suffix[0] == 'e';
    if (tinySuffix) {
        --decimals;
        width = decimals == 0 ? 3 : 4;
    }
    if (hasUnit)
        std::snprintf(out, kEngTextSize, "%c%*.*f%s%c", sign, width, decimals, scaled, suffix, mode);
    else
        std::snprintf(out, kEngTextSize, "%c%*.*f%s", sign, width, decimals, scaled, suffix);

    if (mode == 1) TrimSpaces(out);
    if (mode == 2) {
        TrimSpaces(out);
        DropTrailingZerosBeforeSuffix(out);
    }
    return out;
}

int FormatEngValueShort(float value, char* out)
{
    char* write = out;
    if (!std::isfinite(value)) {
        std::snprintf(out, kEngTextSize, "%s", std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"));
        return static_cast<int>(std::strlen(out));
    }
    int signLength = 0;
    if (value < 0) {
        *write++ = '-';
        signLength = 1;
        value = -value;
    }
    if (value >= 1e15f) {
        std::snprintf(write, kEngTextSize - 1, "%4.3g", static_cast<double>(value));
        StripExponentZeros(write);
        return static_cast<int>(std::strlen(out));
    }
    // One part in a million up keeps 0.9999999 from printing as 1000m.
    value = value + value * 1e-6f;
    const EngRange* range = FindRange(kShortRanges, value);
    if (!range) {
        // Too small to show: a plain zero, and no minus sign before it.
        std::snprintf(out, kEngTextSize, "%.2f", 0.0);
        DropTrailingZeros(out);
        return static_cast<int>(std::strlen(out));
    }
    const double scaled = Scaled(value, range->scale);
    const int decimals = scaled >= 100.0 ? 0 : scaled >= 10.0 ? 1 : 2;
    char number[kEngTextSize];
    std::snprintf(number, sizeof number, "%*.*f", decimals == 0 ? 3 : 4, decimals, scaled);
    if (decimals > 0) {
        const int suffixRoom = range->suffix[0] ? 1 : 0;
        if (static_cast<int>(std::strlen(number)) + signLength + suffixRoom > 5) number[3] = '\0';
        DropTrailingZeros(number);
    }
    std::snprintf(write, kEngTextSize - signLength, "%s%s", number, range->suffix);
    return static_cast<int>(std::strlen(out));
}

char* FormatG(float value, char* out)
{
    std::snprintf(out, kEngTextSize, "%G", static_cast<double>(value));
    StripExponentZeros(out);
    return out;
}
