/*
 * Turns a left press on the circuit window into the action of the current tool.
 * CircuitLeftButtonDown first lets a device's hot spot or a running multimeter take the press,
 * then hands it to the tool; the arrow tool selects, drags and edits, with double clicks
 * recognised from the time and item of the press before. Clickable devices keep their setting in
 * their state words, and switching contacts follows a fixed order: RestoreSwitchNodes, change the
 * contact, MergeSwitchNodes. Dialogs are reached by selecting the item and sending a menu command,
 * so the selection must be right before the command goes out.
 */
#include "editor/mouse_dispatch.h"

#include <cctype>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/plot_traces.h"
#include "digital/digital_state.h"
#include "digital/logic_probe.h"
#include "digital/electromechanical_evaluators.h"
#include "digital/stateful_sources.h"
#include "editor/delete_tool.h"
#include "editor/device_drawing.h"
#include "editor/drags.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/hit_tests.h"
#include "editor/selection.h"
#include "editor/text_items.h"
#include "editor/undo.h"
#include "editor/wiring.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/eng_numbers.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "model/messages.h"

uint32_t LastDeviceClickTime, LastWireClickTime, LastTextClickTime, LastLabelClickTime;

namespace {

constexpr int kSwitchWord = 10;
constexpr int kKeyCharWord = 11;
constexpr int kSelectorPreviousWord = 11;
constexpr int kSelectorDrawingWord = 12;
constexpr int kPositionerFirstWord = 14;
constexpr int kLeverTravelWord = 11;
constexpr int kLeverStepLimit = 1000;
constexpr int kSelectorMovingParts = 24;
constexpr unsigned kBeepAsterisk = 1;
constexpr int kGrab = 3;
constexpr uint32_t kValueWindowFlag = 0x100000;

// Help topics of items without one of their own.
constexpr int kHelpMacro = 488, kHelpBitmap = 489, kHelpMetafile = 491, kHelpPicture = 490;
constexpr int kHelpBusWire = 482, kHelpBusConnection = 483, kHelpWire = 484, kHelpText = 485;

// Devices hold differing numbers of state words. Through these helpers a missing word reads as 0
// and a write to it is dropped.
bool Has(const ObjList* d, int word) { return word < HeldStateWords(d); }
int Word(const ObjList* d, int word) { return Has(d, word) ? d->State[word] : 0; }
void SetWord(ObjList* d, int word, int value)
{
    if (Has(d, word)) d->State[word] = value;
}

// The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10 it
// is 32.
bool Within(uint32_t now, uint32_t then) { return now - then <= EditorWindow.DoubleClickTime(); }

bool WireHasBusEnd(const WireList* w)
{
    return (w->Join1 && (w->Join1->Flags & kWireBus)) || (w->Join2 && (w->Join2->Flags & kWireBus));
}

// Steps still to be made count as busy too, so editing stays blocked during single stepping.
bool SimulationBusy() { return SimRunning || SimStepsLeft > 0; }

void Beep() { Ui.PlayBeep(kBeepAsterisk); }

// Nothing happens until a digital run applies the contact, but the change
// is counted so the file knows it was edited.
void ToggleLogicSwitch(ObjList* d)
{
    SetModifiedKeepRunning();
    const int state = Word(d, kSwitchWord) == 0 ? 1 : 0;
    const double level = SwitchLevel(d, state);
    // The erase must come before the state and the text change, while the device still describes
    // what is on the screen.
    EditorWindow.DrawDevice(d, kDrawErase);
    SetWord(d, kSwitchWord, state);
    char text[32];
    FormatG(static_cast<float>(level), text);
    AppendString(text, "V");
    SetDeviceStrings(d, text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EditorWindow.DrawDevice(d, kDrawNormal);
    // A running analog simulation does not pick up the new level by itself here; it is marked for
    // a restart after the click.
    if (AnalogMode && SimRunning) {
        RestartSimAfterClick = 1;
        ChangedSinceRun = 1;
        SetCircuitModified();
    }
}

void PressPushButton(ObjList* d)
{
    // The button does not work in a running analog simulation: a beep, and no contact changes.
    if (AnalogMode && SimRunning) {
        Beep();
        return;
    }
    // The normally open button gets contact state 1 when pressed; the other two kinds get 0.
    const int pressed = d->Kind == kKindPushButtonOpen ? 1 : 0;
    RestoreSwitchNodes();
    SetContactState(d, pressed);
    MergeSwitchNodes(0);
    // In a digital run the contact stays pressed and the device is remembered in ClickedDevice.
    // Without a run the code below releases it at once, so the press leaves the contact in its
    // rest state.
    if (SimRunning && !AnalogMode) {
        ClickedDevice = d;
        return;
    }
    RestoreSwitchNodes();
    SetContactState(d, pressed ? 0 : 1);
    MergeSwitchNodes(0);
}

void TurnSelector(ObjList* d, int n)
{
    SetModifiedKeepRunning();
    // This word is 1 only while the turn is being drawn and must return to 0 at the end.
    SetWord(d, kSelectorDrawingWord, 1);
    // The position being left is kept with 16 added: turning from 3 to 5 stores 19 as the previous
    // word and 5 as the current one. A position of 0 leaves the previous word alone.
    if (Word(d, kSwitchWord) != 0) SetWord(d, kSelectorPreviousWord, Word(d, kSwitchWord) + 16);
    SetWord(d, kSwitchWord, n);
    // Only the moving parts are drawn over the symbol.
    ObjLib* entry = d->Lib;
    SymbolPrimitive* chain = entry->Primitives;
    SymbolPrimitive* moving = chain;
    int count = 0;
    for (SymbolPrimitive* p = chain; p; p = p->Next) ++count;
    // The first 24 primitives are skipped when there are more than that; a shorter chain is drawn
    // whole.
    if (count > kSelectorMovingParts)
        for (int i = 0; i < kSelectorMovingParts; ++i) moving = moving->Next;
    // The entry belongs to the library and not to this device, so its chain is cut short only for
    // the draw below. Leaving without putting it back would lose the leading parts for whatever
    // else uses the entry.
    entry->Primitives = moving;
    RestoreSwitchNodes();
    EditorWindow.DrawDevice(d, kDrawNormal);
    MergeSwitchNodes(AnalogMode);
    entry->Primitives = chain;
    SetWord(d, kSelectorDrawingWord, 0);
}

// The test points of one type come and go with a click of the probe tool
// in analog mode while no run is on.
void ProbeTestPoints(int x, int y, int button)
{
    RedrawSelection();
    int place = 0, removed = 0, repaint = 0;
    int px = x, py = y;
    // With Shift a click on a test point removes that one alone. If none is there, the click goes
    // on to place a new one and leaves the others standing.
    if (ShiftDown) {
        if (ObjList* t = FindProbePointAtPoint(&px, &py)) {
            // The step starts first, so the removal can be undone.
            SetUndoState(kUndoDelete);
            EditorWindow.DrawDevice(t, kDrawErase);
            t->Flags |= kFlagDeleted;
            ChangedSinceRun = 1;
            SetCircuitModified();
            if (AutoRefresh) EditorWindow.RepaintCircuit();
            return;
        }
    }
    ObjList* device = nullptr;
    int pin = 0, node = 0;
    Rect32 hit;
    px = x, py = y;
    bool onDevice = false;
    // A pin end has priority over the body of a device, and a body over a wire. The search is
    // narrow across, 1, and wide down, 10; the new point goes to the middle of the rectangle hit.
    if (FindPinEndAtPoint(&px, &py, 1, 10, &device, &pin, &node, &hit)) {
        px = (hit.left + hit.right) / 2, py = (hit.top + hit.bottom) / 2;
        onDevice = true;
    } else if (px = x, py = y, FindDeviceAtPoint(&px, &py, &device, kKindTestPoint)) {
        onDevice = true;
    } else {
        px = x, py = y;
        WireList* wire = nullptr;
        place = FindWireSegmentAtPoint(&px, &py, kGrab, kGrab, &wire, &node) ? 1 : 0;
    }
    if (onDevice) {
        // Devices with the letter X, or marked as chosen with it, are refused before the undo step
        // starts, so nothing has changed on this return.
        if (std::toupper(static_cast<unsigned char>(device->SpiceLetter)) == 'X' ||
            (device->Status & kStatusChosenWithX)) {
            MessageBoxId(MainWindowUi, IDS_ONLY_MODEL_DEVICES_PROBED, kUiOk);
            return;
        }
        place = 1;
    }
    // The undo step must open before the first deletion below, or the removed points could not be
    // brought back.
    SetUndoState(kUndoDelete);
    // Without Shift a click replaces: the live test points whose switch word equals button go
    // first, whether or not a new one follows.
    if (!ShiftDown) {
        bool asked = false;
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            if (d->Kind != kKindTestPoint || Word(d, kSwitchWord) != button || d->Level == -1 ||
                (d->Flags & kFlagDeleted))
                continue;
            // The question comes up once, and only for a click on nothing, where the whole group
            // would go without a replacement.
            if (!asked && !place && !removed) {
                asked = true;
                const int id = button ? IDS_REMOVE_ALL_TEST_POINTS : IDS_REMOVE_ALL_SAVE_BOXES;
                if (MessageBoxId(MainWindowUi, id, kUiYesNo | kUiIconQuestion) == kUiIdNo) {
                    if (repaint) EditorWindow.RepaintCircuit();
                    return;
                }
            }
            EditorWindow.DrawDevice(d, kDrawErase);
            d->Flags |= kFlagDeleted;
            removed = 1;
            repaint = AutoRefresh;
        }
    }
    if (place) {
        ObjLib* entry = nullptr;
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead && !entry; e = e->Next)
            if (e->Kind == kKindTestPoint) entry = e;
        // The hits are in window points, while the record keeps circuit units, so the scroll
        // origin is added back.
        ObjList* t = entry ? NewObject(entry, px + CircuitScrollX, py + CircuitScrollY, 0) : nullptr;
        if (t) {
            SetWord(t, kSwitchWord, button);
            // Button 0 has no dialog; the starting value of 1 stands for an accepted one.
            int result = 1;
            if (button) {
                SelectDeviceAt(t);
                result = EditorWindow.OpenTestPointDialog();
            }
            if (result == kUiIdCancel) {
                // The ones this click removed come back; the new one goes.
                for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
                    if (d != t && d->Kind == kKindTestPoint && (d->Flags & kFlagDeleted) &&
                        Word(d, kSwitchWord) == button && d->Level != -1) {
                        d->Flags &= ~kFlagDeleted;
                        EditorWindow.DrawDevice(d, kDrawNormal);
                    }
                ClearSelection();
                EditorWindow.DrawDevice(t, kDrawErase);
                // The undo records must let go of the new test point before it is deleted, or they
                // would still refer to a freed device.
                ForgetUndoRecordsOf(t, nullptr, nullptr);
                DeleteDevice(t);
                repaint = AutoRefresh;
            } else {
                EditorWindow.DrawDevice(t, kDrawNormal);
            }
        } else {
            // No library entry or no new object: if nothing was removed either, the circuit is not
            // marked as changed.
            place = 0;
        }
    }
    if (place || removed) {
        ChangedSinceRun = 1;
        SetCircuitModified();
    }
    if (repaint) EditorWindow.RepaintCircuit();
}

