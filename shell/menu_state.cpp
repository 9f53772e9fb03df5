/*
 * Decides from the circuit, the selection, the restriction bits and the simulation state which
 * menu items and tool buttons are usable and checked, and sends each result through the MenuUi
 * table. UpdateMenusFor first enables the whole command range and then greys what does not apply;
 * during a simulation it hands over to MenusWhileSimulatingFor, and MenusWithoutCircuit serves the
 * state with no circuit window. These three share UpdateToolMenusFor, which sets the tool buttons
 * and the menu items that go with them. The updates also change state: they can switch the cursor
 * tool back to the arrow, close the waveform window and clear locked options. GroupSelectedParts
 * uses the same selection test that enables its menu item.
 */
#include "shell/menu_state.h"

#include <cstring>
#include <initializer_list>

#include "analog/analog_state.h"
#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "editor/circuit_painting.h"
#include "editor/editor_state.h"
#include "editor/mouse_dispatch.h"
#include "editor/window_title.h"
#include "library/library_state.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/command_routing.h"
#include "shell/shell_state.h"

namespace {

void NoItem(int, bool) {}
void NoText(int, const char*) {}
void NoAction() {}
bool NoCheck(int) { return false; }
void NoRange(int, int, int) {}
void NoCursor(int) {}


bool Locked(long lock)
{
    return (CircuitRestrictions & lock) != 0;
}

void Grey(std::initializer_list<int> ids)
{
    for (int id : ids) MenuUi.EnableItem(id, false);
}

void Enable(std::initializer_list<int> ids)
{
    for (int id : ids) MenuUi.EnableItem(id, true);
}

// Both ends are included, and nothing happens when last is below first.
void EnableRange(int first, int last, bool enable)
{
    for (int id = first; id <= last; ++id) MenuUi.EnableItem(id, enable);
}

void EnableHelpPopup()
{
    if (HelpTopicsMenuId > 0) MenuUi.EnableItem(HelpTopicsMenuId, true);
    if (AboutMenuId > 0) MenuUi.EnableItem(AboutMenuId, true);
}

// Exit stays greyed in every state when the NoExit switch was given.
void EnableExit()
{
    MenuUi.EnableItem(IDM_EXIT, !NoExitSwitch);
}

// Each copy list is a ring with a head node, so a list is empty when it has no head or when the
// head's Next is the head itself.
bool CopyBufferEmpty()
{
    return (!CopyBufDevices || CopyBufDevices->Next == CopyBufDevices) &&
           (!CopyBufWires || CopyBufWires->Next == CopyBufWires) &&
           (!CopyBufTexts || CopyBufTexts->Next == CopyBufTexts);
}

bool TraceListEmpty()
{
    return !TraceListHead || TraceListHead->Next == TraceListHead;
}

// Setting the tool first keeps the command this sends from coming back here
// with the same tool.
void FallBackToArrow()
{
    if (CursorTool == kToolArrow) return;
    CursorTool = kToolArrow;
    MenuUi.SelectArrowTool();
}

bool KindIsOneOf(const ObjList* device, std::initializer_list<int> kinds)
{
    if (!device) return false;
    for (int kind : kinds)
        if (device->Kind == kind) return true;
    return false;
}

// Step 7 of the update: the Arrow/Wire option comes back with the value it
// had once a macro closes or the wire tool is unlocked.
void UpdateArrowWireOption()
{
    // Bit 1 of ArrowWireSaved means the option is being held off, and bit 8 holds its value from
    // before. With the option on, the saved value is 8; opening a macro makes it 9 and clears
    // ArrowWireTool; closing the macro sees bit 1, sets ArrowWireTool to 1 and returns to 8.
    if (!OpenMacro && CircuitWindowOpen && !Locked(kLockWireTool)) {
        if (ArrowWireSaved & 1) {
            ArrowWireTool = (ArrowWireSaved & 8) ? 1 : 0;
            ArrowWireSaved &= ~1;
        } else {
            // Not held off: record the present value at every update, so that it is known when a
            // macro opens or the wire tool gets locked.
            ArrowWireSaved = ArrowWireTool ? 8 : 0;
        }
        return;
    }
    // Only bit 1 is added. Repeated updates while held off must not store the forced 0 over the
    // value in bit 8.
    ArrowWireSaved |= 1;
    ArrowWireTool = 0;
    Grey({IDM_ARROW_WIRE});
}

void UpdateSelectionItems(bool empty)
{
    const ObjList* device = FirstSelectedDevice();
    const WireList* wire = FirstSelectedWire();

    // WireBusEnds needs a wire, so the missing wire is handled first.
    if (!wire) Grey({IDM_STRAIGHTEN_WIRES, IDM_EDIT_BUS_CONNECTION});
    else if (WireBusEnds(wire) == 0) Grey({IDM_EDIT_BUS_CONNECTION});
    if (!wire || !(wire->Flags & kWireBus)) Grey({IDM_EDIT_BUS_WIRE_NUMBER});

    if (!KindIsOneOf(device, {kKindProbe, kKindScope})) Grey({IDM_EDIT_SCOPE_NAME});
    if (Locked(kLockSignalSelection) || !KindIsOneOf(device, {kKindSignalGenerator})) Grey({IDM_EDIT_SIGNAL_GENERATOR});
    if (!KindIsOneOf(device, {kKindInputConnector, kKindOutputConnector})) Grey({IDM_EDIT_INPUT_OUTPUT});

    // Without a probe and an open waveform window all three items go grey, but visible plot
    // windows bring copy and export back; printing stays grey. UpdateLockedItems has to run
    // afterwards, because a copy lock must still win over the copy item enabled here.
    if (!(!empty && WaveWindowOpen && CircuitHasProbe())) {
        Grey({IDM_EXPORT_WAVEFORMS, IDM_PRINT_WAVEFORMS, IDM_COPY_WAVEFORMS});
        if (PlotWindowsShown) Enable({IDM_COPY_WAVEFORMS, IDM_EXPORT_WAVEFORMS});
    }

    if (!IsSingleSelectionOfType(kKindPulser)) Grey({IDM_EDIT_PULSER});
    if (!IsSingleSelectionOfType(kKindDataSequencer)) Grey({IDM_EDIT_DATA_SEQUENCER});
    if (!device || !HasPropDelay(device)) Grey({IDM_SET_PROP_DELAYS});
    if (!IsSingleSelectionOfType(kKindProm) && !IsSingleSelectionOfType(kKindRam)) Grey({IDM_EDIT_PROM_RAM});
    if (!IsSingleSelectionOfType(kKindMultimeter)) Grey({IDM_EDIT_MULTIMETER});

    if (Locked(kLockRotateMirror) || !device || device->Kind == kKindPicture) Grey({IDM_ROTATE_90, IDM_MIRROR});
    if (!device) {
        Grey({IDM_MOVE, IDM_EDIT_TEST_POINT, IDM_EDIT_DIGITAL_PARAMS, IDM_EDIT_DEVICE_DATA, IDM_DEVICE_DISPLAY_DATA,
              IDM_PLACE_LABELS});
        // These four work on devices, wires or texts, so one selected item of any sort keeps them
        // enabled.
        if (!wire && !SelectedTexts) Grey({IDM_CUT, IDM_COPY, IDM_DUPLICATE, IDM_DELETE_ITEMS});
    }
}

void UpdateLockedItems()
{
    if (Locked(kLockAnalogOptions)) Grey({IDM_ANALOG_OPTIONS});
    if (Locked(kLockCut)) Grey({IDM_CUT, IDM_MOVE});
    if (Locked(kLockCopy)) Grey({IDM_COPY, IDM_DUPLICATE, IDM_COPY_CIRCUIT, IDM_COPY_WAVEFORMS});
    if (Locked(kLockPaste)) Grey({IDM_PASTE, IDM_REPEAT_ON, IDM_DUPLICATE});
    const ObjList* device = FirstSelectedDevice();
    if (Locked(kLockModelSelection) || !device || !ObjectHasModel(device)) Grey({IDM_EDIT_SPICE_MODEL});
}

// An empty circuit is tested before a running simulation. While running, only the probe, arrow,
// zoom and help tools survive; a wire or delete tool is otherwise dropped when its lock is set.
void UpdateCursorToolFallback(bool empty, bool running)
{
    const int tool = CursorTool;
    if (empty) {
        if (tool == kToolProbe || tool == kToolDelete || tool == kToolZoom || tool == kToolHelp) FallBackToArrow();
    } else if (running) {
        if (tool != kToolProbe && tool != kToolArrow && tool != kToolZoom && tool != kToolHelp) FallBackToArrow();
    } else if ((tool == kToolWire && Locked(kLockWireTool)) || (tool == kToolDelete && Locked(kLockDeleteTool))) {
        FallBackToArrow();
    }
}

void UpdateNameItemTool(bool empty, bool running)
{
    if (!running && SimStepsLeft <= 0 && !empty) {
        EnableMenuAndTool(IDM_TOOL_NAME_ITEM, true);
        return;
    }
    const ObjList* device = FirstSelectedDevice();
    // In the remaining states the tool is usable only when no simulation runs and a macro is open,
    // with either no device selected or the open macro itself as the first one.
    const bool enable = !running && OpenMacro && (!device || device == OpenMacro);
    EnableMenuAndTool(IDM_TOOL_NAME_ITEM, enable);
    if (!enable && CursorTool == kToolNameItem) FallBackToArrow();
}

}  // namespace

