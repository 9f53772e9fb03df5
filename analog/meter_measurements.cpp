/*
 * Reduces a result vector to one number and shows it on the circuit's multimeters. A readout
 * update picks the plot by the meter's mode, finds the vectors for the meter's pins or source, has
 * them averaged, and stores the formatted text in the meter's state words. Stored time points may
 * be unevenly spaced, so transient values are first interpolated at uniform times; otherwise dense
 * stretches would weigh too much. Numbers pass through one clamp before they are scaled or
 * formatted.
 */
#include "analog/meter_measurements.h"

#include <algorithm>
#include <cmath>

#include "analog/device_vectors.h"
#include "analog/plot_host.h"
#include "analog/plot_windows.h"
#include "analog/raw_text.h"
#include "analog/result_records.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {

// The interpolated value of y at t inside the interval [i, i + 1]; the
// later value when the two times are equal.
double InterpolateAt(const double* time, const double* y, int i, double t)
{
    const double span = time[i + 1] - time[i];
    if (span == 0) return y[i + 1];
    return y[i] + (t - time[i]) / span * (y[i + 1] - y[i]);
}

// Walks the uniform sample times of the run once, handing each sample's
// value (minus the Ref's) to add.
template <typename Add>
void SampleRun(const double* time, const double* v, const double* ref, int n, Add add)
{
    const double t0 = time[0], end = time[n - 1];
    // The step is the run divided by n, not n - 1: four points from 0 to 8 give a step of 2 and
    // samples at 0, 2, 4, 6 and 8.
    const double dt = (end - t0) / n;
    // The interval index only moves forward and stops at n - 2, so that i + 1 stays inside the
    // arrays. This needs n of at least 2.
    int i = 0;
    // At most n + 1 samples: an infinite or NaN step cannot run away.
    for (int k = 0; k <= n; ++k) {
        // Computed from k each time rather than summed, so rounding errors do not build up.
        const double t = t0 + k * dt;
        if (!(t <= end)) break;
        while (i < n - 2 && !(time[i] <= t && t <= time[i + 1])) ++i;
        double value = InterpolateAt(time, v, i, t);
        if (ref) value -= InterpolateAt(time, ref, i, t);
        add(value);
    }
}

bool IsVoltage(const ResultVector* v) { return v && v->type == kTypeVoltage; }

bool IsPower(const ResultVector* v)
{
    const char* abbrev = VectorTypeAbbrev(v->type);
    return abbrev && StrEqualNoCase(abbrev, "w");
}

double ValueAt(const ResultVector* v, int i)
{
    if (v->realData) return v->realData[i];
    // Complex data are read as their magnitude. One of the two arrays must exist, which HasData
    // establishes.
    return std::hypot(v->complexData[i].real, v->complexData[i].imag);
}

bool HasData(const ResultVector* v) { return v && v->length > 0 && (v->realData || v->complexData); }

double Mean(const ResultVector* v)
{
    double sum = 0;
    for (int i = 0; i < v->length; ++i) sum += ValueAt(v, i);
    return sum / v->length;
}

