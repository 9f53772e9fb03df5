// ZEPHRAN: runs ngspice on the program's netlist, writes the raw, error and
// side files beside the circuit and tells the main frame with one
// WM_COMMAND: IDM_SIM_NO_RESULTS, IDM_SIM_ERROR_REPORT or IDM_SIM_RESULTS.
//
// Under Wine ngspice is Debian's Linux program, started through /bin/sh
// with a marker file for its end (Wine gives no handle to a Linux process).
// On Windows it is an ngspice console program: the environment variable
// ZEPHRAN_NGSPICE names it, else "ngspice_con.exe" beside ZEPHRAN.EXE.
// ZEPHRAN_TIMEOUT sets the longest wait in seconds (default one hour).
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

namespace {

constexpr DWORD kPollMs = 50;
constexpr DWORD kDefaultTimeoutSeconds = 3600;

using WineUnixFileName = char*(CDECL*)(const WCHAR*);

WineUnixFileName WineMapper()
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return nullptr;
    // Through void*: the exported function's real type is not FARPROC's.
    void* address = reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name"));
    return reinterpret_cast<WineUnixFileName>(address);
}

bool ReadWholeFile(const std::string& path, std::string* contents)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    contents->clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) contents->append(buffer, n);
    std::fclose(f);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& contents)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    return (std::fclose(f) == 0) && ok;
}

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

bool UnixPath(WineUnixFileName mapper, const std::string& windowsPath, std::string* unixPath)
{
    const std::string full = FullPath(windowsPath);
    const int n = MultiByteToWideChar(CP_ACP, 0, full.c_str(), -1, nullptr, 0);
    if (n <= 0) return false;
    std::vector<WCHAR> wide(static_cast<size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, full.c_str(), -1, wide.data(), n);
    char* mapped = mapper(wide.data());
    if (!mapped) return false;
    *unixPath = mapped;
    HeapFree(GetProcessHeap(), 0, mapped);
    return true;
}

DWORD TimeoutMs()
{
    const char* setting = std::getenv("ZEPHRAN_TIMEOUT");
    const long seconds = setting ? std::strtol(setting, nullptr, 10) : 0;
    return static_cast<DWORD>(seconds > 0 && seconds < 86400 ? seconds : kDefaultTimeoutSeconds) * 1000;
}

struct RunFiles {
    std::string netlist, raw, err, sim, side;
    std::string translated, ngRaw, markerTemp, marker, log;  // ZEPHRAN's own, removed at the end
    std::string claim;                                       // which run's results these files are
};

// Runs ngspice under Wine; the exit status or -1 with a reason.
int RunUnderWine(WineUnixFileName mapper, const RunFiles& f, Diagnostics* d)
{
    NgspiceRun run;
    const char* setting = std::getenv("ZEPHRAN_NGSPICE");
    run.ngspice = setting && *setting ? setting : "/usr/bin/ngspice";
    const bool mapped = UnixPath(mapper, DirectoryOf(FullPath(f.netlist)), &run.workDir) &&
                        UnixPath(mapper, f.translated, &run.netlist) && UnixPath(mapper, f.ngRaw, &run.rawOut) &&
                        UnixPath(mapper, f.log, &run.log) && UnixPath(mapper, f.markerTemp, &run.markerTemp) &&
                        UnixPath(mapper, f.marker, &run.marker);
    std::string commandLine;
    if (!mapped || !BuildShellCommandLine(run, &commandLine)) {
        AddError(d, "a file name holds a quote, a backslash or a control character and cannot be passed to ngspice");
        return -1;
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        AddError(d, "/bin/sh could not be started to run ngspice");
        return -1;
    }
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    const DWORD limit = TimeoutMs();
    const DWORD start = GetTickCount();
    while (GetFileAttributesA(f.marker.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount() - start > limit) {
            AddError(d, "ngspice did not finish within " + std::to_string(limit / 1000) + " seconds");
            return -1;
        }
        Sleep(kPollMs);
    }
    std::string status;
    ReadWholeFile(f.marker, &status);
    return std::atoi(status.c_str());
}

