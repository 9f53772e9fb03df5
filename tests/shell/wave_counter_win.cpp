// The counting circuit of the waveform window's screenshots, and the
// checks of what the running program's waveform window shows of it.
//   wave_counter write PROGRAM_FOLDER CIRCUIT  saves the circuit: a pulser
//     (low 3, high 2) clocks a 74LS163 (ENP, ENT, LOAD, CLR high) whose
//     outputs QA to QD each carry a probe of that name; every delay 0.
//   wave_counter check LAST FIRST  reads the waveform window on the screen:
//     each row's level at every tick from FIRST to LAST (the newest) must be
//     the counter's: floating at tick 1, 0 at ticks 2 to 4, one more every
//     5 ticks; prints what it saw and fails on a difference.
//   wave_counter click ROW TIMES LAST  clicks the state box of a row (0 =
//     QA) by posted mouse messages, the rows found from ticks before LAST.
//   wave_counter options STEP  types the step size into the open Digital
//     Options dialog and picks Ticks, by messages to its controls.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "shell/shell_state.h"
#include "tests/shell/sheet_circuit_win.h"
#include "tests/support/program_windows_win.h"

namespace {

constexpr int kRows = 4;
// Pixels per tick: the program's default magnification.
constexpr int kTickWidth = 8;

int Write(const char* folder, const char* circuit)
{
    if (!OpenSheetLibraries(folder)) return 1;

    ObjList* counter = PulsedCounter();
    const char* names[kRows] = {"QA", "QB", "QC", "QD"};
    // Placed last to first: the device list is newest first, so the rows
    // come out QA to QD.
    for (int bit = kRows - 1; bit >= 0; --bit) {
        ObjList* probe = Place("SCOPE", 360, 60 + 40 * bit);
        SetDeviceStrings(probe, names[bit], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        Wire(counter, 14 - bit, probe, 1, 300 + 10 * bit);  // QA..QD
    }
    return SaveSheet(circuit);
}

HWND WaveWindow()
{
    HWND frame = FindWindowA("ZORFERQUILL", nullptr);
    HWND circuit = frame ? FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr) : nullptr;
    return circuit ? FindWindowExA(circuit, nullptr, "WaveWindow", nullptr) : nullptr;
}

COLORREF WaveformColour()
{
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    return static_cast<COLORREF>(PaletteColorValue(ElementColor(kElemWaveform), 1));
}

// The y of each row's line in the column x, top row first; empty when the
// column does not show exactly one per row.
std::vector<int> RowLines(HWND wave, int x, int height, COLORREF line)
{
    std::vector<int> ys;
    for (int y = 0; y < height; ++y)
        if (ScreenPixel(wave, x, y) == line) ys.push_back(y);
    if (ys.size() != kRows) ys.clear();
    return ys;
}

// What the rows show: per tick (newest last) each row's line, and each
// row's low line (its baseline) and pitch, from the columns of the ticks.
struct WaveReading {
    std::vector<std::vector<int>> ticks;  // [tick - first][row]
    int low[kRows] = {};
    int pitch = 0;
};

bool Read(HWND wave, int last, int first, WaveReading* r)
{
    RECT client{};
    GetClientRect(wave, &client);
    const COLORREF line = WaveformColour();
    // Tick t's level is the horizontal line from R - (last - t + 1) X to
    // R - (last - t) X; the newest, which has none yet, is the step at R - X.
    for (int t = first; t < last; ++t) {
        const int x = client.right - (last - t) * kTickWidth - kTickWidth / 2;
        std::vector<int> ys = RowLines(wave, x, client.bottom, line);
        if (ys.empty()) {
            std::printf("tick %d: no line per row at x %d\n", t, x);
            return false;
        }
        r->ticks.push_back(ys);
    }
    int high0 = 1 << 30;
    for (int k = 0; k < kRows; ++k) r->low[k] = -1;
    for (const auto& ys : r->ticks)
        for (int k = 0; k < kRows; ++k) {
            if (ys[k] > r->low[k]) r->low[k] = ys[k];
            if (k == 0 && ys[0] < high0) high0 = ys[0];
        }
    r->pitch = r->low[0] - high0;
    return r->pitch > 0;
}

int LevelOf(const WaveReading& r, int row, int y)
{
    if (y == r.low[row]) return 0;
    if (y == r.low[row] - r.pitch) return 1;
    return 2;
}

// The counter's outputs at a tick: floating in tick 1, then 0 until the
// pulser's first edge at tick 4 shows at tick 5, one more every 5 ticks.
int Expected(int tick, int row)
{
    if (tick == 1) return 2;
    const int count = tick < 5 ? 0 : (tick - 5) / 5 + 1;
    return (count >> row) & 1;
}

int Check(int last, int first)
{
    HWND wave = WaveWindow();
    if (!wave) {
        std::printf("no waveform window\n");
        return 1;
    }
    WaveReading r;
    if (!Read(wave, last, first, &r)) return 1;
    int failures = 0;
    for (int t = first; t < last; ++t) {
        char shown[kRows + 1] = {}, wanted[kRows + 1] = {};
        for (int k = 0; k < kRows; ++k) {
            const int got = LevelOf(r, k, r.ticks[t - first][k]);
            shown[kRows - 1 - k] = "01Z"[got];
            wanted[kRows - 1 - k] = "01Z"[Expected(t, k)];
            failures += got != Expected(t, k);
        }
        std::printf("tick %d: QD..QA %s%s\n", t, shown, std::strcmp(shown, wanted) ? " (wanted " : "");
        if (std::strcmp(shown, wanted)) std::printf("  wanted %s\n", wanted);
    }
    // The newest tick: each row's step at R - X reaches its level.
    RECT client{};
    GetClientRect(wave, &client);
    const COLORREF line = WaveformColour();
    for (int k = 0; k < kRows; ++k) {
        const int level = Expected(last, k);
        const int y = r.low[k] - (level == 1 ? r.pitch : level == 2 ? r.pitch / 2 : 0);
        const bool drawn = ScreenPixel(wave, client.right - kTickWidth, y) == line;
        std::printf("tick %d row %d: step at R - X %s level %d\n", last, k, drawn ? "reaches" : "misses", level);
        failures += !drawn;
    }
    return failures ? 1 : 0;
}

int Click(int row, int times, int last)
{
    HWND wave = WaveWindow();
    WaveReading r;
    if (!wave || !Read(wave, last, last - 20, &r)) {
        std::printf("no waveform rows to click\n");
        return 1;
    }
    // The state box stands left of the name, from 2 to 10, its middle half
    // a pitch above the baseline.
    const LPARAM at = MAKELPARAM(6, r.low[row] - r.pitch / 2);
    for (int k = 0; k < times; ++k) {
        PostMessageA(wave, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(wave, WM_LBUTTONUP, 0, at);
        Sleep(300);
    }
    return 0;
}

int Options(int step)
{
    HWND dialog = nullptr;
    for (int k = 0; k < 50 && !dialog; ++k, Sleep(100)) dialog = FindWindowA("#32770", "Digital Options");
    if (!dialog) {
        std::printf("no Digital Options dialog\n");
        return 1;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", step);
    SendMessageA(GetDlgItem(dialog, IDC_DB_RUNOPTIONS_STEP_SIZE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(GetDlgItem(dialog, IDC_DB_RUNOPTIONS_TICKS), BM_CLICK, 0, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "check") == 0) return Check(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "click") == 0)
        return Click(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 3 && std::strcmp(argv[1], "options") == 0) return Options(std::atoi(argv[2]));
    std::fprintf(stderr,
                 "usage: wave_counter write FOLDER CIRCUIT | check LAST FIRST | click ROW TIMES LAST | options STEP\n");
    return 2;
}
