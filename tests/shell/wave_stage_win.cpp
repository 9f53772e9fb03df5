/*
 * Builds a small window tree in the test's own process so that the program's waveform window code
 * can run against real windows. OpenWaveStage registers the classes, sets up fonts and colours,
 * makes the frame and its two children, and then publishes them through the program's global
 * handles. Tests pump waiting messages and query the View popup in between. CloseWaveStage
 * destroys the tree and clears those handles, so only one stage can be in use at a time.
 */
#include "tests/shell/wave_stage_win.h"

#include "editor/editor_state_win.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/text_helpers.h"
#include "shell/program_options.h"
#include "shell/shell_fonts_win.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "shell/window_classes_win.h"

namespace {

constexpr char kStageClass[] = "WaveStageWindow";

bool RegisterStageClasses(HINSTANCE instance)
{
    // Class names last for the whole process and a second registration of the same name fails, so
    // success is remembered across tests.
    static bool registered = false;
    if (registered) return true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kStageClass;
    registered = RegisterClassA(&wc) != 0 && RegisterWaveWindowClass(instance) != 0;
    return registered;
}

// The out parameter is overwritten in each round and ends as the last popup, View; the order of
// the names therefore matters. The bar owns its popups and goes with the frame.
HMENU StageMenu(HMENU* view)
{
    HMENU bar = CreateMenu();
    const char* popups[] = {"&File", "&Edit", "&Options", "&View"};
    for (const char* name : popups) {
        HMENU popup = CreatePopupMenu();
        AppendMenuA(popup, MF_STRING, 1, name);
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
        *view = popup;
    }
    return bar;
}

}  // namespace

bool OpenWaveStage(WaveStage* stage, int width, int height, int toolbarHeight)
{
    ProgramInstance = GetModuleHandleA(nullptr);
    if (!RegisterStageClasses(ProgramInstance)) return false;
    CopyString(PlotFontName, "Arial");
    MakeLabelFonts();
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    HMENU menu = StageMenu(&stage->view);
    RECT outer{0, 0, width, height + toolbarHeight};
    // Grows the wanted client area by borders, caption and menu. For 800 x 600 and a 30 pixel tool
    // bar the client is 800 x 630. Left and top turn negative, so the sizes below are differences.
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, TRUE);
    stage->frame = CreateWindowExA(0, kStageClass, "FerrousQuill", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                   0, 0, outer.right - outer.left, outer.bottom - outer.top, nullptr, menu,
                                   ProgramInstance, nullptr);
    if (!stage->frame) return false;
    stage->toolbar = CreateWindowExA(0, kStageClass, "", WS_CHILD | WS_VISIBLE, 0, 0, width, toolbarHeight,
                                     stage->frame, nullptr, ProgramInstance, nullptr);
    stage->circuit = CreateWindowExA(0, kStageClass, "UNTITLED.CKT", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                     toolbarHeight, width, height, stage->frame, nullptr, ProgramInstance, nullptr);
    // The frame is already in the stage here, so CloseWaveStage can still clean up after a
    // failure.
    if (!stage->toolbar || !stage->circuit) return false;
    MainWindow = stage->frame;
    MainWindowUi = stage->frame;
    MainMenu = menu;
    ToolbarWindow = stage->toolbar;
    ToolbarShown = 1;
    CircuitWindow = stage->circuit;
    CircuitWindowUi = stage->circuit;
    PumpWaveStage();
    return true;
}

void CloseWaveStage(WaveStage* stage)
{
    // Destroying the frame takes its child windows along. The handles are cleared only afterwards,
    // so code that runs during the destruction still finds them.
    if (stage->frame) DestroyWindow(stage->frame);
    PumpWaveStage();
    MainWindow = nullptr;
    MainWindowUi = nullptr;
    MainMenu = nullptr;
    ToolbarWindow = nullptr;
    CircuitWindow = nullptr;
    CircuitWindowUi = nullptr;
    *stage = WaveStage{};
}

void PumpWaveStage()
{
    MSG msg;
    // Returns as soon as the queue is empty, where GetMessage would wait.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// GetMenuState reports a missing item as -1 in an unsigned result, hence the cast.
bool ViewHasItem(const WaveStage& stage, UINT id) { return GetMenuState(stage.view, id, MF_BYCOMMAND) != UINT(-1); }
