// ZEPHRAN: runs ngspice on the program's netlist, writes the raw, error and
// side files beside the circuit and tells the main frame with one
// WM_COMMAND: IDM_SIM_NO_RESULTS, IDM_SIM_ERROR_REPORT or IDM_SIM_RESULTS.
//
// Under Wine ngspice is Debian's Linux program, started through a /bin/sh
// wrapper with marker files for its start and end (Wine gives no handle to
// a Linux process). On Windows it is an ngspice console program: the
// environment variable ZEPHRAN_NGSPICE names it, else "ngspice_con.exe"
// beside ZEPHRAN.EXE. ZEPHRAN_TIMEOUT sets the longest run in seconds
// (default one hour); ngspice is stopped when it is over.
// FERQUILL_RUN_TAG and FERQUILL_FRAME name the run and the frame to tell
// (zephran/run_tag.h).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/file_layer.h"
#include "resources/resource_ids.h"
#include "zephran/command_line.h"
#include "zephran/diagnostics.h"
#include "zephran/netlist_translate.h"
#include "zephran/ngspice_raw.h"
#include "zephran/run_tag.h"
#include "zephran/shell_command.h"
#include "zephran/side_file.h"
#include "zephran/wine_run_win.h"

namespace {

constexpr int kDefaultTimeoutSeconds = 3600;

// Through a temporary file, so the program never reads a half-written file.
bool ReplaceWholeFile(const std::string& path, const std::string& contents)
{
    const std::string temp = path + ".tmp";
    if (!WriteWholeFile(temp, contents)) {
        DeleteFileA(temp.c_str());
        return false;
    }
    return ReplaceFileFromTemp(temp.c_str(), path.c_str()) == 0;
}

std::string FullPath(const std::string& path)
{
    char buffer[MAX_PATH * 4];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return (n > 0 && n < sizeof buffer) ? std::string(buffer) : path;
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

int TimeoutSeconds()
{
    const char* setting = std::getenv("ZEPHRAN_TIMEOUT");
    const long seconds = setting ? std::strtol(setting, nullptr, 10) : 0;
    return seconds > 0 && seconds < 86400 ? static_cast<int>(seconds) : kDefaultTimeoutSeconds;
}

// A letter the program's ANSI code page cannot represent reaches ZEPHRAN
// as '?', which no Windows file name holds.
bool Unrepresentable(const std::string& path)
{
    return path.find_first_of("?*") != std::string::npos;
}

struct RunFiles {
    std::string netlist, raw, err, sim, side;
    std::string deck, ngRaw, rawTemp, log;  // ZEPHRAN's own, removed at the end
    std::string claim;                      // which run's results these files are
    WrapperFiles wrapper;
};

// Runs ngspice under Wine; false with the reason in d when it could not run.
bool RunUnderWine(WineUnixFileName mapper, const RunFiles& f, RunEnd* end, Diagnostics* d)
{
    NgspiceRun run;
    const char* setting = std::getenv("ZEPHRAN_NGSPICE");
    run.ngspice = setting && *setting ? setting : "/usr/bin/ngspice";
    run.timeoutSeconds = end->timeoutSeconds;
    end->ngspice = run.ngspice;
    end->workDir = DirectoryOf(FullPath(f.netlist));
    if (!UnixPath(mapper, end->workDir, &run.workDir) || !UnixPath(mapper, f.deck, &run.deck) ||
        !UnixPath(mapper, f.ngRaw, &run.rawOut) || !UnixPath(mapper, f.log, &run.log)) {
        AddError(d, "a file of the run has no Linux path: " + f.deck);
        return false;
    }
    const WrapperEnd wrapper = RunWrapper(mapper, f.wrapper, run);
    if (!wrapper.ran) {
        AddError(d, wrapper.problem);
        return false;
    }
    end->status = wrapper.status;
    end->overTime = wrapper.overTime;
    return true;
}

// Runs a Windows ngspice console program and waits for it.
bool RunOnWindows(const RunFiles& f, RunEnd* end, Diagnostics* d)
{
    std::string program;
    const char* setting = std::getenv("ZEPHRAN_NGSPICE");
    if (setting && *setting) {
        program = setting;
    } else {
        char self[MAX_PATH];
        const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
        program = DirectoryOf(std::string(self, n)) + "\\ngspice_con.exe";
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE log = CreateFileA(f.log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        AddError(d, "the log file cannot be created: " + f.log);
        return false;
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = nullptr;
    si.hStdOutput = log;
    si.hStdError = log;
    std::string commandLine = "\"" + program + "\" -b -n -r \"" + FullPath(f.ngRaw) + "\" \"" + FullPath(f.deck) + "\"";
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION pi = {};
    const std::string workDir = DirectoryOf(FullPath(f.netlist));
    const BOOL started = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, workDir.c_str(), &si, &pi);
    CloseHandle(log);
    if (!started) {
        AddError(d, "ngspice could not be started: " + program);
        return false;
    }
    CloseHandle(pi.hThread);
    DWORD code = 1;
    if (WaitForSingleObject(pi.hProcess, static_cast<DWORD>(end->timeoutSeconds) * 1000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        AddError(d, NotFinished(end->timeoutSeconds) + " and was stopped");
        CloseHandle(pi.hProcess);
        return false;
    }
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    end->status = std::to_string(code);
    return true;
}

void RemoveOwnFiles(const RunFiles& f)
{
    for (const std::string* path : {&f.deck, &f.ngRaw, &f.rawTemp}) DeleteFileA(path->c_str());
    RemoveWrapperFiles(f.wrapper);
    if (f.log != f.sim) DeleteFileA(f.log.c_str());
}

// The circuit's results are this run's while its claim is the newest: a
// later run of the same circuit claims them when it starts.
bool StillNewest(const RunFiles& f, const RunTag& run)
{
    if (!run.tag) return true;
    std::string claim;
    return ReadWholeFile(f.claim, &claim) && claim == ClaimText(run);
}

// ngspice's raw file streamed into the program's, through a temporary
// file; false with the reason in d.
bool CopyRawFile(const RunFiles& f, const RunTag& run, bool binary, std::vector<RangeWatch>* watches, RawCopy* copy, Diagnostics* d)
{
    FILE* in = std::fopen(f.ngRaw.c_str(), "rb");
    if (!in) return true;  // no analysis asked for
    FILE* out = std::fopen(f.rawTemp.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        AddError(d, "the raw file cannot be written: " + f.raw);
        return false;
    }
    const ByteReader read = [in](char* buffer, size_t size) { return std::fread(buffer, 1, size, in); };
    const ByteWriter write = [out](const char* data, size_t size) {
        return std::fwrite(data, 1, size, out) == size;
    };
    bool ok = CopyNgspiceRaw(read, write, binary, watches, copy);
    std::fclose(in);
    ok = (std::fclose(out) == 0) && ok;
    // A newer run of the circuit owns its results now: this one only reports.
    if (ok && copy->plots > 0 && StillNewest(f, run)) ok = ReplaceFileFromTemp(f.rawTemp.c_str(), f.raw.c_str()) == 0;
    if (!ok) {
        AddError(d, copy->writeFailed || copy->error.empty() ? "the raw file cannot be written: " + f.raw
                                                              : "ngspice's raw file cannot be read: " + copy->error);
        DeleteFileA(f.raw.c_str());
    }
    return ok;
}

// Runs the whole simulation; returns the completion command.
WPARAM Simulate(const ZephranArgs& args, const RunTag& run)
{
    RunFiles f;
    f.netlist = args.netlistPath;
    f.raw = args.rawPath;
    f.err = WithExtension(f.raw, ".ERR");
    f.sim = WithExtension(f.raw, ".SIM");
    f.side = WithExtension(f.raw, ".$$$");
    f.deck = TaggedWorkPath(f.raw, run, ".ZCIR");
    f.ngRaw = TaggedWorkPath(f.raw, run, ".ZRAW");
    f.rawTemp = TaggedWorkPath(f.raw, run, ".ZTMP");
    f.wrapper = WrapperFilesFor(TaggedWorkPath(f.raw, run, ""));
    f.log = run.tag ? TaggedWorkPath(f.raw, run, ".ZLOG") : f.sim;
    f.claim = ClaimPath(f.raw);
    if (run.tag) ReplaceWholeFile(f.claim, ClaimText(run));
    // Results of an earlier run must not pass for this one's.
    for (const std::string* path : {&f.raw, &f.err, &f.side, &f.sim}) DeleteFileA(path->c_str());
    RemoveOwnFiles(f);

    Diagnostics d;
    auto finish = [&](WPARAM id) {
        if (StillNewest(f, run)) {
            if (!d.errText.empty()) WriteWholeFile(f.err, d.errText);
            std::string log;
            if (f.log != f.sim && ReadWholeFile(f.log, &log)) ReplaceWholeFile(f.sim, log);
        }
        RemoveOwnFiles(f);
        return id;
    };
    if (Unrepresentable(f.netlist) || Unrepresentable(f.raw)) {
        AddError(&d, "the circuit's path holds a letter that the program's code page cannot represent: " +
                         f.netlist + " (save the circuit in a folder whose name has none)");
        return finish(IDM_SIM_ERROR_REPORT);
    }
    std::string netlist;
    if (!ReadWholeFile(f.netlist, &netlist)) {
        AddError(&d, "the netlist cannot be read: " + f.netlist);
        return finish(IDM_SIM_ERROR_REPORT);
    }
    WineUnixFileName mapper = WineMapper();
    PathMapper mapPath = [mapper](const std::string& windowsPath, std::string* unixPath) {
        if (!mapper) {
            *unixPath = windowsPath;
            return true;
        }
        return UnixPath(mapper, windowsPath, unixPath);
    };
    FileReader readFile = [](const std::string& path, std::string* contents) { return ReadWholeFile(path, contents); };
    const TranslatedNetlist translated =
        TranslateNetlist(netlist, DirectoryOf(FullPath(f.netlist)), mapPath, readFile);
    if (translated.refused) {
        AddError(&d, "the netlist was refused: " + translated.refusal);
        return finish(IDM_SIM_ERROR_REPORT);
    }
    if (!WriteWholeFile(f.deck, translated.text)) {
        AddError(&d, "the netlist for ngspice cannot be written: " + f.deck);
        return finish(IDM_SIM_ERROR_REPORT);
    }
    RunEnd end;
    end.timeoutSeconds = TimeoutSeconds();
    const bool ran = mapper ? RunUnderWine(mapper, f, &end, &d) : RunOnWindows(f, &end, &d);
    if (!ran) return finish(IDM_SIM_ERROR_REPORT);

    std::string log;
    ReadWholeFile(f.log, &log);
    const std::string problem = RunEndProblem(end);
    const LineNamer nameLine = [&translated](int deckLine) { return NetlistLineName(translated, deckLine); };
    const int status = problem.empty() ? static_cast<int>(RunEndStatus(end)) : 0;
    const Diagnostics filtered = FilterNgspiceLog(log, status, nameLine);
    d.errText += filtered.errText;
    d.error = d.error || filtered.error;
    d.warning = filtered.warning;
    if (!problem.empty()) AddError(&d, problem);
    if (d.error) return finish(IDM_SIM_ERROR_REPORT);

    std::vector<RangeWatch> watches = TestPointWatches(translated.steering);
    RawCopy copy;
    if (!CopyRawFile(f, run, translated.steering.binaryRaw, &watches, &copy, &d)) return finish(IDM_SIM_ERROR_REPORT);
    if (copy.plots == 0) return finish(IDM_SIM_NO_RESULTS);
    const std::string side = MakeSideFile(translated.steering, watches);
    if (!side.empty() && StillNewest(f, run)) ReplaceWholeFile(f.side, side);
    return finish(IDM_SIM_RESULTS);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    ZephranArgs args;
    WPARAM completion = IDM_SIM_NO_RESULTS;
    const RunTag run = RunTagFromEnvironment(std::getenv("FERQUILL_RUN_TAG"), std::getenv("FERQUILL_FRAME"));
    if (ParseZephranCommandLine(commandLine, &args)) completion = Simulate(args, run);
    // Exactly one completion, after every file is in place, to the frame
    // that started the run (with its tag); without a main frame there is
    // nobody to tell.
    HWND frame = run.frame ? reinterpret_cast<HWND>(static_cast<uintptr_t>(run.frame)) : FindWindowA("ZORFERQUILL", nullptr);
    if (frame && IsWindow(frame)) PostMessageA(frame, WM_COMMAND, completion, static_cast<LPARAM>(run.tag));
    return completion == IDM_SIM_RESULTS ? 0 : 1;
}
