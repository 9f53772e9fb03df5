#include "zephran/ngspice_raw.h"

#include "zephran/text_words.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

struct Cursor {
    const std::string& bytes;
    size_t at = 0;

    bool Line(std::string* line)
    {
        if (at >= bytes.size()) return false;
        const size_t end = bytes.find('\n', at);
        const size_t stop = end == std::string::npos ? bytes.size() : end;
        *line = bytes.substr(at, stop - at);
        if (!line->empty() && line->back() == '\r') line->pop_back();
        at = end == std::string::npos ? bytes.size() : end + 1;
        return true;
    }

    bool Token(std::string* token)
    {
        while (at < bytes.size() && IsBlank(bytes[at])) ++at;
        const size_t start = at;
        while (at < bytes.size() && !IsBlank(bytes[at])) ++at;
        *token = bytes.substr(start, at - start);
        return !token->empty();
    }
};

// "Key: value" -> key lower-cased and value; false for other lines.
bool HeaderLine(const std::string& line, std::string* key, std::string* value)
{
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    *key = Lower(Trim(line.substr(0, colon)));
    *value = Trim(line.substr(colon + 1));
    return true;
}

bool ParseNumber(const std::string& text, double* value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

bool ReadTextValues(Cursor& c, NgPlot& plot, std::string* error)
{
    const size_t n = plot.vectors.size();
    std::string token;
    for (int p = 0; p < plot.points; ++p) {
        if (!c.Token(&token)) {
            *error = "the values end after " + std::to_string(p) + " of " + std::to_string(plot.points) + " points";
            return false;
        }
        for (size_t v = 0; v < n; ++v) {
            if (!c.Token(&token)) {
                *error = "the values end inside point " + std::to_string(p);
                return false;
            }
            double re = 0.0, im = 0.0;
            const size_t comma = token.find(',');
            if (!ParseNumber(token.substr(0, comma), &re) ||
                (comma != std::string::npos && !ParseNumber(token.substr(comma + 1), &im))) {
                *error = "a value that is no number: " + token.substr(0, 40);
                return false;
            }
            plot.real.push_back(re);
            if (plot.complex) plot.imag.push_back(im);
        }
    }
    return true;
}

double LittleEndianDouble(const unsigned char* b)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool ReadBinaryValues(Cursor& c, NgPlot& plot, std::string* error)
{
    const size_t n = plot.vectors.size();
    const size_t width = plot.complex ? 16 : 8;
    const uint64_t need = static_cast<uint64_t>(plot.points) * n * width;
    if (need > c.bytes.size() - c.at) {
        *error = "the binary values are cut off";
        return false;
    }
    const unsigned char* at = reinterpret_cast<const unsigned char*>(c.bytes.data() + c.at);
    plot.real.reserve(static_cast<size_t>(plot.points) * n);
    for (uint64_t i = 0; i < static_cast<uint64_t>(plot.points) * n; ++i) {
        plot.real.push_back(LittleEndianDouble(at));
        if (plot.complex) plot.imag.push_back(LittleEndianDouble(at + 8));
        at += width;
    }
    c.at += need;
    return true;
}

// A complex plot whose binary form would drop imaginary parts.
bool LosesImaginaryParts(const NgPlot& plot)
{
    if (!plot.complex) return false;
    for (const NgVector& v : plot.vectors) {
        const std::string type = Lower(v.type);
        if (type == "current" || type == "power" || ProgramVectorName(v.name)[0] == '@') return true;
    }
    return false;
}

void AppendDouble(std::string* out, double v)
{
    unsigned char b[8];
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
    out->append(reinterpret_cast<const char*>(b), 8);
}

void AppendNumber(std::string* out, double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.15e", v);
    *out += text;
}

bool IsAllDigits(const std::string& text)
{
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

bool ReadNgspiceRaw(const std::string& bytes, std::vector<NgPlot>* plots, std::string* error)
{
    plots->clear();
    Cursor c{bytes};
    std::string line, key, value, title, date;
    NgPlot plot;
    bool inPlot = false;
    int variableCount = 0;
    while (c.Line(&line)) {
        if (Trim(line).empty()) continue;
        if (!HeaderLine(line, &key, &value)) {
            *error = "unexpected line: " + line.substr(0, 80);
            return false;
        }
        if (key == "title") {
            title = value;
        } else if (key == "date") {
            date = value;
        } else if (key == "plotname") {
            plot = NgPlot();
            plot.title = title;
            plot.date = date;
            plot.name = value;
            inPlot = true;
            variableCount = 0;
        } else if (key == "flags") {
            plot.complex = Lower(value).find("complex") != std::string::npos;
        } else if (key == "no. variables") {
            variableCount = std::atoi(value.c_str());
        } else if (key == "no. points") {
            plot.points = std::atoi(value.c_str());
        } else if (key == "variables") {
            if (!inPlot || variableCount < 1 || plot.points < 0 ||
                static_cast<uint64_t>(variableCount) > bytes.size()) {
                *error = "variables without a plot or a count";
                return false;
            }
            // The first variable may stand on the keyword line itself.
            std::string first = value;
            for (int i = 0; i < variableCount; ++i) {
                std::string text;
                if (i == 0 && !first.empty()) {
                    text = first;
                } else if (!c.Line(&text)) {
                    *error = "the variable lines are cut off";
                    return false;
                }
                std::istringstream in(text);
                std::string index;
                NgVector v;
                if (!(in >> index >> v.name >> v.type)) {
                    *error = "a bad variable line: " + text.substr(0, 80);
                    return false;
                }
                std::string word;
                while (in >> word) v.extra += (v.extra.empty() ? "" : " ") + word;
                plot.vectors.push_back(v);
            }
        } else if (key == "values" || key == "binary") {
            if (!inPlot || plot.vectors.empty()) {
                *error = "values without variables";
                return false;
            }
            // Every text value takes at least two bytes.
            if (static_cast<uint64_t>(plot.points) * plot.vectors.size() > bytes.size()) {
                *error = "more points than the file can hold";
                return false;
            }
            const bool read = key == "binary" ? ReadBinaryValues(c, plot, error) : ReadTextValues(c, plot, error);
            if (!read) return false;
            plots->push_back(plot);
            inPlot = false;
        }
        // Other header lines ("Command:", "Option:") carry nothing the
        // program reads.
    }
    if (inPlot) {
        *error = "the last plot has no values";
        return false;
    }
    return true;
}

std::string ProgramVectorName(const std::string& ngspiceName)
{
    const std::string lower = Lower(ngspiceName);
    const bool wrapped = ngspiceName.size() > 3 && ngspiceName.back() == ')' && ngspiceName[1] == '(';
    if (wrapped && (lower[0] == 'v' || lower[0] == 'i')) {
        const std::string inner = ngspiceName.substr(2, ngspiceName.size() - 3);
        const std::string innerLower = Lower(inner);
        if (innerLower.size() > 6 && innerLower.compare(innerLower.size() - 6, 6, "-sweep") == 0) return "sweep";
        if (inner[0] == '@') return inner;
        if (lower[0] == 'i') return inner + "#branch";
        if (IsAllDigits(inner)) return inner;
        return "V(" + inner + ")";
    }
    if (lower.size() > 6 && lower.compare(lower.size() - 6, 6, "-sweep") == 0) return "sweep";
    return ngspiceName;
}

int FindNgVector(const NgPlot& plot, const std::string& programName)
{
    const std::string wanted = Lower(programName);
    for (size_t i = 0; i < plot.vectors.size(); ++i) {
        const std::string mapped = ProgramVectorName(plot.vectors[i].name);
        const std::string shown = IsAllDigits(mapped) ? "v(" + mapped + ")" : Lower(mapped);
        if (shown == wanted || Lower(plot.vectors[i].name) == wanted) return static_cast<int>(i);
    }
    return -1;
}

std::string WriteProgramRaw(const std::vector<NgPlot>& plots, bool binary)
{
    std::string out;
    for (const NgPlot& plot : plots) {
        const bool binaryPlot = binary && !LosesImaginaryParts(plot);
        const size_t n = plot.vectors.size();
        out += "Title: " + plot.title + "\n";
        out += "Date: " + plot.date + "\n";
        out += "Plotname: " + plot.name + "\n";
        out += std::string("Flags: ") + (plot.complex ? "complex" : "real") + "\n";
        out += "No. Variables: " + std::to_string(n) + "\n";
        out += "No. Points: " + std::to_string(plot.points) + "\n";
        out += "Variables:\n";
        for (size_t v = 0; v < n; ++v) {
            const NgVector& vec = plot.vectors[v];
            std::string type = vec.type;
            if (ProgramVectorName(vec.name) == "sweep" && Lower(vec.name).find("i-sweep") != std::string::npos)
                type = "current";
            out += "\t" + std::to_string(v) + "\t" + ProgramVectorName(vec.name) + "\t" + type;
            if (!vec.extra.empty()) out += "\t" + vec.extra;
            out += "\n";
        }
        out += binaryPlot ? "Binary:\n" : "Values:\n";
        for (int p = 0; p < plot.points; ++p) {
            if (!binaryPlot) out += " " + std::to_string(p);
            for (size_t v = 0; v < n; ++v) {
                const size_t k = static_cast<size_t>(p) * n + v;
                if (binaryPlot) {
                    AppendDouble(&out, plot.real[k]);
                    if (plot.complex) AppendDouble(&out, plot.imag[k]);
                } else {
                    out += "\t";
                    AppendNumber(&out, plot.real[k]);
                    if (plot.complex) {
                        out += ",";
                        AppendNumber(&out, plot.imag[k]);
                    }
                    out += "\n";
                }
            }
        }
    }
    return out;
}
