// Menu and tool state, recorded through the menu seam: state in, greyed,
// checked and tool sets out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "editor/editor_state.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

// What the code under test told the menu and the tool bar since the last InstallRecordingMenus.
// The maps keep the last state written for each id, and an id without an entry was not written at
// all, a difference some tests check through empty() or count().
struct MenuRecord {
    std::map<int, bool> items, checks, tools, toolChecks;
    std::map<int, std::string> texts;
    int arrowFallbacks = 0;
    int waveWindowsClosed = 0;
};
// A global, because the lambdas put into the seam capture nothing.
MenuRecord Menus;

// Empties the record and points the seam at it. Tests call it again between steps so that a state
// written by an earlier update cannot satisfy a later expectation.
void InstallRecordingMenus()
{
    Menus = MenuRecord();
    MenuUi.EnableItem = [](int id, bool enable) { Menus.items[id] = enable; };
    MenuUi.CheckItem = [](int id, bool check) { Menus.checks[id] = check; };
    MenuUi.SetItemText = [](int id, const char* text) { Menus.texts[id] = text; };
    MenuUi.EnableTool = [](int id, bool enable) { Menus.tools[id] = enable; };
    MenuUi.CheckTool = [](int id, bool check) { Menus.toolChecks[id] = check; };
    MenuUi.SelectArrowTool = [] { ++Menus.arrowFallbacks; };
    MenuUi.CloseWaveWindow = [] { ++Menus.waveWindowsClosed; };
}

// Last state written for an id; ids never written count as enabled, as
// they are in a fresh menu.
bool Enabled(int id)
{
    auto it = Menus.items.find(id);
    return it == Menus.items.end() || it->second;
}
bool ToolEnabled(int id)
{
    auto it = Menus.tools.find(id);
    return it == Menus.tools.end() || it->second;
}

// Returns those of the ids that are greyed, in the order given. Comparing the result with the same
// list demands that each one is greyed, comparing it with an empty list that none is, and a
// failure prints the ids concerned.
std::vector<int> Greyed(const std::vector<int>& ids)
{
    std::vector<int> out;
    for (int id : ids)
        if (!Enabled(id)) out.push_back(id);
    return out;
}

// Lends its address wherever a test needs a pointer that is not null, for the printer names and
// the text editor's window; its value plays no part.
int PrinterToken;

// Puts the globals the menu code reads into one known state: an open, idle digital circuit with a
// printer, no locks and nothing selected. Tests then change what they are about and call an update
// function. The helpers are public because the setup lambdas of the case table reach them through
// a pointer.
class MenuStateTest : public ::testing::Test {
public:
    void SetUp() override
    {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // Table tests run SetUp several times on one fixture object. With a stale count the next
        // Select would chain its node behind those of devices already freed.
        used = 0;
        InstallRecordingMenus();
        CircuitWindowOpen = 1;
        SimRunning = 0;
        SimStepsLeft = 0;
        AnalogMode = 0;
        CircuitRestrictions = 0;
        NoExitSwitch = 0;
        OpenMacro = nullptr;
        ArrowWireTool = 0;
        ArrowWireSaved = 0;
        SelectedDevices = SelectedWires = SelectedTexts = nullptr;
        WaveWindowOpen = PlotWindowsShown = SimTraceOn = 0;
        TextEditWindow = nullptr;
        PrinterDevNames = &PrinterToken;
        UndoState = kUndoNone;
        CursorTool = 0;
        // These ids split the low range the tests walk through: 1 to 37 are device items, while 38
        // and 40 belong to the help popup and must stay enabled when the device items are greyed.
        DeviceMenuNextId = 40;
        HelpTopicsMenuId = 38;
        AboutMenuId = 40;
        ProbeTraceBuffer = nullptr;
    }
    void TearDown() override
    {
        // The selection points at nodes inside this fixture, and those point at devices of the
        // circuit, so the globals are cleared before the circuit's lists are freed.
        SelectedDevices = SelectedWires = SelectedTexts = nullptr;
        OpenMacro = nullptr;
        FreeCircuitLists();
        // Takes the recording lambdas out again, so later tests in the same process do not write
        // into Menus.
        InstallSilentMenuSeam();
    }

