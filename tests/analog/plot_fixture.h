// A stand-in for the plot windows' host: it "makes" windows as handles into
// its own table (six at most, as the real one), measures every window as the
// same client area and records what the display asks of it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/plot_host.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "model/circuit_settings.h"

struct PlotHostRecorder {
    std::vector<std::string> calls;
    char windows[kPlotSlotCount] = {};
    bool failCreate = false;
    PlotMetrics metrics{{0, 0, 640, 400}, 7, 13, 1.0 / 96, 1.0 / 96};

    static PlotHostRecorder*& Current()
    {
        static PlotHostRecorder* current = nullptr;
        return current;
    }

    int SlotOf(UiHandle window) const
    {
        for (int i = 0; i < kPlotSlotCount; ++i)
            if (window == &windows[i]) return i;
        return -1;
    }
    std::string Name(UiHandle window) const { return std::to_string(SlotOf(window)); }

    // The calls of one kind, in order ("show 0 1", "top 2").
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    void Install()
    {
        Current() = this;
        InstallDefaultPlotHost();
        PlotHost.CreatePlotWindow = [] {
            PlotHostRecorder& r = *Current();
            if (PlotWindowCount >= kPlotSlotCount) return 0;
            const int slot = CurrentPlotWindow;
            r.calls.push_back("create " + std::to_string(slot));
            if (r.failCreate || slot < 0 || slot >= kPlotSlotCount) return 0;
            ++PlotWindowCount;
            ++LivePlotWindows;
            PlotWindows[slot].window = &r.windows[slot];
            if (!(PlotWindows[slot].flags & kPlotValueWindow)) TilePlotsPending = 1;
            return 1;
        };
        PlotHost.CreatePlotFonts = [](UiHandle, int) {
            PlotCharWidth = 7;
            PlotLineHeight = 13;
        };
        PlotHost.DestroyPlotWindow = [](UiHandle window) {
            PlotHostRecorder& r = *Current();
            r.calls.push_back("destroy " + r.Name(window));
            const int slot = PlotSlotFromHwnd(window);
            if (slot >= 0) {
                FreeTraces(slot);
                PlotWindows[slot].window = nullptr;
                --LivePlotWindows;
            }
        };
        PlotHost.RemoveWindowMenuItem = [](int id) { Current()->calls.push_back("menu " + std::to_string(id)); };
        PlotHost.ShowPlotWindow = [](UiHandle window, int show) {
            Current()->calls.push_back("show " + Current()->Name(window) + " " + std::to_string(show));
        };
        PlotHost.BringToTop = [](UiHandle window) { Current()->calls.push_back("top " + Current()->Name(window)); };
        PlotHost.Measure = [](UiHandle, PlotMetrics* m) { *m = Current()->metrics; };
        PlotHost.RepaintCircuit = [] { Current()->calls.push_back("repaint circuit"); };
        PlotHost.SelectCursorTool = [](int id) { Current()->calls.push_back("tool " + std::to_string(id)); };
        PlotHost.TilePlotWindows = [] { Current()->calls.push_back("tile"); };
        PlotHost.SendFrameCommand = [](int id) { Current()->calls.push_back("command " + std::to_string(id)); };
    }
};

// Empties both tables and the results between tests.
inline void ForgetPlotWindows()
{
    for (int i = 0; i < kPlotSlotCount; ++i) {
        FreeTraces(i);
        FreeSavedTraces(i);
    }
    FreeAllPlots();
    std::memset(PlotWindows, 0, sizeof PlotWindows);
    std::memset(SavedPlotWindows, 0, sizeof SavedPlotWindows);
    PlotWindowCount = LivePlotWindows = TilePlotsPending = 0;
    CurrentPlotWindow = kPlotsDestroyed;
    PlotCharWidth = 7;
    PlotLineHeight = 13;
}

// A trace of that name pushed at the head of the window's list (newest
// first, as probing adds them); the list owns it.
inline PlotTrace* AddTrace(PlotWindow& w, const char* name)
{
    PlotTrace* t = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
    std::strncpy(t->name, name, sizeof t->name - 1);
    t->next = w.traces;
    w.traces = t;
    return t;
}
