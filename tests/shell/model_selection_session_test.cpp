// Choosing a diode's model in the running program: FERQUILL.EXE opens an
// analog circuit with a diode, and a double click (xdotool) on it opens the
// model list of DIODE.MOD; 1N4148 is picked and Selected,
// the dialog closed, and F10 writes the netlist, whose diode line names
// D1N4148 and whose model section holds DIODE.MOD's line for it. The
// dialog is photographed into the build tree.
// Editing a transistor's model: in a scratch copy of the program folder an
// NPN fed 10 uA into its base from a 5 V collector supply is given 2N3904
// (double click, Select, Exit) and run (F10); its BF is then set to 50 in
// Edit Model Data (double click, Edit..., the BF row, the value, Enter, OK)
// and the collector current in the second run's raw file drops to what
// ngspice gives for it. Both dialogs are photographed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "analog/analysis_lines.h"
#include "analog/raw_reader.h"
#include "analog/result_records.h"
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

// The built circuit saved unscrolled at 100 % for an operating point run,
// with designations given at the run.
void SaveOperatingPointCircuit(const std::string& path)
{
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
    SaveOperatingPointCircuit(path);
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

constexpr int kNpnX = 160, kNpnY = 80;

// A current source pushes 10 uA into the NPN's base (its first pin is the
// base side, so the value is negative) and V1 holds the collector at 5 V.
void SaveNpnCircuit(const std::string& path)
{
    ASSERT_TRUE(StartShippedCircuit(kDist));
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    ObjLib* currentEntry = ShippedEntry("I Source");
    ObjLib* sourceEntry = ShippedEntry("V Source");
    ObjLib* npnEntry = ShippedEntry("NPN Trans:B");
    ObjLib* groundEntry = ShippedEntry("Ground");
    ASSERT_TRUE(currentEntry && sourceEntry && npnEntry && groundEntry);
    ObjList* base = NewObject(currentEntry, 60, 120, 0);
    std::string microamps = "-10u";
    SetDeviceStrings(base, &microamps[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ObjList* npn = NewObject(npnEntry, kNpnX, kNpnY, 0);
    ObjList* supply = NewObject(sourceEntry, 260, 120, 0);
    std::string volts = "5", spice = "%D %1 %2 DC %V";
    SetDeviceStrings(supply, &volts[0], nullptr, nullptr, nullptr, &spice[0], nullptr, nullptr, nullptr);
    ObjList* ground1 = NewObject(groundEntry, 60, 170, 0);
    ObjList* ground2 = NewObject(groundEntry, 170, 120, 0);
    ObjList* ground3 = NewObject(groundEntry, 260, 170, 0);
    ASSERT_TRUE(base && npn && supply && ground1 && ground2 && ground3);
    AddWire(base, 1, npn, 2, {{60, 100}, {60, 80}, {150, 80}});
    AddWire(base, 2, ground1, 1, {{60, 140}, {60, 160}});
    AddWire(npn, 3, ground2, 1, {{170, 90}, {170, 110}});
    AddWire(npn, 1, supply, 1, {{170, 70}, {170, 50}, {260, 50}, {260, 100}});
    AddWire(supply, 2, ground3, 1, {{260, 140}, {260, 160}});
    SaveOperatingPointCircuit(path);
}

// The program folder copied without its settings file, so the program
// takes its model folder from the copy and edits only the copy's files.
std::string CopyProgramFolder(const std::string& dir)
{
    namespace fs = std::filesystem;
    const fs::path copy = fs::path(ScratchPath(dir, "PROGRAM"));
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(kDist))) {
        const std::string name = entry.path().filename().string();
        if (_stricmp(name.c_str(), "FERQUILL.DAT") == 0) continue;
        fs::copy(entry.path(), copy / name, fs::copy_options::recursive);
    }
    return copy.string();
}

// The top-level box of the process that holds the control: a dialog opened
// over another one is told apart by what it contains.
struct BoxSearch {
    DWORD processId;
    int control;
    HWND found;
};

BOOL CALLBACK TakeBoxWithControl(HWND window, LPARAM data)
{
    BoxSearch* search = reinterpret_cast<BoxSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window) || !GetDlgItem(window, search->control)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND WaitForBoxWith(DWORD processId, int control)
{
    for (int tries = 0; tries < 200; ++tries) {
        BoxSearch search{processId, control, nullptr};
        EnumWindows(TakeBoxWithControl, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(50);
    }
    return nullptr;
}

// A row of a list box of the program, read in its wide form: the narrow
// one does not cross from another process whole.
std::string ListRowText(HWND list, int row)
{
    wchar_t wide[512] = L"";
    if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) >= static_cast<LRESULT>(512)) return "";
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(wide));
    std::string text;
    for (const wchar_t* c = wide; *c; ++c) text += static_cast<char>(*c < 128 ? *c : '?');
    return text;
}

