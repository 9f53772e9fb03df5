// Resampling of a plot onto uniform points of its scale, for the waveform
// files and for plots too long to hold as read.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analog/result_records.h"
#include "model/messages.h"
#include "resources/resource_ids.h"

// Resamples n points (x, y) to N evenly spaced ones in out. A null y asks for the uniform x values
// themselves. Returns 0 only when x or out is missing; with n or N below 1 it returns 1 and leaves
// out untouched.
int InterpolateVector(const double* x, const double* y, double* out, int n, int N)
{
    if (!x || !out) return 0;
    if (n < 1 || N < 1) return 1;
    if (N == 1) {
        out[0] = y ? y[0] : x[0];
        return 1;
    }
    // N points span N - 1 steps: x from 0 to 10 with N = 5 gives a step of 2.5.
    const double step = (x[n - 1] - x[0]) / (N - 1);
    if (!y) {
        double t = x[0];
        for (int k = 0; k < N - 1; ++k, t += step) out[k] = t;
        // The end point is copied rather than summed, so rounding gathered in t cannot shift it.
        out[N - 1] = x[n - 1];
        return 1;
    }
    out[0] = y[0];
    out[N - 1] = y[n - 1];
    if (n < 2) return 1;
    double t = x[0];
    // j is the right end of the interval that holds t. It only moves forward, as t does, so x has
    // to rise over the n points.
    int j = 1;
    for (int k = 1; k < N - 1; ++k) {
        t += step;
        while (j < n && t > x[j]) ++j;
        if (j > n - 1) break;  // the rest stays as it was
        const double dx = x[j] - x[j - 1];
        // With x = 0, 1, 3, y = 0, 10, 30 and N = 4, t = 2 lies between 1 and 3 and gives 10 + 1 /
        // 2 * 20 = 20. Two equal x values would divide by zero, so the later y is taken.
        out[k] = dx != 0.0 ? y[j - 1] + (t - x[j - 1]) / dx * (y[j] - y[j - 1]) : y[j];
    }
    return 1;
}

