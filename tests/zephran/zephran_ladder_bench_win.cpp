// What ZEPHRAN costs beyond ngspice: an RC ladder of 20,000 elements run
// by ngspice alone (through the same /bin/sh wrapper, its binary raw file)
// and through ZEPHRAN.EXE (the program's raw file, binary and then text),
// each a few times in one run. Prints the times; asserts nothing. Run by
// hand under Wine: build/x86_64/tests/zephran/zephran_ladder_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "zephran/wine_run_win.h"

namespace {

constexpr int kSections = 10000;  // one resistor and one capacitor each
// The machine may be shared: the fastest of several runs is the cost.
constexpr int kRepeats = 5;

std::string Ladder(bool binary)
{
    std::string text = "Circuit: RC ladder of 20000 elements\r\nV1 1 0 PULSE(0 1 0 1u 1u 1 2)\r\n";
    for (int i = 1; i <= kSections; ++i) {
        text += "R" + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 10\r\n";
        text += "C" + std::to_string(i) + " " + std::to_string(i + 1) + " 0 1n\r\n";
    }
    if (binary) text += "*BINARY RAW FILE\r\n";
    return text + ".TRAN 1u 200u\r\n.end\r\n";
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One run of ngspice on the deck, as ZEPHRAN starts it; seconds, or -1.
double NgspiceAlone(const std::string& dir, const std::string& deck)
{
    const WineUnixFileName mapper = WineMapper();
    NgspiceRun run;
    run.ngspice = "/usr/bin/ngspice";
    if (!UnixPath(mapper, dir, &run.workDir) || !UnixPath(mapper, deck, &run.deck) ||
        !UnixPath(mapper, deck + ".raw", &run.rawOut) || !UnixPath(mapper, deck + ".log", &run.log))
        return -1;
    const WrapperFiles files = WrapperFilesFor(deck);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    const WrapperEnd ended = RunWrapper(mapper, files, run);
    QueryPerformanceCounter(&end);
    RemoveWrapperFiles(files);
    return ended.ran && ended.status == "0\n" ? Seconds(start, end) : -1;
}

// One run of ZEPHRAN.EXE on the netlist, to its exit; seconds, or -1.
double ThroughZephran(const std::string& net, const std::string& raw)
{
    std::string exe = std::string("Z:") + FQ_ZEPHRAN_EXE;
    std::replace(exe.begin(), exe.end(), '/', '\\');
    std::string line = "\"" + exe + "\" \"" + net + "\" \"" + raw + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    WaitForSingleObject(pi.hProcess, INFINITE);
    QueryPerformanceCounter(&end);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 0 ? Seconds(start, end) : -1;
}

double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

bool WriteText(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string dir = std::string(temp) + "zephran ladder bench";
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string deck = dir + "\\direct.cir", net = dir + "\\ladder.NET", netText = dir + "\\text.NET";
    if (!WriteText(deck, Ladder(true)) || !WriteText(net, Ladder(true)) || !WriteText(netText, Ladder(false))) {
        std::printf("cannot write the ladder into %s\n", dir.c_str());
        return 1;
    }
    std::vector<double> alone, binary, text;
    for (int i = 0; i < kRepeats; ++i) {
        alone.push_back(NgspiceAlone(dir, deck));
        binary.push_back(ThroughZephran(net, dir + "\\ladder.RAW"));
        text.push_back(ThroughZephran(netText, dir + "\\text.RAW"));
    }
    for (const std::vector<double>* times : {&alone, &binary, &text}) {
        if (Fastest(*times) < 0) {
            std::printf("a run failed; see the .ERR files in %s\n", dir.c_str());
            return 1;
        }
    }
    const double a = Fastest(alone), b = Fastest(binary), t = Fastest(text);
    std::printf("RC ladder of %d elements, fastest of %d runs each\n", 2 * kSections, kRepeats);
    std::printf("ngspice alone, binary raw file:          %.3f s\n", a);
    std::printf("through ZEPHRAN, binary for the program: %.3f s (%+.3f s, %+.1f %%; allowed +%.3f s)\n", b, b - a,
                100.0 * (b - a) / a, 0.05 * a + 0.1);
    std::printf("through ZEPHRAN, text for the program:   %.3f s (%+.3f s, %+.1f %%)\n", t, t - a,
                100.0 * (t - a) / a);
    return 0;
}