// The item under the Name Item tool gets its naming command.
void NameItemAt(int x, int y)
{
    ClearSelection();
    int px = x, py = y;
    ObjList* device = nullptr;
    int command = 0;
    // A device of another kind does not end the search; the click goes on to the wire test and
    // then to the open macro.
    if (FindDeviceAtPoint(&px, &py, &device, 0)) {
        if (device->Kind == kKindProbe) command = IDM_EDIT_SCOPE_NAME;
        else if (device->Kind == kKindInputConnector || device->Kind == kKindOutputConnector)
            command = IDM_EDIT_INPUT_OUTPUT;
        if (command) {
            SelectDeviceAt(device);
            EditorWindow.SendCommand(command);
            UnselectAllWires();
            ClearSelection();
            return;
        }
    }
    px = x, py = y;
    WireList* wire = nullptr;
    int node = 0;
    if (FindWireSegmentAtPoint(&px, &py, kGrab, kGrab, &wire, &node)) {
        if (wire->Flags & kWireBus) command = IDM_EDIT_BUS_WIRE_NUMBER;
        else if (WireHasBusEnd(wire)) command = IDM_EDIT_BUS_CONNECTION;
        // A plain wire, neither a bus nor joined to one, has no name to edit. The press ends with
        // a beep even if the open macro lies under it.
        if (!command) {
            Beep();
            return;
        }
        SelectWire(wire, &SelectedWires);
        EditorWindow.SendCommand(command);
        UnselectAllWires();
        ClearSelection();
        return;
    }
    px = x, py = y;
    // Only the macro being edited opens the package command; other macros and pictures fall
    // through to the beep.
    if (OpenMacro && (OpenMacro->Kind == kKindMacro || OpenMacro->Kind == kKindPicture) &&
        FindDeviceAtPoint(&px, &py, &device, 0) && device == OpenMacro) {
        SelectDeviceAt(device);
        EditorWindow.SendCommand(IDM_MACRO_PACKAGE);
        UnselectAllWires();
        ClearSelection();
        return;
    }
    Beep();
}

