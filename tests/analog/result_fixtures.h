// Result plots built in memory for the measurements and waveform files:
// vectors are appended in order, the first is the scale, and the plot owns
// them all (FreePlot).
#pragma once
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analog/result_records.h"

// Builds plots on the heap: NewResultPlot makes an empty one, then AppendReal or AppendComplex
// hangs a vector on it through AppendVector and fills in its data. Texts, records and data arrays
// all come from calloc, so one kind of release fits them all, and a field not set here is zero or
// null.
inline char* OwnedText(const char* text)
{
    char* copy = static_cast<char*>(std::calloc(std::strlen(text) + 1, 1));
    std::strcpy(copy, text);
    return copy;
}

inline ResultPlot* NewResultPlot(const char* name)
{
    ResultPlot* plot = static_cast<ResultPlot*>(std::calloc(1, sizeof(ResultPlot)));
    plot->name = OwnedText(name);
    plot->title = OwnedText("test circuit");
    plot->date = OwnedText("today");
    return plot;
}

inline ResultVector* AppendVector(ResultPlot* plot, const char* name, int type)
{
    ResultVector* v = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
    v->name = OwnedText(name);
    v->type = type;
    v->plot = plot;
    ResultVector** at = &plot->vectors;
    while (*at) at = &(*at)->next;
    *at = v;
    // The first vector appended finds no scale and becomes it, its own scale included; later ones
    // point at it, so time or frequency has to be appended first.
    if (!plot->scale) plot->scale = v;
    v->scale = plot->scale;
    return v;
}

inline ResultVector* AppendReal(ResultPlot* plot, const char* name, int type, const std::vector<double>& values)
{
    ResultVector* v = AppendVector(plot, name, type);
    v->flags = kVectorReal;
    v->length = static_cast<int>(values.size());
    // One element beyond the values, so an empty list still asks for a real block; length does not
    // count the extra zero.
    v->realData = static_cast<double*>(std::calloc(values.size() + 1, sizeof(double)));
    if (!values.empty()) std::memcpy(v->realData, values.data(), values.size() * sizeof(double));
    return v;
}

inline ResultVector* AppendComplex(ResultPlot* plot, const char* name, int type,
                                   const std::vector<ComplexValue>& values)
{
    ResultVector* v = AppendVector(plot, name, type);
    v->flags = kVectorComplex;
    v->length = static_cast<int>(values.size());
    v->complexData = static_cast<ComplexValue*>(std::calloc(values.size() + 1, sizeof(ComplexValue)));
    if (!values.empty()) std::memcpy(v->complexData, values.data(), values.size() * sizeof(ComplexValue));
    return v;
}
