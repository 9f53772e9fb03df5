/*
 * Makes the brushes and registers the classes of the plot and waveform windows. The caller sets
 * each global brush before registering its class, since registration copies the handle as it
 * stands then.
 */
#include "shell/window_classes_win.h"

#include "analog/plot_window_win.h"
#include "model/palette.h"
#include "shell/main_frame_win.h"
#include "shell/shell_state.h"

HBRUSH PlotBackgroundBrush = nullptr, WaveBackgroundBrush = nullptr;

namespace {

constexpr char kPlotClass[] = "FerQuillPlot";
constexpr char kWaveClass[] = "WaveWindow";

}  // namespace

// The caller owns the brush returned.
HBRUSH ElementBrush(int element)
{
    const uint32_t color = PaletteColorValue(ElementColor(element), IsColorDisplay);
    return CreateSolidBrush(static_cast<COLORREF>(color));
}

void ReplaceClassBrush(HWND window, HBRUSH brush)
{
    // The swap acts on the class, so its other windows get the new brush too. It returns the
    // former handle, deleted only once the class no longer uses it.
    const HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
        SetClassLongPtrA(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush)));
    // A system-colour index is no object; deleting a stock brush does nothing.
    if (old && GetObjectType(old) == OBJ_BRUSH) DeleteObject(old);
}

int RegisterPlotClass(HINSTANCE instance)
{
    WNDCLASSA wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = PlotWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = PlotBackgroundBrush;
    wc.lpszClassName = kPlotClass;
    return RegisterClassA(&wc) != 0;
}

int RegisterWaveWindowClass(HINSTANCE instance)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = WaveWindowWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = WaveBackgroundBrush;
    wc.lpszClassName = kWaveClass;
    return RegisterClassA(&wc) != 0;
}