    // A device in the circuit, selected first when select is set.
    ObjList* Device(int kind, bool select = true, int partsPerPackage = 0, ObjLib* entry = nullptr)
    {
        // Without an entry each call adds a library entry of its own, so two such devices do not
        // share one. Tests about parts of one package pass a common entry instead.
        if (!entry) entry = AddTestLibEntry(kind, "DEV", 2);
        ObjList* device = NewObject(entry, 0, 0, 0);
        device->PartsPerPackage = partsPerPackage;
        if (select) Select(device);
        return device;
    }
    // Appended, so the first selected device stays first.
    void Select(ObjList* device)
    {
        // The nodes sit in a fixed array because they are linked by address and must not move. It
        // has room for 16 selected devices; the largest selection here is 6, one single part and
        // five gates.
        nodes[used] = SelectionNode{device, nullptr};
        if (used > 0) nodes[used - 1].Next = &nodes[used];
        SelectedDevices = &nodes[0];
        ++used;
    }
    void SelectWire(WireList* wire)
    {
        // There is one wire node, so a second call replaces the selected wire instead of adding to
        // the selection.
        wireNode = SelectionNode{wire, nullptr};
        SelectedWires = &wireNode;
    }

    SelectionNode nodes[16]{};
    int used = 0;
    SelectionNode wireNode{};
};

// One state of the program and what the menu must look like in it. Ids in neither list are not
// checked. The empty flag goes straight to UpdateMenusFor and is not derived from the circuit: the
// first two rows have the same setup and differ just in this flag.
struct MenuCase {
    const char* name;
    std::function<void(MenuStateTest*)> setup;
    bool empty;
    std::vector<int> greyed;
    std::vector<int> enabled;
};

