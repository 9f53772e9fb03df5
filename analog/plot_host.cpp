/*
 * Fills the host table with functions that do nothing, so that callers can use an entry without a
 * null test. Results are zeroed rectangles and metrics, 0 for a window and -1 for a dialog.
 */
#include "analog/plot_host.h"

namespace {

int NoWindow() { return 0; }
void NoFonts(UiHandle, int) {}
void Nothing() {}
void NoWindowAction(UiHandle) {}
void NoFlaggedAction(UiHandle, int) {}
void NoCommand(int) {}
void NoRect(UiHandle, Rect32* rect) { *rect = Rect32{}; }
void NoMetrics(UiHandle, PlotMetrics* metrics) { *metrics = PlotMetrics{}; }
void NoArea(Rect32* area) { *area = Rect32{}; }
void NoInvalidation(UiHandle, const Rect32*, int) {}
int NoDialog(UiHandle) { return -1; }
void NoLabel(int, const PlotTrace*, int) {}
void NoLabels(int) {}

// Entries are matched by position with PlotHostTable's members; swapping two of the same signature
// would still compile.
constexpr PlotHostTable kDefaultPlotHost = {
    NoWindow,      NoFonts,   Nothing,  NoWindowAction, NoCommand, NoFlaggedAction,
    NoWindowAction, NoFlaggedAction, NoFlaggedAction, NoWindowAction, NoRect, NoMetrics,
    Nothing,       NoCommand, Nothing,  Nothing,   NoCommand, NoCommand, NoArea,
    NoInvalidation, NoDialog, NoDialog, NoDialog, NoLabel, NoLabels,
};

}  // namespace

PlotHostTable PlotHost = kDefaultPlotHost;

void InstallDefaultPlotHost() { PlotHost = kDefaultPlotHost; }
