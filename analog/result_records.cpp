/*
 * Owns the rules for naming vector types and for releasing results. A plot owns its vectors and
 * options, and a vector owns its name and data arrays, so freeing a plot releases that whole tree.
 * The scale and plot pointers are only references and are never freed through.
 */
#include "analog/result_records.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/raw_text.h"

// The index is the type number, so the order must match the kType constants: voltage is 3 and
// power 14. The entries after power are null.
const VectorTypeEntry VectorTypeTable[kVectorTypeCount] = {
    {"notype", nullptr},
    {"time", "S"},
    {"frequency", "Hz"},
    {"voltage", "V"},
    {"current", "A"},
    {"onoise-spectrum", "(V or A)^2/Hz"},
    {"onoise-integrated", "V or A"},
    {"inoise-spectrum", "(V or A)^2/Hz"},
    {"inoise-integrated", "V or A"},
    {"output-noise", nullptr},
    {"input-noise", nullptr},
    {"pole", nullptr},
    {"zero", nullptr},
    {"s-param", nullptr},
    {"power", "W"},
};

const char* VectorTypeName(int type)
{
    if (type < 0 || type >= kVectorTypeCount) return nullptr;
    return VectorTypeTable[type].name;
}

const char* VectorTypeAbbrev(int type)
{
    // Null is also the answer for a valid type without a unit, so callers must allow for it.
    if (type < 0 || type >= kVectorTypeCount) return nullptr;
    return VectorTypeTable[type].abbrev;
}

int VectorTypeNumber(const char* name)
{
    if (!name) return kTypeNoType;
    if (std::strcmp(name, "none") == 0) return kTypeNoType;
    // The search ends at the first null name, so named entries must stay contiguous. "Voltage"
    // gives 3, and an unknown name gives kTypeNoType.
    for (int i = 0; i < kVectorTypeCount && VectorTypeTable[i].name; ++i) {
        if (StrEqualNoCase(VectorTypeTable[i].name, name)) return i;
    }
    return kTypeNoType;
}

void FreeOptionList(OptionVariable* item)
{
    while (item) {
        OptionVariable* next = item->next;
        std::free(item->name);
        std::free(item->text);
        // A nested list is freed by recursion, while neighbours are handled by the loop, so the
        // depth grows only with nesting.
        FreeOptionList(item->list);
        std::free(item);
        item = next;
    }
}

void FreeVector(ResultVector* vector)
{
    if (!vector) return;
    std::free(vector->name);
    std::free(vector->realData);
    std::free(vector->complexData);
    std::free(vector->workReal);
    std::free(vector->workImag);
    std::free(vector->colour);
    std::free(vector->scaleName);
    std::free(vector);
}

ResultPlot* FreePlot(ResultPlot* plot)
{
    if (!plot) return nullptr;
    // Read before the plot is freed, so a caller can unlink it or walk on.
    ResultPlot* next = plot->next;
    std::free(plot->title);
    std::free(plot->date);
    std::free(plot->name);
    for (ResultVector* v = plot->vectors; v;) {
        ResultVector* following = v->next;
        FreeVector(v);
        v = following;
    }
    FreeOptionList(plot->options);
    std::free(plot);
    return next;
}

void FreePlotList(ResultPlot* plot)
{
    while (plot) plot = FreePlot(plot);
}

void FreeAllPlots()
{
    FreePlotList(ResultPlots);
    ResultPlots = nullptr;
}

int VectorPhase(const ResultVector* vector, int count, double* out, int radians)
{
    if (!vector || !vector->complexData) return 0;
    // No more than the vector's points are written; anything beyond them in out keeps its old
    // content.
    if (count > vector->length) count = vector->length;
    const double toDegrees = 180.0 / 3.14159265358979323846;
    for (int i = 0; i < count; ++i) {
        // Using both signs covers the full circle: real 0 with imaginary 1 gives 90 degrees, real
        // -1 with imaginary 0 gives 180.
        const double phase = std::atan2(vector->complexData[i].imag, vector->complexData[i].real);
        out[i] = radians ? phase : phase * toDegrees;
    }
    return 1;
}
