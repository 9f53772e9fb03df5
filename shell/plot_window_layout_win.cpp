/*
 * Arranges the circuit, waveform and plot windows within the frame, measures the plot fonts and
 * raises windows by their menu names. Tiling and cascading both start from the count of windows
 * taking part and the client area below the tool bar; an open waveform window takes the place of
 * the plot windows in either layout. The Value Window is sized from the character width and line
 * height that CreatePlotFonts measures, so the fonts must be made before it is placed.
 * InstallShellPlotHost hands these functions to the plot windows through the PlotHost table.
 */
#include "shell/plot_window_layout_win.h"

#include <cctype>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/plot_host.h"
#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "digital/digital_state.h"
#include "digital/trace_buffers.h"
#include "editor/editor_state_win.h"
#include "model/circuit_settings.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/edit_commands.h"
#include "shell/plot_dialogs_win.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "shell/ui_utilities.h"

namespace {

// Negative heights ask Windows for a character height without internal leading, rather than a cell
// height.
constexpr int kPlotFontHeight = -11, kPlotValueFontHeight = -22;
// Tiling two windows leaves the big bar and a little more free.
constexpr int kTwoWindowMargin = 146;
constexpr int kMenuTextSize = 35;
// Far longer than any menu text, so StrNICmp compares whole names instead of a prefix. Its callers
// here treat nonzero as a match.
constexpr int kNameCompareLimit = 1 << 20;

HWND WaveWindow() { return static_cast<HWND>(WaveWindowHandle); }

// The frame's client area below the tool bar when it is shown.
RECT WorkArea()
{
    RECT area{};
    if (MainWindow) GetClientRect(MainWindow, &area);
    if (ToolbarShown && ToolbarWindow) {
        RECT bar{};
        GetClientRect(ToolbarWindow, &bar);
        area.top += bar.bottom - bar.top;
    }
    return area;
}

// The windows taking part: the plot windows while analog results are shown,
// the circuit window and the waveform window.
int WindowsToArrange()
{
    // Plot windows count only in analog mode with a simulation running. Three of them plus an open
    // circuit window give 4.
    return (AnalogMode && SimRunning ? CountShownPlotWindows(true) : 0) + (CircuitWindowOpen ? 1 : 0) +
           (WaveWindowOpen ? 1 : 0);
}

// The Value Window keeps 20 characters by 5 lines at a point of the
// frame's client area.
void PlaceValueWindow(HWND window, int x, int y)
{
    POINT at{x, y};
    // The Value Window is positioned in screen coordinates, unlike the other plot windows, which
    // take the frame's client coordinates directly.
    ClientToScreen(MainWindow, &at);
    MoveWindow(window, at.x, at.y, 20 * PlotCharWidth, 5 * PlotLineHeight, TRUE);
}

void Restore(HWND window)
{
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void BringUp(HWND window)
{
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
    BringWindowToTop(window);
    // Draws the title bar as active. WindowMenuCommand sends the opposite to the other plot
    // windows.
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
}

bool Shown(const PlotWindow& w) { return w.window && (w.flags & kPlotShown); }

void FrameWorkArea(Rect32* area)
{
    const RECT r = WorkArea();
    *area = Rect32{r.left, r.top, r.right, r.bottom};
}

void ShowPlotHelp(int topic) { ShowContextHelp(MainWindowUi, kHelpContext, topic); }

void MakeFonts(UiHandle owner, int reset) { CreatePlotFonts(static_cast<HWND>(owner), reset); }

}  // namespace

void CreatePlotFonts(HWND owner, int reset)
{
    // The old fonts go first, since both handles are overwritten below.
    DeletePlotFonts();
    LOGFONTA font{};
    font.lfHeight = kPlotFontHeight;
    font.lfWeight = FW_NORMAL;
    CopyString(font.lfFaceName, PlotFontName);
    PlotFont = CreateFontIndirectA(&font);
    if (!PlotFont) MessageBoxId(owner, IDS_FONT_NOT_CREATED, kUiOk | kUiIconExclamation, PlotFontName);
    font.lfHeight = kPlotValueFontHeight;
    PlotValueFont = CreateFontIndirectA(&font);
    HDC screen = GetDC(nullptr);
    // If the plot font could not be made, the system font is measured instead, so the layout sizes
    // still get values.
    HGDIOBJ old = SelectObject(screen, PlotFont ? static_cast<HGDIOBJ>(PlotFont) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(screen, &tm);
    PlotLineHeight = tm.tmHeight;
    // Fonts with very wide characters get one extra pixel: average 6 and widest 18 give 7, while
    // widest 17 leaves 6.
    PlotCharWidth = tm.tmAveCharWidth + (tm.tmMaxCharWidth >= 3 * tm.tmAveCharWidth ? 1 : 0);
    // The old font goes back before the DC is released; a font still selected into a DC must not
    // be deleted.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    if (reset) {
        CurrentPlotWindow = kPlotsDestroyed;
        PlotWindowCount = 0;
    }
}

void TilePlotWindows()
{
    const int n = WindowsToArrange();
    if (n <= 1) return;
    const RECT area = WorkArea();
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Rounded up for an odd count. With five windows the first column is divided by 2 and the
    // second by 3.
    const int rows = (n + 1) / 2;
    int h, w;
    if (n == 2) {
        h = height / 2;
        w = width - kTwoWindowMargin;
    } else {
        h = height / (n / 2);
        w = width / 2;
    }
    if (WaveWindowOpen && WaveWindow()) {
        if (IsIconic(WaveWindow())) Restore(WaveWindow());
        // The height grows with the traces: four need the caption plus 115 pixels. It is capped at
        // half the work area.
        int waveHeight = GetSystemMetrics(SM_CYCAPTION) + 15 + 25 * CountTraces();
        if (waveHeight > height / 2) waveHeight = height / 2;
        MoveWindow(WaveWindow(), area.left, area.bottom - waveHeight, w, waveHeight, TRUE);
        return;
    }
    // The first column starts part of the way down: a full-screen height of 1000 gives y = 417.
    // The circuit window is counted in n but not moved here.
    int y = 417 * GetSystemMetrics(SM_CYFULLSCREEN) / 1000, x = area.left;
    for (const PlotWindow& p : PlotWindows) {
        if (!Shown(p)) continue;
        HWND window = static_cast<HWND>(p.window);
        if (p.flags & kPlotValueWindow) {
            // Placed about 20 characters and two borders in from the right of the screen width. It
            // takes no room in the columns, so y is not advanced.
            PlaceValueWindow(window, GetSystemMetrics(SM_CXFULLSCREEN) -
                                         2 * (GetSystemMetrics(SM_CYBORDER) + 10 * PlotCharWidth),
                             area.top);
            continue;
        }
        // A full column goes on at the top of the next one.
        if (y >= height - 7) {
            h = height / rows;
            y = area.top;
            x = w;
        }
        MoveWindow(window, x, y, w, h, TRUE);
        Restore(window);
        y += h;
    }
}

void CascadePlotWindows()
{
    const int n = WindowsToArrange();
    HWND circuit = CircuitWindow;
    if (!CircuitWindowOpen || !circuit) return;
    // Each window is offset by about a caption height, which leaves the title bars of those
    // beneath visible.
    const int step = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYFRAME);
    const RECT area = WorkArea();
    if (n == 1) {
        MoveWindow(circuit, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        Restore(circuit);
        return;
    }
    const int w = 3 * (area.right - area.left) / 4, h = 3 * (area.bottom - area.top) / 4;
    MoveWindow(circuit, area.left, area.top, w, h, TRUE);
    int x = area.left + step, y = area.top + step;
    if (WaveWindowOpen && WaveWindow()) {
        Restore(WaveWindow());
        MoveWindow(WaveWindow(), x, y, w, h, TRUE);
        return;
    }
    // x and y are captured by reference, so each placed window moves the position on for the next
    // one.
    auto place = [&](const PlotWindow& p) {
        HWND window = static_cast<HWND>(p.window);
        if (p.flags & kPlotValueWindow) {
            PlaceValueWindow(window, x, y);
        } else {
            MoveWindow(window, x, y, w, h, TRUE);
            Restore(window);
            BringWindowToTop(window);
        }
        x += step;
        y += step;
    };
    // The current plot window is left for last so that it ends up on top of the cascade.
    for (int i = 0; i < kPlotSlotCount; ++i)
        if (i != CurrentPlotWindow && Shown(PlotWindows[i])) place(PlotWindows[i]);
    if (CurrentPlotWindow >= 0 && CurrentPlotWindow < kPlotSlotCount && Shown(PlotWindows[CurrentPlotWindow]))
        place(PlotWindows[CurrentPlotWindow]);
}

void WindowMenuCommand(int id)
{
    char text[kMenuTextSize] = "";
    if (!MainMenu) return;
    // Alt+2 raises the waveform window while no plot window holds item 2.
    if (GetMenuStringA(MainMenu, static_cast<UINT>(id), text, sizeof text, MF_BYCOMMAND) <= 0 &&
        (id != IDM_WINDOW_2 ||
         GetMenuStringA(MainMenu, IDM_WAVE_WINDOW, text, sizeof text, MF_BYCOMMAND) <= 0))
        return;
    // "&2 Transient Analysis\tALT+2" names "Transient Analysis".
    const char* name = text;
    while (*name && !std::isalpha(static_cast<unsigned char>(*name))) ++name;
    // A text without any letter is used whole.
    if (!*name) name = text;
    char item[kMenuTextSize];
    CopyString(item, name);
    // Cuts off the shortcut after the tab, leaving only the name to compare.
    if (char* tab = std::strchr(item, '\t')) *tab = '\0';
    if (StrNICmp(item, "Circuit", kNameCompareLimit) && CircuitWindowOpen && CircuitWindow) {
        BringUp(CircuitWindow);
        return;
    }
    if (StrNICmp(item, "WaveForms", kNameCompareLimit) && WaveWindowOpen && WaveWindow()) {
        BringUp(WaveWindow());
        return;
    }
    for (int i = 0; i < kPlotSlotCount; ++i) {
        PlotWindow& p = PlotWindows[i];
        if (!p.window || !p.plot || !p.plot->name || !StrNICmp(p.plot->name, item, kNameCompareLimit)) continue;
        // The window is made current and marked as shown before the branch below, so that the
        // waveforms command finds both already set.
        CurrentPlotWindow = i;
        p.flags |= kPlotShown;
        // While the plot windows are hidden as a group, raising one is left to the waveforms
        // command.
        if (!PlotWindowsShown) {
            if (CommandTargetWindow) SendMessageA(CommandTargetWindow, WM_COMMAND, IDM_WAVEFORMS, 0);
            return;
        }
        BringUp(static_cast<HWND>(p.window));
        // BringUp forces an active caption, so the other plot windows are told to draw theirs
        // inactive; otherwise several could look active at once.
        for (int k = 0; k < kPlotSlotCount; ++k)
            if (k != i && PlotWindows[k].window)
                SendMessageA(static_cast<HWND>(PlotWindows[k].window), WM_NCACTIVATE, FALSE, 0);
        return;
    }
}

void InstallShellPlotHost()
{
    // Runs first so that the shell's entries assigned below are the ones that stand.
    InstallWin32PlotHost();
    PlotHost.CreatePlotFonts = MakeFonts;
    PlotHost.SelectCursorTool = SelectToolByCommand;
    PlotHost.TilePlotWindows = TilePlotWindows;
    PlotHost.CascadePlotWindows = CascadePlotWindows;
    PlotHost.ShowHelp = ShowPlotHelp;
    PlotHost.FrameWorkArea = FrameWorkArea;
    // The table uses UiHandle and int, so these wrappers convert the owner to HWND and narrow the
    // dialog result.
    PlotHost.ValueWindowDialog = [](UiHandle owner) { return static_cast<int>(ValueWindowDialog(static_cast<HWND>(owner))); };
    PlotHost.AnalogSettingsDialog = [](UiHandle owner) {
        return static_cast<int>(AnalogSettingsDialog(static_cast<HWND>(owner)));
    };
    PlotHost.OpenInternalVariables = [](UiHandle owner) {
        return static_cast<int>(OpenInternalVariables(static_cast<HWND>(owner)));
    };
}
