/*
 * Copies a raw file into the form the program reads, in one pass and without holding all points.
 * CopyNgspiceRaw builds a Copier, whose Run reads header lines up to a values keyword and then
 * hands the plot to CopyValues, which writes the new header and moves the values as bytes or
 * number by number. Header and values share one read position in Input and one pending piece in
 * Output, so they must be read and written in file order. Ranges for the watches are taken on the
 * way.
 */
#include "zephran/ngspice_raw.h"

#include "zephran/text_words.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// 1 MiB: the largest input buffer, the amount at which pending output is written, and the target
// size of a block of rows.
constexpr size_t kChunkBytes = size_t{1} << 20;

// ngspice's file through a buffer: header lines, text tokens and raw bytes.
struct Input {
    const ByteReader& read;
    // It grows while reads fill it, so a small file costs a small buffer.
    // Not cleared: only what a read filled is looked at.
    size_t capacity = kChunkBytes / 16;
    std::unique_ptr<char[]> buffer{new char[capacity]};
    size_t at = 0;
    size_t end = 0;

    bool Fill()
    {
        if (at < end) return true;
        // Reached only when the old bytes are used up, so replacing the buffer loses nothing. The
        // size doubles when the last read filled it: 64 KiB, 128 KiB and so on up to 1 MiB.
        if (end == capacity && capacity < kChunkBytes) {
            capacity *= 2;
            buffer.reset(new char[capacity]);
        }
        at = 0;
        end = read(buffer.get(), capacity);
        return end > 0;
    }

    // Joins pieces across refills and takes the newline but not one byte more, so after "Binary:"
    // the position is on the first value byte. A last line without a newline still counts; false
    // means no byte was left.
    bool Line(std::string* line)
    {
        line->clear();
        bool any = false;
        while (Fill()) {
            any = true;
            const char* start = buffer.get() + at;
            const void* newline = std::memchr(start, '\n', end - at);
            if (newline) {
                const size_t n = static_cast<size_t>(static_cast<const char*>(newline) - start);
                line->append(start, n);
                at += n + 1;
                break;
            }
            line->append(start, end - at);
            at = end;
        }
        if (!line->empty() && line->back() == '\r') line->pop_back();
        return any;
    }

    // A token cut by the buffer's end is joined: "1.5e" and, after the refill, "-06" give
    // "1.5e-06". The blank that ends it stays unread.
    bool Token(std::string* token)
    {
        token->clear();
        while (Fill()) {
            while (at < end && IsBlank(buffer[at])) ++at;
            if (at < end) break;
        }
        while (Fill()) {
            const size_t start = at;
            while (at < end && !IsBlank(buffer[at])) ++at;
            token->append(buffer.get() + start, at - start);
            if (at < end) break;
        }
        return !token->empty();
    }

    // What the buffer holds next, up to n bytes (filling it when empty).
    size_t Span(size_t n, const char** at)
    {
        // May give fewer than n bytes, so the caller loops. The pointer leads into the buffer and
        // holds only until the next refill.
        if (!Fill()) return 0;
        const size_t take = n < end - this->at ? n : end - this->at;
        *at = buffer.get() + this->at;
        this->at += take;
        return take;
    }

    bool Bytes(char* out, size_t n)
    {
        while (n > 0) {
            if (!Fill()) return false;
            const size_t take = n < end - at ? n : end - at;
            std::memcpy(out, buffer.get() + at, take);
            at += take;
            out += take;
            n -= take;
        }
        return true;
    }
};

// The program's file, written in large pieces.
struct Output {
    const ByteWriter& write;
    std::string pending;
    // Stays set after the first failed write; later data is dropped, so nothing is written after a
    // gap.
    bool failed = false;

    void Add(const char* data, size_t n)
    {
        pending.append(data, n);
        if (pending.size() >= kChunkBytes) Flush();
    }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    // A large piece goes straight to the file after what is pending.
    void AddDirect(const char* data, size_t n)
    {
        // Pending text, such as the plot's header, has to reach the file before these bytes.
        Flush();
        if (!failed && n > 0 && !write(data, n)) failed = true;
    }
    void Flush()
    {
        if (!failed && !pending.empty() && !write(pending.data(), pending.size())) failed = true;
        pending.clear();
    }
};