// Runs a Windows ngspice console program and waits for it.
int RunOnWindows(const RunFiles& f, Diagnostics* d)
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
        return -1;
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = nullptr;
    si.hStdOutput = log;
    si.hStdError = log;
    SetEnvironmentVariableA("SPICE_ASCIIRAWFILE", "1");
    std::string commandLine =
        "\"" + program + "\" -b -n -r \"" + FullPath(f.ngRaw) + "\" \"" + FullPath(f.translated) + "\"";
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION pi = {};
    const std::string workDir = DirectoryOf(FullPath(f.netlist));
    const BOOL started = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, workDir.c_str(), &si, &pi);
    CloseHandle(log);
    if (!started) {
        AddError(d, "ngspice could not be started: " + program);
        return -1;
    }
    CloseHandle(pi.hThread);
    DWORD code = 1;
    if (WaitForSingleObject(pi.hProcess, TimeoutMs()) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        AddError(d, "ngspice did not finish in time and was stopped");
        CloseHandle(pi.hProcess);
        return -1;
    }
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

void RemoveOwnFiles(const RunFiles& f)
{
    for (const std::string* path : {&f.translated, &f.ngRaw, &f.markerTemp, &f.marker}) DeleteFileA(path->c_str());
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

// Runs the whole simulation; returns the completion command.
WPARAM Simulate(const ZephranArgs& args, const RunTag& run)
{
    RunFiles f;
    f.netlist = args.netlistPath;
    f.raw = args.rawPath;
    f.err = WithExtension(f.raw, ".ERR");
    f.sim = WithExtension(f.raw, ".SIM");
    f.side = WithExtension(f.raw, ".$$$");
    f.translated = TaggedWorkPath(f.raw, run, ".ZCIR");
    f.ngRaw = TaggedWorkPath(f.raw, run, ".ZRAW");
    f.markerTemp = TaggedWorkPath(f.raw, run, ".ZSTA");
    f.marker = TaggedWorkPath(f.raw, run, ".ZEND");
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
        AddError(&d, "the netlist was refused: " + translated.refusal +
                         " (commands are not run from a netlist)");
        return finish(IDM_SIM_ERROR_REPORT);
    }
    if (!WriteWholeFile(f.translated, translated.text)) {
        AddError(&d, "the netlist for ngspice cannot be written: " + f.translated);
        return finish(IDM_SIM_ERROR_REPORT);
    }
    const int status = mapper ? RunUnderWine(mapper, f, &d) : RunOnWindows(f, &d);
    if (status < 0) return finish(IDM_SIM_ERROR_REPORT);

    std::string log;
    ReadWholeFile(f.log, &log);
    const Diagnostics filtered = FilterNgspiceLog(log, status);
    d.errText += filtered.errText;
    d.error = d.error || filtered.error;
    d.warning = filtered.warning;
    if (d.error) return finish(IDM_SIM_ERROR_REPORT);

    std::string ngRaw;
    std::vector<NgPlot> plots;
    std::string damage;
    if (!ReadWholeFile(f.ngRaw, &ngRaw)) return finish(IDM_SIM_NO_RESULTS);  // no analysis asked for
    if (!ReadNgspiceRaw(ngRaw, &plots, &damage)) {
        AddError(&d, "ngspice's raw file cannot be read: " + damage);
        return finish(IDM_SIM_ERROR_REPORT);
    }
    if (plots.empty()) return finish(IDM_SIM_NO_RESULTS);
    // A newer run of the circuit owns its results now: this one only reports.
    if (!StillNewest(f, run)) return finish(IDM_SIM_RESULTS);
    if (!ReplaceWholeFile(f.raw, WriteProgramRaw(plots, translated.steering.binaryRaw))) {
        AddError(&d, "the raw file cannot be written: " + f.raw);
        DeleteFileA(f.raw.c_str());
        return finish(IDM_SIM_ERROR_REPORT);
    }
    const std::string side = MakeSideFile(translated.steering, plots);
    if (!side.empty()) ReplaceWholeFile(f.side, side);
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