namespace {

// How many values a vector's working arrays hold.
int WorkCount(const ResultVector* v, int oldCount, bool movedBack)
{
    // Data moved back from a loaded plot fill the vector's whole length. Otherwise the count is
    // the caller's oldCount, limited to the declared length.
    if (movedBack) return v->length;
    return oldCount < v->declaredLength ? oldCount : v->declaredLength;
}

// A loaded plot's data go back into working arrays first.
bool MoveDataBack(ResultPlot* plot)
{
    for (ResultVector* v = plot->vectors; v; v = v->next) {
        const size_t n = v->length > 0 ? static_cast<size_t>(v->length) : 1;
        // Real data change owner without a copy: the pointer becomes the working array, which
        // FreeWork releases later. Complex data have to be split into two new arrays.
        if (v->realData) {
            v->workReal = v->realData;
            v->realData = nullptr;
        } else if (v->complexData) {
            v->workReal = static_cast<double*>(std::calloc(n, sizeof(double)));
            v->workImag = static_cast<double*>(std::calloc(n, sizeof(double)));
            if (!v->workReal || !v->workImag) return false;
            for (int i = 0; i < v->length; ++i) {
                v->workReal[i] = v->complexData[i].real;
                v->workImag[i] = v->complexData[i].imag;
            }
            std::free(v->complexData);
            v->complexData = nullptr;
        }
    }
    return true;
}

void FreeWork(ResultVector* v)
{
    std::free(v->workReal);
    std::free(v->workImag);
    v->workReal = v->workImag = nullptr;
}

double* NewValues(int count)
{
    return static_cast<double*>(std::calloc(count > 0 ? static_cast<size_t>(count) : 1, sizeof(double)));
}

// Resamples each sweep on its own, since interpolating across the jump back to the start value
// would mix two curves. All vectors end up with sweeps * points real values.
void LinearizeSweeps(ResultPlot* plot, int oldCount, int newCount, bool movedBack)
{
    ResultVector* scale = plot->vectors;
    const int n = WorkCount(scale, oldCount, movedBack);
    const double* x = scale->workReal;
    int sweeps = 1;
    int perSweep = n;
    // A drop in the scale starts a new sweep, and the first drop sets the sweep length. For 0, 1,
    // 2, 0, 1, 2 this finds two sweeps of three points.
    for (int i = 1; i < n; ++i) {
        if (x[i] < x[i - 1]) {
            if (sweeps == 1) perSweep = i;
            ++sweeps;
        }
    }
    // Rounded up so that each sweep gets the same count: newCount 5 over 2 sweeps gives 3 points
    // each and a total of 6.
    const int points = (newCount + sweeps - 1) / sweeps;
    const int total = sweeps * points;
    for (ResultVector* v = plot->vectors; v; v = v->next) {
        double* out = NewValues(total);
        const int have = WorkCount(v, oldCount, movedBack);
        for (int s = 0; out && s < sweeps; ++s) {
            // A short last sweep is taken as far as it goes.
            const int start = s * perSweep;
            int m = perSweep;
            // With n = 8 and perSweep = 3 the third sweep starts at 6 and keeps 2 points. The next
            // check does the same for a vector shorter than the scale; a sweep with nothing left
            // keeps the zeros of NewValues.
            if (start + m > n) m = n - start;
            if (start + m > have) m = have - start;
            if (m < 1) continue;
            InterpolateVector(x + start, v == scale ? nullptr : v->workReal + start, out + s * points, m, points);
        }
        std::free(v->complexData);
        v->complexData = nullptr;
        v->realData = out;
        // A failed allocation leaves a null array, so the length must drop to 0 with it.
        v->length = out ? total : 0;
    }
    // Freed only after the loop above, because x points into the scale's working array and every
    // vector needs it.
    for (ResultVector* v = plot->vectors; v; v = v->next) FreeWork(v);
    plot->linearPoints = total;
}

void LinearizeUniform(ResultPlot* plot, int oldCount, int newCount, bool movedBack)
{
    ResultVector* scale = plot->vectors;
    const double* x = scale->workReal;
    const int n = WorkCount(scale, oldCount, movedBack);
    // The scale comes last, after the vectors that are interpolated against its old values.
    for (ResultVector* v = scale->next; v; v = v->next) {
        const int have = WorkCount(v, oldCount, movedBack);
        // Interpolation reads x and y at the same index, so only points that both vectors have are
        // used.
        const int m = have < n ? have : n;
        double* real = NewValues(newCount);
        if (real) InterpolateVector(x, v->workReal, real, m, newCount);
        v->length = real ? newCount : 0;
        if (v->flags & kVectorComplex) {
            // Real and imaginary parts are resampled separately and then paired. If one of the
            // three arrays is missing, the vector is left empty with length 0.
            double* imag = NewValues(newCount);
            ComplexValue* pairs = static_cast<ComplexValue*>(std::calloc(newCount, sizeof(ComplexValue)));
            if (real && imag && pairs) {
                if (v->workImag) InterpolateVector(x, v->workImag, imag, m, newCount);
                for (int i = 0; i < newCount; ++i) pairs[i] = {real[i], imag[i]};
            } else {
                std::free(pairs);
                pairs = nullptr;
                v->length = 0;
            }
            std::free(real);
            std::free(imag);
            v->complexData = pairs;
        } else {
            v->realData = real;
        }
    }
    double* uniform = NewValues(newCount);
    if (uniform) InterpolateVector(x, nullptr, uniform, n, newCount);
    scale->length = uniform ? newCount : 0;
    if (scale->flags & kVectorComplex) {
        ComplexValue* pairs = static_cast<ComplexValue*>(std::calloc(newCount, sizeof(ComplexValue)));
        // A complex scale keeps its storage form: the uniform value goes in the real part, with 0
        // as the imaginary part.
        for (int i = 0; pairs && uniform && i < newCount; ++i) pairs[i] = {uniform[i], 0.0};
        if (!pairs) scale->length = 0;
        scale->complexData = pairs;
        std::free(uniform);
    } else {
        scale->realData = uniform;
    }
    for (ResultVector* v = plot->vectors; v; v = v->next) FreeWork(v);
    plot->linearPoints = newCount;
}

}  // namespace

// Shows the counts in the frame caption, makes sure the values are in working arrays, then
// resamples by sweep or as one run. newCount is a minimum for DC plots, where it is rounded up to
// a multiple of the sweeps.
void LinearizePlot(ResultPlot* plot, int oldCount, int newCount)
{
    char counts[64];
    std::snprintf(counts, sizeof counts, "%ld to %d", static_cast<long>(oldCount), newCount);
    SetFrameCaption(IDS_RAW_LINEARIZING, counts);
    if (!plot || !plot->vectors || newCount < 1) return;
    bool movedBack = false;
    ResultVector* first = plot->vectors;
    // The first vector stands for the whole plot: without working data but with stored data,
    // everything is moved back, and oldCount no longer sets the counts.
    if (!first->workReal && (first->realData || first->complexData)) {
        if (!MoveDataBack(plot)) return;
        movedBack = true;
    }
    if (!first->workReal) return;
    // A plot whose name starts with "DC" may hold several sweeps one after another; others are
    // treated as one rising scale.
    if (plot->name && std::strncmp(plot->name, "DC", 2) == 0) {
        LinearizeSweeps(plot, oldCount, newCount, movedBack);
    } else {
        LinearizeUniform(plot, oldCount, newCount, movedBack);
    }
}