struct NgVector {
    std::string name;   // as ngspice wrote it
    std::string type;   // "time", "voltage", ...
    std::string extra;  // further words of the variable line ("grid=3")
};

struct PlotHead {
    std::string title, date, name;
    bool complex = false;
    long points = 0;
    std::vector<NgVector> vectors;
};

// The words of a variable line; ten thousand of them for a large circuit,
// so without a stream.
std::vector<std::string> BlankSeparated(const std::string& text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// "Key: value" -> key lower-cased and value; false for other lines.
bool HeaderLine(const std::string& line, std::string* key, std::string* value)
{
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    *key = Lower(Trim(line.substr(0, colon)));
    *value = Trim(line.substr(colon + 1));
    return true;
}

long HeaderCount(const std::string& value)
{
    const long n = std::strtol(value.c_str(), nullptr, 10);
    return n < 0 ? -1 : n;
}

bool ParseNumber(const std::string& text, double* value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

double LittleEndianDouble(const char* at)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(at);
    uint64_t bits = 0;
    // From the highest byte down, so the result does not depend on the machine's byte order: 00 00
    // 00 00 00 00 F0 3F gives 0x3FF0000000000000, which is 1.0.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void AppendDouble(Output& out, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(bits >> (8 * i));
    out.Add(b, 8);
}

// One value line of the text form, "\t1.5e-06\n" or "\t0.5,-0.25\n": the
// shortest text that reads back as the same double.
void AppendValueLine(Output& out, double re, const double* im)
{
    // The shortest form of a double takes at most 24 characters, so a tab, two numbers, a comma
    // and the newline need at most 51 bytes, and neither limit below is reached.
    char text[96];
    char* at = text;
    *at++ = '\t';
    at = std::to_chars(at, text + 40, re).ptr;
    if (im) {
        *at++ = ',';
        at = std::to_chars(at, text + 80, *im).ptr;
    }
    *at++ = '\n';
    out.Add(text, static_cast<size_t>(at - text));
}

// ProgramVectorName turns voltage and current sweeps alike into "sweep", so the original name must
// tell them apart: "i(i-sweep)" gets "current", "v(v-sweep)" keeps its type.
std::string ProgramType(const NgVector& v)
{
    if (ProgramVectorName(v.name) == "sweep" && Lower(v.name).find("i-sweep") != std::string::npos) return "current";
    return v.type;
}

// A complex plot whose binary form would drop imaginary parts.
bool LosesImaginaryParts(const PlotHead& plot)
{
    if (!plot.complex) return false;
    for (const NgVector& v : plot.vectors) {
        const std::string type = Lower(v.type);
        // A device vector is known by its "@" name whatever its type says; one such vector turns
        // the whole plot to text.
        if (type == "current" || type == "power" || ProgramVectorName(v.name)[0] == '@') return true;
    }
    return false;
}

void WriteHeader(Output& out, const PlotHead& plot, bool binaryValues)
{
    std::string h;
    h += "Title: " + plot.title + "\n";
    h += "Date: " + plot.date + "\n";
    h += "Plotname: " + plot.name + "\n";
    h += std::string("Flags: ") + (plot.complex ? "complex" : "real") + "\n";
    h += "No. Variables: " + std::to_string(plot.vectors.size()) + "\n";
    h += "No. Points: " + std::to_string(plot.points) + "\n";
    h += "Variables:\n";
    for (size_t v = 0; v < plot.vectors.size(); ++v) {
        const NgVector& vec = plot.vectors[v];
        h += "\t" + std::to_string(v) + "\t" + ProgramVectorName(vec.name) + "\t" + ProgramType(vec);
        if (!vec.extra.empty()) h += "\t" + vec.extra;
        h += "\n";
    }
    h += binaryValues ? "Binary:\n" : "Values:\n";
    out.Add(h);
}

// The vector of a plot that the program would find under name (case
// ignored; "V(3)" finds ngspice's "v(3)"); -1 when none.
int FindVector(const PlotHead& plot, const std::string& programName)
{
    const std::string wanted = Lower(programName);
    for (size_t i = 0; i < plot.vectors.size(); ++i) {
        const std::string mapped = ProgramVectorName(plot.vectors[i].name);
        // A bare node number such as "3" is compared as "v(3)". ngspice's own spelling is accepted
        // too, so both "i(v1)" and "v1#branch" find the same branch current. The first match wins.
        const bool number = !mapped.empty() && mapped.find_first_not_of("0123456789") == std::string::npos;
        const std::string shown = number ? "v(" + mapped + ")" : Lower(mapped);
        if (shown == wanted || Lower(plot.vectors[i].name) == wanted) return static_cast<int>(i);
    }
    return -1;
}

// A watched vector of the plot being copied.
struct Tracked {
    // Points into the caller's vector, which must not be resized during the copy.
    RangeWatch* watch;
    size_t vector;
};

// A real plot gives the plain value even when decibels is set. In a complex one, 3,4 gives 5, and
// 0.1,0 gives 0.1 or -20 dB; zero gets -400 because its logarithm would be minus infinity.
double ShownValue(double re, double im, bool complex, bool decibels)
{
    if (!complex) return re;
    const double magnitude = std::hypot(re, im);
    if (!decibels) return magnitude;
    return magnitude > 0 ? 20.0 * std::log10(magnitude) : -400.0;
}

void Track(const std::vector<Tracked>& tracked, bool complex, long point, const double* re, const double* im)
{
    for (const Tracked& t : tracked) {
        const double v = ShownValue(re[t.vector], im[t.vector], complex, t.watch->decibels);
        // Point 0 sets both ends, so what the watch held before does not count: 2, -1, 5 ends as
        // low -1 and high 5.
        if (point == 0 || v < t.watch->low) t.watch->low = v;
        if (point == 0 || v > t.watch->high) t.watch->high = v;
    }
}

struct Copier {
    Input in;
    Output out;
    bool binaryOut;
    std::vector<RangeWatch>* watches;
    std::vector<bool> claimed;  // a plot of the watch's prefix has come
    std::string error;

    bool Fail(const std::string& why)
    {
        if (error.empty()) error = why;
        return false;
    }

    std::vector<Tracked> WatchesOf(const PlotHead& plot)
    {
        std::vector<Tracked> tracked;
        for (size_t i = 0; watches && i < watches->size(); ++i) {
            RangeWatch& w = (*watches)[i];
            if (claimed[i] || plot.name.compare(0, w.plotPrefix.size(), w.plotPrefix) != 0) continue;
            // Claimed before the vector is looked up: if this plot lacks it or has no points, a
            // later plot with the same prefix is not tried.
            claimed[i] = true;
            const int v = FindVector(plot, w.vector);
            if (v < 0 || plot.points < 1) continue;
            w.found = true;
            tracked.push_back({&w, static_cast<size_t>(v)});
        }
        return tracked;
    }

    // Needs count lines of index, name and type. The index is skipped: the order of the lines
    // decides where a vector's values stand in a row.
    bool ReadVariables(PlotHead& plot, long count, const std::string& first)
    {
        for (long i = 0; i < count; ++i) {
            std::string text;
            if (i == 0 && !first.empty()) {
                text = first;
            } else if (!in.Line(&text)) {
                return Fail("the variable lines are cut off");
            }
            const std::vector<std::string> words = BlankSeparated(text);
            if (words.size() < 3) return Fail("a bad variable line: " + text.substr(0, 80));
            NgVector v;
            v.name = words[1];
            v.type = words[2];
            for (size_t w = 3; w < words.size(); ++w) v.extra += (v.extra.empty() ? "" : " ") + words[w];
            plot.vectors.push_back(v);
        }
        return true;
    }

    // Binary in and out, nothing watched: the bytes go straight through.
    bool PassRows(const PlotHead& plot)
    {
        // Nothing is decoded, so only the size counts: 1000 points of 5 real vectors are 40000
        // bytes, of complex ones 80000.
        uint64_t left = static_cast<uint64_t>(plot.points) * plot.vectors.size() * (plot.complex ? 16 : 8);
        while (left > 0 && !out.failed) {
            const char* at = nullptr;
            const size_t n = in.Span(left < kChunkBytes ? static_cast<size_t>(left) : kChunkBytes, &at);
            if (n == 0) return Fail("the binary values are cut off");
            out.AddDirect(at, n);
            left -= n;
        }
        return !out.failed;
    }

    // Binary in and out: the rows go through as they are.
    bool CopyRows(const PlotHead& plot, const std::vector<Tracked>& tracked)
    {
        if (tracked.empty()) return PassRows(plot);
        const size_t n = plot.vectors.size();
        const size_t rowBytes = n * (plot.complex ? 16 : 8);
        // Blocks hold whole rows, so a value's place follows from its row and vector. Three
        // complex vectors make a 48-byte row and 21845 rows per block; a row of 1 MiB or more goes
        // alone. The division relies on Run refusing a plot without vectors.
        const size_t rowsPerChunk = rowBytes >= kChunkBytes ? 1 : kChunkBytes / rowBytes;
        std::vector<char> chunk(rowsPerChunk * rowBytes);
        std::vector<double> re(n), im(n);
        for (long point = 0; point < plot.points;) {
            const size_t rows = std::min(rowsPerChunk, static_cast<size_t>(plot.points - point));
            if (!in.Bytes(chunk.data(), rows * rowBytes)) return Fail("the binary values are cut off");
            out.AddDirect(chunk.data(), rows * rowBytes);
            for (size_t r = 0; r < rows; ++r, ++point) {
                const char* row = chunk.data() + r * rowBytes;
                // Only watched vectors are decoded; the other entries of re and im stay 0, and
                // Track does not look at them.
                for (const Tracked& t : tracked) {
                    const char* at = row + t.vector * (plot.complex ? 16 : 8);
                    re[t.vector] = LittleEndianDouble(at);
                    im[t.vector] = plot.complex ? LittleEndianDouble(at + 8) : 0.0;
                }
                Track(tracked, plot.complex, point, re.data(), im.data());
            }
        }
        return !out.failed;
    }

    bool ReadPoint(const PlotHead& plot, bool binaryIn, long point, std::vector<double>& re, std::vector<double>& im)
    {
        const size_t n = plot.vectors.size();
        if (binaryIn) {
            char b[16];
            for (size_t v = 0; v < n; ++v) {
                if (!in.Bytes(b, plot.complex ? 16 : 8)) return Fail("the binary values are cut off");
                re[v] = LittleEndianDouble(b);
                im[v] = plot.complex ? LittleEndianDouble(b + 8) : 0.0;
            }
            return true;
        }
        std::string token;
        // Each point begins with its index, which is read and dropped; the order in the file
        // decides.
        if (!in.Token(&token)) {
            return Fail("the values end after " + std::to_string(point) + " of " + std::to_string(plot.points) +
                        " points");
        }
        for (size_t v = 0; v < n; ++v) {
            if (!in.Token(&token)) return Fail("the values end inside point " + std::to_string(point));
            // "0.5,-0.25" splits into both parts; without a comma, substr(0, npos) is the whole
            // token and the imaginary part stays 0.
            const size_t comma = token.find(',');
            im[v] = 0.0;
            if (!ParseNumber(token.substr(0, comma), &re[v]) ||
                (comma != std::string::npos && !ParseNumber(token.substr(comma + 1), &im[v])))
                return Fail("a value that is no number: " + token.substr(0, 40));
        }
        return true;
    }

    void WritePoint(const PlotHead& plot, bool binaryValues, long point, const std::vector<double>& re,
                    const std::vector<double>& im)
    {
        if (!binaryValues) {
            // No newline after the index: the first value joins it on its line, and further values
            // get lines of their own.
            const std::string index = " " + std::to_string(point);
            out.Add(index);
        }
        for (size_t v = 0; v < plot.vectors.size(); ++v) {
            if (binaryValues) {
                AppendDouble(out, re[v]);
                if (plot.complex) AppendDouble(out, im[v]);
                continue;
            }
            AppendValueLine(out, re[v], plot.complex ? &im[v] : nullptr);
        }
    }

    bool CopyValues(const PlotHead& plot, bool binaryIn)
    {
        // The asked binary form can fall back to text, and then even binary input has to be
        // decoded. Text input is parsed and rewritten for either output form.
        const bool binaryValues = binaryOut && !LosesImaginaryParts(plot);
        WriteHeader(out, plot, binaryValues);
        const std::vector<Tracked> tracked = WatchesOf(plot);
        if (binaryIn && binaryValues) return CopyRows(plot, tracked);
        std::vector<double> re(plot.vectors.size()), im(plot.vectors.size());
        for (long point = 0; point < plot.points; ++point) {
            if (!ReadPoint(plot, binaryIn, point, re, im)) return false;
            Track(tracked, plot.complex, point, re.data(), im.data());
            WritePoint(plot, binaryValues, point, re, im);
            if (out.failed) return false;
        }
        return true;
    }

    bool Run(int* plots)
    {
        // title and date live outside plot because "Plotname:" resets it. A plot without its own
        // takes over the last ones read.
        std::string line, key, value, title, date;
        PlotHead plot;
        bool inPlot = false;
        long variableCount = 0;
        while (in.Line(&line)) {
            // Also skips the line end left after the last text value, since Token stops in front
            // of it.
            if (Trim(line).empty()) continue;
            if (!HeaderLine(line, &key, &value)) return Fail("unexpected line: " + line.substr(0, 80));
            if (key == "title") {
                title = value;
            } else if (key == "date") {
                date = value;
            } else if (key == "plotname") {
                // A fresh head keeps the last plot's vectors and flags out of this one, so flags
                // and counts must follow the plot name.
                plot = PlotHead();
                plot.title = title;
                plot.date = date;
                plot.name = value;
                inPlot = true;
                variableCount = 0;
            } else if (key == "flags") {
                plot.complex = Lower(value).find("complex") != std::string::npos;
            } else if (key == "no. variables") {
                variableCount = HeaderCount(value);
            } else if (key == "no. points") {
                plot.points = HeaderCount(value);
            } else if (key == "variables") {
                // At least one variable is required, but zero points are allowed and give a plot
                // without rows.
                if (!inPlot || variableCount < 1 || plot.points < 0)
                    return Fail("variables without a plot or a count");
                // The first variable may stand on the keyword line itself.
                if (!ReadVariables(plot, variableCount, value)) return false;
            } else if (key == "values" || key == "binary") {
                if (!inPlot || plot.vectors.empty()) return Fail("values without variables");
                if (!CopyValues(plot, key == "binary")) return false;
                // Counted only when copied in full. With inPlot off, the next plot needs its own
                // "Plotname:".
                ++*plots;
                inPlot = false;
            }
            // Other header lines ("Command:", "Option:") carry nothing the
            // program reads.
            if (out.failed) return false;
        }
        // Catches a file that ends between a plot name and its values. An input without any plot
        // succeeds with a count of 0.
        if (inPlot) return Fail("the last plot has no values");
        return true;
    }
};

}  // namespace

