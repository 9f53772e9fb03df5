#include "zephran/side_file.h"

#include <cctype>
#include <cmath>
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

const NgPlot* FindPlot(const std::vector<NgPlot>& plots, const char* prefix)
{
    for (const NgPlot& p : plots) {
        if (p.name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return &p;
    }
    return nullptr;
}

// A point's value as the test point shows it: the real value, an AC
// magnitude, or that magnitude in dB.
double ShownValue(const NgPlot& plot, size_t k, bool decibels)
{
    if (!plot.complex) return plot.real[k];
    const double magnitude = std::hypot(plot.real[k], plot.imag[k]);
    if (!decibels) return magnitude;
    return magnitude > 0 ? 20.0 * std::log10(magnitude) : -400.0;
}

}  // namespace

std::string MakeSideFile(const SteeringOptions& steering, const std::vector<NgPlot>& plots)
{
    std::string out;
    for (const PlotDirective& d : steering.plots) {
        const char* prefix = PlotPrefix(d.analysis);
        const NgPlot* plot = prefix ? FindPlot(plots, prefix) : nullptr;
        if (!plot || plot->points < 1) continue;
        const bool decibels = Upper(d.analysis) == "AC(DB)";
        const size_t n = plot->vectors.size();
        for (const PlotEntry& e : d.entries) {
            const int v = FindNgVector(*plot, e.vector);
            if (v < 0) continue;
            double low = ShownValue(*plot, static_cast<size_t>(v), decibels), high = low;
            for (int p = 1; p < plot->points; ++p) {
                const double value = ShownValue(*plot, static_cast<size_t>(p) * n + static_cast<size_t>(v), decibels);
                if (value < low) low = value;
                if (value > high) high = value;
            }
            char line[300];
            const std::string keyword = decibels ? "*AC(dB)" : "*" + Upper(d.analysis);
            std::snprintf(line, sizeof line, "%s %g %g %g %s\r\n", keyword.c_str(), low, high, e.third,
                          e.key.c_str());
            out += line;
        }
    }
    return out;
}
