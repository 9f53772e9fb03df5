// WinMain: the ordered start-up, the one message loop with its digital
// simulation slices, and the end of the program.
#include <windows.h>

#include "library/device_menus_win.h"
#include "shell/device_selection_win.h"
#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/sim_host.h"
#include "editor/undo.h"
#include "digital/tool_hold.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "model/palette.h"
#include "editor/palette_pens_win.h"
#include "editor/zoom_win.h"
#include "model/circuit_reader.h"
#include "model/circuit_settings.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/file_commands.h"
#include "shell/signal_generator_dialogs_win.h"
#include "shell/placement_dialogs_win.h"
#include "shell/command_line.h"
#include "shell/menu_dialogs_win.h"
#include "shell/main_frame_win.h"
#include "shell/menu_state.h"
#include "shell/menu_state_win.h"
#include "shell/plot_key_routing_win.h"
#include "shell/plot_window_layout_win.h"
#include "shell/program_options.h"
#include "shell/project_file.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "shell/startup_platform_win.h"
#include "shell/ui_seam_win.h"
#include "shell/ui_utilities_win.h"
#include "shell/wave_window_win.h"
#include "shell/waveforms_command.h"
#include "shell/window_classes_win.h"

namespace {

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

// The in-place text editor keeps its keys: Delete, Ctrl+C and the like
// edit its text, not the circuit.
bool MeantForTextEditor(const MSG* msg)
{
    HWND editor = static_cast<HWND>(TextEditWindow);
    return editor && (msg->hwnd == editor || IsChild(editor, msg->hwnd));
}

// The help keys see every message; then the current plot window's keys,
// the menu shortcuts and the modeless dialogs' keyboard.
bool PreTranslateMessage(MSG* msg)
{
    UtilHelpKeyFilter(msg);
    if (MeantForTextEditor(msg)) return false;
    if (RoutePlotKey(msg)) return true;
    if (MenuAccelerators && MainWindow && TranslateAcceleratorA(MainWindow, MenuAccelerators, msg)) return true;
    return UtilModelessDialogMessage(msg) != 0;
}

void Deliver(MSG* msg)
{
    if (PreTranslateMessage(msg)) return;
    if (KeyAccelerators && MainWindow && !MeantForTextEditor(msg) &&
        TranslateAcceleratorA(MainWindow, KeyAccelerators, msg))
        return;
    TranslateMessage(msg);
    DispatchMessageA(msg);
}

// Between messages a running logic simulation gets its slices (and a reset
// and a step the time their tools show pressed), with at most one waiting message taken
// after each so the windows stay alive.
int MessageLoop()
{
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        Deliver(&msg);
        while ((AnalogMode == 0 && (SimRunning || SimStepsLeft > 0)) || ToolHeldPressed()) {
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
    CopyString(CircuitFileRecord.path, options.CircuitFile);
    ReadCircuit(CircuitWindow, 0);
    AfterCircuitRead();
}

void EndProgram()
{
    FreeUndoLists();
    FreeCircuitLists();
}

// The window classes and the circuit window; only a circuit window that
// cannot be made stops the program (the frame went with it).
bool OpenWindows(HINSTANCE instance)
{
    if (!RegisterEditWindowClass(instance)) MessageBoxId(MainWindow, IDS_EDIT_CLASS_INIT, kUiOk | kUiIconExclamation);
    PlotBackgroundBrush = ElementBrush(kElemWaveBkgnd);
    if (!RegisterPlotClass(instance)) MessageBoxId(MainWindow, IDS_WAVE_CLASS_INIT, kUiOk | kUiIconExclamation);
    if (!CreateCircuitWindow(instance)) {
        MessageBoxId(nullptr, IDS_CIRCUIT_WINDOW_CREATE, kUiOk | kUiIconExclamation);
        return false;
    }
    WaveBackgroundBrush = ElementBrush(kElemWaveBkgnd);
    FrameFallback = DefaultWndProc;
    if (!RegisterWaveWindowClass(instance))
        MessageBoxId(MainWindow, IDS_WAVE_CLASS_INIT, kUiOk | kUiIconExclamation);
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int)
{
    InstallWin32Seam();
    InstallWin32SimHost();
    InstallWin32MenuSeam();
    InstallWaveWindowHost();
    InstallShellPlotHost();
    InstallPlacementDialogs();
    InstallDeviceMenus();
    InstallDeviceSelection();
    InstallMenuDialogs();
    InstallWin32StartupPlatform();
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
    if (options.Project) {
        if (!ChooseProjectFile(MainWindow)) {
            DestroyWindow(MainWindow);
            return 0;
        }
    } else {
        CopyString(ProjectFilePath, ProgramFolder);
        AppendString(ProjectFilePath, "FERQUILL.DAT");
    }

    if (const char* failure = InitProgramData()) {
        char text[kMessageTextSize];
        CopyString(text, failure);
        AppendString(text, "\rQuiting FerrousQuill.");
        MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONSTOP);
        DestroyWindow(MainWindow);
        EndProgram();
        return 0;
    }
    ApplyToolbarSetting();
    ShowWindow(MainWindow, SW_SHOW);
    UpdateWindow(MainWindow);
    SetFocus(MainWindow);
    SetPalettePens(IsColorDisplay);

    if (!OpenWindows(instance)) {
        EndProgram();
        return 0;
    }
    MenuAccelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MENU_ACCELERATORS));
    KeyAccelerators = LoadAcceleratorsA(instance, "ACCEL_KEYS");
    UpdateMenus();
    FinishPalettePens();
    SimTraceOn = 0;
    // -1 is "no steps pending": with 0 the first Run would only drop steps
    // that were never asked for, and start nothing.
    SimStepsLeft = -1;
    SimRunning = 0;
    ProbeTraceBuffer = nullptr;
    SimResetDone = 0;
    ReadCommandLineCircuit(options);
    if (!options.NoMaximize) SendMessageA(CommandTargetWindow, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    if (options.RunSim && !IsCircuitEmpty()) SendMessageA(CommandTargetWindow, WM_COMMAND, IDM_RUN_SIMULATION, 0);

    const int exitCode = MessageLoop();
    EndProgram();
    return exitCode;
}