// Starts out silent, so the updates can run before a user interface has filled the table.
MenuToolSeam MenuUi = {NoItem, NoItem, NoText, NoItem, NoItem, NoAction, NoAction, NoCheck, NoRange, NoCursor};
int ArrowWireSaved = 0;

void InstallSilentMenuSeam()
{
    MenuUi = {NoItem, NoItem, NoText, NoItem, NoItem, NoAction, NoAction, NoCheck, NoRange, NoCursor};
}

// The selection is a plain list ending in null, without the head node that the device list has, so
// the first node already holds an item.
ObjList* FirstSelectedDevice()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}

WireList* FirstSelectedWire()
{
    return SelectedWires ? static_cast<WireList*>(SelectedWires->Item) : nullptr;
}

// Only the first selected device is looked at; further selected devices do not change the answer.
bool IsSingleSelectionOfType(int kind)
{
    const ObjList* device = FirstSelectedDevice();
    return CircuitWindowOpen && device && device->Kind == kind;
}

// The first multi-part device with a library entry decides which entry is counted; single-part
// devices and other entries are passed over. With four parts per package, two to four matching
// devices return the entry, while one or five return null.
ObjLib* SelectedPartsOfOnePackage()
{
    if (!CircuitWindowOpen || !SelectedDevices) return nullptr;
    ObjLib* entry = nullptr;
    int partsPerPackage = 0, count = 0;
    for (const SelectionNode* node = SelectedDevices; node; node = node->Next) {
        const ObjList* device = static_cast<const ObjList*>(node->Item);
        if (!device || device->PartsPerPackage <= 1) continue;
        if (!entry) {
            entry = device->Lib;
            partsPerPackage = device->PartsPerPackage;
        }
        if (device->Lib == entry) ++count;
    }
    return (entry && count >= 2 && count <= partsPerPackage) ? entry : nullptr;
}