void ShowHelpAt(int x, int y)
{
    int px = x, py = y;
    ObjList* device = nullptr;
    if (FindDeviceAtPoint(&px, &py, &device, 0)) {
        // The topic of the library entry comes first; the general topics for macros and pictures
        // are used only when it is 0.
        int topic = device->Lib ? device->Lib->HelpTopic : 0;
        if (!topic && device->Kind == kKindMacro) topic = kHelpMacro;
        if (!topic && device->Kind == kKindPicture && device->Lib) {
            const int form = device->Lib->PictureForm;
            topic = form == 0 ? kHelpBitmap : form == 1 ? kHelpMetafile : form == 2 ? kHelpPicture : 0;
        }
        if (topic) EditorWindow.ShowHelpTopic(topic);
        else Beep();
        return;
    }
    px = x, py = y;
    WireList* wire = nullptr;
    int node = 0;
    if (FindWireSegmentAtPoint(&px, &py, kGrab, kGrab, &wire, &node)) {
        EditorWindow.ShowHelpTopic((wire->Flags & kWireBus) ? kHelpBusWire
                                   : WireHasBusEnd(wire)    ? kHelpBusConnection
                                                            : kHelpWire);
        return;
    }
    // Text is tried last, so a device or a wire under the same point hides its help.
    if (TextItemAt(x, y)) EditorWindow.ShowHelpTopic(kHelpText);
    else Beep();
}

