#include "shell/command_routing.h"

#include <iterator>

#include "digital/digital_state.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "shell/command_handlers.h"
#include "shell/shell_state.h"

namespace {

constexpr bool kDialog = true;

// Every command id of the program with its handler and its help topic.
// Dialog commands have no handler here: DoDialogCommand opens them before
// MainCommand sees them, and MainCommand's fall-back ignores them.
constexpr CommandEntry kCommands[] = {
    {3900, 0, ConverterFailedCommand, false},
    {3901, 0, ConverterDoneCommand, false},
    {3902, 0, FindPartCommand, false},
    {3994, 0, SimulatorNoResultsCommand, false},
    {3995, 0, SimulatorErrorReportCommand, false},
    {3996, 0, SimulatorErrorReportCommand, false},
    {3997, 0, SimulatorResultsCommand, false},
    {3998, 0, PartsToolCommand, false},
    {3999, 0, MacroToolCommand, false},
    {4000, 0, NewCommand, false},
    {4001, 90, OpenCommand, false},
    {4002, 91, CloseCommand, false},
    {4003, 92, nullptr, kDialog},
    {4004, 93, MergeCommand, false},
    {4005, 94, SaveCommand, false},
    {4006, 95, SaveAsCommand, false},
    {4007, 20051, nullptr, kDialog},
    {4008, 100, ExportCircuitCommand, false},
    {4009, 101, ExportWaveformsCommand, false},
    {4010, 102, PrintSetupCommand, false},
    {4011, 103, PrintCircuitCommand, false},
    {4012, 104, PrintWaveformsCommand, false},
    {4013, 0, nullptr, kDialog},
    {4014, 107, nullptr, kDialog},
    {4015, 114, ExitCommand, false},
    {4016, 115, UndoCommand, false},
    {4017, 116, CutCommand, false},
    {4018, 117, CopyCommand, false},
    {4019, 118, PasteCommand, false},
    {4020, 119, MoveCommand, false},
    {4021, 120, DeleteItemsCommand, false},
    {4022, 121, DuplicateCommand, false},
    {4023, 122, SelectAllCommand, false},
    {4024, 123, CopyCircuitCommand, false},
    {4025, 124, CopyWaveformsCommand, false},
    {4026, 125, RefreshScreenCommand, false},
    {4027, 46, RotateCommand, false},
    {4028, 47, MirrorCommand, false},
    {4029, 0, StraightenWiresCommand, false},
    {4030, 0, PlaceLabelsCommand, false},
    {4031, 308, nullptr, kDialog},
    {4032, 127, SetAutoDesignationCommand, false},
    {4033, 129, nullptr, kDialog},
    {4034, 130, nullptr, kDialog},
    {4035, 54, nullptr, kDialog},
    {4036, 0, nullptr, kDialog},
    // From the menu the frame opens the dialog; sent to the circuit window
    // it reaches MainCommand, which opens it only for a live test point.
    {4037, 0, RunTimeTestPointCommand, kDialog},
    {4038, 327, EditSpiceModelCommand, false},
    {4039, 133, nullptr, kDialog},
    {4040, 137, nullptr, kDialog},
    {4041, 138, nullptr, kDialog},
    {4042, 140, nullptr, kDialog},
    {4043, 141, nullptr, kDialog},
    {4044, 142, EditSignalGeneratorCommand, false},
    {4045, 139, nullptr, kDialog},
    {4046, 0, GroupSelectedPartsCommand, false},
    {4047, 143, SelectFontCommand, false},
    {4048, 144, nullptr, kDialog},
    {4049, 145, nullptr, kDialog},
    {4050, 147, SaveMacroCommand, false},
    {4051, 148, ExpandMacroCommand, false},
    {4052, 0, nullptr, kDialog},
    {4053, 149, nullptr, kDialog},
    {4054, 155, nullptr, kDialog},
    {4055, 0, SaveAsciiLibraryCommand, false},
    {4056, 0, ConvertAsciiLibraryCommand, false},
    {4057, 156, nullptr, kDialog},
    {4058, 157, RepeatOnCommand, false},
    {4059, 158, AutoRefreshCommand, false},
    {4060, 159, AutoDesignationCommand, false},
    {4061, 495, nullptr, false},  // the frame toggles the tool bar itself
    {4062, 0, DisplayVariableNamesCommand, false},
    {4063, 161, ScopeProbeCommand, false},
    {4064, 162, ArrowWireCommand, false},
    {4065, 40, CursorToolCommand, false},
    {4066, 41, CursorToolCommand, false},
    {4067, 42, CursorToolCommand, false},
    {4068, 43, CursorToolCommand, false},
    {4069, 481, CursorToolCommand, false},
    {4070, 44, CursorToolCommand, false},
    {4071, 45, CursorToolCommand, false},
    {4072, 305, CursorToolCommand, false},
    {4073, 164, SimulationModeCommand, false},
    {4074, 165, ResetSimulationCommand, false},
    {4075, 166, StepSimulationCommand, false},
    {4076, 167, RunSimulationCommand, false},
    {4077, 168, TraceOnCommand, false},
    {4078, 169, WaveformsCommand, false},
    {4079, 312, nullptr, kDialog},
    {4080, 171, nullptr, kDialog},
    {4081, 172, nullptr, kDialog},
    {4082, 173, nullptr, kDialog},
    {4083, 174, nullptr, kDialog},
    {4084, 175, NormalSizeCommand, false},
    {4085, 176, FitToWindowCommand, false},
    {4086, 0, nullptr, kDialog},
    {4087, 177, ShowPinDotsCommand, false},
    {4088, 178, ShowBusLabelsCommand, false},
    {4089, 179, ShowPageBreaksCommand, false},
    {4090, 180, ShowNodeNumbersCommand, false},
    {4091, 181, ShowPropDelaysCommand, false},
    {4092, 182, nullptr, kDialog},
    {4093, 183, nullptr, kDialog},
    {4094, 184, nullptr, kDialog},
    {4095, 185, nullptr, kDialog},
    {4096, 186, CascadeWindowsCommand, false},
    {4097, 187, TileWindowsCommand, false},
};

constexpr bool TableIsSorted()
{
    for (size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].id >= kCommands[i].id) return false;
    return true;
}
static_assert(TableIsSorted(), "FindCommand searches the table by halves");

