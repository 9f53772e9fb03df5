// Edit Device Data on the screen, end to end: FERQUILL.EXE opens a
// resistor, a source and a ground; a double click (xdotool) on the resistor
// opens the dialog, "4.7k" typed into Label-Value and Enter store it, the
// sheet shows it (photographed into the build tree), and the netlist of the
// analog run ends the resistor's line in 4.7k. Then "abc" is refused with
// "A numeric value must be entered", Escape leaves the device alone, and
// the next netlist still has 4.7k. The Faults... button of the same dialog
// opens Device Faults, where clicks make the resistor's first pin open
// (device_faults_dialog.png) and the run's netlist carries the open pin.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analysis_lines.h"
#include "analog/plot_windows.h"
#include "model/circuit_settings.h"
#include "model/circuit_reader.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_pictures_win.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/shipped_library.h"
#include "tests/support/sheet_pieces.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;
const char kShots[] = FQ_SCREENSHOT_DIR;  // the build tree, as a Linux path

// The Run tool, the last of the tool bar, two cells wide at the right.
constexpr int kRunToolX = 750 + 24, kRunToolY = 13;
// The resistor's body on the sheet (client units at 100 %).
constexpr int kResistorX = 120, kResistorY = 80;

ObjList* PlaceAt(const char* name, int x, int y, const char* label, const char* designation,
                 const char* spice = nullptr)
{
    ObjLib* entry = ShippedEntry(name);
    if (!entry) return nullptr;
    ObjList* d = NewObject(entry, x, y, 0);
    SetDeviceStrings(d, label, designation, nullptr, nullptr, spice, nullptr, nullptr, nullptr);
    return d;
}

void Connect(ObjList* a, int pinA, ObjList* b, int pinB, XYPair* points)
{
    WireList* w = AppendSheetWire(points);
    w->Dev1 = a;
    w->Pin1 = pinA;
    w->Dev2 = b;
    w->Pin2 = pinB;
}

// The shipped libraries in the test's own lists, for the fixtures.
void LoadShippedLibraries()
{
    ASSERT_TRUE(StartShippedCircuit(kDist));
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
}

void SaveFixture(const std::string& path)
{
    CircuitScrollX = CircuitScrollY = 0;
    ZoomPercent = 100;
    CopyString(CircuitFileRecord.path, path.c_str());
    ASSERT_EQ(SaveCircuit(nullptr), nullptr);
    FreeCircuitLists();
}

// Source (60, 120) with its low side grounded, a 1k resistor (120, 80)
// from its high side to a second ground; a transient run.
void WriteFixture(const std::string& path)
{
    LoadShippedLibraries();
    if (::testing::Test::HasFatalFailure()) return;
    ObjList* source = PlaceAt("V Source", 60, 120, "1", "V1", "%D %1 %2 DC %V");
    ObjList* resistor = PlaceAt("Resistor", kResistorX, kResistorY, "1k", "R1");
    ObjList* ground = PlaceAt("Ground", 160, 110, nullptr, nullptr);
    ObjList* ground2 = PlaceAt("Ground", 60, 170, nullptr, nullptr);
    ASSERT_TRUE(source && resistor && ground && ground2);
    resistor->Flags |= kFlagLabelShown;
    Connect(source, 1, resistor, 1, SheetPoint(60, 100, SheetPoint(60, 80, SheetPoint(100, 80))));
    Connect(resistor, 2, ground, 1, SheetPoint(140, 80, SheetPoint(160, 80, SheetPoint(160, 100))));
    Connect(source, 2, ground2, 1, SheetPoint(60, 140, SheetPoint(60, 160)));
    AnalogMode = 1;
    AutoDesignation = 1;
    PlotWindowsShown = 0;
    AnalysisSettings = AnalysisSettingsRecord{};
    AnalysisSettings.Analyses = kAnalysisTran;
    AnalysisSettings.TranStep = 10e-6f;
    AnalysisSettings.TranStop = 1e-3f;
    AnalysisSettings.TranMaxStep = 10e-6f;
    SaveFixture(path);
}

