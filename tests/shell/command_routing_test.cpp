// Where each command id goes: the handler table, the fall-back rules, the
// help topics of help mode and the commands that open dialogs.
#include <gtest/gtest.h>

#include <set>

#include "digital/digital_state.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/command_routing.h"
#include "shell/shell_state.h"

namespace {

// The routing reads globals of the shell, which the tests change freely. SetUp runs before each
// test and puts them back, so the order of the tests does not matter.
class CommandRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Device items 1 to 37, then Help Topics, a separator and About.
        DeviceMenuNextId = 40;
        // Id 39, between the two, is the separator. AboutMenuId equals DeviceMenuNextId, so the
        // last id handed out belongs to About and not to a device.
        HelpTopicsMenuId = 38;
        AboutMenuId = 40;
        AnalogMode = 0;
        SimRunning = 0;
    }
};

// Compares function pointers, so it also pins the handlers that several ids share: 3995 and 3996
// go to one, and 4065, 4069 and 4072 to another.
TEST_F(CommandRoutingTest, EachCommandReachesItsHandler)
{
    struct Case {
        int id;
        CommandHandler handler;
    } cases[] = {
        {3900, ConverterFailedCommand},   {3901, ConverterDoneCommand},       {3902, FindPartCommand},
        {3994, SimulatorNoResultsCommand}, {3995, SimulatorErrorReportCommand}, {3996, SimulatorErrorReportCommand},
        {3997, SimulatorResultsCommand},  {3998, PartsToolCommand},           {3999, MacroToolCommand},
        {4000, NewCommand},               {4001, OpenCommand},                {4002, CloseCommand},
        {4004, MergeCommand},             {4005, SaveCommand},                {4006, SaveAsCommand},
        {4008, ExportCircuitCommand},     {4009, ExportWaveformsCommand},     {4010, PrintSetupCommand},
        {4011, PrintCircuitCommand},      {4012, PrintWaveformsCommand},      {4015, ExitCommand},
        {4016, UndoCommand},              {4017, CutCommand},                 {4018, CopyCommand},
        {4019, PasteCommand},             {4020, MoveCommand},                {4021, DeleteItemsCommand},
        {4022, DuplicateCommand},         {4023, SelectAllCommand},           {4024, CopyCircuitCommand},
        {4025, CopyWaveformsCommand},     {4026, RefreshScreenCommand},       {4027, RotateCommand},
        {4028, MirrorCommand},            {4029, StraightenWiresCommand},     {4030, PlaceLabelsCommand},
        {4032, SetAutoDesignationCommand}, {4037, RunTimeTestPointCommand},   {4038, EditSpiceModelCommand},
        {4044, EditSignalGeneratorCommand}, {4046, GroupSelectedPartsCommand}, {4047, SelectFontCommand},
        {4050, SaveMacroCommand},         {4051, ExpandMacroCommand},         {4055, SaveAsciiLibraryCommand},
        {4056, ConvertAsciiLibraryCommand}, {4058, RepeatOnCommand},          {4059, AutoRefreshCommand},
        {4060, AutoDesignationCommand},   {4062, DisplayVariableNamesCommand}, {4063, ScopeProbeCommand},
        {4064, ArrowWireCommand},         {4065, CursorToolCommand},          {4069, CursorToolCommand},
        {4072, CursorToolCommand},        {4073, SimulationModeCommand},      {4074, ResetSimulationCommand},
        {4075, StepSimulationCommand},    {4076, RunSimulationCommand},       {4077, TraceOnCommand},
        {4078, WaveformsCommand},         {4084, NormalSizeCommand},          {4085, FitToWindowCommand},
        {4087, ShowPinDotsCommand},       {4088, ShowBusLabelsCommand},       {4089, ShowPageBreaksCommand},
        {4090, ShowNodeNumbersCommand},   {4091, ShowPropDelaysCommand},      {4096, CascadeWindowsCommand},
        {4097, TileWindowsCommand},
    };
    for (const Case& c : cases) {
        // The route is only chosen here. No handler runs, so the test needs no open circuit.
        const CommandRoute route = ChooseCommandRoute(c.id);
        EXPECT_EQ(route.kind, RouteKind::kHandler) << c.id;
        EXPECT_EQ(route.handler, c.handler) << c.id;
    }
}

