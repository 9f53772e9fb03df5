// WinMain: the ordered start-up, the one message loop with its digital
// simulation slices, and the end of the program.
#include <windows.h>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "editor/editor_state.h"
#include "model/circuit_reader.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/neighbour_services.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_line.h"
#include "shell/main_frame_win.h"
#include "shell/program_options.h"
#include "shell/shell_handles.h"
#include "shell/shell_state.h"
#include "shell/ui_seam_win.h"

namespace {

char ProgramFolder[MAX_PATH];

void EnterProgramFolder()
{
    DWORD length = GetModuleFileNameA(nullptr, ProgramFolder, sizeof ProgramFolder);
    if (length == 0 || length >= sizeof ProgramFolder) {
        ProgramFolder[0] = '\0';
        return;
    }
    char* slash = nullptr;
    for (char* p = ProgramFolder; *p; ++p)
        if (*p == '\\' || *p == '/') slash = p;
    if (slash) slash[1] = '\0';
    SetCurrentDirectoryA(ProgramFolder);
}

// Menu shortcuts first, then the frame's own keys.
bool PreTranslateMessage(MSG* msg)
{
    return MenuAccelerators && MainWindow && TranslateAcceleratorA(MainWindow, MenuAccelerators, msg);
}

void Deliver(MSG* msg)
{
    if (PreTranslateMessage(msg)) return;
    if (KeyAccelerators && MainWindow && TranslateAcceleratorA(MainWindow, KeyAccelerators, msg)) return;
    TranslateMessage(msg);
    DispatchMessageA(msg);
}

// Between messages a running logic simulation gets its slices, with at most
// one waiting message taken after each so the windows stay alive.
int MessageLoop()
{
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        Deliver(&msg);
        while (AnalogMode == 0 && (SimRunning || SimStepsLeft > 0)) {
            SimulationTick();
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            Deliver(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

void ReadCommandLineCircuit(const CommandLineOptions& options)
{
    ChangedSinceRun = 0;
    if (!options.CircuitFile[0]) return;
    CopyString(CurrentFileName, options.CircuitFile);
    ReadCircuit(CircuitWindow, 0);
}

void EndProgram()
{
    FreeCircuitLists();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int)
{
    InstallWin32Seam();
    ProgramInstance = instance;
    ZORToolbarMessage = RegisterWindowMessageA("ZORToolbarMessage");
    ZORHelpMessage = RegisterWindowMessageA("ZORHelpMessage");
    EnterProgramFolder();

    CommandLineOptions options;
    ParseCommandLine(commandLine, &options);
    NoWarnSaveSwitch = options.NoWarnSave;
    if (!previous && !RegisterMainWindowClass(instance)) return 0;
    MainWindow = CreateMainWindow();
    if (!MainWindow) return 0;
    MainWindowUi = MainWindow;
    CreateMainToolbar(MainWindow);
    CreateBigBar(MainWindow);
    NoExitSwitch = options.NoExit;
    CopyString(ProjectFilePath, ProgramFolder);
    AppendString(ProjectFilePath, "FERQUILL.DAT");

    if (const char* failure = InitProgramData()) {
        char text[kMessageTextSize];
        CopyString(text, failure);
        AppendString(text, "\rQuiting FerrousQuill.");
        MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONSTOP);
        DestroyWindow(MainWindow);
        EndProgram();
        return 0;
    }
    ShowWindow(MainWindow, SW_SHOW);
    UpdateWindow(MainWindow);
    SetFocus(MainWindow);

    if (!RegisterEditWindowClass(instance)) MessageBoxId(MainWindow, IDS_EDIT_CLASS_INIT, kUiOk);
    if (!CreateCircuitWindow(instance)) {
        // The frame went with the window: end cleanly instead of going on.
        MessageBoxId(nullptr, IDS_CIRCUIT_WINDOW_CREATE, kUiOk);
        EndProgram();
        return 0;
    }
    MenuAccelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MENU_ACCELERATORS));
    KeyAccelerators = LoadAcceleratorsA(instance, "ACCEL_KEYS");
    SimTraceOn = 0;
    SimStepsLeft = 0;
    SimRunning = 0;
    ReadCommandLineCircuit(options);
    if (!options.NoMaximize) SendMessageA(CommandTargetWindow, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    if (options.RunSim && !IsCircuitEmpty()) SendMessageA(CommandTargetWindow, WM_COMMAND, 4076, 0);

    const int exitCode = MessageLoop();
    EndProgram();
    return exitCode;
}