// The arrow tool's click on what lies under the point.
void ArrowPress(int x, int y, uint32_t t)
{
    ModelNotices.EndTextEdit();
    // Device texts go first, because they may lie over other items; a hit ends the press with the
    // selection that function has made.
    if (DragOrEditLabel(x, y, t)) return;
    // The first selected item of each list is noted before the selection is cleared. It is what
    // the second press of a double click is compared with.
    const void* firstText = SelectedTexts ? SelectedTexts->Item : nullptr;
    const void* firstWire = SelectedWires ? SelectedWires->Item : nullptr;
    const void* firstDevice = SelectedDevices ? SelectedDevices->Item : nullptr;
    ClearSelection();
    if (!SelectAtPoint(x, y)) return;
    if (TextList* text = TextItemAt(x, y)) {
        // SelectAtPoint has already run, so a selected flag here comes from that call; with Shift
        // the text is then taken out again.
        if (text->Flags & kFlagSelected) {
            if (ShiftDown) UnselectText(text);
        } else if (text == firstText && Within(t, LastTextClickTime)) {
            BeginTextEditAt(x, y);
        } else {
            LastTextClickTime = t;
            SelectTextAt(x, y, text);
        }
        return;
    }
    if (ShiftDown) return;
    // A held press drags the item under it, or draws a selection band when there is none. After a
    // drag the code goes on, so the press still counts as the first of a double click.
    if (EditorWindow.PressIsHeld() && !DragItemAt(x, y)) {
        RubberBandSelect(x, y);
        return;
    }
    int px = x, py = y;
    ObjList* device = nullptr;
    if (FindDeviceAtPoint(&px, &py, &device, 0)) {
        // Both the device and the time must match. Two quick presses on different devices only
        // move the time on, and the second one becomes the new first.
        if (device == firstDevice && Within(t, LastDeviceClickTime)) EditDeviceByKind(device);
        else LastDeviceClickTime = t;
        return;
    }
    px = x, py = y;
    WireList* wire = nullptr;
    int node = 0;
    if (FindWireSegmentAtPoint(&px, &py, kGrab, kGrab, &wire, &node)) {
        if (wire == firstWire && Within(t, LastWireClickTime)) {
            if (wire->Flags & kWireBus) EditorWindow.SendCommand(IDM_EDIT_BUS_WIRE_NUMBER);
            else if (WireHasBusEnd(wire)) EditorWindow.SendCommand(IDM_EDIT_BUS_CONNECTION);
        } else {
            LastWireClickTime = t;
        }
        return;
    }
    // A press on an empty place ends the use of the active keypad.
    SelectKeypad(nullptr);
}

