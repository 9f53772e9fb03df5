// Choosing a diode's model in the running program: FERQUILL.EXE opens an
// analog circuit with a diode, and a double click (xdotool) on it opens the
// model list of DIODE.MOD; 1N4148 is picked and Selected,
// the dialog closed, and F10 writes the netlist, whose diode line names
// D1N4148 and whose model section holds DIODE.MOD's line for it. The
// dialog is photographed into the build tree.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "analog/analysis_lines.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_pictures_win.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/shipped_library.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;
const char kShots[] = FQ_SCREENSHOT_DIR;

constexpr int kDiodeX = 160, kDiodeY = 80;

// A 1 V source drives the diode through 1k into ground.
void SaveDiodeCircuit(const std::string& path)
{
    ASSERT_TRUE(StartShippedCircuit(kDist));
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    ObjLib* sourceEntry = ShippedEntry("V Source");
    ObjLib* resistorEntry = ShippedEntry("Resistor");
    ObjLib* diodeEntry = ShippedEntry("Diode");
    ObjLib* groundEntry = ShippedEntry("Ground");
    ASSERT_TRUE(sourceEntry && resistorEntry && diodeEntry && groundEntry);
    ObjList* source = NewObject(sourceEntry, 60, 120, 0);
    std::string value = "1", spice = "%D %1 %2 DC %V";
    SetDeviceStrings(source, &value[0], nullptr, nullptr, nullptr, &spice[0], nullptr, nullptr, nullptr);
    ObjList* resistor = NewObject(resistorEntry, 100, 80, 0);
    std::string ohms = "1k";
    SetDeviceStrings(resistor, &ohms[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ObjList* diode = NewObject(diodeEntry, kDiodeX, kDiodeY, 0);
    ObjList* ground = NewObject(groundEntry, 220, 110, 0);
    ObjList* ground2 = NewObject(groundEntry, 60, 170, 0);
    ASSERT_TRUE(source && resistor && diode && ground && ground2);
    AddWire(source, 1, resistor, 1, {{60, 100}, {60, 80}, {80, 80}});
    AddWire(resistor, 2, diode, 1, {{120, 80}, {140, 80}});
    AddWire(diode, 2, ground, 1, {{180, 80}, {220, 80}, {220, 100}});
    AddWire(source, 2, ground2, 1, {{60, 140}, {60, 160}});
    CircuitScrollX = CircuitScrollY = 0;
    ZoomPercent = 100;
    AnalogMode = 1;
    AutoDesignation = 1;
    AnalysisSettings = AnalysisSettingsRecord{};
    AnalysisSettings.Analyses = kAnalysisOp;
    CopyString(CircuitFileRecord.path, path.c_str());
    ASSERT_EQ(SaveCircuit(nullptr), nullptr);
    FreeCircuitLists();
}

// The box of the process with the caption, waited for a bounded time.
HWND WaitForBox(DWORD processId, const char* caption, std::string* seen)
{
    for (int tries = 0; tries < 200; ++tries) {
        HWND box = FindDialog(processId);
        char text[128] = "";
        if (box) GetWindowTextA(box, text, sizeof text);
        if (box && std::strstr(text, caption)) return box;
        if (box) *seen = text;
        Sleep(50);
    }
    return nullptr;
}

void Click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The netlist while the run has it on disk: F10 writes it before the
// simulator starts and the run's end removes it.
std::string CatchNetlist(const std::string& path)
{
    for (int tries = 0; tries < 4000; ++tries) {
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            std::string text(65536, '\0');
            DWORD read = 0;
            ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr);
            CloseHandle(file);
            text.resize(read);
            if (text.find(".END") != std::string::npos || text.find(".end") != std::string::npos) return text;
        }
        Sleep(5);
    }
    return std::string();
}

TEST(ModelSelectionSession, PickingAModelNamesItInTheNetlist)
{
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "DIODE1.CKT"));
    SaveDiodeCircuit(circuitPath);
    if (HasFatalFailure()) return;

    StartedProgram ferquill(kDist, "FERQUILL.EXE", circuitPath + " NoMaximize");
    ASSERT_TRUE(ferquill.Started());
    HWND frame = ferquill.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    HWND circuit = WaitForCircuitWindow(frame);
    ASSERT_NE(circuit, nullptr);
    UpdateWindow(circuit);
    // A double click on the diode opens its model list; a loaded machine
    // can take a click's focus, so it is given once more.
    POINT p{kDiodeX, kDiodeY};
    ClientToScreen(circuit, &p);
    std::string seen;
    HWND box = nullptr;
    for (int attempt = 0; attempt < 2 && !box; ++attempt) {
        ASSERT_TRUE(ClickScreenAt(p, "click --repeat 2 --delay 60 1"));
        box = WaitForBox(ferquill.ProcessId(), "Selections", &seen);
    }
    if (!box) PhotographAsWineSees(kShots, "model_selection_missing.png");
    ASSERT_NE(box, nullptr) << "no model selection; the box shown: " << seen;
    HWND list = GetDlgItem(box, IDC_SELECTMODEL_LIST);
    const LRESULT row = SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("1N4148"));
    ASSERT_GE(row, 0);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_SELECTMODEL_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Sleep(200);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "model_selection.png"));
    Click(box, IDC_SELECTMODEL_SELECT);
    Click(box, IDCANCEL);
    for (int tries = 0; tries < 200 && IsWindow(box); ++tries) Sleep(50);

    char netlistPath[MAX_PATH];
    CopyString(netlistPath, circuitPath.c_str());
    std::strcpy(std::strrchr(netlistPath, '.'), ".NET");
    PostMessageA(frame, WM_COMMAND, IDM_RUN_SIMULATION, 0);
    const std::string netlist = CatchNetlist(netlistPath);
    EXPECT_NE(std::string::npos, netlist.find(" D1N4148\r\n")) << netlist;
    EXPECT_NE(std::string::npos, netlist.find(".MODEL D1N4148 D(IS=2.52n")) << netlist;
    EXPECT_EQ(std::string::npos, netlist.find("DDIODE")) << netlist;
    ferquill.Close();
}

}  // namespace