TEST_F(MenuStateTest, UpdateMenusGreysWhatTheStateForbids)
{
    // Each row starts from the state SetUp leaves, so the first row is the baseline: an id greyed
    // there and enabled further down was enabled by that row's setup.
    const std::vector<MenuCase> cases = {
        {"nothing selected", [](MenuStateTest*) {}, false,
         {4029, 4033, 4034, 4045, 4044, 4042, 4040, 4043, 4031, 4039, 4041, 4027, 4028, 4020, 4037, 4036, 4035,
          4092, 4030, 4017, 4018, 4022, 4021, 4019, 4038, 4016, 4046},
         {4000, 4001, 4005, 4006, 4011, 4015, 4023, 4024, 4032, 4057, 4066, 4067, 4085, 4093}},
        {"empty circuit", [](MenuStateTest*) {}, true,
         {4005, 4006, 4011, 4008, 4023, 4024, 4063, 4085, 4032, 4068, 4071, 4072, 4069, 4074, 4076, 4075, 4077},
         {4000, 4001, 4004, 4065, 4066, 4067}},
        {"pulser selected", [](MenuStateTest* t) { t->Device(4); }, false, {4043, 4041, 4031},
         {4040, 4020, 4027, 4028, 4017, 4018, 4022, 4021, 4035, 4036, 4092, 4030, 4037}},
        {"gate selected has a delay", [](MenuStateTest* t) { t->Device(30); }, false, {4040}, {4031}},
        {"picture symbol cannot turn", [](MenuStateTest* t) { t->Device(163); }, false, {4027, 4028, 4031}, {4020}},
        {"multimeter", [](MenuStateTest* t) { t->Device(205); }, false, {4040}, {4041}},
        {"RAM and PROM", [](MenuStateTest* t) { t->Device(79); }, false, {}, {4039}},
        {"probe name", [](MenuStateTest* t) { t->Device(196); }, false, {4042, 4044}, {4045}},
        {"signal generator", [](MenuStateTest* t) { t->Device(195); }, false, {4045}, {4044}},
        {"signal generator locked",
         [](MenuStateTest* t) {
             // The row before enables 4044 for the same kind of device, so the greying here comes
             // from the lock.
             t->Device(195);
             CircuitRestrictions = kLockSignalSelection;
         },
         false, {4044}, {}},
        {"output connector", [](MenuStateTest* t) { t->Device(178); }, false, {4045}, {4042}},
        {"macro open",
         [](MenuStateTest* t) { OpenMacro = t->Device(94, false); }, false, {4005, 4006, 4003, 4064}, {4004}},
        {"undo waits", [](MenuStateTest*) { UndoState = 9; }, false, {}, {4016}},
        {"no printer", [](MenuStateTest*) { PrinterDevNames = nullptr; }, false, {4011, 4012}, {4010}},
        {"text editor open",
         [](MenuStateTest* t) {
             // A selected device normally enables 4022, as the pulser row shows. The open editor
             // takes that one away and leaves 4017 and 4018 on.
             t->Device(30);
             TextEditWindow = &PrinterToken;
         },
         false, {4022}, {4017, 4018}},
        {"copy buffer holds a device",
         [](MenuStateTest*) {
             // The buffer's list begins with a head node that is no device itself, so the copied
             // device is linked behind it. That is enough to enable 4019, which is greyed in the
             // first row.
             auto* copied = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
             copied->Next = CopyBufDevices;
             CopyBufDevices->Next = copied;
         },
         false, {}, {4019}},
        {"locks of the edit commands",
         [](MenuStateTest* t) {
             // The gate is selected so that the locks have something to take away: with a device
             // selected, 4017, 4018, 4020, 4021 and 4022 would be enabled. 4015 shows that the
             // locks do not spill over to an unrelated item.
             t->Device(30);
             CircuitRestrictions = kLockCut | kLockCopy | kLockPaste | kLockAnalogOptions | kLockDeleteTool |
                                   kLockScriptFunctions | kLockDigitalOptions | kLockShowNodeNumbers;
         },
         false, {4017, 4020, 4018, 4022, 4024, 4025, 4019, 4058, 4080, 4068, 4021, 4013, 4079, 4090}, {4015}},
        {"device data display locked",
         [](MenuStateTest* t) {
             t->Device(30);
             CircuitRestrictions = kLockDeviceDataDisplay;
         },
         false, {4036, 4035, 4092, 4093}, {4020}},
        {"rotate locked", [](MenuStateTest* t) {
             t->Device(30);
             CircuitRestrictions = kLockRotateMirror;
         }, false, {4027, 4028}, {4020}},
        {"NoExit", [](MenuStateTest*) { NoExitSwitch = 1; }, false, {4015}, {4000}},
        {"waveforms of a probed circuit",
         [](MenuStateTest* t) {
             // The probe is placed but not selected: its being in the circuit is what counts for
             // the waveforms.
             t->Device(12, false);
             WaveWindowOpen = 1;
         },
         false, {}, {4009, 4012, 4025}},
        {"plot windows bring back export and copy", [](MenuStateTest*) { PlotWindowsShown = 1; }, false, {4012},
         {4009, 4025}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown once more at the end, so
        // tearing down first keeps every pair balanced and gives each row fresh lists.
        TearDown();
        SetUp();
        c.setup(this);
        UpdateMenusFor(c.empty);
        EXPECT_EQ(Greyed(c.greyed), c.greyed);
        EXPECT_EQ(Greyed(c.enabled), std::vector<int>{});
    }
}

TEST_F(MenuStateTest, WiresDecideTheBusItems)
{
    WireList bus{}, plain{}, joined{};
    bus.Flags = kWireBus;
    // A bus at the second join alone is the case WireBusEnds reports as 2. It makes the wire "on a
    // bus" without being a bus wire itself.
    joined.Join2 = &bus;
    struct Case {
        const char* name;
        WireList* wire;
        std::vector<int> greyed, enabled;
    } cases[] = {
        {"bus wire", &bus, {4033}, {4029, 4034}},
        {"plain wire", &plain, {4033, 4034}, {4029, 4017, 4018, 4022, 4021}},
        {"wire on a bus", &joined, {4034}, {4033, 4029}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No new SetUp is needed between these rows, since SelectWire overwrites the previous
        // selection; just the record has to start empty.
        InstallRecordingMenus();
        SelectWire(c.wire);
        UpdateMenusFor(false);
        EXPECT_EQ(Greyed(c.greyed), c.greyed);
        EXPECT_EQ(Greyed(c.enabled), std::vector<int>{});
    }
}

TEST_F(MenuStateTest, DeviceLibraryLockGreysDeviceItemsButNotTheHelpPopup)
{
    CircuitRestrictions = kLockDeviceLibraries;
    UpdateMenusFor(false);
    for (int id = 1; id <= 37; ++id) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(38));
    EXPECT_TRUE(Enabled(40));
    EXPECT_FALSE(ToolEnabled(3998));

    // In a fresh record an unwritten id counts as enabled, so the second loop asks that nothing
    // greys the device items once the lock is gone.
    InstallRecordingMenus();
    CircuitRestrictions = 0;
    UpdateMenusFor(false);
    for (int id = 1; id <= 37; ++id) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(MenuStateTest, NothingChangesWhileTheCircuitWindowIsClosed)
{
    CircuitWindowOpen = 0;
    UpdateMenus();
    // The maps are checked directly because Enabled also answers true for an id that was never
    // written and could not show that the update did nothing.
    EXPECT_TRUE(Menus.items.empty());
    EXPECT_TRUE(Menus.tools.empty());
}

TEST_F(MenuStateTest, ExitStaysGreyedWithNoExitInAllThreeStates)
{
    NoExitSwitch = 1;
    UpdateMenusFor(false);
    EXPECT_FALSE(Enabled(4015));
    InstallRecordingMenus();
    SimRunning = 1;
    UpdateMenusFor(false);
    EXPECT_FALSE(Enabled(4015));
    InstallRecordingMenus();
    MenusWithoutCircuit();
    EXPECT_FALSE(Enabled(4015));

    // The counter-check: with the switch off the same call leaves 4015 enabled, so the greying
    // above was the switch's doing.
    NoExitSwitch = 0;
    InstallRecordingMenus();
    MenusWithoutCircuit();
    EXPECT_TRUE(Enabled(4015));
}

TEST_F(MenuStateTest, WhileSimulatingOnlyViewingAndFilingStayOpen)
{
    // Either a running simulation or steps still pending counts as simulating, as the second row
    // has SimRunning at 0. The analog row turns some items round: 4062 is greyed in the digital
    // run and enabled here, 4063 and 4079 the other way about.
    struct Case {
        const char* name;
        int analog, steps, running;
        std::vector<int> greyed, enabled;
    } cases[] = {
        {"digital run", 0, 0, 1,
         {4016, 4017, 4019, 4021, 4046, 4066, 4080, 4081, 4092, 4086, 4062, 5},
         {4000, 4001, 4002, 4003, 4005, 4006, 4007, 4008, 4010, 4011, 4024, 4015, 4057, 4082, 4083, 4084, 4085,
          4091, 4093, 4097, 4059, 4026, 4063, 4079, 38, 40}},
        {"digital steps pending", 0, 3, 0, {4016, 4017, 4092, 4086}, {4057, 4063, 4079}},
        {"analog results shown", 1, 0, 1, {4063, 4079, 4016}, {4062, 4057}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallRecordingMenus();
        AnalogMode = c.analog;
        SimStepsLeft = c.steps;
        SimRunning = c.running;
        UpdateMenusFor(false);
        EXPECT_EQ(Greyed(c.greyed), c.greyed);
        EXPECT_EQ(Greyed(c.enabled), std::vector<int>{});
    }
}

TEST_F(MenuStateTest, WithoutCircuitOnlyNewOpenExitAndHelpRemain)
{
    CircuitWindowOpen = 0;
    MenusWithoutCircuit();
    // An unwritten id counts as enabled, so the update has to grey each of the other 95 of these
    // 98 ids explicitly; skipping one fails the test.
    for (int id = 4000; id <= 4097; ++id) {
        const bool expected = id == 4000 || id == 4001 || id == 4015;
        EXPECT_EQ(Enabled(id), expected) << id;
    }
    for (int id = 1; id <= 37; ++id) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(38));
    EXPECT_TRUE(Enabled(40));
    EXPECT_FALSE(ToolEnabled(4065));
}

TEST_F(MenuStateTest, ArrowWireComesBackWhenTheMacroCloses)
{
    ArrowWireTool = 1;
    UpdateMenusFor(false);
    EXPECT_EQ(ArrowWireSaved, 8);
    EXPECT_TRUE(Menus.checks[4064]);

    OpenMacro = Device(94, false);
    // The second round finds the tool already off. It must not take that for the user's choice and
    // lose the remembered setting, or the tool would not come back when the macro closes.
    for (int round = 0; round < 2; ++round) {
        InstallRecordingMenus();
        UpdateMenusFor(false);
        EXPECT_EQ(ArrowWireTool, 0);
        EXPECT_FALSE(Enabled(4064));
        EXPECT_FALSE(Menus.checks[4064]);
    }

    OpenMacro = nullptr;
    InstallRecordingMenus();
    UpdateMenusFor(false);
    EXPECT_EQ(ArrowWireTool, 1);
    // Just the lowest bit is checked: it must be clear once the tool has been restored.
    EXPECT_EQ(ArrowWireSaved & 1, 0);
    EXPECT_TRUE(Enabled(4064));
    EXPECT_TRUE(Menus.checks[4064]);

    // A wire lock forces it off the same way.
    CircuitRestrictions = kLockWireTool;
    InstallRecordingMenus();
    UpdateMenusFor(false);
    EXPECT_EQ(ArrowWireTool, 0);
    EXPECT_FALSE(Enabled(4066));
}

TEST_F(MenuStateTest, GroupSelectedItemsNeedsTwoToAllPartsOfOnePackage)
{
    // The gates have four parts to a package, so one is too few to group, two to four fit, and
    // five are too many.
    struct Case {
        int selected;
        bool enabled;
    } cases[] = {{1, false}, {2, true}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        TearDown();
        SetUp();
        // Made after SetUp, in the lists of this row, and passed to each gate so that they count
        // as parts of the same package type.
        ObjLib* gate = AddTestLibEntry(30, "7400", 3);
        Device(30, true, 1);  // a single-part device in front changes nothing
        for (int i = 0; i < c.selected; ++i) Device(30, true, 4, gate);
        UpdateMenusFor(false);
        EXPECT_EQ(Enabled(4046), c.enabled);
        // The menu item and the function that finds the parts must agree, so both are held to the
        // same expectation.
        EXPECT_EQ(SelectedPartsOfOnePackage() != nullptr, c.enabled);
    }
}

TEST_F(MenuStateTest, GroupingNumbersThePartsOfANewPackage)
{
    ObjLib* gate = AddTestLibEntry(30, "7400", 2);
    ObjList* other = Device(30, false, 4, gate);
    // A package number already in use by a device that is not selected: the new package has to
    // take 7, and this device must keep its 6.
    other->PackageNumber = 6;
    ObjList* first = Device(30, true, 4, gate);
    ObjList* second = Device(30, true, 4, gate);
    for (ObjList* d : {first, second}) {
        // The device owns its pin table as heap memory, so the old one is freed and the new one
        // comes from calloc, with count and allocation set to its real size.
        std::free(d->PinTable);
        d->PinTable = static_cast<int32_t*>(std::calloc(10, sizeof(int32_t)));
        d->PinTableCount = d->PinTableAlloc = 10;
        // Each value gives away its index. With n = 2, part 1 takes entries 3 and 4 counted from
        // 1, which are 102 and 103, and part 2 takes 104 and 105. Ten entries are enough for part
        // 4, whose last is 4 * 2 + 2 = 10.
        for (int i = 0; i < 10; ++i) d->PinTable[i] = 100 + i;
    }
    GroupSelectedParts();
    EXPECT_EQ(first->PackageNumber, 7);
    EXPECT_EQ(second->PackageNumber, 7);
    EXPECT_EQ(first->PartNumber, 1);
    EXPECT_EQ(second->PartNumber, 2);
    // Part p takes entries p*n+1 to p*n+n of the row as its own pins.
    EXPECT_EQ(first->PinTable[0], 102);
    EXPECT_EQ(first->PinTable[1], 103);
    EXPECT_EQ(second->PinTable[0], 104);
    EXPECT_EQ(second->PinTable[1], 105);
    EXPECT_EQ(other->PackageNumber, 6);
}

TEST_F(MenuStateTest, CursorToolFallsBackToTheArrow)
{
    // A tool that is not available in the current state must give way to the arrow, tool 0. Being
    // unavailable depends on the state: tool 3 survives a digital run but not an empty circuit,
    // tool 2 survives the empty circuit but not its lock.
    struct Case {
        const char* name;
        int tool;
        bool empty;
        int running;
        long locks;
        bool fallsBack;
    } cases[] = {
        {"text tool at a digital run", 4, false, 1, 0, true},
        {"zoom tool at a digital run", 5, false, 1, 0, false},
        {"probe tool at a digital run", 3, false, 1, 0, false},
        {"probe tool on an empty circuit", 3, true, 0, 0, true},
        {"delete tool on an empty circuit", 1, true, 0, 0, true},
        {"wire tool on an empty circuit", 2, true, 0, 0, false},
        {"wire tool locked", 2, false, 0, kLockWireTool, true},
        {"delete tool locked", 1, false, 0, kLockDeleteTool, true},
        {"name tool on an empty circuit", 10, true, 0, 0, true},
        {"name tool in an idle circuit", 10, false, 0, 0, false},
        {"arrow stays", 0, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallRecordingMenus();
        CursorTool = c.tool;
        SimRunning = c.running;
        CircuitRestrictions = c.locks;
        UpdateToolMenusFor(c.empty);
        // The count tells a fallback from no change, which CursorTool alone could not do in the
        // last row, where it is 0 before and after.
        EXPECT_EQ(Menus.arrowFallbacks, c.fallsBack ? 1 : 0);
        EXPECT_EQ(CursorTool, c.fallsBack ? 0 : c.tool);
    }
}

TEST_F(MenuStateTest, NameItemToolInsideAMacro)
{
    ObjList* macro = Device(94, false);
    OpenMacro = macro;
    CursorTool = 10;
    // The circuit is passed as empty, which makes this tool fall back in the table above; the open
    // macro is what keeps it available here.
    UpdateToolMenusFor(true);
    EXPECT_TRUE(ToolEnabled(4070));
    EXPECT_EQ(Menus.arrowFallbacks, 0);

    Device(30);  // a selected device that is not the macro
    // CursorTool is still 10 from the first half, so greying the tool now has to cause exactly one
    // fallback.
    InstallRecordingMenus();
    UpdateToolMenusFor(true);
    EXPECT_FALSE(ToolEnabled(4070));
    EXPECT_EQ(Menus.arrowFallbacks, 1);
}

TEST_F(MenuStateTest, WaveformToolFollowsTheModeAndTheTraces)
{
    WaveWindowOpen = 1;
    UpdateToolMenusFor(false);  // digital, no traces: off and the window goes
    EXPECT_FALSE(ToolEnabled(4078));
    EXPECT_EQ(Menus.waveWindowsClosed, 1);
    // The flag must be cleared along with the request to close, as the check on the tool is
    // expected to be off after the same update.
    EXPECT_EQ(WaveWindowOpen, 0);
    EXPECT_FALSE(Menus.toolChecks[4078]);

    InstallRecordingMenus();
    Device(12, false);  // a probe brings a trace
    WaveWindowOpen = 1;
    UpdateToolMenusFor(false);
    EXPECT_TRUE(ToolEnabled(4078));
    EXPECT_TRUE(Menus.toolChecks[4078]);

    InstallRecordingMenus();
    AnalogMode = 1;
    SimRunning = 1;
    WaveWindowOpen = 0;
    // In analog mode the plot windows stand in for the wave window: the tool is shown as checked
    // although WaveWindowOpen is 0.
    PlotWindowsShown = 1;
    UpdateToolMenusFor(false);
    EXPECT_TRUE(Menus.toolChecks[4078]);
    EXPECT_TRUE(Menus.toolChecks[4076]);
    EXPECT_TRUE(Menus.toolChecks[4073]);
    EXPECT_FALSE(ToolEnabled(4075));  // no steps in analog mode
    EXPECT_FALSE(ToolEnabled(4066));
    EXPECT_FALSE(ToolEnabled(3999));
}

TEST_F(MenuStateTest, ToolBarOnlyToolsFollowTheCircuit)
{
    OpenMacro = Device(94, false);
    UpdateToolMenusFor(false);
    EXPECT_FALSE(ToolEnabled(4005));
    EXPECT_TRUE(ToolEnabled(4011));
    EXPECT_TRUE(ToolEnabled(3998));
    // These four live on the tool bar only.
    EXPECT_EQ(Menus.items.count(4005), 0u);
    // Asks whether the item was written at all. Enabled would not do, since it gives true for an
    // unwritten id as well as for an enabled one.
    EXPECT_EQ(Menus.items.count(3998), 0u);
}

TEST_F(MenuStateTest, MenuChecksFollowTheOptionsAndTheLocks)
{
    // Four options are switched on and then locked. ShowPinDots is on without a lock, to show that
    // an unlocked option keeps its check.
    SimTraceOn = RepeatOn = ArrowWireTool = ShowNodeNumbers = 1;
    ShowPinDots = 1;
    AnalogMode = 1;
    CircuitRestrictions = kLockDigitalTrace | kLockPaste | kLockWireTool | kLockShowNodeNumbers;
    UpdateMenuChecks();
    // A lock switches the option itself off, not just its check mark; the sum is a short way to
    // ask that for the four together.
    EXPECT_EQ(SimTraceOn + RepeatOn + ArrowWireTool + ShowNodeNumbers, 0);
    EXPECT_FALSE(Menus.checks[4077]);
    EXPECT_FALSE(Menus.checks[4058]);
    EXPECT_FALSE(Menus.checks[4064]);
    EXPECT_FALSE(Menus.checks[4090]);
    EXPECT_TRUE(Menus.checks[4087]);
    EXPECT_TRUE(Menus.checks[4073]);
    EXPECT_EQ(Menus.texts[4073], "Analog &Mode");

    AnalogMode = 0;
    UpdateMenuChecks();
    EXPECT_EQ(Menus.texts[4073], "Digital &Mode");
    // The check on 4073 stays in both modes; it is the item's text that tells which one is active.
    EXPECT_TRUE(Menus.checks[4073]);
}

TEST_F(MenuStateTest, PropDelayByKind)
{
    // For some kinds the library entry decides: kind 94 has no delay with an entry lacking SimCode
    // and has one when the entry carries it. The other rows sit largely at the edges of ranges,
    // such as 3 and 4, 171 and 172, 219 and 220.
    ObjLib withCode{}, withoutCode{};
    int32_t code[1] = {1};
    withCode.SimCode = code;
    withCode.SimCodeCount = 1;
    struct Case {
        int kind;
        ObjLib* entry;
        bool delay;
    } cases[] = {
        {0, &withoutCode, true},   {3, &withoutCode, true},    {4, &withoutCode, false},
        {7, &withoutCode, false},  {12, &withoutCode, false},  {164, &withoutCode, false},
        {171, &withoutCode, false}, {172, &withoutCode, true}, {179, &withoutCode, false},
        {206, &withoutCode, false}, {217, &withoutCode, false}, {94, &withoutCode, false},
        {94, &withCode, true},     {163, &withCode, true},     {219, &withoutCode, false},
        {220, &withoutCode, true},
    };
    for (const Case& c : cases) {
        ObjList device{};
        device.Kind = c.kind;
        device.Lib = c.entry;
        EXPECT_EQ(HasPropDelay(&device), c.delay) << c.kind;
    }
    EXPECT_FALSE(HasPropDelay(nullptr));
}

TEST_F(MenuStateTest, WireBusEndsByJoin)
{
    // The result is a sum of bits, 1 for a bus at Join1 and 2 for a bus at Join2, so buses at both
    // give 3. A plain wire at a join adds nothing.
    WireList bus{}, plain{}, wire{};
    bus.Flags = kWireBus;
    struct Case {
        WireList *join1, *join2;
        int ends;
    } cases[] = {{nullptr, nullptr, 0}, {&plain, &plain, 0}, {&bus, nullptr, 1}, {&plain, &bus, 2}, {&bus, &bus, 3}};
    for (const Case& c : cases) {
        wire.Join1 = c.join1;
        wire.Join2 = c.join2;
        EXPECT_EQ(WireBusEnds(&wire), c.ends);
    }
    EXPECT_EQ(WireBusEnds(nullptr), 0);
}

TEST_F(MenuStateTest, ProbeNamesAreFreeUnlessTaken)
{
    ObjList* probe = Device(12, false);
    CopyString(probe->Name, "CLK");
    ObjList* scope = Device(196, false);
    CopyString(scope->Name, "DATA");
    ObjList* gone = Device(12, false);
    CopyString(gone->Name, "OLD");
    // A deleted device stays in the circuit's list with this flag set, so the name search has to
    // skip it; that is why "OLD" is free again.
    gone->Flags |= kFlagDeleted;
    ObjList* gate = Device(30, false);
    CopyString(gate->Name, "GATE");
    struct Case {
        const char* name;
        bool free;
    } cases[] = {{"Probe", false}, {"CLK", false}, {"DATA", false}, {"clk", true}, {"OLD", true}, {"GATE", true}};
    for (const Case& c : cases) EXPECT_EQ(IsProbeNameFree(c.name), c.free) << c.name;
    EXPECT_TRUE(CircuitHasProbe());
    // With this one flagged, the other device of kind 12 is deleted too. The kind 196 device
    // remains, and its name counts as taken, yet it does not make the circuit one with a probe.
    probe->Flags |= kFlagDeleted;
    EXPECT_FALSE(CircuitHasProbe());
}

}  // namespace