void ProbePress(int x, int y, int ctrl, int button)
{
    // The probe does three different things: it forces a node in digital mode, adds a trace to the
    // current plot window in a running analog simulation, and places or removes test points when
    // no run is on.
    if (!AnalogMode) {
        ProbeForceNode(x, y);
        return;
    }
    if (SimRunning) {
        if (CurrentPlotWindow >= 0) ProbeAddTrace(x, y, ctrl, 1, 1, 3, 3);
        return;
    }
    ProbeTestPoints(x, y, button);
}

// While a run is on with a plot window current, a double click on a
// multimeter opens its dialog; true when the press ends there.
bool MultimeterDoubleClick(int x, int y, uint32_t t)
{
    if (!SimRunning || CurrentPlotWindow < 0) return false;
    int px = x, py = y;
    ObjList* device = nullptr;
    if (!FindDeviceAtPoint(&px, &py, &device, 0) || device->Kind != kKindMultimeter) return false;
    // The first press only notes the time and returns false, so the probe or arrow action still
    // happens for it.
    if (!Within(t, LastDeviceClickTime)) {
        LastDeviceClickTime = t;
        return false;
    }
    ClearSelection();
    SelectDeviceAt(device);
    EditorWindow.SendCommand(IDM_EDIT_MULTIMETER);
    ClearSelection();
    return true;
}

bool TextHit(const ObjList* d, const Rect32& r, int x, int y)
{
    // Text rectangles are kept relative to the device. A left of 5 on a device at X 100 with a
    // scroll of 30 is tested at 75.
    const Rect32 at{r.left + d->X - CircuitScrollX, r.top + d->Y - CircuitScrollY, r.right + d->X - CircuitScrollX,
                    r.bottom + d->Y - CircuitScrollY};
    return PointInRect(at, x, y);
}

}  // namespace

bool OperateHotSpot(ObjList* d, int n)
{
    switch (d->Kind) {
    case kKindLogicSwitch:
        ToggleLogicSwitch(d);
        return true;
    case kKindSpstSwitch:
    case kKindSpdtSwitch:
        SetModifiedKeepRunning();
        RestoreSwitchNodes();
        // Any state other than 0 counts as on and becomes 0.
        SetContactState(d, Word(d, kSwitchWord) == 0 ? 1 : 0);
        MergeSwitchNodes(AnalogMode);
        return true;
    case kKindHexKey:
    case kKindAsciiKey:
        SelectKeypad(d);
        return true;
    case kKindLeverSwitch:
        // The word is cleared first because it ends the loop below: without a run StepLeverContact
        // is repeated until it sets the word. The limit of 1000 keeps a lever that never sets it
        // from hanging the program.
        SetWord(d, kLeverTravelWord, 0);
        if (!SimRunning)
            for (int step = 0; step < kLeverStepLimit && Has(d, kLeverTravelWord) && !Word(d, kLeverTravelWord);
                 ++step)
                StepLeverContact(d);
        return true;
    case kKindHoist:
        SetWord(d, kSwitchWord, -1);
        EvalTravelDeviceKind180(d);
        return true;
    case kKindTravelCart:
        SetWord(d, kSwitchWord, -1);
        EvalTravelDeviceKind182(d);
        return true;
    case kKindPositioner:
        // Hot spots 1 to 4 load words 15 to 18 with the delay in ticks, which is one more than the
        // stored Delay. Other numbers change nothing but still use up the press.
        if (n >= 1 && n <= 4) SetWord(d, kPositionerFirstWord + n, d->Delay + 1);
        return true;
    case kKindPushButtonOpen:
    case kKindPushButtonClosed:
    case kKindSpdtPushButton:
        PressPushButton(d);
        return true;
    case kKindSelector:
        TurnSelector(d, n);
        return true;
    default:
        // Other devices react only in a run and only if their entry has simulation code, which
        // finds the number of the hot spot in SimVar. False lets the press go on to the tool.
        if (SimRunning && d->Lib && d->Lib->SimCodeCount > 0 && d->Lib->SimCode) {
            d->SimVar = n;
            return true;
        }
        return false;
    }
}