// The cases sit on both sides of the range edges: 5369 still places a device and 5370 does
// nothing, 5825 does nothing and 5826 places one. 5335 lies inside the first range but has a route
// of its own.
TEST_F(CommandRoutingTest, IdsOutsideTheTableFallBack)
{
    struct Case {
        int id;
        // Values for AnalogMode and SimRunning, set before the id is routed. They show that About
        // and 4099 go the same way with both flags on or off, while 4098 leads nowhere when just
        // one is on.
        int analog, running;
        RouteKind kind;
    } cases[] = {
        {1, 0, 0, RouteKind::kPlaceDevice},    // "Library"
        {37, 0, 0, RouteKind::kPlaceDevice},   // the last device item
        {38, 0, 0, RouteKind::kHelpTopics},
        {39, 0, 0, RouteKind::kNothing},       // the separator
        {40, 0, 0, RouteKind::kAbout},
        {40, 1, 1, RouteKind::kAbout},
        {5300, 0, 0, RouteKind::kPlaceDevice},
        {5335, 0, 0, RouteKind::kPlaceLadders},
        {5369, 0, 0, RouteKind::kPlaceDevice},
        {5370, 0, 0, RouteKind::kNothing},
        {5825, 0, 0, RouteKind::kNothing},
        {5826, 0, 0, RouteKind::kPlaceDevice},
        {5831, 0, 0, RouteKind::kPlaceDevice},
        {5999, 0, 0, RouteKind::kNothing},
        {4003, 0, 0, RouteKind::kNothing},     // a dialog command that reached MainCommand
        {4061, 0, 0, RouteKind::kNothing},     // the frame's own tool-bar toggle
        {4099, 0, 0, RouteKind::kWindowMenu},  // Alt+2 raises the waveform window too
        {4099, 1, 1, RouteKind::kWindowMenu},
        {4098, 1, 0, RouteKind::kNothing},
        {4098, 0, 1, RouteKind::kNothing},
        {0, 0, 0, RouteKind::kNothing},
    };
    for (const Case& c : cases) {
        AnalogMode = c.analog;
        SimRunning = c.running;
        EXPECT_EQ(ChooseCommandRoute(c.id).kind, c.kind) << c.id << " analog " << c.analog;
    }
}

TEST_F(CommandRoutingTest, HelpAndAboutNeverPlaceADeviceWhereverTheyLand)
{
    // The builder may hand out any ids; the Help popup's two always win.
    for (int next : {5, 40, 300}) {
        // With next = 5, Help Topics is 3 and About is 5, while 2, just below them, is still a
        // device. A route with fixed ids would fail for at least two of the three values.
        DeviceMenuNextId = next;
        HelpTopicsMenuId = next - 2;
        AboutMenuId = next;
        EXPECT_EQ(ChooseCommandRoute(next - 2).kind, RouteKind::kHelpTopics);
        EXPECT_EQ(ChooseCommandRoute(next).kind, RouteKind::kAbout);
        EXPECT_EQ(ChooseCommandRoute(next - 3).kind, RouteKind::kPlaceDevice);
    }
}

// The flag is checked for ids that lead nowhere as well, such as 5999: they too ask for a menu
// update.
TEST_F(CommandRoutingTest, ExitIsTheOnlyCommandWithoutAMenuUpdate)
{
    for (int id = 0; id <= 6000; ++id) EXPECT_EQ(ChooseCommandRoute(id).updateMenus, id != IDM_EXIT) << id;
}

// Topics follow no pattern in the ids, so they are listed one by one. 0 comes back both for menu
// commands such as 4000 and for ids such as 5300 that place devices.
TEST_F(CommandRoutingTest, HelpTopicsOfMenuCommands)
{
    struct Case {
        int id, topic;
    } cases[] = {{4000, 0}, {4001, 90}, {4007, 20051}, {4013, 0}, {4015, 114}, {4027, 46}, {4029, 0},
                 {4061, 495}, {4069, 481}, {4072, 305}, {4081, 172}, {4086, 0}, {4097, 187}, {4098, 0},
                 {3998, 0}, {3901, 0}, {5300, 0}};
    for (const Case& c : cases) EXPECT_EQ(MenuCommandHelpTopic(c.id), c.topic) << c.id;
}

// IsDialogCommand is separate from the choice of a route: 4037 is in this list and also has a
// handler in the table of the first test.
TEST_F(CommandRoutingTest, ExactlyTheThirtyTwoDialogCommandsOpenDialogs)
{
    const std::set<int> dialogs = {4003, 4007, 4013, 4014, 4031, 4033, 4034, 4035, 4036, 4037, 4039,
                                   4040, 4041, 4042, 4043, 4045, 4048, 4049, 4052, 4053, 4054, 4057,
                                   4079, 4080, 4081, 4082, 4083, 4086, 4092, 4093, 4094, 4095};
    // A number typed twice would vanish in the set, and this count would then catch the slip in
    // the list itself.
    ASSERT_EQ(dialogs.size(), 32u);
    // The loop runs past both ends of the list, 4003 and 4095, and through its gaps, so an id
    // wrongly taken for a dialog command fails just as a forgotten one does.
    for (int id = 3900; id <= 4102; ++id) EXPECT_EQ(IsDialogCommand(id), dialogs.count(id) == 1) << id;
}

}  // namespace
