/*
 * Turns plot directives into a flat list of watches, one for each entry, and after the run turns
 * the filled watches into text lines. The two passes are tied only by position: both walk
 * directives and entries in the same nested order. The list must therefore come back with its
 * order and length unchanged.
 */
#include "zephran/side_file.h"

#include <cctype>
#include <cstdio>

namespace {

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The plot of an analysis word: its name starts with these letters.
const char* PlotPrefix(const std::string& analysis)
{
    const std::string a = Upper(analysis);
    if (a == "TRAN") return "Transient";
    if (a == "AC" || a == "AC(DB)") return "AC";
    if (a == "DC") return "DC";
    return nullptr;
}

}  // namespace

std::vector<RangeWatch> TestPointWatches(const SteeringOptions& steering)
{
    std::vector<RangeWatch> watches;
    for (const PlotDirective& d : steering.plots) {
        const char* prefix = PlotPrefix(d.analysis);
        for (const PlotEntry& e : d.entries) {
            RangeWatch w;
            // An unknown analysis watches no plot: no name begins with a NUL.
            w.plotPrefix = prefix ? prefix : std::string(1, '\0');
            w.vector = e.vector;
            w.decibels = Upper(d.analysis) == "AC(DB)";
            watches.push_back(w);
        }
    }
    return watches;
}

std::string MakeSideFile(const SteeringOptions& steering, const std::vector<RangeWatch>& watches)
{
    std::string out;
    size_t next = 0;
    for (const PlotDirective& d : steering.plots) {
        // The keyword is upper case except for the small d of decibels: "tran" gives "*TRAN",
        // "ac(db)" gives "*AC(dB)".
        const std::string keyword = Upper(d.analysis) == "AC(DB)" ? "*AC(dB)" : "*" + Upper(d.analysis);
        for (const PlotEntry& e : d.entries) {
            if (next >= watches.size()) return out;
            const RangeWatch& w = watches[next++];
            // The index has already moved on, so an entry without data loses only its own line and
            // later entries keep their watches.
            if (!w.found) continue;
            char line[300];
            std::snprintf(line, sizeof line, "%s %g %g %g %s\r\n", keyword.c_str(), w.low, w.high, e.third,
                          e.key.c_str());
            out += line;
        }
    }
    return out;
}
