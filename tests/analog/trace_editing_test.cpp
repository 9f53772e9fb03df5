/*
 * Works on the trace list of plot window 0: picking a trace by its legend, shifting it, reading
 * its offset in data units and removing it. A click sets selectedTrace, and the offset, shift and
 * delete functions all depend on that pointer. Removing a trace must therefore clear the selection
 * and the display bits that no remaining trace justifies. The tests build traces by hand and put
 * them in the window's linked list, which owns them from then on.
 */
#include "analog/trace_editing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "tests/analog/result_fixtures.h"

namespace {

// The new trace goes to the front, so the one made last is the head of the list. The zeroed memory
// means no offsets and no units of its own.
PlotTrace* NewTrace(PlotWindow& w, const char* name, Rect32 label = {})
{
    PlotTrace* t = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
    std::strcpy(t->name, name);
    t->labelRect = label;
    t->next = w.traces;
    w.traces = t;
    return t;
}

class TraceEditing : public ::testing::Test {
protected:
    // The plot is 600 by 300 pixels, at 0.01 data units a pixel across and 0.02 up. The offset
    // values expected below follow from these numbers.
    void SetUp() override
    {
        w = PlotWindow{};
        w.plotLeft = 50, w.plotRight = 650, w.plotTop = 20, w.plotBottom = 320;
        w.xMin = 0, w.xPerPixel = 0.01, w.yMin = -1, w.yPerPixel = 0.02;
        w.unitsPerDivX = 2, w.unitsPerDivY = 0.5f;
        w.scaleMode = kScaleAuto;
    }
    // The traces are freed before the window is reset, since the reset overwrites the only pointer
    // to the list.
    void TearDown() override
    {
        FreeTraceList(w.traces);
        w = PlotWindow{};
    }
    // A reference to the real slot, because ClickTrace and DeleteSelectedTrace take a slot number
    // and look the window up themselves.
    PlotWindow& w = PlotWindows[0];
};

TEST_F(TraceEditing, ALegendClickSelectsAndASecondOneDeselects)
{
    PlotTrace* a = NewTrace(w, "V(2)", Rect32{10, 40, 60, 52});
    PlotTrace* b = NewTrace(w, "V(3)", Rect32{10, 54, 60, 66});
    // The left and top edges belong to a label, the right edge does not: x 10 hits and x 60
    // misses. Row 53 falls in the gap between the two labels.
    EXPECT_EQ(a, TraceAtLegend(w, 10, 40));
    EXPECT_EQ(b, TraceAtLegend(w, 59, 65));
    EXPECT_EQ(nullptr, TraceAtLegend(w, 60, 45));
    EXPECT_EQ(nullptr, TraceAtLegend(w, 20, 53));
    w.activeCursor = 2;
    // Selecting a trace also takes the active cursor away.
    ClickTrace(0, a);
    EXPECT_EQ(a, w.selectedTrace);
    EXPECT_EQ(0, w.activeCursor);
    EXPECT_TRUE(w.scaleMode & kScaleOffset);  // automatic mode: offsets on
    ClickTrace(0, b);
    EXPECT_EQ(b, w.selectedTrace);
    ClickTrace(0, b);
    EXPECT_EQ(nullptr, w.selectedTrace);
    EXPECT_FALSE(w.scaleMode & kScaleOffset);
    EXPECT_TRUE(w.scaleMode & kScaleAuto);
}

TEST_F(TraceEditing, OffsetsInDataUnitsByMode)
{
    PlotTrace* t = NewTrace(w, "V(2)");
    t->xOffset = 100, t->yOffset = -50;
    EXPECT_EQ(0.0, SelectedTraceXOffset(w));
    w.selectedTrace = t;
    // Automatic mode goes by the pixel scale: 100 x 0.01 = 1.0 across and -50 x 0.02 = -1.0 up.
    EXPECT_DOUBLE_EQ(1.0, SelectedTraceXOffset(w));
    EXPECT_DOUBLE_EQ(-1.0, SelectedTraceYOffset(w));
    // Manual mode: six divisions across the plot's 600 by 300 pixels.
    w.scaleMode = kScaleManual;
    // The division size now counts instead of the pixel scale: 100 x 2 x 6 / 600 = 2 and -50 x 0.5
    // x 6 / 300 = -0.5.
    EXPECT_DOUBLE_EQ(100 * 2.0 * 6 / 600, SelectedTraceXOffset(w));
    EXPECT_DOUBLE_EQ(-50 * 0.5 * 6 / 300, SelectedTraceYOffset(w));
    // Units set on the trace itself take precedence over the window's, giving 5 and -1 for the
    // same pixels.
    t->traceUnitsX = 5, t->traceUnitsY = 1;
    EXPECT_DOUBLE_EQ(100 * 5.0 * 6 / 600, SelectedTraceXOffset(w));
    EXPECT_DOUBLE_EQ(-50 * 1.0 * 6 / 300, SelectedTraceYOffset(w));
}

TEST_F(TraceEditing, ArrowsShiftEveryTraceAcrossAndTheSelectedOneUpAndDown)
{
    PlotTrace* a = NewTrace(w, "V(2)");
    PlotTrace* b = NewTrace(w, "V(3)");
    EXPECT_FALSE(ShiftTraces(w, true, 3));  // nothing selected
    w.selectedTrace = b;
    // The result tells whether an offset bit was newly set, not whether something moved: the next
    // shift across moves both traces back to 2 and still returns false.
    EXPECT_TRUE(ShiftTraces(w, true, 3));
    EXPECT_EQ(3, a->xOffset);
    EXPECT_EQ(3, b->xOffset);
    EXPECT_TRUE(w.displayFlags & kDisplayTraceOffsetX);
    EXPECT_FALSE(ShiftTraces(w, true, -1));  // the bit stays
    EXPECT_TRUE(ShiftTraces(w, false, -4));
    EXPECT_EQ(0, a->yOffset);
    EXPECT_EQ(-4, b->yOffset);
    // On a logarithmic x axis no offset goes below 0.
    w.displayFlags |= kDisplayLogX;
    w.xMin = 1;
    // Both offsets stand at 2, so a shift by -10 would give -8 and is held at 0.
    ShiftTraces(w, true, -10);
    EXPECT_EQ(0, a->xOffset);
}

// The '*' in front of the name marks the loaded waveform. Its vector leaves the plot along with
// the trace, while removing the probed V(2) leaves the vector count at 2.
TEST_F(TraceEditing, RemovingALoadedWaveformTakesItsVectorToo)
{
    ResultPlot* plot = NewResultPlot("Transient Analysis");
    AppendReal(plot, "time", kTypeTime, {0, 1});
    AppendReal(plot, "V(2)", kTypeVoltage, {0, 1});
    AppendReal(plot, "*STORED", kTypeVoltage, {1, 1});
    w.plot = plot;
    PlotTrace* probed = NewTrace(w, "V(2)");
    PlotTrace* loaded = NewTrace(w, "*STORED");
    w.selectedTrace = loaded;
    w.scaleMode |= kScaleOffset;
    EXPECT_EQ(1, RemoveTrace(w, loaded));
    EXPECT_EQ(nullptr, w.selectedTrace);
    EXPECT_FALSE(w.scaleMode & kScaleOffset);
    EXPECT_EQ(probed, w.traces);
    EXPECT_EQ(nullptr, probed->next);
    int vectors = 0;
    for (ResultVector* v = plot->vectors; v; v = v->next) ++vectors;
    EXPECT_EQ(2, vectors);
    // A trace that is not in the list is refused with 0; it lives on the stack, so it must not be
    // freed.
    PlotTrace stranger{};
    EXPECT_EQ(0, RemoveTrace(w, &stranger));
    EXPECT_EQ(1, RemoveTrace(w, probed));
    EXPECT_EQ(nullptr, w.traces);
    EXPECT_EQ(2, [&] {
        int n = 0;
        for (ResultVector* v = plot->vectors; v; v = v->next) ++n;
        return n;
    }());
    // Detaches the plot first, so that the window does not keep a pointer to freed memory.
    w.plot = nullptr;
    FreePlot(plot);
}

TEST_F(TraceEditing, DeleteTakesOnlyASelectedTrace)
{
    PlotTrace* a = NewTrace(w, "V(2)");
    PlotTrace* b = NewTrace(w, "V(3)");
    EXPECT_FALSE(DeleteSelectedTrace(0));
    // A slot number below 0 is turned down before it can index the windows.
    EXPECT_FALSE(DeleteSelectedTrace(-1));
    EXPECT_EQ(b, w.traces);
    w.selectedTrace = b;
    EXPECT_TRUE(DeleteSelectedTrace(0));
    EXPECT_EQ(a, w.traces);
    EXPECT_EQ(nullptr, w.selectedTrace);
}

TEST_F(TraceEditing, OffsetBitsFollowTheTracesThatStay)
{
    PlotTrace* a = NewTrace(w, "V(2)");
    PlotTrace* b = NewTrace(w, "V(3)");
    a->xOffset = b->xOffset = 3;
    b->yOffset = 5;
    // The offsets were set directly, without ShiftTraces, so the bits have to be worked out from
    // the list once before the removals.
    TraceOffsetFlags(w);
    ASSERT_EQ(kDisplayTraceOffsetX | kDisplayTraceOffsetY, w.displayFlags & kDisplayTraceBits);
    // Only b had a vertical offset, so the Y bit goes with it; a still has 3 across, which keeps
    // the X bit until a is removed too.
    EXPECT_EQ(1, RemoveTrace(w, b));
    EXPECT_EQ(kDisplayTraceOffsetX, w.displayFlags & kDisplayTraceBits);
    EXPECT_EQ(1, RemoveTrace(w, a));
    EXPECT_EQ(0u, w.displayFlags & kDisplayTraceBits);
}

}  // namespace
