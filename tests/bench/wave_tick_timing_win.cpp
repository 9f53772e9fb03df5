// Ticks per second of a run at the fastest speed on a probed counter: a
// pulser-clocked 74LS163 whose four outputs carry four probes each (16
// traces), run as the program's loop runs it (one tick after each pass
// over the waiting messages), first with the waveform window closed, then
// open in a circuit window on the display, the open run timed in two
// halves so a cost that grows with the tick count would show. Prints the
// figures; it measures, it never judges.
//   wave_tick_timing PROGRAM_FOLDER [TICKS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/sim_host.h"
#include "digital/trace_buffers.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "shell/wave_window_win.h"
#include "tests/shell/sheet_circuit_win.h"
#include "tests/shell/wave_stage_win.h"

namespace {

constexpr int kProbesPerOutput = 4;

bool BuildCounter(const char* folder)
{
    if (!OpenSheetLibraries(folder)) return false;
    ObjList* counter = PulsedCounter();
    for (int bit = 0; bit < 4; ++bit)
        for (int k = 0; k < kProbesPerOutput; ++k) {
            ObjList* probe = Place("SCOPE", 360 + 40 * k, 60 + 40 * bit);
            char name[8];
            std::snprintf(name, sizeof name, "Q%c%d", 'A' + bit, k);
            SetDeviceStrings(probe, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            Wire(counter, 14 - bit, probe, 1);
        }
    FreeTraceBuffers();
    BuildTraceBuffers();
    return CountTraces() == 4 * kProbesPerOutput;
}

// Runs the ticks as the main loop does and returns the ticks per second.
double RunTicks(int ticks)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int k = 0; k < ticks; ++k) {
        PumpWaveStage();
        SimulationTick();
    }
    QueryPerformanceCounter(&end);
    const double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    return seconds > 0 ? ticks / seconds : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: wave_tick_timing PROGRAM_FOLDER [TICKS]\n");
        return 2;
    }
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 20000;
    if (!BuildCounter(argv[1])) return 1;
    WaveStage stage;
    if (!OpenWaveStage(&stage, 1200, 900, 30)) {
        std::fprintf(stderr, "no windows\n");
        return 1;
    }
    InstallWin32SimHost();
    InstallWaveWindowHost();
    AnalogMode = 0;
    SimSpeed = 30;
    SimResetDone = 0;
    ToggleRunSimulation();
    const double closed = RunTicks(ticks);
    CreateWaveWindow(ProgramInstance);
    if (!WaveWindowOpen) {
        std::fprintf(stderr, "no waveform window\n");
        return 1;
    }
    PumpWaveStage();
    const double openFirst = RunTicks(ticks / 2);
    const double openSecond = RunTicks(ticks / 2);
    std::printf("16-probe counter, speed 30, %d ticks each\n", ticks);
    std::printf("waveform window closed: %.0f ticks/s\n", closed);
    std::printf("waveform window open:   %.0f ticks/s (first half), %.0f ticks/s (second half)\n", openFirst,
                openSecond);
    std::printf("ticks run: %ld\n", static_cast<long>(SimTickCount));
    CloseWaveStage(&stage);
    return 0;
}
