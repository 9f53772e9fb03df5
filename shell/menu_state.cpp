#include "shell/menu_state.h"

#include <cstring>
#include <initializer_list>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "editor/circuit_painting.h"
#include "editor/editor_state.h"
#include "editor/window_title.h"
#include "library/library_state.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "shell/command_handlers.h"
#include "shell/command_routing.h"
#include "shell/shell_state.h"

namespace {

void NoItem(int, bool) {}
void NoText(int, const char*) {}
void NoAction() {}

// Device kinds the menus look at.
constexpr int kKindPulser = 4;
constexpr int kKindProbe = 12;
constexpr int kKindRam = 79, kKindProm = 80;
constexpr int kKindDataSequencer = 170;
constexpr int kKindInput = 177, kKindOutput = 178;
constexpr int kKindSignalGenerator = 195;
constexpr int kKindScope = 196;
constexpr int kKindMultimeter = 205;

// Cursor tools and their commands.
constexpr int kToolDelete = 1, kToolWire = 2, kToolProbe = 3, kToolZoom = 5, kToolHelp = 9, kToolName = 10;

constexpr int kFirstMenuCommand = 4000, kLastMenuCommand = 4097;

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
    MenuUi.EnableItem(kExitCommand, !NoExitSwitch);
}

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
    if (!OpenMacro && CircuitWindowOpen && !Locked(kLockWireTool)) {
        if (ArrowWireSaved & 1) {
            ArrowWireTool = (ArrowWireSaved & 8) ? 1 : 0;
            ArrowWireSaved &= ~1;
        } else {
            ArrowWireSaved = ArrowWireTool ? 8 : 0;
        }
        return;
    }
    ArrowWireSaved |= 1;
    ArrowWireTool = 0;
    Grey({4064});
}

void UpdateSelectionItems(bool empty)
{
    const ObjList* device = FirstSelectedDevice();
    const WireList* wire = FirstSelectedWire();

    if (!wire) Grey({4029, 4033});
    else if (WireBusEnds(wire) == 0) Grey({4033});
    if (!wire || !(wire->Flags & kWireBus)) Grey({4034});

    if (!KindIsOneOf(device, {kKindProbe, kKindScope})) Grey({4045});
    if (Locked(kLockSignalSelection) || !KindIsOneOf(device, {kKindSignalGenerator})) Grey({4044});
    if (!KindIsOneOf(device, {kKindInput, kKindOutput})) Grey({4042});

    if (!(!empty && WaveWindowOpen && CircuitHasProbe())) {
        Grey({4009, 4012, 4025});
        if (PlotWindowsShown) Enable({4025, 4009});
    }

    if (!IsSingleSelectionOfType(kKindPulser)) Grey({4040});
    if (!IsSingleSelectionOfType(kKindDataSequencer)) Grey({4043});
    if (!device || !HasPropDelay(device)) Grey({4031});
    if (!IsSingleSelectionOfType(kKindProm) && !IsSingleSelectionOfType(kKindRam)) Grey({4039});
    if (!IsSingleSelectionOfType(kKindMultimeter)) Grey({4041});

    if (Locked(kLockRotateMirror) || !device || device->Kind == kKindPicture) Grey({4027, 4028});
    if (!device) {
        Grey({4020, 4037, 4036, 4035, 4092, 4030});
        if (!wire && !SelectedTexts) Grey({4017, 4018, 4022, 4021});
    }
}

void UpdateLockedItems()
{
    if (Locked(kLockAnalogOptions)) Grey({4080});
    if (Locked(kLockCut)) Grey({4017, 4020});
    if (Locked(kLockCopy)) Grey({4018, 4022, 4024, 4025});
    if (Locked(kLockPaste)) Grey({4019, 4058, 4022});
    const ObjList* device = FirstSelectedDevice();
    if (Locked(kLockModelSelection) || !device || !ObjectHasModel(device)) Grey({4038});
}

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
        EnableMenuAndTool(4070, true);
        return;
    }
    const ObjList* device = FirstSelectedDevice();
    const bool enable = !running && OpenMacro && (!device || device == OpenMacro);
    EnableMenuAndTool(4070, enable);
    if (!enable && CursorTool == kToolName) FallBackToArrow();
}

}  // namespace