// The texts of the device hot keys and of the big bar's own multimeter and
// ladder tools.
constexpr int kFirstHotKeyText = 5300, kLastHotKeyText = 5369;
constexpr int kFirstMeterText = 5826, kLastMeterText = 5831;

}  // namespace

const CommandEntry* FindCommand(int id)
{
    size_t low = 0, high = std::size(kCommands);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (kCommands[middle].id == id) return &kCommands[middle];
        if (kCommands[middle].id < id) low = middle + 1;
        else high = middle;
    }
    return nullptr;
}

int MenuCommandHelpTopic(int id)
{
    if (id < 4001 || id > 4097) return 0;
    const CommandEntry* entry = FindCommand(id);
    return entry ? entry->helpTopic : 0;
}

bool IsDialogCommand(int id)
{
    const CommandEntry* entry = FindCommand(id);
    return entry && entry->opensDialog;
}

bool IsDevicePlacementId(int id)
{
    return (id >= kFirstHotKeyText && id <= kLastHotKeyText) || (id >= kFirstMeterText && id <= kLastMeterText);
}

CommandRoute ChooseCommandRoute(int id)
{
    const bool update = id != kExitCommand;
    const CommandEntry* entry = FindCommand(id);
    if (entry && entry->handler) return {RouteKind::kHandler, entry->handler, update};
    // The Help popup's ids come last from the device menu builder, so they
    // are tested before the device items' range.
    if (AboutMenuId > 0 && id == AboutMenuId) return {RouteKind::kAbout, nullptr, update};
    if (HelpTopicsMenuId > 0 && id == HelpTopicsMenuId) return {RouteKind::kHelpTopics, nullptr, update};
    if (id >= 1 && id <= DeviceMenuNextId - 3) return {RouteKind::kPlaceDevice, nullptr, update};
    if (id == kLadderCommand) return {RouteKind::kPlaceLadders, nullptr, update};
    if (IsDevicePlacementId(id)) return {RouteKind::kPlaceDevice, nullptr, update};
    if (AnalogMode && SimRunning) return {RouteKind::kWindowMenu, nullptr, update};
    return {RouteKind::kNothing, nullptr, update};
}
