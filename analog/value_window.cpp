/*
 * Works out the text of the Value Window without drawing it. The window's own slot supplies the
 * trace and the Ref, while the vectors' data may come from the transient plot instead, depending
 * on the meter mode. Each early return hands back what is filled in so far, with shown still
 * false.
 */
#include "analog/value_window.h"

#include <cstring>

#include "analog/meter_measurements.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"

namespace {

constexpr int kMeterModeMask = 7;
constexpr size_t kCaptionRead = 28;

// The old caption's part from its first "(", read from at most its first
// 28 characters: the window's number stays.
std::string NumberPart(const char* caption)
{
    // Cutting at the "(" drops the previous prefix, so prefixes do not pile up: "DC AVG (2)"
    // leaves "(2)", ready for "AC RMS (2)".
    const std::string read = std::string(caption ? caption : "").substr(0, kCaptionRead);
    const size_t open = read.find('(');
    return open == std::string::npos ? std::string() : read.substr(open);
}

}  // namespace

ValueWindowReading ReadValueWindow(const char* oldCaption)
{
    ValueWindowReading reading;
    const int slot = FindPlotByFlag(kPlotValueWindow);
    if (slot < 0) return reading;
    reading.slot = slot;
    int dataSlot = slot;
    const char* prefix = "DC ";
    bool rms = false;
    const int mode = AnalysisSettings.MeterMode & kMeterModeMask;
    const int transient = FindPlotByFlag(kPlotTransient);
    if (mode != 0 && transient >= 0) {
        dataSlot = transient;
        // Mode 1 is the average and 2 to 7 are RMS; mode 0, or no transient window, keeps the
        // plain DC reading.
        rms = mode != 1;
        prefix = rms ? "AC RMS " : "DC AVG ";
    }
    // The caption is set before the trace is looked up, so it is right even when there is no value
    // to show.
    reading.caption = prefix + NumberPart(oldCaption);
    const PlotWindow& w = PlotWindows[slot];
    if (!w.traces) return reading;
    const ResultVector* v = FindVector(w.traces->name, dataSlot);
    if (!v) return reading;
    const ResultVector* ref = nullptr;
    std::string refName = "(Not Used)";
    // Only a voltage is taken against a Ref; one that is unset or absent from the data slot counts
    // as "Ground".
    if (v->type == kTypeVoltage) {
        ref = w.refVector && w.refVector->name ? FindVector(w.refVector->name, dataSlot) : nullptr;
        refName = ref ? ref->name : "Ground";
    }
    const double value = DcAverageAndAcRms(PlotWindows[dataSlot].plot, dataSlot == slot, v, ref, rms);
    char number[kEngTextSize];
    FormatEngValue(static_cast<float>(value), number, 0);
    const char* unit = VectorTypeAbbrev(v->type);
    reading.value = std::string(number) + (unit ? unit : "");
    reading.ref = "Ref=" + refName;
    reading.shown = true;
    return reading;
}
