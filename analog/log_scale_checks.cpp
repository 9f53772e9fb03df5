/*
 * Tests plot data for values a logarithmic axis cannot show and turns the result into display
 * flags of a plot window. The check for one vector returns a bit value, 2 for the scale and 4 for
 * a named vector, so that the slot update can combine the answers before it sets the flags.
 */
#include "analog/log_scale_checks.h"

#include <cmath>

#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/raw_text.h"
#include "analog/result_records.h"

namespace {

constexpr int kScaleNotLog = 2;
constexpr int kVectorNotLog = 4;

bool AllAboveZero(const ResultVector* v)
{
    for (int i = 0; i < v->length; ++i) {
        // A vector without data counts as 1 at each point and so passes, as does one of length 0.
        const double x = v->realData ? v->realData[i] : v->complexData ? v->complexData[i].real : 1;
        // Written as a negated comparison so that a NaN fails too.
        if (!(x > 0)) return false;
    }
    return true;
}

const ResultVector* Named(const ResultPlot* plot, const char* name)
{
    for (const ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (v->name && StrEqualNoCase(v->name, name)) return v;
    return nullptr;
}

}  // namespace

int CheckVectorLogScale(const PlotWindow& record, const char* name)
{
    if (!record.plot) return 0;
    if (!name) {
        // A plot without a scale of its own uses its first vector.
        const ResultVector* scale = record.plot->scale ? record.plot->scale : record.plot->vectors;
        return scale && !AllAboveZero(scale) ? kScaleNotLog : 0;
    }
    const ResultVector* v = Named(record.plot, name);
    return v && !AllAboveZero(v) ? kVectorNotLog : 0;
}

void UpdateLogScaleFlags(int slot)
{
    if (slot < 0 || slot >= kPlotSlotCount) return;
    PlotWindow& w = PlotWindows[slot];
    int reported = 0;
    for (const PlotTrace* t = w.traces; t && !reported; t = t->next) reported = CheckVectorLogScale(w, t->name);
    const ResultVector* scale = w.plot ? (w.plot->scale ? w.plot->scale : w.plot->vectors) : nullptr;
    if (!w.traces && scale && scale->name) reported = CheckVectorLogScale(w, scale->name);
    // The scale is checked in any case and its bit is added: 4 from a trace and 2 from the scale
    // give 6, which sets both flags.
    reported |= CheckVectorLogScale(w, nullptr);
    // Both bits are cleared first, so that a flag from earlier data does not remain; other display
    // flags are kept.
    w.displayFlags &= ~(kDisplayNoLogX | kDisplayNoLogY);
    if (reported & kScaleNotLog) w.displayFlags |= kDisplayNoLogX;
    if ((reported & kVectorNotLog) || !w.traces) w.displayFlags |= kDisplayNoLogY;
}
