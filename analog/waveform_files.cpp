/*
 * Writes a plot's vector to a waveform file and reads one back, and handles the labels and script
 * requests that go with them. StoreWaveform resamples the plot, builds the whole file in memory
 * and hands it over in one write. ReadWaveformFile takes header lines until one holds "Points:",
 * checks them against what the caller expects, and then reads the values straight from the current
 * file position. That makes "Points:" the end of the header on both sides. WaveLabel is shared
 * state that a read changes.
 */
#include "analog/waveform_files.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analog/analysis_lines.h"
#include "analog/raw_text.h"
#include "analog/result_records.h"
#include "model/file_layer.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

char WaveLabel[kWaveLabelSize];

namespace {

constexpr double kPi = 3.14159265358979323846;
// A magnitude this small is shown as the floor of the decibel scale.
constexpr double kTinyMagnitude = 1e-36;
// Equals 20 * log10(1e-36) = 20 * -36, so the scale meets its floor without a jump.
constexpr double kDecibelFloor = -720.0;
// The reader takes header lines of at most this many characters.
constexpr size_t kHeaderLineSize = 255;
// The label dialog keeps this much of what is typed.
constexpr size_t kWaveLabelTypedLength = 14;
// A script's request without a count stores this many points.
constexpr int kDefaultWavePoints = 256;
// The plot windows' kind bits of the analyses.
constexpr unsigned kWaveWindowDc = 0x200000, kWaveWindowAc = 0x400000, kWaveWindowTransient = 0x800000;

double Decibels(const ComplexValue& point)
{
    const double magnitude = std::hypot(point.real, point.imag);
    // Written as a negation so that a NaN magnitude also lands on the floor; a plain "less than"
    // would let it through.
    if (!(magnitude >= kTinyMagnitude)) return kDecibelFloor;
    return 20 * std::log10(magnitude);
}

// The value a complex point is stored as in the output mode.
ComplexValue OutputPoint(const ComplexValue& point, char mode)
{
    // The converted modes put their result in the real part and 0 in the imaginary part, so the
    // point still fills two numbers in the file. For 3 + 4i, 'B' gives 20 * log10(5), about 13.98,
    // and 'D' about 53.13.
    switch (mode) {
    case 'B': return {Decibels(point), 0};
    case 'R': return {std::atan2(point.imag, point.real), 0};
    case 'D': return {std::atan2(point.imag, point.real) * 180 / kPi, 0};
    default: return point;
    }
}

// Copies the value's eight bytes in the machine's own order, as ReadPoint takes them back.
void AppendDouble(std::string& bytes, double value)
{
    char b[sizeof value];
    std::memcpy(b, &value, sizeof value);
    bytes.append(b, sizeof value);
}

// Declared apart from its body because GCC does not accept the attribute in this place on a
// definition; it makes the compiler check the arguments against the format.
void AppendLine(std::string& bytes, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendLine(std::string& bytes, const char* format, ...)
{
    char line[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    bytes += line;
}

std::string WaveformBytes(const ResultPlot* plot, const ResultVector* v, char mode, bool ascii)
{
    const bool complex = v->complexData != nullptr;
    std::string bytes = "Version: 1\n";
    bytes += ascii ? "Type: ascii\n" : "Type: binary\n";
    bytes += complex ? "Data: complex\n" : "Data: real\n";
    const int sweeps = CountSweeps(plot);
    // The line is left out for a plot that is not DC; the reader then keeps its default of 0
    // sweeps.
    if (sweeps > 0) AppendLine(bytes, "Sweeps: %d\n", sweeps);
    if (mode == 'B') bytes += "Output: Decibels\n";
    if (mode == 'D') bytes += "Phase: Degrees\n";
    if (mode == 'R') bytes += "Phase: Radians\n";
    // Must stay the last header line, since the reader takes what follows it as values.
    AppendLine(bytes, "Points: %d\n", v->length);
    for (int i = 0; i < v->length; ++i) {
        if (!complex) {
            // %e keeps six decimals, so the text form is less exact than the binary one.
            if (ascii) AppendLine(bytes, "%d\t%e\n", i, v->realData[i]);
            else AppendDouble(bytes, v->realData[i]);
            continue;
        }
        const ComplexValue point = OutputPoint(v->complexData[i], mode);
        if (ascii) {
            AppendLine(bytes, "%d\t%e %e\n", i, point.real, point.imag);
        } else {
            AppendDouble(bytes, point.real);
            AppendDouble(bytes, point.imag);
        }
    }
    return bytes;
}

ResultVector* VectorNamedExactly(const ResultPlot* plot, const char* name)
{
    for (ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (v->name && name && std::strcmp(v->name, name) == 0) return v;
    return nullptr;
}

// A complex scale counts by its real part. The caller must have checked that one of the two arrays
// exists and that i is in range.
double ScaleValue(const ResultVector* scale, int i)
{
    return scale->realData ? scale->realData[i] : scale->complexData[i].real;
}

// What the header of a waveform file says.
struct WaveHeader {
    bool typeKnown = false;
    bool binary = false;
    // Kept as a bit so that it can be tested against the caller's expected kinds; 0 matches none
    // of them.
    int dataKind = 0;  // kWaveReal, kWaveComplex, 0 unknown
    int sweeps = 0;
    long long points = 0;
};

// Reads the value after a keyword; false at the end of the line's words.
bool TakeWord(char** cursor, char** word)
{
    // Splits the line in place by writing terminators into it, so the words point into the
    // caller's buffer and last no longer than it does.
    static const char kBlanks[] = " \t\r\n";
    char* p = *cursor + std::strspn(*cursor, kBlanks);
    if (!*p) return false;
    char* end = p + std::strcspn(p, kBlanks);
    // Steps past the blank it replaced, but stays on the line's own terminator, so the next call
    // finds no word there.
    if (*end) *end++ = '\0';
    *word = p;
    *cursor = end;
    return true;
}

// Takes the leading number and ignores what follows: "12x" gives 12, "x" gives 0.
long long DecimalOf(const char* text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end == text ? 0 : value;
}

// What a header line held.
constexpr int kSawData = 1;
constexpr int kSawPoints = 2;

// One header line: kSawData and kSawPoints as it held the words.
int ReadHeaderLine(char* line, WaveHeader& header)
{
    int saw = 0;
    char* cursor = line;
    char* word = nullptr;
    while (TakeWord(&cursor, &word)) {
        char* value = nullptr;
        const bool version = StrEqualNoCase(word, "Version:"), type = StrEqualNoCase(word, "Type:");
        const bool data = StrEqualNoCase(word, "Data:"), sweeps = StrEqualNoCase(word, "Sweeps:");
        const bool count = StrEqualNoCase(word, "Points:");
        // Unknown words are skipped one at a time, which passes over "Output: Decibels" and the
        // phase lines.
        if (!(version || type || data || sweeps || count)) continue;
        const bool hasValue = TakeWord(&cursor, &value);
        // The keyword counts as seen even without a value: a bare "Points:" still ends the header,
        // and its count of 0 then yields no vector.
        if (count) saw |= kSawPoints;
        if (data) saw |= kSawData;
        if (!hasValue) continue;
        if (type && (StrEqualNoCase(value, "ascii") || StrEqualNoCase(value, "binary"))) {
            header.typeKnown = true;
            header.binary = StrEqualNoCase(value, "binary");
        }
        if (data) header.dataKind = StrEqualNoCase(value, "real") ? kWaveReal
                                    : StrEqualNoCase(value, "complex") ? kWaveComplex : 0;
        if (sweeps) header.sweeps = static_cast<int>(DecimalOf(value));
        if (count) header.points = DecimalOf(value);
    }
    return saw;
}

// Makes a zeroed vector that the caller owns and gives back with FreeVector. On a failed
// allocation the half-built one is freed and null returned.
ResultVector* NewWaveVector(const char* name, int points, bool real)
{
    ResultVector* v = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
    if (!v) return nullptr;
    v->name = static_cast<char*>(std::calloc(std::strlen(name) + 1, 1));
    if (v->name) std::strcpy(v->name, name);
    v->flags = real ? kVectorReal : kVectorComplex;
    v->length = v->declaredLength = points;
    if (real) v->realData = static_cast<double*>(std::calloc(points, sizeof(double)));
    else v->complexData = static_cast<ComplexValue*>(std::calloc(points, sizeof(ComplexValue)));
    // calloc left the array that was not asked for null, so this test finds a failure of the one
    // that was.
    if (!v->name || !(v->realData || v->complexData)) {
        FreeVector(v);
        return nullptr;
    }
    return v;
}

bool ReadPoint(int file, const WaveHeader& header, double* real, double* imag)
{
    const bool complex = header.dataKind == kWaveComplex;
    *imag = 0;
    if (header.binary) {
        // FileRead fills the double directly; a complex point is two of them, real part first.
        if (FileRead(file, sizeof *real, real) != kFileOk) return false;
        return !complex || FileRead(file, sizeof *imag, imag) == kFileOk;
    }
    char line[kHeaderLineSize];
    if (FileReadLine(file, line, sizeof line) != kFileOk) return false;
    // The index at the start of a text line is read to step over it; the place in the vector comes
    // from the order of the lines.
    int index = 0;
    if (complex) return std::sscanf(line, "%d %lf %lf", &index, real, imag) == 3;
    return std::sscanf(line, "%d %lf", &index, real) == 2;
}

// The values after the header; null when the file ends early or holds
// fewer bytes than its count needs.
ResultVector* ReadValues(int file, const WaveHeader& header, const char* name, bool real)
{
    long position = 0;
    int64_t size = 0;
    if (GetFilePos(file, &position) != kFileOk || GetFileSize(file, &size) != kFileOk) return nullptr;
    const int64_t left = size - position;
    // Binary points take 8 or 16 bytes; a text entry at least 4 ("0 0\n").
    const int64_t perPoint = header.binary ? (header.dataKind == kWaveComplex ? 16 : 8) : 4;
    // Checked before allocating, so a damaged count cannot ask for more memory than the file could
    // fill. With 100 bytes left, binary complex data may hold 100 / 16 = 6 points. Dividing also
    // avoids the overflow that multiplying a huge count could cause.
    if (header.points > left / perPoint) return nullptr;
    const int points = static_cast<int>(header.points);
    ResultVector* v = NewWaveVector(name, points, real);
    if (!v) return nullptr;
    for (int i = 0; i < points; ++i) {
        double re = 0, im = 0;
        if (!ReadPoint(file, header, &re, &im)) {
            FreeVector(v);
            return nullptr;
        }
        // When the caller accepts both kinds, complex data goes into a real vector and loses its
        // imaginary part.
        if (real) v->realData[i] = re;
        else v->complexData[i] = {re, im};
    }
    return v;
}

// Cuts the folder and the last extension: "runs/out.v2.wtr" becomes "out.v2".
void SetWaveLabelFromPath(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    std::string name(base);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    CopyString(WaveLabel, name.c_str());
}

}  // namespace

int CheckWavePointCount(long count)
{
    return count >= kWaveMinPoints && count <= kWaveMaxPoints ? 0 : IDS_WAVE_POINT_RANGE;
}

int WaveFileExtension(const char* plotName, char* out, size_t size, bool store)
{
    const char* name = plotName ? plotName : "";
    // Testing name[0] first keeps an empty name from being read past its end; such a name, like a
    // null one, counts as transient.
    const bool notTransient = name[0] && std::toupper(static_cast<unsigned char>(name[1])) == 'C';
    const bool ac = notTransient && std::toupper(static_cast<unsigned char>(name[0])) == 'A';
    CopyString(out, size, !notTransient ? ".wtr" : ac ? ".wac" : ".wdc");
    if (!notTransient) return store ? IDS_STORE_TRAN_WAVEFORM : IDS_RECALL_TRAN_WAVEFORM;
    if (ac) return store ? IDS_STORE_AC_WAVEFORM : IDS_RECALL_AC_WAVEFORM;
    return store ? IDS_STORE_DC_WAVEFORM : IDS_RECALL_DC_WAVEFORM;
}

int CountSweeps(const ResultPlot* plot)
{
    if (!plot || !plot->name || std::strncmp(plot->name, "DC", 2) != 0) return 0;
    const ResultVector* scale = plot->vectors;
    // A DC plot without a usable scale still counts as one sweep, since 0 stands for a plot that
    // is not DC.
    if (!scale || !(scale->realData || scale->complexData) || scale->length < 2) return 1;
    int sweeps = 1;
    // A nested sweep starts over each time: 0, 1, 2, 0, 1, 2 steps back once and gives 2.
    for (int i = 1; i < scale->length; ++i)
        if (ScaleValue(scale, i) < ScaleValue(scale, i - 1)) ++sweeps;
    return sweeps;
}

int LinearPointCount(const ResultPlot* plot)
{
    if (!plot) return 0;
    if (plot->linearPoints > 0) return plot->linearPoints;
    const ResultVector* scale = plot->vectors;
    if (!scale || !(scale->realData || scale->complexData) || scale->length < 1) return 0;
    const int n = scale->length;
    double lowest = ScaleValue(scale, 0), highest = lowest;
    double step = n > 1 ? std::fabs(ScaleValue(scale, 1) - ScaleValue(scale, 0)) : 0;
    for (int i = 1; i < n; ++i) {
        const double value = ScaleValue(scale, i);
        // For 0, 1, 1.5, 10 the smallest step is 0.5 and the range 10, so the ratio is 20 and 20
        // points are returned.
        step = std::fmin(step, std::fabs(value - ScaleValue(scale, i - 1)));
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
    }
    const double ratio = (highest - lowest) / step;
    // No step (one point, or equal values) or a damaged scale: the points.
    if (!(ratio == ratio) || n > ratio) return n;
    return ratio < kWaveMaxPoints ? static_cast<int>(ratio) : kWaveMaxPoints;
}

int StoreWaveform(ResultPlot* plot, const char* vectorName, const char* path, char mode, int count, bool ascii)
{
    // Refuses a missing vector or path before the resampling, which changes the caller's plot.
    if (!VectorNamedExactly(plot, vectorName) || !path || !path[0]) return 0;
    if (plot->linearPoints != count && plot->vectors) LinearizePlot(plot, plot->vectors->length, count);
    // The resampling may have replaced the vector's data.
    const ResultVector* v = VectorNamedExactly(plot, vectorName);
    if (!v || !(v->realData || v->complexData)) return 0;
    const std::string bytes = WaveformBytes(plot, v, mode, ascii);
    return RewriteFile(path, bytes.data(), bytes.size()) == kFileOk ? 1 : 0;
}

// The caller owns the vector returned. After the file is open, each way out of the loop leads to
// the one FileClose.
ResultVector* ReadWaveformFile(const char* path, const char* label, int expectedKind, int expectedSweeps,
                               int* error)
{
    int file = -1;
    *error = 0;
    if (!path || FileOpen(path, &file, kFileModeRead) != kFileOk) return nullptr;
    WaveHeader header;
    ResultVector* v = nullptr;
    char line[kHeaderLineSize];
    while (FileReadLine(file, line, sizeof line) == kFileOk) {
        const int saw = ReadHeaderLine(line, header);
        // A wrong kind stops the read at once, while a wrong sweep count below only sets the error
        // and still reads the values.
        if ((saw & kSawData) && !(header.dataKind & expectedKind)) {
            *error = IDS_WAVE_DATA_MISMATCH;
            break;
        }
        if (!(saw & kSawPoints)) continue;
        if (header.sweeps != expectedSweeps) *error = IDS_WAVE_SWEEPS_MISMATCH;
        // Type and kind must be known by the "Points:" line, because later lines are no longer
        // header; a count of 0 or less gives no vector.
        if (header.typeKnown && header.dataKind && header.points > 0) {
            // Set before the values are read, so WaveLabel changes even if they turn out to be cut
            // short.
            SetWaveLabelFromPath(path);
            char name[kWaveLabelSize];
            CopyString(name, label && label[0] ? label : WaveLabel);
            v = ReadValues(file, header, name, (expectedKind & kWaveReal) != 0);
        }
        break;
    }
    FileClose(file);
    return v;
}

std::string WaveformLabelText(const char* typed, bool persistent)
{
    char label[kWaveLabelSize];
    // The cut comes before the trim, so leading blanks use up part of the 14 characters. The "*"
    // is added afterwards and can make the label 15 long.
    CopyString(label, kWaveLabelTypedLength + 1, typed ? typed : "");
    TrimSpaces(label);
    return persistent ? std::string("*") + label : std::string(label);
}

std::string WaveLabelWithCount(const char* label, int count)
{
    return std::string(label ? label : "") + "\t" + std::to_string(count);
}

// The first tab divides the text: "out\t256" gives "out" and 256, and without a tab the whole text
// is the label.
void SplitWaveLabel(const char* text, std::string* label, int* count)
{
    const std::string all = text ? text : "";
    const size_t tab = all.find('\t');
    *label = all.substr(0, tab);
    *count = tab == std::string::npos ? 0 : static_cast<int>(DecimalOf(all.c_str() + tab + 1));
}

WaveformRequest ParseWaveformRequest(const char* text)
{
    std::string fields[4];
    const std::string all = text ? text : "";
    size_t at = 0;
    // The bound lets a tab at the very end yield one more empty field; fields not reached stay
    // empty and take the defaults below. "V(1)\tAC\t100\tout.wac" gives vector V(1), 100 points
    // and file out.wac.
    for (int i = 0; i < 4 && at <= all.size(); ++i) {
        const size_t tab = all.find('\t', at);
        fields[i] = all.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
        if (tab == std::string::npos) break;
        at = tab + 1;
    }
    // The fourth field goes into the second member, as the structure's order differs from the
    // text's.
    WaveformRequest request{fields[0], fields[3], static_cast<int>(DecimalOf(fields[2].c_str())), 0, 0};
    if (request.count <= 0) request.count = kDefaultWavePoints;
    if (StrEqualNoCase(fields[1].c_str(), "AC")) {
        request.windowKind = kWaveWindowAc;
        request.analysisBit = kAnalysisAc;
    } else if (StrEqualNoCase(fields[1].c_str(), "DC")) {
        request.windowKind = kWaveWindowDc;
        request.analysisBit = kAnalysisDc;
    } else {
        request.windowKind = kWaveWindowTransient;
        request.analysisBit = kAnalysisTran;
    }
    return request;
}
