/*
 * Turns a raw result file into a list of plots by reading it line by line and choosing a handler
 * from the keyword at the start. Header lines collect in one RawReadState, and a plot name line
 * opens the plot that the following lines fill. Flags and point count must come before the
 * variables, because each new vector copies them and sizes its arrays by them. Values go into
 * working arrays, are clamped, turned round for a descending DC sweep and then moved to their
 * final place. A failure while lines are read goes through Fail, which releases everything and
 * returns null.
 */
#include "analog/raw_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/raw_text.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// A read takes at most 511 characters; a longer line comes as several.
constexpr int kLineSize = 512;
// LimitValue cuts larger magnitudes to this: 1e40 becomes 1e36 and minus infinity becomes -1e36.
constexpr double kValueLimit = 1e36;
constexpr double kZeroLimit = 1e-36;
// Longest number text of a value; anything longer is damage.
constexpr size_t kValueTokenSize = 128;

// The values index kCaptions in ReadValues, so both must keep the same order.
enum PlotKindCode { kPlotTransient, kPlotAc, kPlotDc, kPlotOperatingPoint };

// What the line handlers share. It holds the open file, the plot list and the pending strings
// until Fail or the end of ReadRawFile disposes of them.
struct RawReadState {
    int file = -1;
    UiHandle owner = nullptr;
    int64_t fileSize = 0;
    ResultPlot* plots = nullptr;
    ResultPlot* current = nullptr;
    // Title and date are read before the plot exists, so they wait here until StartPlot hands them
    // over.
    char* pendingTitle = nullptr;
    char* pendingDate = nullptr;
    // Copied into each vector as it is declared. StartPlot resets them, so a flags line has to
    // follow the plot name.
    uint16_t flags = 0;
    int variableCount = 0;
    int pointCount = 0;
    int plotKind = kPlotTransient;
    // Makes an error show "Binary Data" instead of the offending text; a title line clears it
    // again.
    int binary = 0;
    bool valuesRead = false;  // of the current plot
};

// Carriage returns count as blank, so an empty line that ends in CR LF is not taken for an
// unexpected one.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// An empty string is blank too; ReadVariables relies on this when nothing follows its keyword.
bool IsBlankLine(const char* line)
{
    for (; *line; ++line) {
        if (!IsBlank(*line)) return false;
    }
    return true;
}

// The value of a keyword line: after `runs` runs of non-blank characters
// and the blanks behind each, up to the line feed.
std::string KeywordValue(const char* line, int runs)
{
    // "No. Points: 250" with two runs skips "No." and "Points:" and gives "250". A keyword with
    // nothing behind it gives an empty string.
    const char* at = line;
    for (int r = 0; r < runs; ++r) {
        while (*at && *at != ' ' && *at != '\t' && *at != '\n') ++at;
        while (*at == ' ' || *at == '\t') ++at;
    }
    const char* end = std::strchr(at, '\n');
    // A line cut at the buffer size has no line feed; its value then runs to the end of the text.
    return end ? std::string(at, end) : std::string(at);
}

// A title or date keeps no carriage return of a CR LF line end.
std::string ValueWithoutCr(const char* line)
{
    std::string value = KeywordValue(line, 1);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
}

// Kept inside what the plots can draw; written without branches on the
// value so the binary loop stays fast.
inline double LimitValue(double v)
{
    // Has to come first: the comparisons below are all false for NaN and would let it through.
    v = (v == v) ? v : 0.0;  // NaN
    v = v > kValueLimit ? kValueLimit : v;
    v = v < -kValueLimit ? -kValueLimit : v;
    return std::fabs(v) < kZeroLimit ? 0.0 : v;
}

// Frees the allocated token after copying it, so callers have nothing to release. False at the end
// of the text.
bool NextToken(const char** cursor, std::string* out)
{
    char* token = GetRawToken(cursor);
    if (!token) return false;
    *out = token;
    std::free(token);
    return true;
}