// A data sequencer where the resistor stands in the circuit above, and a
// gate beside it.
constexpr int kGateX = 288, kGateY = 80;
void WriteSequencerFixture(const std::string& path)
{
    LoadShippedLibraries();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(PlaceAt("Data Seq", kResistorX, kResistorY, nullptr, "DS1"), nullptr);
    ASSERT_NE(PlaceAt("2-In NAND", kGateX + 12, kGateY, nullptr, "U1"), nullptr);
    AnalogMode = 0;
    SaveFixture(path);
}

// The pointer goes to a screen point, then the buttons act. A synced move
// waits for the pointer to move, so it first goes to a point beside.
bool ClickAt(POINT p, const std::string& buttons)
{
    const std::string beside = std::to_string(p.x + 9) + " " + std::to_string(p.y + 9);
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    return StartLinux("/usr/bin/xdotool mousemove --sync " + beside + " mousemove --sync " + at + " " + buttons);
}

struct BoxWalk {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectBox(HWND w, LPARAM p)
{
    BoxWalk* walk = reinterpret_cast<BoxWalk*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == walk->pid && IsWindowVisible(w) && std::strcmp(cls, "#32770") == 0) walk->found.push_back(w);
    return TRUE;
}

// The boxes of the process, in no order.
std::vector<HWND> Boxes(DWORD processId)
{
    BoxWalk walk{processId, {}};
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

// The box of the process other than `besides`, waiting for it.
HWND WaitForBox(DWORD processId, HWND besides = nullptr)
{
    for (int tries = 0; tries < 200; ++tries) {
        for (HWND w : Boxes(processId))
            if (w != besides) return w;
        Sleep(50);
    }
    return nullptr;
}

bool WaitUntilGone(HWND window)
{
    for (int tries = 0; tries < 200 && IsWindow(window) && IsWindowVisible(window); ++tries) Sleep(50);
    return !IsWindow(window) || !IsWindowVisible(window);
}

// Types into an edit field of a box: the old text selected, the new one's
// characters posted, then the key.
void TypeInto(HWND field, const char* text, WPARAM key)
{
    PostMessageA(field, EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) PostMessageA(field, WM_CHAR, static_cast<unsigned char>(*c), 1);
    PostMessageA(field, WM_KEYDOWN, key, 1);
    PostMessageA(field, WM_KEYUP, key, 0xC0000001);
}

// A click in the top left corner of a control of a box.
bool ClickControl(HWND box, int id, int x = 10)
{
    RECT r{};
    GetWindowRect(GetDlgItem(box, id), &r);
    return ClickAt(POINT{r.left + x, r.top + 6}, "click 1");
}

std::string FieldText(HWND box, int id)
{
    char text[256] = {};
    GetDlgItemTextA(box, id, text, sizeof text);
    return text;
}

// The resistor's line of a netlist: the one that begins with its
// designation.
std::string ResistorLine(const std::string& netlist)
{
    size_t start = 0;
    while (start < netlist.size()) {
        size_t end = netlist.find('\n', start);
        if (end == std::string::npos) end = netlist.size();
        std::string line = netlist.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.rfind("R1 ", 0) == 0 || line.rfind("r1 ", 0) == 0) return line;
        start = end + 1;
    }
    return "";
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class Session {
public:
    ~Session() { Close(); }
    bool Start(const std::string& circuitPath, const std::string& ngspice)
    {
        const std::string exe = std::string(kDist) + "/FERQUILL.EXE";
        std::string line = "\"" + exe + "\" " + circuitPath;
        STARTUPINFOA si{};
        si.cb = sizeof si;
        SetEnvironmentVariableA("ZEPHRAN_NGSPICE", ngspice.c_str());
        const BOOL started =
            CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, kDist, &si, &pi);
        SetEnvironmentVariableA("ZEPHRAN_NGSPICE", nullptr);
        if (!started) return false;
        frame = WaitForWindow("ZORFERQUILL", pi.dwProcessId);
        for (int tries = 0; frame && tries < 200 && !(circuit && toolbar); ++tries) {
            circuit = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
            toolbar = FindWindowExA(frame, nullptr, "ToolBarxxx", nullptr);
            if (!(circuit && IsWindowVisible(circuit) && toolbar)) Sleep(50);
        }
        if (!circuit || !toolbar) return false;
        SendMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
        MoveWindow(frame, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
        Sleep(1500);  // the start-up paints before the input begins
        return true;
    }
    DWORD Close()
    {
        if (!pi.hProcess) return 0;
        if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
        // After the edits the circuit counts as changed: its save question
        // is answered No.
        if (!WaitForExitAnsweringNo(pi.hProcess, pi.dwProcessId, 20000)) TerminateProcess(pi.hProcess, 99);
        DWORD code = 12345;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        pi = PROCESS_INFORMATION{};
        return code;
    }
    // The box of a double click on the resistor (or what stands there).
    HWND OpenResistorData() const
    {
        POINT p{kResistorX, kResistorY};
        ClientToScreen(circuit, &p);
        // A loaded machine can take a click's focus: the double click is
        // given once more before the box counts as missing.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!ClickAt(p, "click --repeat 2 --delay 60 1")) return nullptr;
            if (HWND box = WaitForBox(pi.dwProcessId)) return box;
        }
        return nullptr;
    }
    void ClickRun() const
    {
        POINT run{kRunToolX, kRunToolY};
        ClientToScreen(toolbar, &run);
        ClickAt(run, "click 1");
    }
    HWND Plot() const
    {
        HWND child = FindWindowExA(circuit, nullptr, "FerQuillPlot", nullptr);
        return child && IsWindowVisible(child) ? child : nullptr;
    }

    PROCESS_INFORMATION pi{};
    HWND frame = nullptr, circuit = nullptr, toolbar = nullptr;
};