// Deleted devices can still be in the ring with their flag set, so they must be skipped here.
bool CircuitHasProbe()
{
    if (!OLHead) return false;
    for (const ObjList* device = OLHead->Next; device != OLHead; device = device->Next)
        if (device->Kind == kKindProbe && !(device->Flags & kFlagDeleted)) return true;
    return false;
}

// The bare name "Probe" is refused even in an empty circuit. Probes and scopes share one set of
// names, and two names that agree in their first kNameSize characters count as equal.
bool IsProbeNameFree(const char* name)
{
    if (std::strcmp(name, "Probe") == 0) return false;
    if (!OLHead) return true;
    for (const ObjList* device = OLHead->Next; device != OLHead; device = device->Next) {
        if (device->Kind != kKindProbe && device->Kind != kKindScope) continue;
        if (device->Flags & kFlagDeleted) continue;
        if (std::strncmp(device->Name, name, kNameSize) == 0) return false;
    }
    return true;
}

void EnableMenuAndTool(int id, bool enable)
{
    MenuUi.EnableTool(id, enable);
    MenuUi.EnableItem(id, enable);
}

void UpdateMenus()
{
    if (!CircuitWindowOpen) return;
    UpdateMenusFor(IsCircuitEmpty());
}

// The caller passes in whether the circuit is empty. The steps depend on their order, since a
// later call overrides what an earlier one set for the same item.
void UpdateMenusFor(bool empty)
{
    if (!CircuitWindowOpen) return;
    EnableRange(1, DeviceMenuNextId - 3, !(SimRunning || Locked(kLockDeviceLibraries)));
    // Steps still to be done count as simulating even when SimRunning is clear.
    if (SimRunning || SimStepsLeft > 0) {
        MenusWhileSimulatingFor(empty);
        return;
    }
    // Everything goes on first, so each condition below only has to say when an item is grey. A
    // Grey call placed above this line would be undone.
    EnableRange(IDM_MENU_FIRST, IDM_MENU_LAST, true);
    if (NoExitSwitch) Grey({IDM_EXIT});
    if (!SelectedPartsOfOnePackage()) Grey({IDM_GROUP_SELECTED});
    UpdateArrowWireOption();
    if (Locked(kLockScriptFunctions)) Grey({IDM_SCRIPT_FUNCTIONS});
    // Must follow UpdateArrowWireOption, which may just have changed ArrowWireTool.
    MenuUi.CheckItem(IDM_ARROW_WIRE, ArrowWireTool != 0);
    if (Locked(kLockDeleteTool)) Grey({IDM_TOOL_DELETE, IDM_DELETE_ITEMS});
    if (Locked(kLockDeviceDataDisplay))
        Grey({IDM_EDIT_DIGITAL_PARAMS, IDM_EDIT_DEVICE_DATA, IDM_DEVICE_DISPLAY_DATA, IDM_CIRCUIT_DISPLAY_DATA});
    if (Locked(kLockDigitalOptions)) Grey({IDM_DIGITAL_OPTIONS});
    if (Locked(kLockShowNodeNumbers)) Grey({IDM_SHOW_NODE_NUMBERS});
    // Has to come before UpdateSelectionItems: it may close the waveform window and clear
    // WaveWindowOpen, which decides the waveform items there.
    UpdateToolMenusFor(empty);
    if (empty) Grey({IDM_SET_AUTO_DESIGNATION});
    if (OpenMacro) Grey({IDM_SAVE, IDM_SAVE_AS, IDM_REVERT});
    UpdateSelectionItems(empty);
    if (TextEditWindow) Grey({IDM_DUPLICATE});
    if (CopyBufferEmpty()) Grey({IDM_PASTE});
    UpdateLockedItems();
    if (empty)
        Grey({IDM_SAVE, IDM_SAVE_AS, IDM_PRINT_CIRCUIT, IDM_EXPORT_CIRCUIT, IDM_SELECT_ALL, IDM_COPY_CIRCUIT,
              IDM_SCOPE_PROBE, IDM_FIT_TO_WINDOW});
    if (!PrinterDevNames) Grey({IDM_PRINT_CIRCUIT, IDM_PRINT_WAVEFORMS});
    MenuUi.EnableItem(IDM_UNDO, UndoState != kUndoNone);
}