// Gives up the whole read. The state is emptied before RawReadError closes the file and frees the
// plots, so it keeps no handle or pointer to something already released.
ResultPlot* Fail(RawReadState& s, int id, const char* argument)
{
    // No plot owns these yet, so freeing the plot list would not reach them.
    std::free(s.pendingTitle);
    std::free(s.pendingDate);
    s.pendingTitle = s.pendingDate = nullptr;
    const int f = s.file;
    s.file = -1;
    ResultPlot* plots = s.plots;
    s.plots = nullptr;
    return RawReadError(plots, nullptr, id, argument, f, s.binary);
}

// Vectors that carry one number per point in a complex binary plot.
bool StoresRealPartOnly(const ResultVector* v)
{
    // The mark keeps a device voltage apart from a node voltage, which is stored as a pair.
    // ReadRawFile turns it into a plain voltage at the end.
    return v->type == kTypeCurrent || v->type == kTypePower || v->type == kDeviceVoltageMark;
}

// A vector declared with 100 points keeps 100 even if a later line raises the count to 120,
// because its arrays hold no more.
int StoredCount(const ResultVector* v, int pointCount)
{
    return pointCount < v->declaredLength ? pointCount : v->declaredLength;
}

void StoreValue(ResultVector* v, int point, double real, double imag)
{
    // Values past the declared length have been read from the file but are dropped.
    if (point >= v->declaredLength) return;
    v->workReal[point] = LimitValue(real);
    if (v->workImag) v->workImag[point] = LimitValue(imag);
}