// ngspice behind a script (of that name, in the build tree) that keeps a
// copy of each deck it runs as deck; the script's Linux path.
std::string DeckKeepingNgspice(const std::string& deck, const char* name)
{
    const std::string script = std::string(kShots) + "/" + name;
    WriteBytes("Z:" + script, "#!/bin/sh\nfor last; do :; done\ncp \"$last\" '" + deck +
                                  ".part' && mv '" + deck + ".part' '" + deck +
                                  "'\nexec /usr/bin/ngspice \"$@\"\n");
    const std::string made = script + ".done";
    DeleteFileA(("Z:" + made).c_str());
    EXPECT_TRUE(StartLinux("/bin/sh -c \"chmod 755 '" + script + "'; touch '" + made + "'\""));
    if (!WaitForFile("Z:" + made, 60)) ADD_FAILURE() << "the script " << script;
    return script;
}

TEST(DeviceDataSession, ALabelValueTypedInTheDialogReachesTheSheetAndTheNetlist)
{
    const std::string deck = std::string(kShots) + "/device_data_deck.cir";
    const std::string script = DeckKeepingNgspice(deck, "deck-keeping-ngspice.sh");
    if (HasFailure()) return;
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "RDATA.CKT"));
    WriteFixture(circuitPath);
    if (HasFatalFailure()) return;
    DeleteFileA(("Z:" + deck).c_str());

    Session session;
    const bool started = session.Start(circuitPath, script);
    if (!started) Photograph(kShots, "device_data_start.png");
    ASSERT_TRUE(started) << "the frame, its circuit window and tool bar";
    ASSERT_TRUE(Boxes(session.pi.dwProcessId).empty());

    HWND box = session.OpenResistorData();
    ASSERT_NE(box, nullptr) << "a double click on the resistor opens its data";
    char caption[64] = {};
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ("Edit Device Data", caption);
    EXPECT_EQ("1k", FieldText(box, IDC_DEVDATA_LABEL));
    EXPECT_EQ("R1", FieldText(box, IDC_DEVDATA_DESIGNATION));
    Sleep(800);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "device_data_dialog.png"));
    TypeInto(GetDlgItem(box, IDC_DEVDATA_LABEL), "4.7k", VK_RETURN);
    ASSERT_TRUE(WaitUntilGone(box)) << "Enter is OK";
    Sleep(500);
    EXPECT_TRUE(Photograph(kShots, "device_data_4k7.png"));

    session.ClickRun();
    ASSERT_TRUE(WaitForFile("Z:" + deck, 120)) << "the run's deck";
    const std::string first = ResistorLine(ReadBytes("Z:" + deck));
    EXPECT_TRUE(EndsWith(first, "4.7k")) << "'" << first << "'";
    HWND plot = nullptr;
    for (int tries = 0; tries < 1200 && !plot; ++tries) {
        plot = session.Plot();
        if (!plot) Sleep(50);
    }
    ASSERT_NE(plot, nullptr) << "the run's results";
    Sleep(1500);  // the results finish loading
    // Run again puts the results away, and the sheet can be edited.
    session.ClickRun();
    for (int tries = 0; tries < 200 && session.Plot(); ++tries) Sleep(50);
    if (session.Plot()) Photograph(kShots, "device_data_results_left.png");
    ASSERT_EQ(session.Plot(), nullptr);
    DeleteFileA(("Z:" + deck).c_str());

    box = session.OpenResistorData();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ("4.7k", FieldText(box, IDC_DEVDATA_LABEL));
    TypeInto(GetDlgItem(box, IDC_DEVDATA_LABEL), "abc", VK_RETURN);
    HWND message = WaitForBox(session.pi.dwProcessId, box);
    ASSERT_NE(message, nullptr) << "the value is refused";
    char text[128] = {};
    GetDlgItemTextA(message, 0xFFFF, text, sizeof text);
    EXPECT_NE(std::string(text).find("A numeric value"), std::string::npos) << text;
    Sleep(800);  // both boxes paint before the picture
    EXPECT_TRUE(PhotographAsWineSees(kShots, "device_data_refused.png"));
    PostMessageA(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntilGone(message));
    EXPECT_TRUE(IsWindowVisible(box)) << "the dialog stays open";
    PostMessageA(GetDlgItem(box, IDC_DEVDATA_LABEL), WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(WaitUntilGone(box)) << "Escape is Cancel";

    // The device kept its value: the dialog shows it again, and OK without
    // a change leads to a new run.
    box = session.OpenResistorData();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ("4.7k", FieldText(box, IDC_DEVDATA_LABEL));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntilGone(box));
    session.ClickRun();
    ASSERT_TRUE(WaitForFile("Z:" + deck, 120)) << "the second run's deck";
    const std::string second = ResistorLine(ReadBytes("Z:" + deck));
    EXPECT_TRUE(EndsWith(second, "4.7k")) << "'" << second << "'";
    for (int tries = 0; tries < 1200 && !session.Plot(); ++tries) Sleep(50);
    EXPECT_TRUE(Boxes(session.pi.dwProcessId).empty()) << "no message box came up";
    EXPECT_EQ(session.Close(), 0u);
}