MenuToolSeam MenuUi = {NoItem, NoItem, NoText, NoItem, NoItem, NoAction, NoAction};
int ArrowWireSaved = 0;

void InstallSilentMenuSeam()
{
    MenuUi = {NoItem, NoItem, NoText, NoItem, NoItem, NoAction, NoAction};
}

ObjList* FirstSelectedDevice()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}

WireList* FirstSelectedWire()
{
    return SelectedWires ? static_cast<WireList*>(SelectedWires->Item) : nullptr;
}

bool IsSingleSelectionOfType(int kind)
{
    const ObjList* device = FirstSelectedDevice();
    return CircuitWindowOpen && device && device->Kind == kind;
}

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

int WireBusEnds(const WireList* wire)
{
    if (!wire) return 0;
    int ends = 0;
    if (wire->Join1 && (wire->Join1->Flags & kWireBus)) ends |= 1;
    if (wire->Join2 && (wire->Join2->Flags & kWireBus)) ends |= 2;
    return ends;
}

bool CircuitHasProbe()
{
    if (!OLHead) return false;
    for (const ObjList* device = OLHead->Next; device != OLHead; device = device->Next)
        if (device->Kind == kKindProbe && !(device->Flags & kFlagDeleted)) return true;
    return false;
}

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

void UpdateMenusFor(bool empty)
{
    if (!CircuitWindowOpen) return;
    EnableRange(1, DeviceMenuNextId - 3, !(SimRunning || Locked(kLockDeviceLibraries)));
    if (SimRunning || SimStepsLeft > 0) {
        MenusWhileSimulatingFor(empty);
        return;
    }
    EnableRange(kFirstMenuCommand, kLastMenuCommand, true);
    if (NoExitSwitch) Grey({kExitCommand});
    if (!SelectedPartsOfOnePackage()) Grey({4046});
    UpdateArrowWireOption();
    if (Locked(kLockScriptFunctions)) Grey({4013});
    MenuUi.CheckItem(4064, ArrowWireTool != 0);
    if (Locked(kLockDeleteTool)) Grey({4068, 4021});
    if (Locked(kLockDeviceDataDisplay)) Grey({4036, 4035, 4092, 4093});
    if (Locked(kLockDigitalOptions)) Grey({4079});
    if (Locked(kLockShowNodeNumbers)) Grey({4090});
    UpdateToolMenusFor(empty);
    if (empty) Grey({4032});
    if (OpenMacro) Grey({4005, 4006, 4003});
    UpdateSelectionItems(empty);
    if (TextEditWindow) Grey({4022});
    if (CopyBufferEmpty()) Grey({4019});
    UpdateLockedItems();
    if (empty) Grey({4005, 4006, 4011, 4008, 4023, 4024, 4063, 4085});
    if (!PrinterDevNames) Grey({4011, 4012});
    MenuUi.EnableItem(4016, UndoState != kUndoNone);
}

void MenusWhileSimulating()
{
    MenusWhileSimulatingFor(IsCircuitEmpty());
}

void MenusWhileSimulatingFor(bool empty)
{
    EnableRange(kFirstMenuCommand, 4081, false);
    EnableHelpPopup();
    EnableRange(4091, kLastMenuCommand, true);
    Grey({4092});
    if (!empty) Enable({4059, 4026});
    Enable({4057, 4082, 4083, 4084, 4085});
    if (AnalogMode) Enable({4062});
    else Enable({4063, 4079});
    if (WaveWindowOpen || PlotWindowsShown) Enable({4009, 4012, 4025});
    Enable({4005, 4006, 4007, 4008, 4010, 4011, 4024, 4000, 4001, 4002, 4003});
    EnableExit();
    Grey({4086});
    UpdateToolMenusFor(empty);
}