void MenusWhileSimulating()
{
    MenusWhileSimulatingFor(IsCircuitEmpty());
}

// Works the other way round from UpdateMenusFor: the range up to the analog analyses goes off, and
// the items that stay useful during a simulation are switched on again one by one. The sweeps must
// therefore stay ahead of the single calls.
void MenusWhileSimulatingFor(bool empty)
{
    EnableRange(IDM_MENU_FIRST, IDM_ANALOG_ANALYSES, false);
    EnableHelpPopup();
    EnableRange(IDM_SHOW_PROP_DELAYS, IDM_MENU_LAST, true);
    Grey({IDM_DEVICE_DISPLAY_DATA});
    if (!empty) Enable({IDM_AUTO_REFRESH, IDM_REFRESH_SCREEN});
    Enable({IDM_CIRCUIT_INFO, IDM_SELECT_COLORS, IDM_DISPLAY_SCALE, IDM_NORMAL_SIZE, IDM_FIT_TO_WINDOW});
    if (AnalogMode) Enable({IDM_DISPLAY_VARIABLE_NAMES});
    else Enable({IDM_SCOPE_PROBE, IDM_DIGITAL_OPTIONS});
    if (WaveWindowOpen || PlotWindowsShown) Enable({IDM_EXPORT_WAVEFORMS, IDM_PRINT_WAVEFORMS, IDM_COPY_WAVEFORMS});
    Enable({IDM_SAVE, IDM_SAVE_AS, IDM_EXPORT_OPTIONS, IDM_EXPORT_CIRCUIT, IDM_PRINT_SETUP, IDM_PRINT_CIRCUIT,
            IDM_COPY_CIRCUIT, IDM_NEW, IDM_OPEN, IDM_CLOSE, IDM_REVERT});
    EnableExit();
    Grey({IDM_FIND_AND_SELECT});
    UpdateToolMenusFor(empty);
}

