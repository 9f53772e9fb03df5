/*
 * Looks command ids up in one constant table and decides what becomes of each id, without running
 * anything itself. FindCommand is the single way into the table, and the help, dialog and routing
 * questions all go through it. ChooseCommandRoute asks the table first and then applies its
 * fall-back rules from top to bottom; the first rule that fits wins, so their order is part of the
 * behaviour. Those rules read shared state at each call (the Help popup's ids, the end of the
 * device menu, the analog run), so the same id can take another route later.
 */
#include "shell/command_routing.h"

#include <iterator>

#include "digital/digital_state.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/shell_state.h"
#include "shell/waveforms_command.h"

namespace {

// Written out in the last column so that dialog rows stand out among the rows ending in false.
constexpr bool kDialog = true;

// Every command id of the program with its handler and its help topic.
// Dialog commands have no handler here: DoDialogCommand opens them before
// MainCommand sees them, and MainCommand's fall-back ignores them.
constexpr CommandEntry kCommands[] = {
    {IDM_CONVERT_FAILED, 0, ConverterFailedCommand, false},
    {IDM_CONVERT_DONE, 0, ConverterDoneCommand, false},
    {IDM_FIND_PART, 0, FindPartCommand, false},
    {IDM_SIM_NO_RESULTS, 0, SimulatorNoResultsCommand, false},
    {IDM_SIM_ERROR_REPORT, 0, SimulatorErrorReportCommand, false},
    {IDM_SIM_ERROR_REPORT_2, 0, SimulatorErrorReportCommand, false},
    {IDM_SIM_RESULTS, 0, SimulatorResultsCommand, false},
    {IDM_PARTS, 0, PartsToolCommand, false},
    {IDM_MACRO, 0, MacroToolCommand, false},
    {IDM_NEW, 0, NewCommand, false},
    {IDM_OPEN, 90, OpenCommand, false},
    {IDM_CLOSE, 91, CloseCommand, false},
    {IDM_REVERT, 92, nullptr, kDialog},
    {IDM_MERGE, 93, MergeCommand, false},
    {IDM_SAVE, 94, SaveCommand, false},
    {IDM_SAVE_AS, 95, SaveAsCommand, false},
    {IDM_EXPORT_OPTIONS, 20051, nullptr, kDialog},
    {IDM_EXPORT_CIRCUIT, 100, ExportCircuitCommand, false},
    {IDM_EXPORT_WAVEFORMS, 101, ExportWaveformsCommand, false},
    {IDM_PRINT_SETUP, 102, PrintSetupCommand, false},
    {IDM_PRINT_CIRCUIT, 103, PrintCircuitCommand, false},
    {IDM_PRINT_WAVEFORMS, 104, PrintWaveformsCommand, false},
    {IDM_SCRIPT_FUNCTIONS, 0, nullptr, kDialog},
    {IDM_PREFERENCES, 107, nullptr, kDialog},
    {IDM_EXIT, 114, ExitCommand, false},
    {IDM_UNDO, 115, UndoCommand, false},
    {IDM_CUT, 116, CutCommand, false},
    {IDM_COPY, 117, CopyCommand, false},
    {IDM_PASTE, 118, PasteCommand, false},
    {IDM_MOVE, 119, MoveCommand, false},
    {IDM_DELETE_ITEMS, 120, DeleteItemsCommand, false},
    {IDM_DUPLICATE, 121, DuplicateCommand, false},
    {IDM_SELECT_ALL, 122, SelectAllCommand, false},
    {IDM_COPY_CIRCUIT, 123, CopyCircuitCommand, false},
    {IDM_COPY_WAVEFORMS, 124, CopyWaveformsCommand, false},
    {IDM_REFRESH_SCREEN, 125, RefreshScreenCommand, false},
    {IDM_ROTATE_90, 46, RotateCommand, false},
    {IDM_MIRROR, 47, MirrorCommand, false},
    {IDM_STRAIGHTEN_WIRES, 0, StraightenWiresCommand, false},
    {IDM_PLACE_LABELS, 0, PlaceLabelsCommand, false},
    {IDM_SET_PROP_DELAYS, 308, nullptr, kDialog},
    {IDM_SET_AUTO_DESIGNATION, 127, SetAutoDesignationCommand, false},
    {IDM_EDIT_BUS_CONNECTION, 129, nullptr, kDialog},
    {IDM_EDIT_BUS_WIRE_NUMBER, 130, nullptr, kDialog},
    {IDM_EDIT_DEVICE_DATA, 54, nullptr, kDialog},
    {IDM_EDIT_DIGITAL_PARAMS, 0, nullptr, kDialog},
    // From the menu the frame opens the dialog; sent to the circuit window
    // it reaches MainCommand, which opens it only for a live test point.
    {IDM_EDIT_TEST_POINT, 0, RunTimeTestPointCommand, kDialog},
    {IDM_EDIT_SPICE_MODEL, 327, EditSpiceModelCommand, false},
    {IDM_EDIT_PROM_RAM, 133, nullptr, kDialog},
    {IDM_EDIT_PULSER, 137, nullptr, kDialog},
    {IDM_EDIT_MULTIMETER, 138, nullptr, kDialog},
    {IDM_EDIT_INPUT_OUTPUT, 140, nullptr, kDialog},
    {IDM_EDIT_DATA_SEQUENCER, 141, nullptr, kDialog},
    {IDM_EDIT_SIGNAL_GENERATOR, 142, EditSignalGeneratorCommand, false},
    {IDM_EDIT_SCOPE_NAME, 139, nullptr, kDialog},
    {IDM_GROUP_SELECTED, 0, GroupSelectedPartsCommand, false},
    {IDM_SELECT_FONT, 143, SelectFontCommand, false},
    {IDM_NEW_MACRO, 144, nullptr, kDialog},
    {IDM_MACRO_PACKAGE, 145, nullptr, kDialog},
    {IDM_SAVE_MACRO, 147, SaveMacroCommand, false},
    {IDM_EXPAND_MACRO, 148, ExpandMacroCommand, false},
    {IDM_MACRO_LOCK, 0, nullptr, kDialog},
    {IDM_MACRO_UTILITY, 149, nullptr, kDialog},
    {IDM_MACRO_COPIER, 155, nullptr, kDialog},
    {IDM_SAVE_ASCII_LIBRARY, 0, SaveAsciiLibraryCommand, false},
    {IDM_CONVERT_ASCII_LIBRARY, 0, ConvertAsciiLibraryCommand, false},
    {IDM_CIRCUIT_INFO, 156, nullptr, kDialog},
    {IDM_REPEAT_ON, 157, RepeatOnCommand, false},
    {IDM_AUTO_REFRESH, 158, AutoRefreshCommand, false},
    {IDM_AUTO_DESIGNATION, 159, AutoDesignationCommand, false},
    {IDM_DISPLAY_TOOLBAR, 495, nullptr, false},  // the frame toggles the tool bar itself
    {IDM_DISPLAY_VARIABLE_NAMES, 0, DisplayVariableNamesCommand, false},
    {IDM_SCOPE_PROBE, 161, ScopeProbeCommand, false},
    {IDM_ARROW_WIRE, 162, ArrowWireCommand, false},
    {IDM_TOOL_ARROW, 40, CursorToolCommand, false},
    {IDM_TOOL_WIRE, 41, CursorToolCommand, false},
    {IDM_TOOL_TEXT, 42, CursorToolCommand, false},
    {IDM_TOOL_DELETE, 43, CursorToolCommand, false},
    {IDM_TOOL_HELP, 481, CursorToolCommand, false},
    {IDM_TOOL_NAME_ITEM, 44, CursorToolCommand, false},
    {IDM_TOOL_ZOOM, 45, CursorToolCommand, false},
    {IDM_TOOL_PROBE, 305, CursorToolCommand, false},
    {IDM_SIMULATION_MODE, 164, SimulationModeCommand, false},
    {IDM_RESET_SIMULATION, 165, ResetSimulationCommand, false},
    {IDM_STEP_SIMULATION, 166, StepSimulationCommand, false},
    {IDM_RUN_SIMULATION, 167, RunSimulationCommand, false},
    {IDM_TRACE_ON, 168, TraceOnCommand, false},
    {IDM_WAVEFORMS, 169, WaveformsCommand, false},
    {IDM_DIGITAL_OPTIONS, 312, nullptr, kDialog},
    {IDM_ANALOG_OPTIONS, 171, nullptr, kDialog},
    {IDM_ANALOG_ANALYSES, 172, nullptr, kDialog},
    {IDM_SELECT_COLORS, 173, nullptr, kDialog},
    {IDM_DISPLAY_SCALE, 174, nullptr, kDialog},
    {IDM_NORMAL_SIZE, 175, NormalSizeCommand, false},
    {IDM_FIT_TO_WINDOW, 176, FitToWindowCommand, false},
    {IDM_FIND_AND_SELECT, 0, nullptr, kDialog},
    {IDM_SHOW_PIN_DOTS, 177, ShowPinDotsCommand, false},
    {IDM_SHOW_BUS_LABELS, 178, ShowBusLabelsCommand, false},
    {IDM_SHOW_PAGE_BREAKS, 179, ShowPageBreaksCommand, false},
    {IDM_SHOW_NODE_NUMBERS, 180, ShowNodeNumbersCommand, false},
    {IDM_SHOW_PROP_DELAYS, 181, ShowPropDelaysCommand, false},
    {IDM_DEVICE_DISPLAY_DATA, 182, nullptr, kDialog},
    {IDM_CIRCUIT_DISPLAY_DATA, 183, nullptr, kDialog},
    {IDM_DRAWING_GRID, 184, nullptr, kDialog},
    {IDM_TITLE_BOX, 185, nullptr, kDialog},
    {IDM_CASCADE_WINDOWS, 186, CascadeWindowsCommand, false},
    {IDM_TILE_WINDOWS, 187, TileWindowsCommand, false},
    {IDM_WAVE_WINDOW, 169, WaveWindowItemCommand, false},
};

// Compares each id with the one before it. The test is >= and not >, so a repeated id fails as
// well: with two rows for one id the search would find just one of them, depending on where they
// stand.
constexpr bool TableIsSorted()
{
    for (size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].id >= kCommands[i].id) return false;
    return true;
}
// A row added in the wrong place stops the build here, instead of making some ids impossible to
// find while the program runs.
static_assert(TableIsSorted(), "FindCommand searches the table by halves");

}  // namespace

