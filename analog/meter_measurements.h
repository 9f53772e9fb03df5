// The one reading the Value Window and the multimeters give of a vector:
// its DC value, or over the transient results its DC average or AC RMS.
#pragma once

struct ResultPlot;
struct ResultVector;

// Readings this small are shown as 0, and none is shown larger than
// kLargestReading.
constexpr double kSmallestReading = 1e-12;
constexpr double kReadingLimit = 1e15;
constexpr double kLargestReading = 9.999e14;

// The DC average (rms false) or the AC RMS of v over the plot's "time"
// vector, sampled at as many uniform times as v has points and
// interpolated between the stored ones, the Ref (when both are voltages)
// subtracted point by point; a power vector gets its average even when the
// RMS is asked. A plot without "time" gives the plain mean (of the
// magnitudes of complex data). With valueWindow the first value alone
// (minus the Ref's). Every index stays inside the shortest of the vectors;
// under two points or a run of zero length give the first value. The
// result is clamped as a reading is shown; no vector gives 0.
double DcAverageAndAcRms(const ResultPlot* plot, bool valueWindow, const ResultVector* v,
                         const ResultVector* ref, bool rms);

// The same over plain arrays: the uniform sampling of n points of v
// (minus ref when not null) at the times. RMS or average.
double TransientAverageOrRms(const double* time, const double* v, const double* ref, int n, bool rms);

// A reading as it is shown: tiny values become 0, huge ones the limit.
double ClampReading(double value);