void MenusWithoutCircuit()
{
    EnableRange(kFirstMenuCommand, kLastMenuCommand, false);
    EnableRange(1, DeviceMenuNextId - 3, false);
    Enable({4000, 4001});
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
    const bool running = SimRunning != 0;
    const bool idle = CircuitWindowOpen && !running;
    const ObjList* device = FirstSelectedDevice();

    EnableMenuAndTool(4066, idle && !Locked(kLockWireTool));
    EnableMenuAndTool(4067, idle);
    EnableMenuAndTool(4068, !empty && !running && !Locked(kLockDeleteTool));
    EnableMenuAndTool(4071, !empty);
    const bool turnable = !running && !Locked(kLockRotateMirror) && device && device->Kind != kKindPicture &&
                          device != OpenMacro;
    EnableMenuAndTool(4027, turnable);
    EnableMenuAndTool(4028, turnable);
    for (int id : {4072, 4069, 4074, 4076}) EnableMenuAndTool(id, !empty);
    EnableMenuAndTool(4073, CircuitWindowOpen && !running);
    const bool digitalSteps = !empty && !AnalogMode;
    EnableMenuAndTool(4075, digitalSteps);
    EnableMenuAndTool(4077, digitalSteps && !Locked(kLockDigitalTrace));

    const bool waveforms = !empty && (AnalogMode || !TraceListEmpty());
    EnableMenuAndTool(4078, waveforms);
    if (!waveforms && WaveWindowOpen) {
        MenuUi.CloseWaveWindow();
        WaveWindowOpen = 0;
    }
    MenuUi.CheckTool(4078, waveforms ? (WaveWindowOpen || PlotWindowsShown) : PlotWindowsShown != 0);
    MenuUi.CheckTool(4077, SimTraceOn != 0);
    MenuUi.CheckTool(4076, running);
    MenuUi.CheckTool(4073, AnalogMode != 0);

    UpdateCursorToolFallback(empty, running);
    UpdateNameItemTool(empty, running);

    EnableMenuAndTool(4065, CircuitWindowOpen != 0);
    MenuUi.EnableTool(3999, idle);
    MenuUi.EnableTool(3998, idle && !Locked(kLockDeviceLibraries));
    MenuUi.EnableTool(4005, !empty && !OpenMacro);
    MenuUi.EnableTool(4011, !empty);
}

void UpdateMenuChecks()
{
    if (Locked(kLockDigitalTrace)) SimTraceOn = 0;
    if (Locked(kLockPaste)) RepeatOn = 0;
    if (Locked(kLockWireTool)) ArrowWireTool = 0;
    if (Locked(kLockShowNodeNumbers)) ShowNodeNumbers = 0;

    MenuUi.CheckItem(4060, AutoDesignation != 0);
    MenuUi.CheckItem(4061, ToolbarShown != 0);
    MenuUi.CheckItem(4059, AutoRefresh != 0);
    MenuUi.CheckItem(4077, SimTraceOn != 0);
    MenuUi.CheckItem(4078, WaveWindowOpen || (AnalogMode && SimRunning));
    MenuUi.CheckItem(4058, RepeatOn != 0);
    MenuUi.CheckItem(4076, SimRunning != 0);
    MenuUi.CheckItem(4063, ProbeTraceBuffer != nullptr);
    MenuUi.CheckItem(4091, ShowPropDelays != 0);
    MenuUi.CheckItem(4087, ShowPinDots != 0);
    MenuUi.CheckItem(4089, ShowPageBreaks != 0);
    MenuUi.CheckItem(4088, ShowBusLabels != 0);
    MenuUi.CheckItem(4090, ShowNodeNumbers != 0);
    MenuUi.CheckItem(4064, ArrowWireTool != 0);
    MenuUi.CheckItem(4062, DisplayVariableNames != 0);
    MenuUi.SetItemText(4073, AnalogMode ? "Analog &Mode" : "Digital &Mode");
    MenuUi.CheckItem(4073, true);
}

void GroupSelectedParts()
{
    ObjLib* entry = SelectedPartsOfOnePackage();
    if (!entry) return;
    const int pinsPerPart = PinsWithDirection(entry);
    int highest = 0;
    for (const ObjList* device = OLHead->Next; device != OLHead; device = device->Next)
        if (device->PackageNumber > highest) highest = device->PackageNumber;
    const int package = highest + 1;

    int part = 0;
    for (const SelectionNode* node = SelectedDevices; node; node = node->Next) {
        ObjList* device = static_cast<ObjList*>(node->Item);
        if (!device || device->Lib != entry || device->PartsPerPackage <= 1) continue;
        ++part;
        DrawDeviceInCircuit(device, 22);
        device->PartNumber = part;
        device->PackageNumber = package;
        // The row keeps the device's own pins first, then every part's pins,
        // pinsPerPart each; a short row keeps what it has.
        const int from = part * pinsPerPart;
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