// UpdateMenusFor returns at once without a circuit window, so this state needs its own pass: all
// commands off, then new, open, exit and help back on.
void MenusWithoutCircuit()
{
    EnableRange(IDM_MENU_FIRST, IDM_MENU_LAST, false);
    EnableRange(1, DeviceMenuNextId - 3, false);
    Enable({IDM_NEW, IDM_OPEN});
    EnableExit();
    EnableHelpPopup();
    UpdateToolMenusFor(IsCircuitEmpty());
}

void UpdateToolMenus()
{
    UpdateToolMenusFor(IsCircuitEmpty());
}

void UpdateToolMenusFor(bool empty)
{
    // Only SimRunning counts here. With steps left but SimRunning clear, the wire and text tools
    // stay enabled.
    const bool running = SimRunning != 0;
    const bool idle = CircuitWindowOpen && !running;
    const ObjList* device = FirstSelectedDevice();

    EnableMenuAndTool(IDM_TOOL_WIRE, idle && !Locked(kLockWireTool));
    EnableMenuAndTool(IDM_TOOL_TEXT, idle);
    EnableMenuAndTool(IDM_TOOL_DELETE, !empty && !running && !Locked(kLockDeleteTool));
    EnableMenuAndTool(IDM_TOOL_ZOOM, !empty);
    // The macro whose inner circuit is open cannot itself be turned.
    const bool turnable = !running && !Locked(kLockRotateMirror) && device && device->Kind != kKindPicture &&
                          device != OpenMacro;
    EnableMenuAndTool(IDM_ROTATE_90, turnable);
    EnableMenuAndTool(IDM_MIRROR, turnable);
    for (int id : {IDM_TOOL_PROBE, IDM_TOOL_HELP, IDM_RESET_SIMULATION, IDM_RUN_SIMULATION})
        EnableMenuAndTool(id, !empty);
    EnableMenuAndTool(IDM_SIMULATION_MODE, CircuitWindowOpen && !running);
    const bool digitalSteps = !empty && !AnalogMode;
    EnableMenuAndTool(IDM_STEP_SIMULATION, digitalSteps);
    EnableMenuAndTool(IDM_TRACE_ON, digitalSteps && !Locked(kLockDigitalTrace));

    // Analog mode needs only a circuit that is not empty; digital mode also needs at least one
    // entry in the trace list.
    const bool waveforms = !empty && (AnalogMode || !TraceListEmpty());
    EnableMenuAndTool(IDM_WAVEFORMS, waveforms);
    if (!waveforms && WaveWindowOpen) {
        MenuUi.CloseWaveWindow();
        // Cleared at once so that the check mark below and later tests see the window as closed.
        WaveWindowOpen = 0;
    }
    MenuUi.CheckTool(IDM_WAVEFORMS, waveforms ? (WaveWindowOpen || PlotWindowsShown) : PlotWindowsShown != 0);
    MenuUi.CheckTool(IDM_TRACE_ON, SimTraceOn != 0);
    MenuUi.CheckTool(IDM_RUN_SIMULATION, running);
    MenuUi.CheckTool(IDM_SIMULATION_MODE, AnalogMode != 0);

    UpdateCursorToolFallback(empty, running);
    UpdateNameItemTool(empty, running);

    EnableMenuAndTool(IDM_TOOL_ARROW, CircuitWindowOpen != 0);
    // These four set the tool button alone; the menu items with the same ids keep what the calling
    // update gave them.
    MenuUi.EnableTool(IDM_MACRO, idle);
    MenuUi.EnableTool(IDM_PARTS, idle && !Locked(kLockDeviceLibraries));
    MenuUi.EnableTool(IDM_SAVE, !empty && !OpenMacro);
    MenuUi.EnableTool(IDM_PRINT_CIRCUIT, !empty);
}

