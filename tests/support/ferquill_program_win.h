// FERQUILL.EXE started by a test and driven as a user drives it: input
// posted to its windows (the pointer moved first), the screen's pixels
// read, and the display photographed by the script that runs the test.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/program_windows_win.h"

class Program {
public:
    // The program folder, the pictures' folder and the pictures' prefix.
    Program(const char* dist, const char* pictures, const char* prefix)
        : started_(dist, "FERQUILL.EXE", "NoMaximize"), pictures_(pictures), prefix_(prefix)
    {
    }
    bool Start()
    {
        frame = started_.WaitForFrame();
        if (!FindCircuit()) return false;
        Sleep(800);  // the start-up paints before the input begins
        return true;
    }
    // Closes the program; a question whether to save the changed circuit is
    // answered No (asked tells whether it came).
    DWORD Stop()
    {
        const DWORD code = started_.Close();
        asked = started_.Asked();
        return code;
    }
    DWORD ProcessId() const { return started_.ProcessId(); }

    POINT Screen(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(circuit, &p);
        return p;
    }
    COLORREF Pixel(int x, int y) const
    {
        const POINT p = Screen(x, y);
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return colour;
    }
    // The pointer goes there first, as a real mouse would take it.
    void Move(int x, int y, WPARAM keys = 0) const
    {
        const POINT p = Screen(x, y);
        SetCursorPos(p.x, p.y);
        PostMessageA(circuit, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    }
    void Press(int x, int y) const { PostMessageA(circuit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Release(int x, int y) const { PostMessageA(circuit, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Key(WPARAM key) const
    {
        PostMessageA(frame, WM_KEYDOWN, key, 1);
        PostMessageA(frame, WM_KEYUP, key, 0xC0000001);
    }
    // Polls until the circuit window's title carries the changed mark.
    bool WaitForTitleMark() const
    {
        for (int tries = 0; tries < 100; ++tries) {
            char title[128] = {};
            GetWindowTextA(circuit, title, sizeof title);
            if (std::string(title).find('*') != std::string::npos) return true;
            Sleep(50);
        }
        return false;
    }
    // Polls until the pixel at x, y satisfies the test (bounded).
    template <typename Test>
    bool WaitFor(int x, int y, Test test) const
    {
        for (int tries = 0; tries < 100; ++tries) {
            if (test(Pixel(x, y))) return true;
            Sleep(50);
        }
        return false;
    }
    // Asks the script that runs this test to photograph the display (it
    // takes the picture and removes the request file); false when no
    // picture came within a bounded wait.
    bool Photograph(const char* step) const
    {
        return RequestPhotograph(pictures_ + "/" + prefix_ + "_" + step + ".request");
    }

    HWND frame = nullptr;
    HWND circuit = nullptr;
    bool asked = false;

    // The circuit window, again after a command made a new one.
    bool FindCircuit()
    {
        circuit = WaitForCircuitWindow(frame);
        return circuit != nullptr;
    }

private:
    StartedProgram started_;
    std::string pictures_, prefix_;
};