void CircuitLeftButtonDown(int x, int y, int ctrl, int button)
{
    const uint32_t t = EditorWindow.MessageTime();
    RubberBandRect = Rect32{0, 0, 0, 0};
    if (CursorTool == kToolHelp) {
        ShowHelpAt(x, y);
        return;
    }
    // The editing tools do nothing while a simulation is busy. The arrow and the probe still reach
    // the hot spots and multimeters, so switches can be worked during a run.
    if (CursorTool != kToolArrow && CursorTool != kToolProbe) {
        if (SimulationBusy()) return;
    } else {
        ObjList* device = nullptr;
        const int n = FindHotSpotDevice(x, y, &device);
        // A selected device is not operated, which leaves the press free for dragging or editing
        // it.
        if (n > 0 && !(device->Flags & kFlagSelected) && OperateHotSpot(device, n)) return;
        if (MultimeterDoubleClick(x, y, t)) return;
        if (OLHead)
            for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
                if (IsDisplayKind(d->Kind)) d->Flags |= kFlagRedraw;
        // The arrow stops here in a run, after the hot spots have had their chance; the probe goes
        // on.
        if (CursorTool == kToolArrow && SimulationBusy()) return;
    }
    switch (CursorTool) {
    case kToolArrow:
        ArrowPress(x, y, t);
        break;
    case kToolDelete:
        if (ShiftDown) SplitWireAt(x, y);
        else DeleteItemAtCursor(x, y);
        break;
    case kToolWire:
        StartWire(x, y);
        break;
    case kToolText:
        BeginTextEditAt(x, y);
        break;
    case kToolProbe:
        ProbePress(x, y, ctrl, button);
        break;
    case kToolNameItem:
        NameItemAt(x, y);
        break;
    default:
        break;
    }
    // The returns above skip this, so it runs only when the press got as far as the tool.
    EditorWindow.UpdateMenus();
}

void EditDeviceByKind(ObjList* d)
{
    if (!d) return;
    switch (d->Kind) {
    case kKindPulser: EditorWindow.SendCommand(IDM_EDIT_PULSER); return;
    case kKindLogicDisplay: EditorWindow.SendCommand(IDM_SELECT_COLORS); return;
    case kKindProbe:
    case kKindScope: EditorWindow.SendCommand(IDM_EDIT_SCOPE_NAME); return;
    case kKindMacro:
    case kKindPicture:
        // The open macro is tested first, since it would otherwise get the model or data command.
        // ObjectHasModel gives -1 for the letter X, which also counts as having a model here.
        EditorWindow.SendCommand(d == OpenMacro          ? IDM_MACRO_PACKAGE
                                 : ObjectHasModel(d) != 0 ? IDM_EDIT_SPICE_MODEL
                                                          : IDM_EDIT_DEVICE_DATA);
        return;
    case kKindDataSequencer: EditorWindow.SendCommand(IDM_EDIT_DATA_SEQUENCER); return;
    case kKindInputConnector:
    case kKindOutputConnector: EditorWindow.SendCommand(IDM_EDIT_INPUT_OUTPUT); return;
    case kKindHoist:
    case kKindTravelCart: EditorWindow.EditTravelDistance(d); return;
    case kKindSignalGenerator: EditorWindow.SendCommand(IDM_EDIT_SIGNAL_GENERATOR); return;
    case kKindMultimeter: EditorWindow.SendCommand(IDM_EDIT_MULTIMETER); return;
    default:
        // The model takes precedence; a test point with switch word 0 ends at the general device
        // data.
        if (ObjectHasModel(d)) EditorWindow.SendCommand(IDM_EDIT_SPICE_MODEL);
        else if (d->Kind == kKindTestPoint && Word(d, kSwitchWord) != 0) EditorWindow.SendCommand(IDM_EDIT_TEST_POINT);
        else EditorWindow.SendCommand(IDM_EDIT_DEVICE_DATA);
        return;
    }
}