TEST(DeviceDataSession, SequencerBytesPatternLinesAndDigitalParametersAreSaved)
{
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "SEQ.CKT"));
    WriteSequencerFixture(circuitPath);
    if (HasFatalFailure()) return;

    Session session;
    ASSERT_TRUE(session.Start(circuitPath, "/usr/bin/ngspice"));
    HWND box = session.OpenResistorData();
    ASSERT_NE(box, nullptr) << "a double click on the sequencer opens its data";
    char caption[64] = {};
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ("Edit Data Sequencer", caption);
    EXPECT_EQ("5V", FieldText(box, IDC_SEQ_HIGH));
    EXPECT_EQ("1us", FieldText(box, IDC_SEQ_STEP_TIME));
    ASSERT_TRUE(ClickControl(box, IDC_SEQ_LIST, 20)) << "the first row";
    Sleep(500);
    ASSERT_TRUE(StartLinux("/usr/bin/xdotool key --delay 80 f 3 g"));
    Sleep(1500);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "data_sequencer_typed.png"));
    ASSERT_TRUE(ClickControl(box, IDC_SEQ_PATTERN));
    HWND editor = WaitForBox(session.pi.dwProcessId, box);
    ASSERT_NE(editor, nullptr) << "Pattern... opens the pattern editor";
    EXPECT_EQ("32", FieldText(editor, IDC_PATTERN_LINES));
    Sleep(800);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "pattern_editor.png"));
    TypeInto(GetDlgItem(editor, IDC_PATTERN_LINES), "40", VK_RETURN);
    ASSERT_TRUE(WaitUntilGone(editor)) << "Enter is OK";
    // The list ends at address 40 now; its last rows come into view, and
    // the whole box paints again where the editor was before the picture.
    const HWND list = GetDlgItem(box, IDC_SEQ_LIST);
    EXPECT_EQ(40, SendMessageA(list, LB_GETCOUNT, 0, 0));
    SendMessageA(list, LB_SETTOPINDEX, 39, 0);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(800);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "data_sequencer_40_lines.png"));
    // The focus is back on Pattern...: OK by a click.
    ASSERT_TRUE(ClickControl(box, IDOK));
    ASSERT_TRUE(WaitUntilGone(box)) << "OK";

    // The gate, selected by a click, in Digital Model Parameters.
    POINT gate{kGateX, kGateY};
    ClientToScreen(session.circuit, &gate);
    // The first click after the box may only bring the frame back; a
    // second, well apart from it, selects. A command posted while the
    // click is still told from a hold is lost, so it waits.
    for (int click = 0; click < 2; ++click) {
        Sleep(700);
        ASSERT_TRUE(ClickAt(gate, "click 1"));
    }
    Sleep(1500);
    PostMessageA(session.frame, WM_COMMAND, IDM_EDIT_DIGITAL_PARAMS, 0);
    HWND digital = WaitForBox(session.pi.dwProcessId);
    ASSERT_NE(digital, nullptr) << "the gate's digital model parameters";
    GetWindowTextA(digital, caption, sizeof caption);
    EXPECT_STREQ("Digital Model Parameters", caption);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(digital, IDC_DIGPARAMS_TP + 2)) << "typical";
    ASSERT_TRUE(ClickControl(digital, IDC_DIGPARAMS_ALL_MAX));
    TypeInto(GetDlgItem(digital, IDC_DIGPARAMS_VOH), "3.3", VK_TAB);
    Sleep(1000);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "digital_params.png"));
    ASSERT_TRUE(ClickControl(digital, IDOK));
    ASSERT_TRUE(WaitUntilGone(digital)) << "OK";

    PostMessageA(session.frame, WM_COMMAND, IDM_SAVE, 0);
    Sleep(1500);
    EXPECT_EQ(session.Close(), 0u);

    LoadShippedLibraries();
    ASSERT_TRUE(ReadCircuitFile(nullptr, circuitPath.c_str(), 0, false));
    ObjList* seq = nullptr;
    ObjList* nand = nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) (d->Kind == kKindDataSequencer ? seq : nand) = d;
    ASSERT_TRUE(seq && nand);
    EXPECT_EQ(41, StateWord(seq, 17)) << "40 pattern lines";
    ASSERT_GE(HeldDataBytes(seq), 42);
    EXPECT_EQ(0xF3, seq->DataBytes[1]) << "f and 3 typed on the first row, g refused";
    EXPECT_EQ(0, seq->DataBytes[40]);
    EXPECT_STREQ("SimCode digital {mntymx=\"tp=2 tt=2 ld=2 drv=2 i=2 user=2 VOH=3.3 \"}",
                 DeviceText(nand, nand->ParametersText));
    FreeCircuitLists();
}