const ResultVector* VectorOf(const ResultPlot* plot, const std::string& name)
{
    if (name.empty()) return nullptr;
    for (const ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (v->name && StrEqualNoCase(v->name, name.c_str())) return v;
    return nullptr;
}

// A device that holds too few state words reads as 0 instead of being indexed past its end.
int Word(const ObjList* d, int word) { return HeldStateWords(d) > word ? d->State[word] : 0; }

std::string NodeVoltage(int node) { return "V(" + std::to_string(node) + ")"; }

const ResultVector* TimeVector(const ResultPlot* plot)
{
    for (const ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (v->name && StrEqualNoCase(v->name, "time")) return v;
    return nullptr;
}

}  // namespace

double ClampReading(double value)
{
    // 1e-13 becomes 0 and -2e15 becomes -9.999e14. A NaN fails both comparisons and is returned as
    // it is.
    if (std::fabs(value) < kSmallestReading) return 0;
    if (std::fabs(value) >= kReadingLimit) return value < 0 ? -kLargestReading : kLargestReading;
    return value;
}

double TransientAverageOrRms(const double* time, const double* v, const double* ref, int n, bool rms)
{
    if (n <= 0) return 0;
    const double first = v[0] - (ref ? ref[0] : 0);
    const double run = time[n - 1] - time[0];
    // SampleRun needs two points and a positive, finite step; without them the first value stands
    // for the run.
    if (n < 2 || !(run > 0) || !std::isfinite(run)) return first;
    double sum = 0;
    int count = 0;
    SampleRun(time, v, ref, n, [&](double value) {
        sum += value;
        ++count;
    });
    if (count == 0) return first;
    const double average = sum / count;
    if (!rms) return average;
    double squares = 0;
    // The second pass needs the average from the first. The RMS is taken about that average, so a
    // constant 5 gives 0, and samples 4 and 6 give 1.
    SampleRun(time, v, ref, n, [&](double value) { squares += (value - average) * (value - average); });
    return std::sqrt(squares / count);
}

double DcAverageAndAcRms(const ResultPlot* plot, bool valueWindow, const ResultVector* v,
                         const ResultVector* ref, bool rms)
{
    if (!HasData(v)) return 0;
    // A reference counts only between two voltages; for a current or a power it is dropped and the
    // vector is read alone.
    if (!(IsVoltage(v) && IsVoltage(ref) && HasData(ref))) ref = nullptr;
    if (valueWindow) return ClampReading(ValueAt(v, 0) - (ref ? ValueAt(ref, 0) : 0));
    const ResultVector* time = TimeVector(plot);
    // Uniform sampling needs a time vector and real arrays throughout. Without them the plain
    // means are subtracted, and rms has no effect.
    if (!time || !time->realData || !v->realData || (ref && !ref->realData)) {
        double mean = Mean(v);
        if (ref) mean -= Mean(ref);
        return ClampReading(mean);
    }
    int n = std::min(v->length, time->length);
    if (ref) n = std::min(n, ref->length);
    if (n <= 0) return 0;
    const double result = TransientAverageOrRms(time->realData, v->realData, ref ? ref->realData : nullptr,
                                                n, rms && !IsPower(v));
    return ClampReading(result);
}

bool MeterReadsOperatingPoint(int mode) { return mode == kMeterModeDc || mode == kMeterModeOhms; }

std::string MeterReadingText(const ObjList* meter, const ResultPlot* plot, int groundNode)
{
    static const char kNoData[] = "NO DATA";
    // The stored letter tells which kind of reading the last run was made for. A meter whose
    // letter has changed since then has no matching vector, so it shows no data.
    if (!meter || !plot || Word(meter, kMeterLetterWord) != meter->SpiceLetter) return kNoData;
    const int mode = Word(meter, kMeterModeWord);
    char unit = 'V';
    std::string mainName, refName;
    if (meter->SpiceLetter == 'V') {
        char name[64];
        MakeDeviceVectorName(meter, name, sizeof name, 1, nullptr);
        mainName = name;
        unit = 'A';
    } else {
        mainName = NodeVoltage(Word(meter, 1));
        if (Word(meter, 4) != groundNode) refName = NodeVoltage(Word(meter, 4));
    }
    const ResultVector* main = VectorOf(plot, mainName);
    const ResultVector* ref = VectorOf(plot, refName);
    if (!refName.empty() && (!ref || ref->type != kTypeVoltage)) return kNoData;
    double factor = 1;
    // Pin 1 has no vector but the reference has one: pin 1 is taken as 0, so a reference of 5 V
    // reads as -5 V.
    if (!main && ref) {
        main = ref;
        ref = nullptr;
        factor = -1;
    }
    if (!main) return kNoData;
    if (main->type != kTypeVoltage) ref = nullptr;
    double value = factor * DcAverageAndAcRms(plot, MeterReadsOperatingPoint(mode), main, ref, mode == kMeterModeRms);
    if (mode == kMeterModeOhms) {
        unit = ' ';
        const double label = ParseEngValue(GetLabelValue(meter));
        // The label value is the divisor: a reading of 0.002 with a label of 0.001 gives 2. A zero
        // label leaves the reading undivided.
        if (label != 0) value = std::fabs(value / label);
    }
    char text[kEngTextSize];
    FormatEngValue(static_cast<float>(value), text, unit);
    return text[0] ? text : kNoData;
}

void SetMeterReadout(ObjList* meter, const std::string& text)
{
    // Either the whole readout fits in the meter's state words or nothing is written.
    if (HeldStateWords(meter) < kMeterReadoutWord + kMeterReadoutLength) return;
    std::string padded = text.substr(0, kMeterReadoutLength);
    // "5 V" is followed by five blanks, so no characters of a longer earlier readout remain.
    padded.resize(kMeterReadoutLength, ' ');
    for (int i = 0; i < kMeterReadoutLength; ++i)
        meter->State[kMeterReadoutWord + i] = static_cast<unsigned char>(padded[static_cast<size_t>(i)]);
}

void UpdateMeterReadouts(ObjList* device, int latch)
{
    bool any = false;
    // The device list is circular with OLHead as its head, so the walk ends on returning there.
    for (ObjList* d = OLHead ? OLHead->Next : nullptr; d && d != OLHead; d = d->Next) {
        if (d->Kind != kKindMultimeter || (d->Flags & kFlagDeleted) || (device && d != device)) continue;
        // Must come before MeterReadingText, which compares this word with the present letter.
        if (latch && HeldStateWords(d) > kMeterLetterWord) d->State[kMeterLetterWord] = d->SpiceLetter;
        const bool operatingPoint = MeterReadsOperatingPoint(Word(d, kMeterModeWord));
        const int slot = FindPlotByFlag(operatingPoint ? kPlotValueWindow : kPlotTransient);
        // Without a matching window the plot is null and the meter shows "NO DATA".
        const ResultPlot* plot = slot >= 0 ? PlotWindows[slot].plot : nullptr;
        SetMeterReadout(d, MeterReadingText(d, plot, GroundNode));
        any = true;
    }
    if (any) PlotHost.RepaintCircuit();
}