int DragOrEditLabel(int x, int y, uint32_t t)
{
    ObjList* hit = nullptr;
    Rect32* rect = nullptr;
    int32_t textOffset = 0;
    if (OLHead)
        for (ObjList* d = OLHead->Next; d != OLHead && !hit; d = d->Next) {
            if (!d->Strings || d->Level == -1 || (d->Flags & kFlagDeleted)) continue;
            // The texts are tried in the order label, designation, description, and the first
            // device in the list with a hit wins. rect points into the device record, so the drag
            // below changes the stored position.
            if (LabelShown(d) && TextHit(d, d->LabelRect, x, y)) hit = d, rect = &d->LabelRect, textOffset = d->LabelText;
            else if (DesignationShown(d) && TextHit(d, d->DesignationRect, x, y))
                hit = d, rect = &d->DesignationRect, textOffset = d->DesignationText;
            else if (DescriptionShown(d) && TextHit(d, d->DescriptionRect, x, y))
                hit = d, rect = &d->DescriptionRect, textOffset = d->DescriptionText;
        }
    if (!hit) {
        // A press beside all texts also moves the time on, and so takes part in the timing of the
        // next press.
        LastLabelClickTime = t;
        return 0;
    }
    // The device must be the first selected one from the press before, so this has to be worked
    // out before SelectDeviceAt changes the list.
    const bool twice = SelectedDevices && SelectedDevices->Item == hit && Within(t, LastLabelClickTime);
    if (!twice) LastLabelClickTime = t;
    if (!(hit->Flags & kFlagSelected)) SelectDeviceAt(hit);
    if (twice) {
        EditDeviceByKind(hit);
        return 1;
    }
    (void)textOffset;
    const Rect32 before = *rect;
    // Only a real move marks the circuit as changed; picking a text up and putting it back does
    // not.
    if (EditorWindow.DragDeviceText(hit, rect, x, y) && (rect->left != before.left || rect->top != before.top))
        SetCircuitModified();
    return 1;
}

void SelectKeypad(ObjList* device)
{
    // A click on the keypad that is already active steps its value on; the first click only makes
    // it active.
    if (device && ActiveKeypad == device) {
        if (device->Kind == kKindHexKey) {
            int v = Word(device, kSwitchWord) + 1;
            // The digit wraps from 15 to 0. The character follows it: 9 gives '9' and 10 gives
            // 'A'.
            if (v < 0 || v > 15) v = 0;
            SetWord(device, kSwitchWord, v);
            SetWord(device, kKeyCharWord, v < 10 ? '0' + v : 'A' + v - 10);
        } else {
            int c = Word(device, kKeyCharWord) + 1;
            // The character stays within printable ASCII and wraps from 126, the tilde, to 32, the
            // space.
            if (c < 32 || c > 126) c = 32;
            SetWord(device, kKeyCharWord, c);
            SetWord(device, kSwitchWord, 1);
        }
    } else if (ActiveKeypad) {
        ObjList* old = ActiveKeypad;
        // Cleared before the redraw, so that the old keypad is no longer the active one when it is
        // drawn.
        ActiveKeypad = nullptr;
        EditorWindow.DrawDevice(old, kDrawNormal);
    }
    ActiveKeypad = device;
    if (device) EditorWindow.DrawDevice(device, kDrawNormal);
}

