// A stand-in program for the tests of StartedProgram. "frame N" shows a frame
// of class StubFrame titled with the folder it runs in and ends with exit
// code N when asked to close; "stubborn" shows the frame and ignores the ask.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

bool Stubborn = false;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        if (!Stubborn) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    Stubborn = std::strcmp(argv[1], "stubborn") == 0;
    const int code = argc > 2 ? std::atoi(argv[2]) : 0;
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = GetModuleHandleA(nullptr);
    frameClass.lpszClassName = "StubFrame";
    if (!RegisterClassA(&frameClass)) return 3;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    HWND frame = CreateWindowA("StubFrame", folder, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, frameClass.hInstance, nullptr);
    if (!frame) return 4;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return code;
}
