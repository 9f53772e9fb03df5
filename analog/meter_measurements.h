// The one reading the Value Window and the multimeters give of a vector:
// its DC value, or over the transient results its DC average or AC RMS.
#pragma once
#include <string>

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

// ---- The multimeters' readouts ---------------------------------------------

struct ObjList;
// The meter modes of a multimeter (state word 20).
constexpr int kMeterModeDc = 0, kMeterModeAverage = 1, kMeterModeRms = 2, kMeterModeOhms = 4;
constexpr int kMeterModeWord = 20;
constexpr int kMeterLetterWord = 21;
constexpr int kMeterReadoutWord = 10;
constexpr int kMeterReadoutLength = 8;

// Whether a meter of this mode reads the operating point (the Value
// Window's plot) rather than the transient.
bool MeterReadsOperatingPoint(int mode);
// The reading of a multimeter from the plot its mode reads (null: none):
// the current through its own source (letter V) or the voltage of pin 1
// against pin 4 (unless that is the ground node), the average, RMS or
// first value by the mode, a resistance as |value / label| in mode 4;
// "NO DATA" without a plot, after the letter changed since the run, or
// without the vectors.
std::string MeterReadingText(const ObjList* meter, const ResultPlot* plot, int groundNode);
// The first eight characters of the text, padded with blanks, into the
// meter's readout words.
void SetMeterReadout(ObjList* meter, const std::string& text);

// Recomputes the readout of the multimeter given, or of every multimeter:
// with latch the meter first keeps its present letter as the one its
// reading is for; modes 0 and 4 read the Value Window's plot, the others
// the transient window's. The circuit is repainted for the new readouts.
void UpdateMeterReadouts(ObjList* device, int latch);
