/*
 * Runs modal dialogs from one table: a launcher names a row, RunDialog builds the window from its
 * template, and the window's procedure passes messages to DialogDefault, which answers them from a
 * row of the same table. FormDialogProc fixes the order for simple forms, with the default handler
 * first and the form's own start-up or commands after it. ModalDialogDepth is shared state:
 * RunDialog raises it around each dialog, and DialogDefault reads it to drop menu accelerators.
 * The remaining helpers place windows and carry text and numbers to and from fields.
 */
#include "shell/dialog_framework_win.h"

#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "model/eng_numbers.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/buttons_3d_win.h"
#include "shell/command_routing_win.h"
#include "shell/dialog_framework.h"
#include "shell/dialog_launchers_win.h"
#include "shell/shell_handles_win.h"
#include "shell/ui_utilities.h"
#include "shell/ui_utilities_win.h"

namespace {

// The side a dialog answers to "ZORToolbarMessage": not docked.
constexpr int kNotDocked = 6;

constexpr int kNetlistButton = 10244, kNetlistButton2 = 10407;

constexpr DialogButton Opens(int id, DialogLauncher launcher)
{
    return DialogButton{id, launcher, 0};
}
// The null launcher is what sends DialogDefault to the help topic.
constexpr DialogButton Help(int id, int topic)
{
    return DialogButton{id, nullptr, topic};
}

// Every dialog of the main program. The About box is the tool-window
// library's and not part of the framework.
const DialogSpec kDialogs[kDialogCount] = {
    {"ACCESSFAULTS", "Access Faults", "circuit faults", 519, {}},
    {"ANALOGSETTINGS", "Settings", "plot window buttons", 319, {}},
    {"CHOOSEHOTKEY", "Device Hot Key Assignments", "hot keys", 668, {}},
    {"CIRCUITDISPLAYDATA", "Circuit Display Data", "IDM_CIRCUIT_DISPLAY_DATA; PREFERENCES button 174", 183, {}},
    {"DB_RUNOPTIONS", "Digital Options", "IDM_DIGITAL_OPTIONS", 312, {}},
    {"DEFAULTDIRECTORIES", "Circuit Directories and Library Files", "PREFERENCES button 10619; scripts", 112, {}},
    {"DEFAULTFAULTVALUES", "Circuit Faults", "circuit faults", 520, {}},
    {"DEVICEDISPLAYDATA", "Device Display Data", "IDM_DEVICE_DISPLAY_DATA", 182, {}},
    {"DEVICEFAULTS", "Device Faults", "circuit faults", 513, {}},
    {"DEVICEPIN", "Edit Pin Number", "pin data", 755, {}},
    {"DEVICESELECTION", "Device Selection", "device library, tool IDM_PARTS", 48, {}},
    {"DEVICESIMULATIONMODE", "Simultaion Mode", "macros", 728, {}},
    {"DIGITALPARAMS", "Digital Model Parameters", "IDM_EDIT_DIGITAL_PARAMS", 740, {}},
    {"EDITBUSNUMBER", "Edit Bus Wire Number", "IDM_EDIT_BUS_WIRE_NUMBER", 130, {}},
    {"EDITBUSWIRE", "Edit Bus Connection", "IDM_EDIT_BUS_CONNECTION", 129, {}},
    {"EDITCIRCUITSCALE", "Circuit Scale", "IDM_DISPLAY_SCALE", 174, {}},
    {"EDITDATASEQ", "Edit Data Sequencer", "IDM_EDIT_DATA_SEQUENCER; editing a device by kind", 310,
     {Opens(kNetlistButton, EditDeviceDataDialog)}},
    {"EDITDELAYBOX", "Edit Delay", "IDM_SET_PROP_DELAYS", 126, {}},
    {"EDITDEVICEDATA", "Edit Device Data", "IDM_EDIT_DEVICE_DATA; the Netlist buttons", 54,
     {Opens(10177, EditDevicePinDataDialog)}},
    {"EDITDEVICEPINDATA", "Edit Device Pin Data", "EDITDEVICEDATA button 10177", 67, {}},
    {"EDITEXPONENTIALDATA", "Edit Exponential Data", "signal generator", 376,
     {Opens(kNetlistButton2, EditDeviceDataDialog)}},
    {"EDITFMSIGNALDATA", "Edit FM Signal Data", "signal generator", 375,
     {Opens(kNetlistButton2, EditDeviceDataDialog)}},
    {"EDITMACROPACKAGE", "Edit Macro", "IDM_MACRO_PACKAGE", 145, {Opens(kNetlistButton2, EditDeviceDataDialog)}},
    {"EDITMODELDATA", "Edit Model Data", "SELECTMODEL", 328, {}},
    {"EDITPIECEWISEDATA", "Edit Piece-Wise Data", "signal generator", 378,
     {Opens(kNetlistButton2, EditDeviceDataDialog)}},
    {"EDITPINNAME", "Edit Input/Output Name", "IDM_EDIT_INPUT_OUTPUT; placing the device", 140,
     {Opens(kNetlistButton, EditDeviceDataDialog)}},
    {"EDITPROMDATA", "Edit PROM/RAM Data", "IDM_EDIT_PROM_RAM", 133,
     {Help(10135, 133), Opens(kNetlistButton, EditDeviceDataDialog)}},
    {"EDITPULSEDATA", "Edit Pulse Data", "signal generator", 377, {Opens(kNetlistButton2, EditDeviceDataDialog)}},
    {"EDITPULSERBOX", "Edit Pulser", "IDM_EDIT_PULSER; editing a device by kind", 309,
     {Opens(kNetlistButton, EditDeviceDataDialog)}},
    {"EDITSCOPENAME", "Edit Scope/Probe Name", "IDM_EDIT_SCOPE_NAME; placing the device", 139,
     {Opens(kNetlistButton, EditDeviceDataDialog)}},
    {"EDITSIGNALGEN", "Edit Signal Generator", "signal generator", 332, {}},
    {"EDITSINEWAVEDATA", "Edit Sine Wave Data", "signal generator", 353,
     {Opens(kNetlistButton2, EditDeviceDataDialog)}},
    {"EDITSPICEOPTINS", "Analog Options - Spice Variables", "IDM_ANALOG_OPTIONS", 330, {}},
    {"EDITTRAVELDISTANCE", "Edit Travel Distance", "editing a device by kind", 492,
     {Opens(kNetlistButton, EditDeviceDataDialog)}},
    {"FINDANDSELECT", "Find and Select", "IDM_FIND_AND_SELECT", 681, {}},
    {"FINDPART", "Find Part", "tool IDM_FIND_PART", 327, {}},
    {"GRIDSETUP", "Grid Setup", "IDM_DRAWING_GRID", 184, {}},
    {"IMPORTEXPORTBOX", "Export Options", "IDM_EXPORT_OPTIONS; PREFERENCES button 10747", 96, {}},
    {"INFODIALOG", "Circuit Information", "IDM_CIRCUIT_INFO", 156, {}},
    {"INTERNALVARIABLES", "Internal Variables", "analog plots", 494, {}},
    {"LIMITEDANALYSIS", "Analog Analyses", "IDM_ANALOG_ANALYSES", 321, {}},
    {"MACROCOPIER", "Macro Copier", "IDM_MACRO_COPIER", 154, {Help(101, 154)}},
    {"MACROLOCK", "Macro Lock", "IDM_MACRO_LOCK", 718, {}},
    {"MACROUTILITY", "Macro Utilities", "IDM_MACRO_UTILITY", 149, {}},
    {"MODELDATA", "Model/Subcircuit Data", "models", 82, {}},
    {"MULTIMETERSELECTION", "Multimeter", "IDM_EDIT_MULTIMETER; placing, editing or clicking the device", 331, {}},
    {"NEWMACRO", "Define New Macro", "IDM_NEW_MACRO; tool IDM_MACRO", 144, {}},
    {"PATTERNEDITOR", "Pattern Editor", "data sequencer", 743, {}},
    {"PREFERENCES", "Preferences", "IDM_PREFERENCES", 107,
     {Opens(10747, ImportExportBoxDialog), Opens(10619, OpenDefaultDirectories),
      Opens(174, CircuitDisplayDataDialog), Opens(10595, SelectColorsDialog)}},
    {"PRINTSCALE", "Print Setup", "IDM_PRINT_SETUP after the printer setup", 102, {}},
    {"REVERTBOX", "Revert", "IDM_REVERT", 92, {}},
    {"RUNTIMETESTPOINTS", "Run-Time Test Point", "IDM_EDIT_TEST_POINT", 680, {}},
    {"SCRIPITEMSELECTION", "Select Item", "scripts", 677, {}},
    {"SCRIPTDOUBLELINEINPUT", "Double Line Input", "scripts", 727, {}},
    {"SCRIPTFUNCTIONS", "Script Functions", "IDM_SCRIPT_FUNCTIONS", 531, {}},
    {"SCRIPTSINGLELINEINPUT", "Single Line Input", "scripts", 678, {}},
    {"SELECTCOLORS", "Select Colors", "IDM_SELECT_COLORS; PREFERENCES button 10595; plot windows", 173, {}},
    // The subcircuit topic (329) is chosen by SELECTMODEL's own procedure.
    {"SELECTMODEL", "Edit/Select Model", "IDM_EDIT_SPICE_MODEL; editing a device by kind", 327,
     {Opens(kNetlistButton2, EditDeviceDataDialog)}},
    {"SUBCIRCUITDATA", "Subcircuit Data", "models", 741, {}},
    {"SYMBOLEDITOR", "Symbol Editor", "symbol editor", 0, {}},
    {"SYMBOLPIN", "Symbol Pin", "symbol editor", 0, {}},
    {"TITLEINFOBOX", "Title Box", "IDM_TITLE_BOX", 185, {}},
    {"VALUEWINDOW", "Value Window", "plot windows", 493, {}},
    {"WAVEFORMLABEL", "Select Waveform Name", "analog plots", 20075, {}},
};

const DialogButton* FindButton(const DialogSpec& spec, int id)
{
    // Slots a row leaves out are zero-filled, so id 0 marks an empty one; without the test a
    // command with id 0 would match it and ask for help on topic 0.
    for (const DialogButton& button : spec.buttons)
        if (button.id != 0 && button.id == id) return &button;
    return nullptr;
}

// Cuts to 16-bit numbers as the placement rules want them.
DialogRect ToDialogRect(const RECT& r)
{
    return DialogRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// A count and not a flag, because one dialog can open another: it goes to 1, then 2, then back to
// 1 while the outer one still runs.
int ModalDialogDepth = 0;

// The enum value is the row index, unchecked. A new dialog needs its DialogId and its table row at
// the same position, or the dialogs after it take a neighbour's template, help topic and buttons.
const DialogSpec& GetDialogSpec(DialogId dialog)
{
    return kDialogs[dialog];
}

int FindDialogByTemplate(const char* templateName)
{
    if (!templateName) return -1;
    for (int i = 0; i < kDialogCount; ++i)
        if (lstrcmpiA(kDialogs[i].templateName, templateName) == 0) return i;
    return -1;
}

// The dialog id only supplies the template name here; help and buttons follow the id that the
// procedure passes to DialogDefault, so a launcher and its procedure must use the same one.
INT_PTR RunDialog(HWND owner, DialogId dialog, const char* templateName, DLGPROC procedure)
{
    const char* name = templateName ? templateName : kDialogs[dialog].templateName;
    // Raised before the call because DialogBoxParamA returns only once the dialog has ended; its
    // messages, WM_INITDIALOG included, arrive with the count already above 0.
    ++ModalDialogDepth;
    const INT_PTR result = DialogBoxParamA(ProgramInstance, name, owner, procedure, 0);
    --ModalDialogDepth;
    // DialogBoxParamA gives -1 when the dialog can't be created, so a procedure must not pass -1
    // to EndDialog: it would bring up this message.
    if (result == -1) {
        UtilMessageBoxId(owner, IDS_CANNOT_CREATE_DIALOG, name, MB_ICONHAND);
        return -1;
    }
    return result;
}

INT_PTR DialogDefault(DialogId dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const DialogSpec& spec = kDialogs[dialog];
    LRESULT result = 0;
    // Goes first: a message it claims is answered with its own result and never reaches the switch
    // below, not even WM_INITDIALOG.
    if (DialogPreProcess(window, message, wParam, lParam, kNotDocked, spec.helpTopic, &result)) return result;
    switch (message) {
    case WM_DRAWITEM:
        return UtilDraw3DButton(window, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        // Controls send their window handle in lParam; menus and accelerators send 0.
        if (lParam == 0) {
            // A menu accelerator reaches a dialog only through a modeless
            // one; while a modal dialog runs it does nothing.
            if (ModalDialogDepth > 0) return FALSE;
            return DoDialogCommand(window, message, wParam, lParam) ? TRUE : FALSE;
        }
        // Other notifications, such as a text change or a list selection, return FALSE and stay
        // with the dialog's procedure, as do clicks on ids that the row doesn't list.
        if (HIWORD(wParam) == BN_CLICKED) {
            const DialogButton* button = FindButton(spec, LOWORD(wParam));
            if (!button) return FALSE;
            if (button->opens) button->opens(window, 0, 0, 0);
            else ShowContextHelp(window, kHelpContext, button->topic);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

INT_PTR FormDialogProc(DialogId dialog, void (*init)(HWND), bool (*command)(HWND, int, int), HWND w, UINT message,
                       WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(dialog, w, message, wParam, lParam);
    // init runs whatever the default handler answered, but that answer is still the one returned:
    // with TRUE, Windows sets the focus afterwards, over a SetFocus made in init.
    if (message == WM_INITDIALOG) {
        init(w);
        return handled;
    }
    // A command the default handler took stops here, so a click on a button listed in the dialog's
    // table row never reaches command.
    if (message != WM_COMMAND || handled) return handled;
    return command(w, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
}

bool OkCancelCommand(HWND dialog, int id, void (*accept)(HWND))
{
    if (id == IDOK) accept(dialog);
    else if (id == IDCANCEL) EndDialog(dialog, IDCANCEL);
    else return false;
    return true;
}

void CentreDialog(HWND dialog)
{
    RECT frame{}, box{};
    // Without a main window the frame stays all zero; centring then gives a negative corner, which
    // is raised to 0, and the dialog goes to the screen's top-left corner.
    if (MainWindow) GetWindowRect(MainWindow, &frame);
    GetWindowRect(dialog, &box);
    int x, y;
    CentredDialogOrigin(ToDialogRect(frame), ToDialogRect(box), &x, &y);
    MoveWindow(dialog, x, y, box.right - box.left, box.bottom - box.top, FALSE);
}

void PlaceDialogAtCursor(HWND dialog)
{
    RECT box{};
    GetWindowRect(dialog, &box);
    const int width = box.right - box.left, height = box.bottom - box.top;
    POINT mouse{};
    GetCursorPos(&mouse);
    RECT client{};
    if (CircuitWindow) {
        // The placement rule works in client pixels, while GetCursorPos and MoveWindow use screen
        // coordinates here, so the point is converted now and the result converted back below.
        ScreenToClient(CircuitWindow, &mouse);
        GetClientRect(CircuitWindow, &client);
    }
    POINT origin{};
    int x, y;
    // With no circuit window the client size is 0 by 0, so both coordinates end at 0, the screen's
    // top-left corner.
    DialogOriginAtMouse(mouse.x, mouse.y, width, height, client.right, client.bottom, &x, &y);
    origin.x = x;
    origin.y = y;
    if (CircuitWindow) ClientToScreen(CircuitWindow, &origin);
    MoveWindow(dialog, origin.x, origin.y, width, height, TRUE);
    ShowWindow(dialog, SW_SHOW);
}

int GetDlgItemTrimmed(HWND dialog, int item, char* buffer, int size)
{
    if (size <= 0) return 0;
    // Emptied first so that a failed read leaves an empty string to trim and measure, and not
    // whatever the caller's buffer held.
    buffer[0] = '\0';
    GetDlgItemTextA(dialog, item, buffer, size);
    TrimSpaces(buffer);
    return lstrlenA(buffer);
}

int GetDlgItemChar(HWND dialog, int item, char buffer[8])
{
    // The compiler doesn't enforce the array size in the signature, so the caller must really
    // supply 8 bytes.
    GetDlgItemTrimmed(dialog, item, buffer, 8);
    return DlgCharFieldLength(buffer);
}

void SetDlgItemEng(HWND dialog, int item, double value, char mode)
{
    char text[32];
    // The value passes through float, so about seven significant digits survive: 123456789 is
    // handed on as 123456792.
    FormatEngValue(static_cast<float>(value), text, mode);
    SetDlgItemTextA(dialog, item, text);
}

void StepDlgItemInt(HWND dialog, int item, WPARAM code, int low, int high)
{
    BOOL read = FALSE;
    int value = static_cast<int>(GetDlgItemInt(dialog, item, &read, FALSE));
    // An empty field counts as low: with low 1, line up then shows 2 and line down shows 1. The
    // read is unsigned, so a negative number fails and counts as low too.
    if (!read) value = low;
    if (LOWORD(code) == SB_LINEUP && value < high) ++value;
    else if (LOWORD(code) == SB_LINEDOWN && value > low) --value;
    SetDlgItemInt(dialog, item, static_cast<UINT>(value), FALSE);
}

double GetDlgItemEng(HWND dialog, int item)
{
    // Room for 14 characters and the terminator; longer text is cut before it is parsed, so
    // 0.1234567890123 loses its final 3.
    char text[15];
    GetDlgItemTrimmed(dialog, item, text, sizeof text);
    return ParseEngValue(text);
}

// The topic repeats the one in the MACROCOPIER row, so the two have to change together; the same
// holds for ShowPromDataHelp and the EDITPROMDATA row.
INT_PTR CALLBACK ShowMacroCopierHelp(HWND window, UINT, WPARAM, LPARAM)
{
    ShowContextHelp(window, kHelpContext, 154);
    return TRUE;
}

INT_PTR CALLBACK ShowPromDataHelp(HWND window, UINT, WPARAM, LPARAM)
{
    ShowContextHelp(window, kHelpContext, 133);
    return TRUE;
}

// The null template selects the table's own name, and the caller gets RunDialog's result
// unchanged, -1 included.
INT_PTR MultimeterSelectionDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgMultimeterSelection, nullptr, MultimeterSelectionDlgProc);
}

INT_PTR LimitedAnalysisDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgLimitedAnalysis, nullptr, LimitedAnalysisDlgProc);
}
