#include "analog/log_scale_checks.h"

#include <cmath>

#include "analog/plot_windows.h"
#include "analog/raw_text.h"
#include "analog/result_records.h"

namespace {

constexpr int kScaleNotLog = 2;
constexpr int kVectorNotLog = 4;

bool AllAboveZero(const ResultVector* v)
{
    for (int i = 0; i < v->length; ++i) {
        const double x = v->realData ? v->realData[i] : v->complexData ? v->complexData[i].real : 1;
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
        const ResultVector* scale = record.plot->scale ? record.plot->scale : record.plot->vectors;
        return scale && !AllAboveZero(scale) ? kScaleNotLog : 0;
    }
    const ResultVector* v = Named(record.plot, name);
    return v && !AllAboveZero(v) ? kVectorNotLog : 0;
}
