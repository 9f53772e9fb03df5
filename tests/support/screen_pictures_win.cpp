/*
 * Takes pictures by starting Linux programs from Wine and learns from marker files when they are
 * done. Both photograph functions delete the old marker, start a shell that makes the PNG and then
 * touches the marker, and wait for it. The shell gets the Linux path, the Windows calls the same
 * path behind Z:.
 */
#include "tests/support/screen_pictures_win.h"

#include "tests/support/scratch_dir.h"

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // The length is 0 on failure and the size needed when the buffer is too small; in both cases
    // the path comes back as given.
    return length && length < sizeof full ? std::string(full) : path;
}

bool StartLinux(const std::string& commandLine)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    return true;
}

bool WaitForFile(const std::string& windowsPath, int seconds)
{
    // Twenty tries of 50 ms make a second, so 60 seconds are 1200 tries.
    for (int tries = 0; tries < seconds * 20; ++tries) {
        if (GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

bool Photograph(const std::string& folder, const std::string& name)
{
    const std::string png = folder + "/" + name;
    const std::string done = png + ".done";
    // A marker left by an earlier picture would end the wait at once.
    DeleteFileA(("Z:" + done).c_str());
    // The marker is touched even when the conversion fails, so true means that the shell got
    // through, not that the PNG exists.
    if (!StartLinux("/bin/sh -c \"xwd -root -silent | convert xwd:- '" + png + "'; touch '" + done + "'\""))
        return false;
    return WaitForFile("Z:" + done, 60);
}


bool ClickScreenAt(POINT p, const std::string& buttons)
{
    // For the point (100, 200) the pointer goes to (109, 209) first.
    const std::string beside = std::to_string(p.x + 9) + " " + std::to_string(p.y + 9);
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    return StartLinux("/usr/bin/xdotool mousemove --sync " + beside + " mousemove --sync " + at + " " + buttons);
}

bool PhotographAsWineSees(const std::string& folder, const std::string& name)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, old);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Bitmap rows are padded to four bytes: a width of 1366 needs 4098 bytes and takes 4100.
    const int stride = (width * 3 + 3) & ~3;
    std::string pixels(static_cast<size_t>(stride) * height, '\0');
    const int rows = GetDIBits(memory, bitmap, 0, height, &pixels[0], reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows != height) return false;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    const std::string bmp = folder + "/" + name + ".bmp";
    WriteBytes("Z:" + bmp, std::string(reinterpret_cast<const char*>(&file), sizeof file) +
                              std::string(reinterpret_cast<const char*>(&info), sizeof info) + pixels);
    const std::string png = folder + "/" + name;
    const std::string done = png + ".done";
    DeleteFileA(("Z:" + done).c_str());
    // The bitmap is removed only after a successful conversion; the marker comes either way.
    if (!StartLinux("/bin/sh -c \"convert '" + bmp + "' '" + png + "' && rm -f '" + bmp + "'; touch '" + done + "'\""))
        return false;
    return WaitForFile("Z:" + done, 60);
}