// Returns false when memory runs out.
bool StartPlot(RawReadState& s, const char* line)
{
    std::string name = KeywordValue(line, 1);
    if (name.size() > 1 && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    // The first letter alone decides, in upper case: "AC Analysis" is AC, "DC transfer" is DC,
    // "Operating Point" an operating point. Other names, and an empty one, count as transient.
    switch (name.empty() ? '\0' : name[0]) {
        case 'A': s.plotKind = kPlotAc; break;
        case 'D': s.plotKind = kPlotDc; break;
        case 'O': s.plotKind = kPlotOperatingPoint; break;
        default: s.plotKind = kPlotTransient; break;
    }
    ResultPlot* plot = static_cast<ResultPlot*>(std::calloc(1, sizeof(ResultPlot)));
    if (!plot) return false;
    plot->name = CopyStringAlloc(name.c_str());
    plot->title = s.pendingTitle ? s.pendingTitle : CopyStringAlloc("default title");
    plot->date = s.pendingDate ? s.pendingDate : CopyStringAlloc("Today");
    // The plot owns both strings now; left here they would be freed twice.
    s.pendingTitle = s.pendingDate = nullptr;
    // Linked in before the strings are checked, so that Fail frees a half-built plot along with
    // the list.
    plot->next = s.plots;
    s.plots = plot;
    s.current = plot;
    // Flags and variable count of the plot before must not carry over. The point count stays until
    // another line sets it.
    s.flags = kVectorFromRawFile;
    s.variableCount = 0;
    s.valuesRead = false;
    return plot->name && plot->title && plot->date;
}

// Type rules of a declared vector: its type name, then an "@" device
// parameter's bracketed letter, then a node number named after its unit.
void ApplyTypeRules(ResultVector* v, const std::string& typeName)
{
    v->type = VectorTypeNumber(typeName.c_str());
    // Binds to a temporary string copied from v->name, so it stays readable after v->name is freed
    // below.
    const std::string& name = v->name;
    if (name[0] == '@') {
        // A bracket counts when it holds one or two characters, and the first such bracket
        // decides: "@q1[ic]" becomes a current by its 'i', while "@m1[vds]" keeps its declared
        // type.
        for (size_t open = name.find('[', 1); open != std::string::npos; open = name.find('[', open + 1)) {
            const bool closed = (open + 2 < name.size() && name[open + 2] == ']') ||
                                (open + 3 < name.size() && name[open + 3] == ']');
            if (!closed) continue;
            switch (name[open + 1]) {
                case 'i': v->type = kTypeCurrent; break;
                case 'p': v->type = kTypePower; break;
                case 'v': v->type = kDeviceVoltageMark; break;
                default: break;
            }
            break;
        }
    }
    // With the abbreviation V, node "5" becomes "V(5)", the form the ground vector's name has too.
    if (name[0] >= '0' && name[0] <= '9') {
        const char* abbrev = VectorTypeAbbrev(v->type);
        if (abbrev) {
            std::string renamed = std::string(abbrev) + "(" + name + ")";
            std::free(v->name);
            v->name = CopyStringAlloc(renamed.c_str());
        }
    }
}

// Reads one variable line into a new vector at the head of the chain.
// Returns 0 or the message id of the failure, with its argument.
int ReadVariable(RawReadState& s, const char* line, std::string* argument)
{
    const char* cursor = line;
    std::string index, name, typeName;
    // The index is read just to step over it; the order of the lines decides the order of the
    // vectors.
    if (!NextToken(&cursor, &index) || !NextToken(&cursor, &name) || !NextToken(&cursor, &typeName)) {
        *argument = line;
        return IDS_RAW_BAD_VARIABLE;
    }
    ResultVector* v = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
    if (!v) return IDS_RAW_NO_MEMORY;
    ResultPlot* plot = s.current;
    // Linked in before the later steps can fail, so the vector goes away with its plot. The chain
    // grows at its head and stays in reverse order until ReadValues turns it round.
    v->next = plot->vectors;
    plot->vectors = v;
    // The first variable declared becomes the scale of the plot.
    if (!plot->scale) plot->scale = v;
    v->flags = s.flags;
    v->plot = plot;
    v->declaredLength = s.pointCount;
    v->name = CopyStringAlloc(name.c_str());
    if (!v->name) return IDS_RAW_NO_MEMORY;
    ApplyTypeRules(v, typeName);

    std::string option;
    while (NextToken(&cursor, &option)) {
        const char* value = std::strchr(option.c_str(), '=');
        value = value ? value + 1 : "";
        if (PrefixNoCase("min=", option.c_str()) || PrefixNoCase("max=", option.c_str())) {
            const bool isMin = PrefixNoCase("min=", option.c_str());
            double number = 0.0;
            const char* at = value;
            // The whole text must be a number: "max=5k" gives 5000, "max=5%" is refused.
            if (!NumParse(&at, 1, &number)) {
                *argument = option;
                return IDS_RAW_BAD_ARG;
            }
            if (isMin) {
                v->minimum = number;
                v->flags |= kVectorMinGiven;
            } else {
                v->maximum = number;
                v->flags |= kVectorMaxGiven;
            }
        } else if (PrefixNoCase("color=", option.c_str())) {
            // A repeated setting replaces the earlier text.
            std::free(v->colour);
            v->colour = CopyStringAlloc(value);
        } else if (PrefixNoCase("scale=", option.c_str())) {
            std::free(v->scaleName);
            v->scaleName = CopyStringAlloc(value);
        } else if (PrefixNoCase("grid=", option.c_str())) {
            v->gridKind = ScanDecimal(value);
        } else if (PrefixNoCase("plot=", option.c_str())) {
            v->plotKind = ScanDecimal(value);
        } else {
            *argument = option;
            return IDS_RAW_BAD_VAR_PARAM;
        }
    }
    // At least one element, because calloc may return null for zero, which would look like a lack
    // of memory.
    const size_t count = s.pointCount > 0 ? static_cast<size_t>(s.pointCount) : 1;
    v->workReal = static_cast<double*>(std::calloc(count, sizeof(double)));
    if (!v->workReal) return IDS_RAW_NO_MEMORY;
    // In a complex plot each vector gets an imaginary array, even one that stores a single number
    // per point in binary; there it is filled with zeros.
    if (v->flags & kVectorComplex) {
        v->workImag = static_cast<double*>(std::calloc(count, sizeof(double)));
        if (!v->workImag) return IDS_RAW_NO_MEMORY;
    }
    return 0;
}

int ReadVariables(RawReadState& s, const char* line, std::string* argument)
{
    // Every value takes at least one byte of the file, so a count the file
    // cannot hold is damage and is never allocated.
    const int64_t values = static_cast<int64_t>(s.pointCount) * (s.variableCount > 0 ? s.variableCount : 1);
    // In 64 bits the product of two ints cannot overflow. 1000 points of 20 variables call for a
    // file of at least 20000 bytes. Once the values are in, the plot's vectors are finished and no
    // more may be added.
    if (s.valuesRead || values > s.fileSize) return IDS_RAW_BAD_RAWFILE;
    std::string first = KeywordValue(line, 1);
    char buffer[kLineSize];
    for (int i = 0; i < s.variableCount; ++i) {
        std::string text;
        // The first variable may stand on the keyword line itself; otherwise it comes from the
        // next line like the others.
        if (i == 0 && !IsBlankLine(first.c_str())) {
            text = first;
        } else {
            if (FileReadLine(s.file, buffer, sizeof buffer) != kFileOk) return IDS_RAW_BAD_RAWFILE;
            text = buffer;
        }
        const int failure = ReadVariable(s, text.c_str(), argument);
        if (failure) return failure;
    }
    return 0;
}

// Restores the order of the variable lines, which both value readers follow, and brings the first
// declared vector back to the head.
void ReverseChain(ResultPlot* plot)
{
    ResultVector* reversed = nullptr;
    for (ResultVector* v = plot->vectors; v;) {
        ResultVector* next = v->next;
        v->next = reversed;
        reversed = v;
        v = next;
    }
    plot->vectors = reversed;
}

// Takes the next number text, across line ends if need be, and consumes the blank behind it. False
// when the file ends first or the text grows too long.
bool ReadTextValue(int f, std::string* token)
{
    token->clear();
    int c;
    while ((c = FileReadChar(f)) >= 0 && IsBlank(static_cast<char>(c))) {
    }
    while (c >= 0 && !IsBlank(static_cast<char>(c))) {
        if (token->size() >= kValueTokenSize) return false;
        *token += static_cast<char>(c);
        c = FileReadChar(f);
    }
    return !token->empty();
}

// Sets end to the first character behind the number, where ReadTextValues looks for the comma of a
// complex value.
bool ParseReal(const char* text, const char** end, double* value)
{
    char* stop = nullptr;
    *value = std::strtod(text, &stop);
    if (stop == text) return false;
    *end = stop;
    return true;
}

// A point is its index followed by one value for each vector, with the line breaks falling
// anywhere between them.
bool ReadTextValues(RawReadState& s)
{
    std::string token;
    for (int point = 0; point < s.pointCount; ++point) {
        if (!ReadTextValue(s.file, &token)) return false;  // the point index
        for (ResultVector* v = s.current->vectors; v; v = v->next) {
            if (!ReadTextValue(s.file, &token)) return false;
            const char* end = nullptr;
            double real = 0.0, imag = 0.0;
            if (!ParseReal(token.c_str(), &end, &real)) return false;
            if (v->flags & kVectorComplex) {
                // "1.5,2" arrives as one token and "1.5, 2" as two, so a comma at the end of the
                // token means that the imaginary part is the next one. Without a comma it stays
                // zero.
                if (*end == ',') {
                    if (end[1] == '\0') {
                        if (!ReadTextValue(s.file, &token)) return false;
                        end = token.c_str();
                    } else {
                        ++end;
                    }
                    const char* rest = nullptr;
                    if (!ParseReal(end, &rest, &imag)) imag = 0.0;
                }
            }
            StoreValue(v, point, real, imag);
        }
    }
    return true;
}

double DecodeDouble(const unsigned char* bytes)
{
    uint64_t bits = 0;
    // Starts at the last byte, so the first one ends up lowest: 00 00 00 00 00 00 F0 3F gives
    // 0x3FF0000000000000, which is 1.0.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads whole rows in chunks of about 64 KB. In a complex plot of a frequency, a node voltage and
// a device current the widths are 2, 2 and 1, so a row has 5 doubles or 40 bytes, the offsets are
// 0, 16 and 32, and a chunk takes 1638 rows.
bool ReadBinaryValues(RawReadState& s)
{
    // The numbers of one point, vector by vector: two for a complex vector
    // unless it holds a current, a power or a device voltage.
    std::vector<ResultVector*> vectors;
    std::vector<uint8_t> widths;
    size_t rowDoubles = 0;
    for (ResultVector* v = s.current->vectors; v; v = v->next) {
        const uint8_t width = ((v->flags & kVectorComplex) && !StoresRealPartOnly(v)) ? 2 : 1;
        vectors.push_back(v);
        widths.push_back(width);
        rowDoubles += width;
    }
    // Without vectors rowBytes would be zero and the division below would fail.
    if (rowDoubles == 0 || s.pointCount <= 0) return true;
    const size_t rowBytes = rowDoubles * 8;
    const size_t rowsPerChunk = rowBytes >= 65536 ? 1 : 65536 / rowBytes;
    std::vector<unsigned char> chunk(rowsPerChunk * rowBytes);
    const bool littleEndianHost = [] {
        const uint16_t probe = 1;
        unsigned char first;
        std::memcpy(&first, &probe, 1);
        return first == 1;
    }();
    std::vector<size_t> offsets;  // of each vector's first number in a row
    // The step adds widths[k] before k moves on, so each offset is the sum of the widths in front
    // of it.
    for (size_t k = 0, at = 0; k < vectors.size(); at += 8 * widths[k], ++k) offsets.push_back(at);
    for (int point = 0; point < s.pointCount;) {
        const size_t rows = std::min(rowsPerChunk, static_cast<size_t>(s.pointCount - point));
        if (FileRead(s.file, rowBytes * rows, chunk.data()) != kFileOk) return false;
        // Vector by vector through the chunk: each array is written in order.
        for (size_t k = 0; k < vectors.size(); ++k) {
            ResultVector* v = vectors[k];
            // Rows past a vector's declared length still pass through the chunk, which keeps the
            // file position right, but are not stored.
            const int stop = std::min(point + static_cast<int>(rows), v->declaredLength);
            const unsigned char* at = chunk.data() + offsets[k];
            double* real = v->workReal;
            double* imag = v->workImag;
            for (int p = point; p < stop; ++p, at += rowBytes) {
                double re, im = 0.0;
                if (littleEndianHost) {
                    // Copied bytewise, because reading the buffer through a double pointer would
                    // break the aliasing rule.
                    std::memcpy(&re, at, 8);
                    if (widths[k] == 2) std::memcpy(&im, at + 8, 8);
                } else {
                    re = DecodeDouble(at);
                    if (widths[k] == 2) im = DecodeDouble(at + 8);
                }
                real[p] = LimitValue(re);
                if (imag) imag[p] = LimitValue(im);
            }
        }
        point += static_cast<int>(rows);
    }
    return true;
}

template <typename T>
void ReverseArray(T* values, int n)
{
    for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(values[i], values[j]);
}

// A descending DC sweep is stored ascending, every vector with its scale.
void ReverseDescendingSweep(RawReadState& s)
{
    ResultPlot* plot = s.current;
    ResultVector* scale = plot->vectors;
    // The first two scale values show the direction, so at least two must be stored.
    if (s.plotKind != kPlotDc || s.pointCount < 2 || !scale || StoredCount(scale, s.pointCount) < 2) return;
    // A sweep of 5, 4, 3 becomes 3, 4, 5; equal first values leave the order alone. This has to
    // run before FinishVectors, which gives up the working arrays.
    if (!(scale->workReal[0] > scale->workReal[1])) return;
    for (ResultVector* v = plot->vectors; v; v = v->next) {
        const int n = StoredCount(v, s.pointCount);
        ReverseArray(v->workReal, n);
        if (v->workImag) ReverseArray(v->workImag, n);
    }
}

// Moves the working values into their final arrays. Returns false when
// memory runs out.
bool FinishVectors(RawReadState& s)
{
    for (ResultVector* v = s.current->vectors; v; v = v->next) {
        const int n = StoredCount(v, s.pointCount);
        if (v->flags & kVectorComplex) {
            const size_t count = n > 0 ? static_cast<size_t>(n) : 1;
            v->complexData = static_cast<ComplexValue*>(std::calloc(count, sizeof(ComplexValue)));
            if (!v->complexData) return false;
            for (int i = 0; i < n; ++i) v->complexData[i] = {v->workReal[i], v->workImag ? v->workImag[i] : 0.0};
            std::free(v->workReal);
            std::free(v->workImag);
        } else {
            // A real vector takes over the working array itself, while a complex one is copied
            // into pairs above.
            v->realData = v->workReal;
            std::free(v->workImag);
        }
        v->workReal = v->workImag = nullptr;
        v->length = n;
    }
    return true;
}

// Returns 0 or the message id of the failure, with its argument.
int ReadValues(RawReadState& s, const char* line, std::string* argument)
{
    ResultPlot* plot = s.current;
    if (s.valuesRead) return IDS_RAW_BAD_RAWFILE;
    // The file gives the values in the order of the variable lines, so the chain must be turned
    // before they are read.
    ReverseChain(plot);
    for (ResultVector* v = plot->vectors; v; v = v->next) {
        // Scale names are resolved only now, so a vector may name one that is declared after it.
        // The first match in file order wins and its pointer replaces the name.
        if (!v->scaleName) continue;
        ResultVector* match = nullptr;
        for (ResultVector* w = plot->vectors; w && !match; w = w->next) {
            if (StrEqualNoCase(w->name, v->scaleName)) match = w;
        }
        if (!match) {
            *argument = v->scaleName;
            return IDS_RAW_NO_SUCH_VECTOR;
        }
        v->scale = match;
        std::free(v->scaleName);
        v->scaleName = nullptr;
    }
    static constexpr int kCaptions[] = {IDS_RAW_READING_TRAN, IDS_RAW_READING_AC, IDS_RAW_READING_DC,
                                        IDS_RAW_READING_OP};
    char counts[64];
    std::snprintf(counts, sizeof counts, "%ld (x%d)", static_cast<long>(s.pointCount), s.variableCount);
    SetFrameCaption(kCaptions[s.plotKind], counts);
    // Set before the values are read, so that a failure among them is already logged as binary.
    s.binary = (line[0] != 'V' && line[0] != 'v');
    const bool read = s.binary ? ReadBinaryValues(s) : ReadTextValues(s);
    if (!read) return IDS_RAW_BAD_RAWFILE;
    s.valuesRead = true;
    ReverseDescendingSweep(s);
    // Up to the limit a plot gets its final arrays here; a larger one goes to LinearizePlot with
    // its working arrays still in place.
    if (s.pointCount <= kMaxRawPoints) {
        if (!FinishVectors(s)) return IDS_RAW_NO_MEMORY;
    } else {
        Ui.ShowMessageBox(s.owner, "Linearize Data", "NOTE", kUiOk);
        LinearizePlot(plot, s.pointCount, kMaxRawPoints);
    }
    return 0;
}

// Adds to the flags that later variable lines copy. "complex padded" sets kVectorComplex alone,
// since the padding words are accepted without effect.
int ReadFlags(RawReadState& s, const char* line, std::string* argument)
{
    std::string value = KeywordValue(line, 1);
    const char* cursor = value.c_str();
    std::string word;
    while (NextToken(&cursor, &word)) {
        if (StrEqualNoCase(word.c_str(), "real")) {
            s.flags |= kVectorReal;
        } else if (StrEqualNoCase(word.c_str(), "complex")) {
            s.flags |= kVectorComplex;
        } else if (!StrEqualNoCase(word.c_str(), "padded") && !StrEqualNoCase(word.c_str(), "unpadded")) {
            *argument = word;
            return IDS_RAW_UNKNOWN_FLAG;
        }
    }
    return 0;
}

// The parsed items hold copies of their text, so the words can be freed at once. New items go
// behind those of earlier option lines; if there are none, the list stays as it was.
void AppendOptions(ResultPlot* plot, const char* line)
{
    std::string value = KeywordValue(line, 1);
    WordList* words = LexLine(value.c_str());
    OptionVariable* items = ParseSetForm(words);
    FreeWordList(words);
    OptionVariable** end = &plot->options;
    while (*end) end = &(*end)->next;
    *end = items;
}

// Every plot ends with an all-zero voltage vector named after the ground
// node, a copy of the plot's last vector otherwise.
bool AppendGroundVector(ResultPlot* plot, int groundNode)
{
    ResultVector* last = plot->vectors;
    // A plot without vectors offers no shape to copy and gets no ground vector.
    if (!last) return true;
    while (last->next) last = last->next;
    ResultVector* ground = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
    if (!ground) return false;
    ground->flags = last->flags;
    ground->declaredLength = last->declaredLength;
    ground->length = last->length;
    ground->minimum = last->minimum;
    ground->maximum = last->maximum;
    ground->gridKind = last->gridKind;
    ground->plotKind = last->plotKind;
    ground->colour = CopyStringAlloc(last->colour);
    ground->plot = plot;
    ground->scale = last->scale;
    ground->type = kTypeVoltage;
    char name[32];
    std::snprintf(name, sizeof name, "V(%d)", groundNode);
    ground->name = CopyStringAlloc(name);
    const size_t count = last->length > 0 ? static_cast<size_t>(last->length) : 1;
    // calloc supplies the zeros. The kind of array follows the last vector, so it agrees with the
    // copied flags.
    if (last->realData) {
        ground->realData = static_cast<double*>(std::calloc(count, sizeof(double)));
    } else {
        ground->complexData = static_cast<ComplexValue*>(std::calloc(count, sizeof(ComplexValue)));
    }
    // Linked in before the check, so the caller's FreePlotList also frees a half-built ground
    // vector.
    last->next = ground;
    return ground->name && (ground->realData || ground->complexData);
}

}  // namespace

void LogRawMessage(int id, const MessageArg& argument)
{
    char format[kMessageTextSize];
    char message[kMessageTextSize];
    if (id < IDS_MESSAGE_FIRST || id > IDS_MESSAGE_LAST)
        CopyString(message, "ERROR\tInvalid Message ID#");
    else if (LoadStringText(id, format, sizeof format) == 0)
        CopyString(message, "ERROR\tCannot load message string");
    else
        FormatMessageText(message, sizeof message, format, argument);
    // The first tab parts title and body: "ERROR\tInvalid Message ID#" is logged as "ERROR:
    // Invalid Message ID#". Without a tab the body is empty.
    char* tab = std::strchr(message, '\t');
    const char* body = "";
    if (tab) {
        *tab = '\0';
        body = tab + 1;
    }
    if (RawLog == kNoRawLog) return;
    FileWriteText(RawLog, message);
    FileWriteText(RawLog, ": ");
    FileWriteText(RawLog, body);
    FileWriteText(RawLog, "\n");
}

ResultPlot* RawReadError(ResultPlot* plots, char* token, int id, const char* argument, int stream, int binary)
{
    if (stream >= 0) FileClose(stream);
    const char* shown = binary ? "Binary Data" : argument;
    // Logged before the frees, so an argument that points into the token or the plots can still be
    // read.
    LogRawMessage(id, shown ? MessageArg(shown) : MessageArg());
    std::free(token);
    FreePlotList(plots);
    return nullptr;
}

bool OpenRawLog(const char* path)
{
    CloseRawLog();
    int refNum = -1;
    if (FileCreate(path) != kFileOk || FileOpen(path, &refNum, kFileModeWrite) != kFileOk) return false;
    // Set only after both steps succeed; CloseRawLog has cleared it, so a failure leaves no log
    // open.
    RawLog = refNum;
    return true;
}

void CloseRawLog()
{
    if (RawLog == kNoRawLog) return;
    FileClose(RawLog);
    RawLog = kNoRawLog;
}

ResultPlot* ReadRawFile(UiHandle owner, const char* path, int groundNode)
{
    RawReadState s;
    s.owner = owner;
    if (!path || FileOpen(path, &s.file, kFileModeRead) != kFileOk) return nullptr;
    // With a size of 0 ReadVariables refuses a plot that has points, rather than allocate by a
    // count it cannot check.
    if (GetFileSize(s.file, &s.fileSize) != kFileOk || s.fileSize < 0) s.fileSize = 0;

    char line[kLineSize];
    std::string argument;
    while (FileReadLine(s.file, line, sizeof line) == kFileOk) {
        int failure = 0;
        argument.clear();
        if (PrefixNoCase("title:", line)) {
            s.binary = 0;
            std::free(s.pendingTitle);
            s.pendingTitle = CopyStringAlloc(ValueWithoutCr(line).c_str());
        } else if (PrefixNoCase("date:", line)) {
            std::free(s.pendingDate);
            s.pendingDate = CopyStringAlloc(ValueWithoutCr(line).c_str());
        } else if (PrefixNoCase("plotname:", line)) {
            // A new plot may start only when the one before has its values.
            if (s.current && !s.valuesRead) return Fail(s, IDS_RAW_BAD_RAWFILE, nullptr);
            if (!StartPlot(s, line)) return Fail(s, IDS_RAW_NO_MEMORY, nullptr);
        } else if (PrefixNoCase("flags:", line)) {
            failure = ReadFlags(s, line, &argument);
        } else if (PrefixNoCase("no. variables:", line)) {
            s.variableCount = ScanDecimal(KeywordValue(line, 2).c_str());
            // ScanDecimal gives 0 for a missing or negative number, so both end here.
            if (s.variableCount < 1) return Fail(s, IDS_RAW_NO_VARIABLES, nullptr);
        } else if (PrefixNoCase("no. points:", line)) {
            s.pointCount = ScanDecimal(KeywordValue(line, 2).c_str());
            if (s.pointCount < 1) return Fail(s, IDS_RAW_NO_POINTS, line);
        } else if (PrefixNoCase("command:", line)) {
        } else if (PrefixNoCase("option:", line)) {
            if (!s.current) return Fail(s, IDS_RAW_MISPLACED_OPTION, line);
            AppendOptions(s.current, line);
        } else if (PrefixNoCase("variables:", line)) {
            if (!s.current) return Fail(s, IDS_RAW_NO_PLOT_NAME, line);
            failure = ReadVariables(s, line, &argument);
        } else if (PrefixNoCase("values:", line) || PrefixNoCase("binary:", line)) {
            if (!s.current) return Fail(s, IDS_RAW_NO_PLOT_NAME, nullptr);
            failure = ReadValues(s, line, &argument);
        } else if (!IsBlankLine(line)) {
            return Fail(s, IDS_RAW_UNEXPECTED_LINE, line);
        }
        if (failure) return Fail(s, failure, argument.empty() ? nullptr : argument.c_str());
    }
    // A plot whose values never came is a cut-off file, not a result.
    if (s.current && !s.valuesRead) return Fail(s, IDS_RAW_BAD_RAWFILE, nullptr);
    FileClose(s.file);
    s.file = -1;
    // Left over when no plot name line followed the last title or date.
    std::free(s.pendingTitle);
    std::free(s.pendingDate);
    // Waits until the whole file is read, because binary rows are sized by the device voltage
    // mark.
    for (ResultPlot* plot = s.plots; plot; plot = plot->next) {
        for (ResultVector* v = plot->vectors; v; v = v->next) {
            if (v->type == kDeviceVoltageMark) v->type = kTypeVoltage;
        }
        if (!AppendGroundVector(plot, groundNode)) {
            FreePlotList(s.plots);
            // The file is closed and the plots are freed by now, so just the message is left to
            // write.
            return RawReadError(nullptr, nullptr, IDS_RAW_NO_MEMORY, nullptr, -1, 0);
        }
    }
    return s.plots;
}
