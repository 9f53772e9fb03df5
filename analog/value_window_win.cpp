/*
 * Paints the Value Window: ReadValueWindow supplies the texts, and the value goes in the upper
 * half with its Ref below. The old caption must be read first, because the new one keeps its part
 * from the "(". The caption is updated even when there is no reading, but then nothing is painted.
 */
#include "analog/value_window_win.h"

#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "analog/value_window.h"
#include "editor/editor_state.h"
#include "model/model_state.h"
#include "model/palette.h"

namespace {

COLORREF ElementColour(int element)
{
    return static_cast<COLORREF>(PaletteColorValue(ElementColor(element), IsColorDisplay));
}

void Centred(HDC dc, const RECT& client, int y, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TextOutA(dc, (client.right - client.left - size.cx) / 2, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void DrawMeterReadings(HDC given, int ownDc, int printing)
{
    const int slot = FindPlotByFlag(kPlotValueWindow);
    if (slot < 0) return;
    HWND window = static_cast<HWND>(PlotWindows[slot].window);
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof caption);
    const ValueWindowReading reading = ReadValueWindow(caption);
    // Setting the caption only when it differs spares the title bar needless repaints.
    if (reading.caption != caption) SetWindowTextA(window, reading.caption.c_str());
    if (!reading.shown) return;
    // A null DC is treated like ownDc; a DC obtained here is released at the end, a given one
    // stays with the caller.
    HDC dc = ownDc || !given ? GetDC(window) : given;
    // Brings back the caller's fonts, text colour and background mode at RestoreDC, however many
    // are changed in between.
    const int saved = SaveDC(dc);
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH background = CreateSolidBrush(DrawInColor ? ElementColour(kElemWaveBkgnd) : RGB(255, 255, 255));
    FillRect(dc, &client, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    if (PlotValueFont) SelectObject(dc, PlotValueFont);
    SetTextColor(dc, DrawInColor ? ElementColour(kElemWaveText) : RGB(0, 0, 0));
    Centred(dc, client, 0, reading.value);
    if (PlotFont) SelectObject(dc, PlotFont);
    // The Ref takes the selection colour even on a monochrome screen; only printing without colour
    // makes it black.
    SetTextColor(dc, printing && !DrawInColor ? RGB(0, 0, 0) : ElementColour(kElemSelect));
    Centred(dc, client, client.bottom / 2 + 2, reading.ref);
    RestoreDC(dc, saved);
    if (dc != given) ReleaseDC(window, dc);
}
