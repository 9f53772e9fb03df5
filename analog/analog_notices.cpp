/*
 * Connects the model's notice table to the analog simulation and decides what becomes of the plot
 * windows after a circuit read. Two slots go through small adapters that pass a null plot. After a
 * read, old windows go first unless the circuit was merged, then the result files are checked, and
 * only usable results lead to a restore request and the frame command.
 */
#include "analog/analog_notices.h"

#include "analog/analog_state.h"
#include "analog/device_vectors.h"
#include "analog/fault_lines.h"
#include "analog/meter_measurements.h"
#include "analog/model_files.h"
#include "analog/model_section.h"
#include "analog/plot_host.h"
#include "analog/plot_windows.h"
#include "analog/simulator_errors.h"
#include "analog/simulator_run.h"
#include "model/circuit_settings.h"
#include "model/model_notices.h"
#include "resources/resource_ids.h"

namespace {

// The save lines name a device's vectors without looking them up in a plot.
int SavedVectorList(ObjList* device, char* out, size_t size)
{
    return MakeDeviceVectorList(device, out, size, nullptr);
}

// Changes the argument order too: the notice passes the pin before the buffer, the analog function
// takes it after the size.
int SavedVectorName(ObjList* device, int pin, char* out, size_t size)
{
    return MakeDeviceVectorName(device, out, size, pin, nullptr);
}

}  // namespace

void TakeResultsAfterRead(bool merged)
{
    if (!merged) {
        ForgetSimulatorRun();
        DestroyPlotWindows();
    }
    CurrentPlotWindow = 0;
    if (!CheckSimulatorErrors(0)) {
        PlotWindowsShown = 0;
        CurrentPlotWindow = kPlotsDestroyed;
        PlotHost.RepaintCircuit();
        return;
    }
    PlotWindow& first = SavedPlotWindows[0];
    first.flags &= ~kPlotRestorePending;
    bool inUse = false;
    for (const PlotWindow& w : SavedPlotWindows) inUse = inUse || w.window != nullptr;
    if (PlotWindowsShown || inUse) {
        first.flags |= kPlotRestorePending;
        // PlotWindowsShown is cleared below, so its old value is kept in this flag of the first
        // slot for the restore.
        if (PlotWindowsShown) first.flags |= kPlotResultsWereShown;
        else first.flags &= ~kPlotResultsWereShown;
        PlotWindowsShown = 0;
    }
    TilePlotsPending = 0;
    CurrentPlotWindow = first.window ? 0 : kPlotsDestroyed;
    PlotHost.SendFrameCommand(IDM_WAVEFORMS);
}

void InstallAnalogNotices()
{
    ModelNotices.DeleteRawAndErrFiles = DeleteRawAndErrFiles;
    ModelNotices.CircuitRead = TakeResultsAfterRead;
    ModelNotices.SavePlotSettings = SavePlotSettings;
    ModelNotices.MakeDeviceVectorList = SavedVectorList;
    ModelNotices.MakeDeviceVectorName = SavedVectorName;
    ModelNotices.UpdateMeterReadouts = UpdateMeterReadouts;
    ModelNotices.ParseAliasClause = ParseAliasClause;
    ModelNotices.WriteFaultLines = WriteFaultLines;
    ModelNotices.WriteModelSection = WriteModelSection;
}