bool CopyNgspiceRaw(const ByteReader& in, const ByteWriter& out, bool binary, std::vector<RangeWatch>* watches,
                    RawCopy* result)
{
    *result = RawCopy();
    Copier c{Input{in}, Output{out, {}, false}, binary, watches, std::vector<bool>(watches ? watches->size() : 0), {}};
    const bool read = c.Run(&result->plots);
    // The last piece is still pending and this write can fail too, so the failure flag is read
    // afterwards. After a read error the piece is dropped, and the output may hold only part of
    // the data.
    if (read) c.out.Flush();
    result->writeFailed = c.out.failed;
    // A failed write goes first, as Run stops on it without a message of its own.
    result->error = c.out.failed ? "the raw file cannot be written" : c.error;
    return read && !c.out.failed;
}

std::string ProgramVectorName(const std::string& ngspiceName)
{
    const std::string lower = Lower(ngspiceName);
    const bool wrapped = ngspiceName.size() > 3 && ngspiceName.back() == ')' && ngspiceName[1] == '(';
    if (wrapped && (lower[0] == 'v' || lower[0] == 'i')) {
        // Drops two characters in front and one behind: "v(out)" has 6, so 3 are kept, "out".
        const std::string inner = ngspiceName.substr(2, ngspiceName.size() - 3);
        const std::string innerLower = Lower(inner);
        // This test and the "@" test must come before the "i" case, or "i(i-sweep)" would become
        // "i-sweep#branch" and "i(@r1[i])" would become "@r1[i]#branch".
        if (innerLower.size() > 6 && innerLower.compare(innerLower.size() - 6, 6, "-sweep") == 0) return "sweep";
        if (inner[0] == '@') return inner;
        if (lower[0] == 'i') return inner + "#branch";
        if (inner.find_first_not_of("0123456789") == std::string::npos) return inner;
        return "V(" + inner + ")";
    }
    // Names without brackets come here: "v-sweep" becomes "sweep", while "time" and "v1#branch"
    // stay as they are.
    if (lower.size() > 6 && lower.compare(lower.size() - 6, 6, "-sweep") == 0) return "sweep";
    return ngspiceName;
}