void UpdateMenuChecks()
{
    // A lock also switches its option off. This comes before the check marks so that they show the
    // cleared values.
    if (Locked(kLockDigitalTrace)) SimTraceOn = 0;
    if (Locked(kLockPaste)) RepeatOn = 0;
    if (Locked(kLockWireTool)) ArrowWireTool = 0;
    if (Locked(kLockShowNodeNumbers)) ShowNodeNumbers = 0;

    MenuUi.CheckItem(IDM_AUTO_DESIGNATION, AutoDesignation != 0);
    MenuUi.CheckItem(IDM_DISPLAY_TOOLBAR, ToolbarShown != 0);
    MenuUi.CheckItem(IDM_AUTO_REFRESH, AutoRefresh != 0);
    MenuUi.CheckItem(IDM_TRACE_ON, SimTraceOn != 0);
    MenuUi.CheckItem(IDM_WAVEFORMS, WaveWindowOpen || (AnalogMode && SimRunning));
    MenuUi.CheckItem(IDM_REPEAT_ON, RepeatOn != 0);
    MenuUi.CheckItem(IDM_RUN_SIMULATION, SimRunning != 0);
    MenuUi.CheckItem(IDM_SCOPE_PROBE, ProbeTraceBuffer != nullptr);
    MenuUi.CheckItem(IDM_SHOW_PROP_DELAYS, ShowPropDelays != 0);
    MenuUi.CheckItem(IDM_SHOW_PIN_DOTS, ShowPinDots != 0);
    MenuUi.CheckItem(IDM_SHOW_PAGE_BREAKS, ShowPageBreaks != 0);
    MenuUi.CheckItem(IDM_SHOW_BUS_LABELS, ShowBusLabels != 0);
    MenuUi.CheckItem(IDM_SHOW_NODE_NUMBERS, ShowNodeNumbers != 0);
    MenuUi.CheckItem(IDM_ARROW_WIRE, ArrowWireTool != 0);
    MenuUi.CheckItem(IDM_DISPLAY_VARIABLE_NAMES, DisplayVariableNames != 0);
    MenuUi.SetItemText(IDM_SIMULATION_MODE, AnalogMode ? "Analog &Mode" : "Digital &Mode");
    // The item's text names the current mode, so it stays checked in both modes; the tool button
    // is checked in analog mode only.
    MenuUi.CheckItem(IDM_SIMULATION_MODE, true);
}

// Gives the selected parts of one entry a new common package number and the part numbers 1, 2, 3
// in selection order. Does nothing when the selection does not fit into one package.
void GroupSelectedParts()
{
    ObjLib* entry = SelectedPartsOfOnePackage();
    if (!entry) return;
    const int pinsPerPart = PinsWithDirection(entry);
    // The search takes in every device in the ring, deleted ones too, so their numbers are not
    // given out again. Package numbers 0, 2 and 5 give 6; with none above 0 the result is 1.
    int highest = 0;
    for (const ObjList* device = OLHead->Next; device != OLHead; device = device->Next)
        if (device->PackageNumber > highest) highest = device->PackageNumber;
    const int package = highest + 1;

    int part = 0;
    for (const SelectionNode* node = SelectedDevices; node; node = node->Next) {
        ObjList* device = static_cast<ObjList*>(node->Item);
        // The same filter as in SelectedPartsOfOnePackage, which keeps the part number within the
        // parts per package.
        if (!device || device->Lib != entry || device->PartsPerPackage <= 1) continue;
        ++part;
        // One draw call comes before the numbers and pins change and one after, so all changes to
        // the device belong between the two.
        DrawDeviceInCircuit(device, 22);
        device->PartNumber = part;
        device->PackageNumber = package;
        // The row keeps the device's own pins first, then every part's pins,
        // pinsPerPart each; a short row keeps what it has.
        const int from = part * pinsPerPart;
        // With 7 pins per part, part 2 copies entries 14 to 20 over entries 0 to 6, which needs a
        // row of at least 21. The parts' own sections stay as they are, so a device can be grouped
        // again under another part number.
        if (device->PinTable && pinsPerPart > 0 && from + pinsPerPart <= device->PinTableCount)
            std::memmove(device->PinTable, device->PinTable + from, sizeof(int32_t) * pinsPerPart);
        DrawDeviceInCircuit(device, 20);
    }
    if (part > 0) SetCircuitModified();
}

void GroupSelectedPartsCommand(UiHandle, int)
{
    GroupSelectedParts();
}
