/*
 * Turns a generator's numeric parameters into what its device holds: raw state words, a SPICE line
 * and a short range label. A dialog's texts pass through the field readers and checks into a float
 * block P, and StoreWaveform or StorePwlWaveform then writes that block to the device and builds
 * both texts from it. The two store functions also change the caller's block, since they fill in
 * P1 and the PWL one clears unused points. They do not run the checks themselves, so those come
 * first. No function here touches the two globals; device and block are passed in.
 */
#include "editor/signal_generator.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/eng_numbers.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

float SigGenParams[kSigGenParamCount];
ObjList* SigGenDevice = nullptr;

namespace {

constexpr int kLabelKept = 16;

// Fills the template's "%s" in turn with the texts; "%%" is a percent sign.
std::string FillTemplate(const char* format, const std::string* texts, int count)
{
    std::string out;
    int next = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's') {
            // A placeholder past the last text is dropped and leaves nothing in the output.
            if (next < count) out += texts[next++];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string LoadText(int id)
{
    // The zeroed buffer makes a load that writes nothing come back as an empty string.
    char text[256] = {};
    LoadStringText(id, text, sizeof text);
    return text;
}

// Ties a waveform kind to its SPICE template. The params are indexes into P in the order the
// template's placeholders take them, so sine prints P2, P3, P1, P4, P5; count tells how many of
// the seven slots are used.
struct WaveLine {
    int kind;
    int templateId;
    int params[7];
    int count;
};
const WaveLine kWaveLines[] = {
    {kWaveSine, IDS_SINE_TEMPLATE, {2, 3, 1, 4, 5}, 5},
    {kWaveFm, IDS_SFFM_TEMPLATE, {2, 3, 1, 4, 5}, 5},
    {kWavePulse, IDS_PULSE_TEMPLATE, {2, 3, 4, 5, 6, 7, 8}, 7},
    {kWaveExponential, IDS_EXP_TEMPLATE, {2, 3, 4, 5, 6, 7}, 6},
};

// The pulse picture on the symbol: where the rise ends and the fall begins
// on a scale from -10 to 10.
void PulsePicture(const float* p, int* riseEnd, int* fallStart)
{
    // P5 is the rise, P6 the fall and P7 the width; each gets its share of the 20 units. Times of
    // 1, 1 and 2 give shares of 5, 5 and 10, so the rise ends at -5 and the fall begins at 5.
    const double sum = static_cast<double>(p[5]) + p[6] + p[7];
    auto part = [sum](double x) {
        const double r = 20 * x / sum;
        // A zero sum gives NaN or infinity, and converting such a value, or one beyond the int
        // range, to int is undefined; these count as no share.
        return std::isfinite(r) && std::fabs(r) < 1e6 ? static_cast<int>(std::trunc(r)) : 0;
    };
    int rise = -10 + part(p[5]);
    if (rise > 10) rise = 10;
    if (rise < -10) rise = -10;
    int fall = 10 - part(p[6]);
    if (fall > 10) fall = 10;
    if (fall < rise) fall = rise;
    *riseEnd = rise;
    *fallStart = fall;
}

// A word beyond those the device holds is dropped silently, so callers need no size check.
void SetWord(ObjList* device, int word, int32_t value)
{
    if (word < HeldStateWords(device)) device->State[word] = value;
}

void StoreTexts(ObjList* device, const char* label, const std::string& line)
{
    char kept[kLabelKept];
    CopyString(kept, label);
    SetDeviceStrings(device, kept, nullptr, nullptr, nullptr, line.c_str(), nullptr, nullptr, nullptr);
}

// Keeps prefix, SPICE letter and unit word in step: 'A' makes a current source with I, and any
// other unit a voltage source with V.
void SetSourceLetter(ObjList* device, char unit)
{
    const char letter = unit == 'A' ? 'I' : 'V';
    const char prefix[2] = {letter, '\0'};
    CopyString(device->Prefix, prefix);
    device->SpiceLetter = letter;
    SetWord(device, kSigGenUnitWord, unit == 'A' ? 'A' : 'V');
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ReadSigGenParams(const ObjList* device, float* params)
{
    // The block ends at word 35, so 36 words are needed; params stays untouched on failure.
    if (HeldStateWords(device) < kSigGenParamWord + kSigGenParamCount) return false;
    std::memcpy(params, device->State + kSigGenParamWord, kSigGenParamCount * sizeof(float));
    return true;
}

bool WriteSigGenParams(ObjList* device, const float* params)
{
    if (HeldStateWords(device) < kSigGenParamWord + kSigGenParamCount) return false;
    // The floats' bits are copied into the words unchanged; assigning them would convert the
    // values to integers.
    std::memcpy(device->State + kSigGenParamWord, params, kSigGenParamCount * sizeof(float));
    return true;
}

void SetSigGenDefaults(int kind, float* p)
{
    for (int i = 0; i < kSigGenParamCount; ++i) p[i] = 0;
    switch (kind) {
    case kWaveSine:
        p[1] = 1000, p[3] = 1;
        break;
    case kWaveFm:
        p[1] = 10000, p[3] = 1, p[4] = 5, p[5] = 1000;
        break;
    case kWavePulse:
        p[3] = 5, p[5] = 1e-9f, p[6] = 1e-9f, p[7] = 5e-7f, p[8] = 1e-6f;
        break;
    case kWaveExponential:
        p[3] = 5, p[4] = 1e-6f, p[5] = 7e-7f, p[6] = 2e-6f, p[7] = 3e-7f;
        break;
    case kWavePwl: {
        // Time and amplitude alternate from P2 on: the third point, 1 at 2e-6, lands in P6 and P7.
        const float points[2 * kPwlPoints] = {0, 0, 1e-6f, 0, 2e-6f, 1, 3e-6f, 2, 4e-6f, -0.5f, 5e-6f, 0.5f, 6e-6f, 0, 7e-6f, 0};
        for (int i = 0; i < 2 * kPwlPoints; ++i) p[2 + i] = points[i];
        break;
    }
    default:
        break;
    }
}

std::string SigGenParamText(float value)
{
    // The comparison is made in float, the precision the parameter is stored in.
    auto exact = [value](const char* t) { return static_cast<float>(ParseEngValue(t)) == value; };
    char text[kEngTextSize];
    FormatEngValue(value, text, 2);
    if (exact(text)) return text;
    // Short forms that read back as the same number: a scaled mantissa of
    // as few digits as will do, else plain digits.
    struct Scale {
        double factor;
        const char* suffix;
    };
    static const Scale kScales[] = {{1e12, "t"}, {1e9, "g"},  {1e6, "Meg"}, {1e3, "k"}, {1, ""},
                                    {1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"},  {1e-12, "p"}};
    const double magnitude = std::fabs(static_cast<double>(value));
    for (const Scale& s : kScales)
        if (magnitude >= s.factor) {
            const double mantissa = value / s.factor;
            // With fewer significant digits than the whole part has, %g would switch to exponent
            // form, so 150 starts at three digits. For 1234.5 the mantissa is 1.2345 and the tries
            // run from 1k up to 1.2345k at five digits.
            const int whole = std::fabs(mantissa) >= 100 ? 3 : std::fabs(mantissa) >= 10 ? 2 : 1;
            for (int digits = whole; digits <= 8; ++digits) {
                std::snprintf(text, sizeof text, "%.*g%s", digits, mantissa, s.suffix);
                if (exact(text)) return text;
            }
            // Only the largest scale that fits is tried. Zero and magnitudes below 1e-12 match
            // none and go straight to plain digits.
            break;
        }
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    if (exact(text)) return text;
    // Nine significant digits identify any finite float, so this last form needs no check.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// The buffer must hold 2 * kEngTextSize + 2 bytes. The second value is printed first, so callers
// pass the high end as a.
char* FormatRangeLabel(char* out, float a, float b, float offset, char unit)
{
    char low[kEngTextSize], high[kEngTextSize];
    FormatEngValue(b + offset, low, 3);
    FormatEngValue(a + offset, high, 3);
    std::snprintf(out, 2 * kEngTextSize + 2, "%s/%s%c", low, high, unit);
    return out;
}

bool ReadEngField(const char* text, float* value)
{
    char trimmed[64];
    CopyString(trimmed, text);
    TrimSpaces(trimmed);
    if (!trimmed[0]) {
        *value = 0;
        return true;
    }
    if (!ParseFloat(trimmed, value)) return false;
    // The number has already been written here, so *value is meaningful only after a true result.
    return std::isfinite(*value);
}

bool ReadWholeNumber(const char* text, long low, long high, long* value)
{
    char trimmed[32];
    CopyString(trimmed, text);
    TrimSpaces(trimmed);
    char* end = nullptr;
    const long n = std::strtol(trimmed, &end, 10);
    // The end pointer must reach the terminator, which rejects "12a". On overflow strtol returns
    // the limit of long, which falls outside any narrower range.
    if (!trimmed[0] || *end || end == trimmed || n < low || n > high) return false;
    *value = n;
    return true;
}

int CheckPulseTimes(float rise, float fall, float width, float period)
{
    // A sum equal to the period passes. The default pulse needs 5.02e-7 of its 1e-6.
    return width > 0 && rise + fall + width <= period ? 0 : IDS_PULSE_TIMES;
}

void StoreWaveform(ObjList* device, int kind, char unit, float* p)
{
    const WaveLine* line = nullptr;
    for (const WaveLine& w : kWaveLines)
        if (w.kind == kind) line = &w;
    // PWL is not in the table, so it and unknown kinds leave the device unchanged.
    if (!line) return;
    // P1 is derived before the block is written, so the device gets it too: a pulse period of 1e-6
    // gives 1e6, and a zero period gives 0.
    if (kind == kWavePulse) p[1] = p[8] != 0 ? 1 / p[8] : 0;
    // The exponential defaults give 2 * 3e-7 + 2e-6 + 1e-6 = 3.6e-6.
    if (kind == kWaveExponential) p[1] = 2 * p[7] + p[6] + p[4];
    SetWord(device, kSigGenKindWord, kind);
    SetSourceLetter(device, unit);
    WriteSigGenParams(device, p);
    std::string texts[7];
    for (int i = 0; i < line->count; ++i) texts[i] = SigGenParamText(p[line->params[i]]);
    const std::string spice = FillTemplate(LoadText(line->templateId).c_str(), texts, line->count);
    char label[2 * kEngTextSize + 2];
    // Sine and FM swing by P3 around the offset P2, so 1 around 2 is labelled from 1 to 3; the
    // other kinds use P2 and P3 directly as the two ends.
    if (kind == kWaveSine || kind == kWaveFm) FormatRangeLabel(label, p[3], -p[3], p[2], unit);
    else FormatRangeLabel(label, p[3], p[2], 0, unit);
    StoreTexts(device, label, spice);
    if (kind == kWavePulse) {
        int rise, fall;
        PulsePicture(p, &rise, &fall);
        SetWord(device, kPulseRiseEndWord, rise);
        SetWord(device, kPulseFallStartWord, fall);
    }
}

int CheckPwlFileName(char* name)
{
    const char* dot = std::strchr(name, '.');
    if (!dot) return IDS_INVALID_PWL_FILE;
    const size_t base = static_cast<size_t>(dot - name), extension = std::strlen(dot + 1);
    if (base > 8 || extension > 3) return IDS_INVALID_PWL_FILE;
    // Only the first dot is exempt, so a second one fails as a character that is neither letter
    // nor digit.
    for (const char* c = name; *c; ++c)
        if (c != dot && !IsNameCharacter(*c)) return IDS_INVALID_PWL_FILE;
    // Upper-casing waits until every check has passed, so a rejected name stays as typed.
    for (char* c = name; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return 0;
}

int CountPwlPoints(const float* p, float* last, int* badPoint)
{
    *last = 0;
    *badPoint = -1;
    int count = 0;
    for (int k = 0; k < kPwlPoints; ++k) {
        const float t = p[2 + 2 * k];
        // Equal times are accepted. Times 0, 2, 1 stop at index 2 and report it, while 0, 2, 0 end
        // the list quietly, because a zero marks unused points.
        if (t < 0 || (k > 0 && t < p[2 + 2 * (k - 1)])) {
            if (t > 0) *badPoint = k;
            break;
        }
        *last = t > *last ? t : *last;
        ++count;
    }
    return count;
}

void StorePwlWaveform(ObjList* device, char unit, float* p, const char* file)
{
    float last = 0;
    int bad = -1;
    const int count = CountPwlPoints(p, &last, &bad);
    // Clears what follows the accepted points in the caller's block as well, so no stale values
    // are stored.
    for (int i = 2 + 2 * count; i < kSigGenParamCount; ++i) p[i] = 0;
    const bool hasFile = file && *file;
    p[1] = hasFile ? 0 : last;
    SetWord(device, kSigGenKindWord, kWavePwl);
    SetWord(device, kPwlCountWord, count + 1);
    SetSourceLetter(device, unit);
    WriteSigGenParams(device, p);
    std::string line = LoadText(IDS_PWL_TEMPLATE);
    float low = 0, high = 0;
    if (hasFile) {
        // A file name replaces the point list, so the template's last two characters are cut
        // first; the size test keeps the subtraction from wrapping.
        line.resize(line.size() >= 2 ? line.size() - 2 : 0);
        line += " %=";
        line += file;
    } else {
        for (int k = 0; k < count; ++k) {
            const float amplitude = p[3 + 2 * k];
            line += SigGenParamText(p[2 + 2 * k]) + " " + SigGenParamText(amplitude) + " ";
            // Both ends start at 0, so the label's range includes 0 whatever the points are. With
            // a file they stay 0.
            low = amplitude < low ? amplitude : low;
            high = amplitude > high ? amplitude : high;
        }
        // Each point leaves a space behind it, and the last one becomes the closing bracket.
        if (!line.empty()) line.back() = ')';
    }
    char label[2 * kEngTextSize + 2];
    FormatRangeLabel(label, high, low, 0, unit);
    StoreTexts(device, label, line);
}

// Cuts the text at the first AC keyword, in either case, and drops everything after it. A
// magnitude of 0 leaves the text without an AC part.
std::string RewriteAcPart(const char* spiceData, float magnitude, int phase)
{
    std::string text = spiceData;
    size_t cut = text.size();
    for (size_t i = 0; i + 3 < text.size(); ++i) {
        const char c = text[i];
        if (IsNameCharacter(c)) continue;
        if (std::toupper(static_cast<unsigned char>(text[i + 1])) == 'A' &&
            std::toupper(static_cast<unsigned char>(text[i + 2])) == 'C' && text[i + 3] == ' ') {
            // A blank before the keyword goes too, since the new part brings its own; other
            // characters, such as a closing bracket, belong to the waveform and stay.
            cut = std::isspace(static_cast<unsigned char>(c)) ? i : i + 1;
            break;
        }
    }
    text.resize(cut);
    if (magnitude != 0) text += " AC " + SigGenParamText(magnitude) + " " + std::to_string(phase);
    return text;
}