// Binary search over the half-open range low to high. With three rows and an id above them all,
// middle is 1, then low becomes 2, middle 2, low 3, and the loop ends with null.
const CommandEntry* FindCommand(int id)
{
    size_t low = 0, high = std::size(kCommands);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (kCommands[middle].id == id) return &kCommands[middle];
        // The middle row is already ruled out, so low steps past it. When one row is left, middle
        // equals low, and without the + 1 the loop would not end. High is exclusive and may stay
        // at middle.
        if (kCommands[middle].id < id) low = middle + 1;
        else high = middle;
    }
    // Reached for ids below, above or in the gaps between the rows; the ids need not be
    // consecutive.
    return nullptr;
}

// Gives 0 both for an id without a row and for a row whose topic is 0; callers cannot tell the two
// apart.
int MenuCommandHelpTopic(int id)
{
    // Both bounds are inclusive. The rows before IDM_OPEN have topic 0 anyway, but an id above
    // IDM_MENU_LAST gets 0 even if its row names a topic.
    if (id < IDM_OPEN || id > IDM_MENU_LAST) return 0;
    const CommandEntry* entry = FindCommand(id);
    return entry ? entry->helpTopic : 0;
}

// Goes by the flag and not by a null handler, since the two are independent: IDM_EDIT_TEST_POINT
// has a handler and a dialog, IDM_DISPLAY_TOOLBAR has neither. A row marked kDialog needs a
// launcher in kDialogCommands too.
bool IsDialogCommand(int id)
{
    const CommandEntry* entry = FindCommand(id);
    return entry && entry->opensDialog;
}

