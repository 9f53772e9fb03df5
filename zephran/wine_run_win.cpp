/*
 * Starts the wrapper script and follows it only through the files it leaves. RunWrapper clears old
 * files, maps the paths, writes the script and starts the shell, then polls first for the start
 * file and next for the marker. A failure on the way returns with ran false and the reason in
 * problem; the files then stay for the caller to remove.
 */
#include "zephran/wine_run_win.h"

#include "zephran/diagnostics.h"

#include <cstdio>
#include <vector>

namespace {

// The script writes its first file at once; a shell that has not done so
// by then never started.
constexpr DWORD kStartWaitMs = 10000;
constexpr DWORD kPollMs = 10;
// Beyond the time limit and the kill grace: the wrapper's own end.
constexpr DWORD kEndMarginMs = 10000;

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FullPath(const std::string& path)
{
    char buffer[MAX_PATH * 4];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    // When the buffer is too small the call returns the size it needs, which fails this test, and
    // the path is used as given.
    return (n > 0 && n < sizeof buffer) ? std::string(buffer) : path;
}

std::wstring Wide(const std::string& text, UINT codePage)
{
    // The length -1 counts the closing NUL too, so even empty text gives 1 and 0 means failure.
    const int n = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::vector<WCHAR> wide(static_cast<size_t>(n));
    MultiByteToWideChar(codePage, 0, text.c_str(), -1, wide.data(), n);
    return std::wstring(wide.data());
}

}  // namespace

WineUnixFileName WineMapper()
{
    // Looked up at run time because the export exists only in Wine; linking to it would keep the
    // program from loading on Windows.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return nullptr;
    // Through void*: the exported function's real type is not FARPROC's.
    void* address = reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name"));
    return reinterpret_cast<WineUnixFileName>(address);
}

bool UnixPath(WineUnixFileName mapper, const std::string& windowsPath, std::string* unixPath)
{
    const std::wstring wide = Wide(FullPath(windowsPath), CP_ACP);
    if (wide.empty()) return false;
    char* mapped = mapper(wide.c_str());
    if (!mapped) return false;
    *unixPath = mapped;
    // The mapper's string is allocated on the process heap and belongs to the caller, so it is
    // freed once copied.
    HeapFree(GetProcessHeap(), 0, mapped);
    return true;
}

WrapperFiles WrapperFilesFor(const std::string& base)
{
    // Runs that overlap need different bases, or one would delete the other's files.
    return {base + ".ZSH", base + ".ZBEG", base + ".ZSTA", base + ".ZEND"};
}

void RemoveWrapperFiles(const WrapperFiles& files)
{
    for (const std::string* path : {&files.script, &files.started, &files.markerTemp, &files.marker})
        DeleteFileA(path->c_str());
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
    // Buffered data may fail to reach the disk only at the close, so its result counts as well.
    return (std::fclose(f) == 0) && ok;
}

WrapperEnd RunWrapper(WineUnixFileName mapper, const WrapperFiles& files, NgspiceRun run)
{
    WrapperEnd end;
    // A marker left by an earlier run would end the wait at once and pass off its status as this
    // run's.
    RemoveWrapperFiles(files);
    std::string script;
    if (!UnixPath(mapper, files.started, &run.started) || !UnixPath(mapper, files.markerTemp, &run.markerTemp) ||
        !UnixPath(mapper, files.marker, &run.marker) || !UnixPath(mapper, files.script, &script)) {
        end.problem = "the wrapper's files have no Linux path: " + files.script;
        return end;
    }
    if (!WriteWholeFile(files.script, WrapperScript(run))) {
        end.problem = "the wrapper of ngspice cannot be written: " + files.script;
        return end;
    }
    std::wstring commandLine = Wide(WrapperCommandLine(script), CP_UTF8);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may change the command line in place, so it gets a writable buffer.
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        end.problem = "/bin/sh could not be started to run ngspice";
        return end;
    }
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    const DWORD start = GetTickCount();
    while (!Exists(files.started)) {
        // The unsigned difference stays right when the tick count wraps to 0 after about 49.7
        // days.
        if (GetTickCount() - start > kStartWaitMs) {
            end.problem = "the wrapper of ngspice (/bin/sh) did not start";
            return end;
        }
        Sleep(kPollMs);
    }
    const DWORD limitMs = static_cast<DWORD>(run.timeoutSeconds) * 1000;
    // Counted from the launch, not from the start file: a limit of 3600 seconds gives 3,600,000 +
    // 5,000 + 10,000 = 3,615,000 ms.
    const DWORD endWaitMs = limitMs + kKillGraceSeconds * 1000 + kEndMarginMs;
    // The marker is renamed into place after it is written, so once it exists its contents are
    // complete.
    while (!Exists(files.marker)) {
        if (GetTickCount() - start > endWaitMs) {
            end.problem = NotFinished(run.timeoutSeconds) + ", and its wrapper did not end";
            return end;
        }
        Sleep(kPollMs);
    }
    // Judged by the clock here, not by the status: a marker first seen at or after the limit
    // counts as over time.
    end.overTime = GetTickCount() - start >= limitMs;
    end.ran = ReadWholeFile(files.marker, &end.status);
    if (!end.ran) end.problem = "the wrapper's marker cannot be read: " + files.marker;
    return end;
}