// The centre of a control of a box, on the screen.
POINT ControlCentre(HWND box, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(box, id), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A row of a list box of a box, on the screen.
POINT ListRow(HWND box, int id, int row)
{
    HWND list = GetDlgItem(box, id);
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

std::string Caption(HWND window)
{
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    return caption;
}

TEST(DeviceDataSession, AnOpenPinChosenInTheDeviceFaultsReachesTheNetlist)
{
    const std::string deck = std::string(kShots) + "/device_faults_deck.cir";
    const std::string script = DeckKeepingNgspice(deck, "fault-deck-keeping-ngspice.sh");
    if (HasFailure()) return;
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "RFAULT.CKT"));
    WriteFixture(circuitPath);
    if (HasFatalFailure()) return;
    DeleteFileA(("Z:" + deck).c_str());

    Session session;
    const bool started = session.Start(circuitPath, script);
    if (!started) Photograph(kShots, "device_faults_start.png");
    ASSERT_TRUE(started) << "the frame, its circuit window and tool bar";
    HWND data = session.OpenResistorData();
    ASSERT_NE(data, nullptr) << "a double click on the resistor opens its data";
    ASSERT_TRUE(ClickAt(ControlCentre(data, IDC_DEVDATA_FAULTS), "click 1"));
    HWND faults = WaitForBox(session.pi.dwProcessId, data);
    ASSERT_NE(faults, nullptr) << "Faults... opens the device's faults";
    EXPECT_EQ("Device Faults", Caption(faults));
    EXPECT_EQ("1k", FieldText(faults, IDC_DEVICEFAULTS_LABEL));
    ASSERT_EQ(2, SendDlgItemMessageA(faults, IDC_DEVICEFAULTS_PINS, LB_GETCOUNT, 0, 0));
    ASSERT_TRUE(ClickAt(ListRow(faults, IDC_DEVICEFAULTS_PINS, 0), "click 1"));
    for (int tries = 0; tries < 100 && SendDlgItemMessageA(faults, IDC_DEVICEFAULTS_PINS, LB_GETSELCOUNT, 0, 0) < 1;
         ++tries)
        Sleep(50);
    ASSERT_TRUE(ClickAt(ControlCentre(faults, IDC_DEVICEFAULTS_OPEN), "click 1"));
    for (int tries = 0; tries < 100 && FieldText(faults, IDC_DEVICEFAULTS_OPEN_PINS).empty(); ++tries) Sleep(50);
    const std::string openPins = FieldText(faults, IDC_DEVICEFAULTS_OPEN_PINS);
    EXPECT_EQ(0u, openPins.rfind("1=", 0)) << openPins;
    EXPECT_EQ(1, SendDlgItemMessageA(faults, IDC_DEVICEFAULTS_PINS, LB_GETCOUNT, 0, 0)) << "the pin left the list";
    ASSERT_TRUE(ClickAt(ControlCentre(faults, IDC_DEVICEFAULTS_ENABLE), "click 1"));
    for (int tries = 0; tries < 100 && IsDlgButtonChecked(faults, IDC_DEVICEFAULTS_ENABLE) != BST_CHECKED; ++tries)
        Sleep(50);
    Sleep(800);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "device_faults_dialog.png"));
    ASSERT_TRUE(ClickAt(ControlCentre(faults, IDOK), "click 1"));
    ASSERT_TRUE(WaitUntilGone(faults)) << "OK stores the faults";
    EXPECT_TRUE(IsWindowVisible(data)) << "Edit Device Data stays open";
    PostMessageA(data, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntilGone(data));

    session.ClickRun();
    ASSERT_TRUE(WaitForFile("Z:" + deck, 120)) << "the run's deck";
    const std::string netlist = ReadBytes("Z:" + deck);
    EXPECT_NE(std::string::npos, netlist.find("*OPEN FAULT: " + openPins)) << netlist;
    EXPECT_NE(std::string::npos, netlist.find(" 1g")) << "the open pin's 1 G resistor\n" << netlist;
    for (int tries = 0; tries < 1200 && !session.Plot(); ++tries) Sleep(50);
    EXPECT_TRUE(Boxes(session.pi.dwProcessId).empty()) << "no message box came up";
    EXPECT_EQ(session.Close(), 0u);
}