bool TypeIntoKeypad(ObjList* device, int c)
{
    if (!device) return false;
    if (device->Kind == kKindAsciiKey) {
        SetWord(device, kSwitchWord, 1);
        SetWord(device, kKeyCharWord, c);
    } else {
        // The range is checked first because isxdigit is defined only for values of an unsigned
        // char and EOF. A character that is no hex digit changes nothing and returns false.
        if (c < 0 || c > 255 || !std::isxdigit(c)) return false;
        const int upper = std::toupper(c);
        SetWord(device, kKeyCharWord, upper);
        // Subtracting 55 maps 'A', which is 65, to 10 and 'F' to 15.
        SetWord(device, kSwitchWord, upper <= '9' ? upper - '0' : upper - 55);
    }
    EditorWindow.DrawDevice(device, kDrawNormal);
    return true;
}

char FreeLabelLetter()
{
    bool taken[52] = {};
    if (OLHead)
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            // Only live test points at the top level with a switch word other than 0 use up a
            // letter; the rest may repeat one.
            if (d->Kind != kKindTestPoint || Word(d, kSwitchWord) == 0 || d->Level != 0 || (d->Flags & kFlagDeleted))
                continue;
            const char c = GetLabelValue(d)[0];
            // Only the first character counts, so a label such as "Amp" takes the letter A.
            // Capitals fill places 0 to 25 and small letters 26 to 51, which is also the order in
            // which free ones are given out.
            if (c >= 'A' && c <= 'Z') taken[c - 'A'] = true;
            if (c >= 'a' && c <= 'z') taken[26 + c - 'a'] = true;
        }
    for (int i = 0; i < 52; ++i)
        if (!taken[i]) return static_cast<char>(i < 26 ? 'A' + i : 'a' + i - 26);
    return '?';
}

// Gives 1 for a letter that has a model, 0 for none and -1 for X. Callers that test for nonzero
// treat X as having one, so a test for 1 would behave differently.
int DesignatorHasModel(char letter, const char* spiceData)
{
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'A': case 'D': case 'J': case 'M': case 'O': case 'Q': case 'S': case 'U': case 'W': case 'Z':
        return 1;
    case 'C':
    case 'R':
        // A resistor or capacitor has a model only if its data contains %M in either case; null
        // data means none.
        for (const char* p = spiceData; p && *p; ++p)
            if (p[0] == '%' && (p[1] == 'M' || p[1] == 'm')) return 1;
        return 0;
    case 'X':
        return -1;
    default:
        return 0;
    }
}

int ObjectHasModel(const ObjList* device)
{
    if (!device) return 0;
    const char* spice = device->SpiceDataText ? DeviceText(device, device->SpiceDataText) : nullptr;
    return DesignatorHasModel(device->SpiceLetter, spice);
}

const char* NameNoTilde(const char* name)
{
    // The result lives in one static buffer, so the next call overwrites it. A caller that needs
    // two names at once must copy the first.
    static char copy[kNameSize + 1];
    CopyString(copy, name ? name : "");
    const size_t length = std::strlen(copy);
    // One trailing mark is removed, not a run of them: "CLK~~" becomes "CLK~".
    if (length && (copy[length - 1] == '~' || copy[length - 1] == '-')) copy[length - 1] = '\0';
    return copy;
}

double SwitchLevel(const ObjList* device, int state)
{
    double level = state ? 5.0 : 0.0;
    const char* spice = device->SpiceDataText ? DeviceText(device, device->SpiceDataText) : "";
    // Only data that starts with an asterisk carries levels of its own; otherwise the switch gives
    // 5 for on and 0 for off.
    if (spice[0] != '*') return level;
    const char wanted = state ? '1' : '0';
    // Looks for the state's digit directly followed by an equals sign. In "*0=0 1=3.3" state 1
    // skips the first pair and reads 3.3; if the digit is not found, the default level stays.
    for (const char* p = spice + 1; *p; ++p)
        if (p[0] == wanted && p[1] == '=') return ParseEngValue(p + 2);
    return level;
}

void DrawDeviceInCircuit(ObjList* device, int mode)
{
    if (device) EditorWindow.DrawDevice(device, mode);
}