// Tests two inclusive ranges of string ids. Every number inside them counts, so a new string
// numbered within either range would place a device when sent as a command.
bool IsDevicePlacementId(int id)
{
    return (id >= IDS_DEVICE_LINE_FIRST && id <= IDS_DEVICE_LINE_LAST) ||
           (id >= IDS_METER_FIRST && id <= IDS_LADDER_SECOND);
}

CommandRoute ChooseCommandRoute(int id)
{
    // Exit is the one id that leaves the menus alone; an id that ends as kNothing still asks for
    // the update.
    const bool update = id != IDM_EXIT;
    const CommandEntry* entry = FindCommand(id);
    // A row with a null handler, such as IDM_REVERT, does not end the search; its id goes on
    // through the rules below like one without a row.
    if (entry && entry->handler) return {RouteKind::kHandler, entry->handler, update};
    // The Help popup's ids come last from the device menu builder, so they
    // are tested before the device items' range.
    if (AboutMenuId > 0 && id == AboutMenuId) return {RouteKind::kAbout, nullptr, update};
    // The > 0 test keeps an id that is not set from matching: with HelpTopicsMenuId at 0, command
    // 0 would otherwise open the help contents.
    if (HelpTopicsMenuId > 0 && id == HelpTopicsMenuId) return {RouteKind::kHelpTopics, nullptr, update};
    // With DeviceMenuNextId at 203 the device items are 1 to 200, and 201 and 202 are not among
    // them. At 3 or less the range is empty.
    if (id >= 1 && id <= DeviceMenuNextId - 3) return {RouteKind::kPlaceDevice, nullptr, update};
    // Stands before the general placement test, so this id gives both ladders even if it lies in
    // one of that test's ranges.
    if (id == IDS_DEVICE_LADDER) return {RouteKind::kPlaceLadders, nullptr, update};
    if (IsDevicePlacementId(id)) return {RouteKind::kPlaceDevice, nullptr, update};
    // Has to come late: while an analog run is on, it takes every id that is left. Outside a run
    // only IDM_WINDOW_2 gets here.
    if ((AnalogMode && SimRunning) || id == IDM_WINDOW_2) return {RouteKind::kWindowMenu, nullptr, update};
    return {RouteKind::kNothing, nullptr, update};
}
