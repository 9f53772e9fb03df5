/*
 * Draws and erases boxed text labels at the circuit points where a plot window's traces and
 * reference were probed. Control comes either from the plot code through two function pointers in
 * PlotHost, once InstallProbeLabelHost has set them, or from direct calls with a DC, and ends in
 * one routine that paints a single box. The scroll position is subtracted at the time of painting,
 * so an erase hits the same pixels only at the scroll position the label was drawn at.
 */
#include "editor/probe_labels_win.h"

#include <cstring>
#include <optional>

#include "analog/plot_host.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"
#include "model/palette.h"

namespace {

constexpr int kLabelCharacters = 14;
constexpr int kUnitsPerCharacter = 7;
constexpr int kBoxMargin = 3;
constexpr int kRefHalfWidth = 12;
constexpr int kBoxPenWidth = 2;

// A null trace stands for the reference, so both kinds of label are reached through one pointer.
void DrawLabelOnCircuit(int slot, const PlotTrace* trace, int mode)
{
    if (trace) DrawTraceLabel(nullptr, slot, trace, mode);
    else DrawRefLabel(nullptr, slot, mode);
}

void DrawSlotLabelsOnCircuit(int slot) { DrawProbeLabels(nullptr, slot, kProbeLabelDraw); }

// The range test comes first, so a bad slot number is not used to index PlotWindows.
bool SlotUsable(int slot) { return slot >= 0 && slot < kPlotSlotCount && PlotWindows[slot].window; }

// One label centred on the circuit point: the text in a box half wide
// halfWidth, filled with the circuit's background; erasing paints it all
// in the background.
void Label(HDC given, const PlotPoint& at, const char* text, int colourId, int halfWidth, int mode)
{
    // Stays empty when the caller gave a DC; otherwise it holds the circuit's DC until the
    // function returns.
    std::optional<CircuitDc> own;
    HDC dc = given;
    if (!dc) {
        own.emplace();
        if (!(dc = own->Get())) return;
    }
    const COLORREF background = GetPaletteColor(ElementColor(kElemCircuitBkgnd));
    const COLORREF colour = mode == kProbeLabelErase ? background : GetPaletteColor(colourId);
    OwnedFont font(CreateFontIndirectA(&LabelFont0));
    SelectedObject selectedFont(dc, font.Get());
    const int length = static_cast<int>(std::strlen(text));
    SIZE size{};
    GetTextExtentPoint32A(dc, text, length, &size);
    const int x = at.x - CircuitScrollX, y = at.y - CircuitScrollY;
    const int halfHeight = size.cy / 2 + kBoxMargin;
    // The erasing pen is one unit wider, so that it covers the border left by the drawing pen.
    OwnedPen pen(CreatePen(PS_SOLID, mode == kProbeLabelErase ? kBoxPenWidth + 1 : kBoxPenWidth, colour));
    OwnedBrush brush(CreateSolidBrush(background));
    // The pen and brush are declared before their selections, so the selections unwind first; GDI
    // does not delete an object that is still selected.
    SelectedObject selectedPen(dc, pen.Get());
    SelectedObject selectedBrush(dc, brush.Get());
    const int oldMode = SetROP2(dc, R2_COPYPEN);
    // Rectangle leaves out its right and bottom edges; the + 1 makes the box reach equally far on
    // both sides of the centre.
    Rectangle(dc, x - halfWidth, y - halfHeight, x + halfWidth + 1, y + halfHeight + 1);
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = SetTextColor(dc, colour);
    TextOutA(dc, x - size.cx / 2, y - size.cy / 2, text, length);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldBk);
    SetTextAlign(dc, oldAlign);
    SetROP2(dc, oldMode);
}

}  // namespace

void DrawTraceLabel(HDC dc, int slot, const PlotTrace* trace, int mode)
{
    if (!SlotUsable(slot) || !trace) return;
    char name[kTraceNameSize + 1];
    TraceDisplayName(PlotWindows[slot], *trace, name, sizeof name);
    name[kLabelCharacters] = '\0';
    const int length = static_cast<int>(std::strlen(name));
    // The width follows the character count, not the measured text: 5 characters give 35 / 2 + 3 =
    // 20 either side, the full 14 give 52.
    const int halfWidth = length * kUnitsPerCharacter / 2 + kBoxMargin;
    Label(dc, trace->probePoint, name, static_cast<int>(trace->colour), halfWidth, mode);
}

void DrawRefLabel(HDC dc, int slot, int mode)
{
    if (!SlotUsable(slot) || !PlotWindows[slot].refVector) return;
    Label(dc, PlotWindows[slot].refPoint, "Ref", ElementColor(kElemSelect), kRefHalfWidth, mode);
}

void DrawProbeLabels(HDC dc, int slot, int mode)
{
    if (!SlotUsable(slot) || !PlotWindowsShown) return;
    // The pending flag is read from the first saved entry, whichever slot is asked for.
    if (SavedPlotWindows[0].flags & kPlotRestorePending) return;
    const PlotWindow& w = PlotWindows[slot];
    if (!(w.flags & kPlotShown)) return;
    DrawRefLabel(dc, slot, mode);
    for (const PlotTrace* t = w.traces; t; t = t->next) DrawTraceLabel(dc, slot, t, mode);
}

void InstallProbeLabelHost()
{
    PlotHost.DrawTraceLabel = DrawLabelOnCircuit;
    PlotHost.DrawProbeLabels = DrawSlotLabelsOnCircuit;
}