// The row of the parameter list whose name (up to a colon or tab) is name;
// -1 when none.
int ParamRowNamed(HWND list, const char* name)
{
    const size_t length = std::strlen(name);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const std::string row = ListRowText(list, i);
        if (_strnicmp(row.c_str(), name, length) == 0 && (row[length] == ':' || row[length] == '\t')) return i;
    }
    return -1;
}

// Chooses the row, as a click on it does; false for no row.
bool ChooseListRow(HWND box, int listId, LRESULT row)
{
    if (row < 0) return false;
    HWND list = GetDlgItem(box, listId);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    return true;
}

bool ChooseModelRow(HWND box, const char* name)
{
    const LRESULT row = SendDlgItemMessageA(box, IDC_SELECTMODEL_LIST, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(name));
    return ChooseListRow(box, IDC_SELECTMODEL_LIST, row);
}

// The row's text once it holds the wanted text, polled for a bounded time.
std::string WaitForRowText(HWND list, int row, const char* wanted)
{
    std::string text;
    for (int tries = 0; tries < 200; ++tries) {
        text = ListRowText(list, row);
        if (text.find(wanted) != std::string::npos) break;
        Sleep(50);
    }
    return text;
}

void PostClick(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The collector supply's current in the raw file once a run has written it
// whole, polled for a bounded time; NAN when none came.
double WaitForSupplyCurrent(const std::string& rawPath, std::string* names)
{
    for (int tries = 0; tries < 600; ++tries) {
        ResultPlot* plots = ReadRawFile(nullptr, rawPath.c_str(), 0);
        double current = NAN;
        names->clear();
        for (ResultPlot* plot = plots; plot; plot = plot->next) {
            for (ResultVector* v = plot->vectors; v; v = v->next) {
                *names += std::string(v->name) + " ";
                if (_stricmp(v->name, "@v1[i]") == 0 && v->realData && v->length > 0) current = v->realData[0];
            }
        }
        FreePlotList(plots);
        if (!std::isnan(current)) return current;
        Sleep(100);
    }
    return NAN;
}

// A double click on the device at the client point selects it and opens
// its model list; a loaded machine can take a click's focus, so it is
// given once more.
HWND OpenModelList(HWND circuit, DWORD processId, int x, int y, std::string* seen)
{
    POINT p{x, y};
    ClientToScreen(circuit, &p);
    HWND box = nullptr;
    for (int attempt = 0; attempt < 2 && !box; ++attempt) {
        if (!ClickScreenAt(p, "click --repeat 2 --delay 60 1")) return nullptr;
        box = WaitForBox(processId, "Selections", seen);
    }
    return box;
}

void CloseBox(HWND box)
{
    Click(box, IDCANCEL);
    for (int tries = 0; tries < 200 && IsWindow(box); ++tries) Sleep(50);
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

TEST(ModelSelectionSession, EditedTransistorGainChangesTheCollectorCurrent)
{
    const std::string dir = MakeScratchDir();
    const std::string program = CopyProgramFolder(dir);
    const std::string circuitPath = FullPath(ScratchPath(dir, "NPN1.CKT"));
    SaveNpnCircuit(circuitPath);
    if (HasFatalFailure()) return;
    const std::string shippedModels = ReadBytes(std::string(kDist) + "/MODELS/NPN.MOD");
    ASSERT_NE(std::string::npos, shippedModels.find("BF=416.4"));

    StartedProgram ferquill(program, "FERQUILL.EXE", circuitPath + " NoMaximize");
    ASSERT_TRUE(ferquill.Started());
    HWND frame = ferquill.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    HWND circuit = WaitForCircuitWindow(frame);
    ASSERT_NE(circuit, nullptr);
    UpdateWindow(circuit);
    std::string seen;
    HWND box = OpenModelList(circuit, ferquill.ProcessId(), kNpnX, kNpnY, &seen);
    if (!box) PhotographAsWineSees(kShots, "npn_model_selection_missing.png");
    ASSERT_NE(box, nullptr) << "no model selection; the box shown: " << seen;
    ASSERT_TRUE(ChooseModelRow(box, "2N3904"));
    Click(box, IDC_SELECTMODEL_SELECT);
    Sleep(200);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "npn_model_selection.png"));
    CloseBox(box);

    const std::string rawPath = circuitPath.substr(0, circuitPath.rfind('.')) + ".RAW";
    PostMessageA(frame, WM_COMMAND, IDM_RUN_SIMULATION, 0);
    const std::string netlist = CatchNetlist(circuitPath.substr(0, circuitPath.rfind('.')) + ".NET");
    std::string names;
    const double before = WaitForSupplyCurrent(rawPath, &names);
    if (std::isnan(before)) {
        PhotographAsWineSees(kShots, "npn_first_run_missing.png");
        for (const std::string& n : FolderNames(dir)) names += n + " ";
        names += netlist;
    }
    // ngspice 39 on the same circuit written by hand: 1.46254 mA with
    // 2N3904's BF of 416.4, 0.402914 mA with BF=50; the supply's current
    // flows into its positive pin, so it is negative.
    EXPECT_NEAR(-1.46254e-3, before, 1.46254e-3 * 0.005) << names;
    for (int tries = 0; tries < 100 && !DeleteFileA(rawPath.c_str()); ++tries) Sleep(50);

    // The shown results keep the sheet from editing and leave the probe as
    // the tool: hiding the waveforms ends them and the arrow selects again.
    PostMessageA(frame, WM_COMMAND, IDM_WAVEFORMS, 0);
    PostMessageA(frame, WM_COMMAND, IDM_TOOL_ARROW, 0);
    box = OpenModelList(circuit, ferquill.ProcessId(), kNpnX, kNpnY, &seen);
    if (!box) PhotographAsWineSees(kShots, "npn_model_selection_missing.png");
    ASSERT_NE(box, nullptr) << "no model selection; the box shown: " << seen;
    ASSERT_TRUE(ChooseModelRow(box, "2N3904"));
    PostClick(box, IDC_SELECTMODEL_EDIT);
    HWND editor = WaitForBoxWith(ferquill.ProcessId(), IDC_OPTIONS_PARAM_LIST);
    ASSERT_NE(editor, nullptr);
    HWND params = GetDlgItem(editor, IDC_OPTIONS_PARAM_LIST);
    const int gain = ParamRowNamed(params, "BF");
    ASSERT_TRUE(ChooseListRow(editor, IDC_OPTIONS_PARAM_LIST, gain));
    SetDlgItemTextA(editor, IDC_OPTIONS_PARAM_VALUE, "50");
    PostClick(editor, IDC_OPTIONS_PARAM_ENTER);
    const std::string row = WaitForRowText(params, gain, "\t50");
    EXPECT_NE(std::string::npos, row.find("\t50")) << row;
    EXPECT_TRUE(PhotographAsWineSees(kShots, "npn_model_editor.png"));
    PostClick(editor, IDOK);
    for (int tries = 0; tries < 200 && IsWindow(editor); ++tries) Sleep(50);
    ASSERT_FALSE(IsWindow(editor));
    box = WaitForBoxWith(ferquill.ProcessId(), IDC_SELECTMODEL_LIST);
    ASSERT_NE(box, nullptr);
    Click(box, IDC_SELECTMODEL_SELECT);
    CloseBox(box);

    PostMessageA(frame, WM_COMMAND, IDM_RUN_SIMULATION, 0);
    const double after = WaitForSupplyCurrent(rawPath, &names);
    EXPECT_NEAR(-0.402914e-3, after, 0.402914e-3 * 0.005) << names;
    EXPECT_NE(std::string::npos, ReadBytes(program + "/MODELS/NPN.MOD").find("BF=50"));
    EXPECT_EQ(shippedModels, ReadBytes(std::string(kDist) + "/MODELS/NPN.MOD"));
    ferquill.Close();
}

}  // namespace