// Analog Options on the screen: the menu command opens the dialog, a row
// picked and a value typed and entered change that row, and OK puts the
// option into the run's deck.
TEST(DeviceDataSession, AnOptionRowEditedInTheDialogReachesTheDeck)
{
    const std::string deck = std::string(kShots) + "/analog_options_deck.cir";
    const std::string script = DeckKeepingNgspice(deck, "options-deck-keeping-ngspice.sh");
    if (HasFailure()) return;
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "OPTIONS.CKT"));
    WriteFixture(circuitPath);
    if (HasFatalFailure()) return;
    DeleteFileA(("Z:" + deck).c_str());

    Session session;
    ASSERT_TRUE(session.Start(circuitPath, script));
    PostMessageA(session.frame, WM_COMMAND, IDM_ANALOG_OPTIONS, 0);
    HWND box = WaitForBox(session.pi.dwProcessId);
    ASSERT_NE(box, nullptr) << "the menu command opens the options";
    char caption[64] = {};
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ("Analog Options - Spice Variables", caption);
    const HWND list = GetDlgItem(box, IDC_OPTIONS_PARAM_LIST);
    PostMessageA(list, LB_SETCURSEL, IDS_SPICE_OPTION_RELTOL - IDS_SPICE_OPTION_FIRST, 0);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_PARAM_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    for (int tries = 0; tries < 100 && FieldText(box, IDC_OPTIONS_PARAM_VALUE).empty(); ++tries) Sleep(50);
    EXPECT_EQ("1.000m", FieldText(box, IDC_OPTIONS_PARAM_VALUE));
    const HWND field = GetDlgItem(box, IDC_OPTIONS_PARAM_VALUE);
    PostMessageA(field, EM_SETSEL, 0, -1);
    for (const char* c = "1e-4"; *c; ++c) PostMessageA(field, WM_CHAR, static_cast<unsigned char>(*c), 1);
    PostMessageA(GetDlgItem(box, IDC_OPTIONS_PARAM_ENTER), BM_CLICK, 0, 0);
    // The entered row shows its value again in the field, as the list now
    // formats it.
    for (int tries = 0; tries < 100 && FieldText(box, IDC_OPTIONS_PARAM_VALUE) != "100.00u"; ++tries) Sleep(50);
    EXPECT_EQ("100.00u", FieldText(box, IDC_OPTIONS_PARAM_VALUE));
    Sleep(800);
    EXPECT_TRUE(PhotographAsWineSees(kShots, "analog_options_rows.png"));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntilGone(box));

    session.ClickRun();
    ASSERT_TRUE(WaitForFile("Z:" + deck, 120)) << "the run's deck";
    EXPECT_NE(ReadBytes("Z:" + deck).find(".OPTIONS RELTOL=0.0001"), std::string::npos) << ReadBytes("Z:" + deck);
    for (int tries = 0; tries < 1200 && !session.Plot(); ++tries) Sleep(50);
    EXPECT_TRUE(Boxes(session.pi.dwProcessId).empty()) << "no message box came up";
    EXPECT_EQ(session.Close(), 0u);
}

}  // namespace
