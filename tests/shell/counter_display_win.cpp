// The counting circuit of the Step screenshot, and the check of what the
// running program shows of it.
//   counter_display write PROGRAM_FOLDER CIRCUIT  saves the circuit: a pulser
//     (low 3, high 2) clocks a 74LS163 whose outputs drive a Hex Display,
//     and QA to QC select an input of a 74LS152 (every input high but D4)
//     whose output W lights a Logic Display; every delay 0.
//   counter_display check DIGIT LAMP  reads the screen of the running
//     program: the segments of the digit lit and the others dark, the lamp
//     lit (1) or dark (0); prints what it saw and fails on a difference.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "shell/program_options.h"
#include "shell/shell_state.h"
#include "tests/shell/sheet_circuit_win.h"
#include "tests/support/program_windows_win.h"

namespace {

// Where the displays sit on the sheet; the circuit window shows the sheet
// from (0, 0) at 100 %, so these are also client coordinates.
constexpr int kHexX = 330, kHexY = 100;
constexpr int kLampX = 560, kLampY = 200;
// An empty spot of the sheet, for the background colour.
constexpr int kEmptyX = 300, kEmptyY = 260;

// Two points inside each segment a to g of the Hex Display, relative to it.
constexpr int kSegmentPoints[7][2][2] = {
    {{3, -20}, {5, -19}},  // a
    {{10, -13}, {11, -11}},  // b
    {{10, 2}, {11, 4}},  // c
    {{3, 9}, {5, 10}},  // d
    {{-3, 2}, {-2, 4}},  // e
    {{-3, -13}, {-2, -11}},  // f
    {{3, -6}, {5, -5}},  // g
};
// The segments a (bit 0) to g (bit 6) lit for each digit.
constexpr int kDigitSegments[16] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07,
                                    0x7f, 0x6f, 0x77, 0x7c, 0x39, 0x5e, 0x79, 0x71};

int Write(const char* folder, const char* circuit)
{
    if (!OpenSheetLibraries(folder)) return 1;

    ObjList* counter = PulsedCounter();
    ObjList* hex = Place("Hex Display", kHexX, kHexY);
    ObjList* selector = Place("74LS152", 470, 60);
    ObjList* patternHigh = Switch(380, 30, 1);
    ObjList* patternLow = Switch(380, 220, 0);
    ObjList* lamp = Place("Logic Display", kLampX, kLampY);

    for (int bit = 0; bit < 4; ++bit) Wire(counter, 14 - bit, hex, 1 + bit);  // QA..QD -> 1 2 4 8
    for (int bit = 0; bit < 3; ++bit) Wire(counter, 14 - bit, selector, 11 - bit, 250 + 10 * bit);  // -> A B C
    for (int input = 0; input < 8; ++input)
        Wire(input == 4 ? patternLow : patternHigh, 1, selector, 8 - input, input == 4 ? 410 : 420);
    Wire(selector, 12, lamp, 1, 515);

    return SaveSheet(circuit);
}

// 1 lit, 0 dark (the background), -1 when the two points disagree.
int Lit(HWND circuit, COLORREF background, const int (&points)[2][2], int x, int y)
{
    const bool a = ScreenPixel(circuit, x + points[0][0], y + points[0][1]) != background;
    const bool b = ScreenPixel(circuit, x + points[1][0], y + points[1][1]) != background;
    return a == b ? a : -1;
}

int Check(int digit, int lampLit)
{
    HWND frame = FindWindowA("ZORFERQUILL", nullptr);
    HWND circuit = frame ? FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr) : nullptr;
    if (!circuit) {
        std::printf("no circuit window\n");
        return 1;
    }
    const COLORREF background = ScreenPixel(circuit, kEmptyX, kEmptyY);
    int failures = 0;
    for (int s = 0; s < 7; ++s) {
        const int want = (kDigitSegments[digit & 15] >> s) & 1;
        const int got = Lit(circuit, background, kSegmentPoints[s], kHexX, kHexY);
        std::printf("segment %c: %s\n", 'a' + s, got == 1 ? "lit" : got == 0 ? "dark" : "half");
        failures += got != want;
    }
    const int lamp = ScreenPixel(circuit, kLampX, kLampY) != background;
    std::printf("lamp: %s\n", lamp ? "lit" : "dark");
    failures += lamp != lampLit;
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "check") == 0) return Check(std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: counter_display write FOLDER CIRCUIT | check DIGIT LAMP\n");
    return 2;
}
