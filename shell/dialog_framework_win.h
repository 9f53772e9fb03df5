// The dialog framework: every dialog of the program is modal, built from a
// resource template named in capitals, started by a launcher and backed by
// a default handler that every dialog procedure calls for each message it
// does not handle. One table holds each dialog's template, caption, opener,
// help topic and the extra buttons its default handler answers.
#pragma once
#include <windows.h>

// The dialogs of the table, in its order.
enum DialogId {
    kDlgAccessFaults, kDlgAnalogSettings, kDlgChooseHotKey, kDlgCircuitDisplayData, kDlgDbRunOptions,
    kDlgDefaultDirectories, kDlgDefaultFaultValues, kDlgDeviceDisplayData, kDlgDeviceFaults, kDlgDevicePin,
    kDlgDeviceSelection, kDlgDeviceSimulationMode, kDlgDigitalParams, kDlgEditBusNumber, kDlgEditBusWire,
    kDlgEditCircuitScale, kDlgEditDataSeq, kDlgEditDelayBox, kDlgEditDeviceData, kDlgEditDevicePinData,
    kDlgEditExponentialData, kDlgEditFmSignalData, kDlgEditMacroPackage, kDlgEditModelData,
    kDlgEditPiecewiseData, kDlgEditPinName, kDlgEditPromData, kDlgEditPulseData, kDlgEditPulserBox,
    kDlgEditScopeName, kDlgEditSignalGen, kDlgEditSineWaveData, kDlgEditSpiceOptions, kDlgEditTravelDistance,
    kDlgFindAndSelect, kDlgFindPart, kDlgGridSetup, kDlgImportExportBox, kDlgInfoDialog,
    kDlgInternalVariables, kDlgLimitedAnalysis, kDlgMacroCopier, kDlgMacroLock, kDlgMacroUtility,
    kDlgModelData, kDlgMultimeterSelection, kDlgNewMacro, kDlgPatternEditor, kDlgPreferences,
    kDlgPrintScale, kDlgRevertBox, kDlgRunTimeTestPoints, kDlgScriptItemSelection,
    kDlgScriptDoubleLineInput, kDlgScriptFunctions, kDlgScriptSingleLineInput, kDlgSelectColors,
    kDlgSelectModel, kDlgSubcircuitData, kDlgSymbolEditor, kDlgSymbolPin, kDlgTitleInfoBox, kDlgValueWindow,
    kDlgWaveformLabel,
    kDialogCount
};

// The command form of a launcher has a dialog procedure's arguments, so
// menu tables and buttons call it directly; the arguments after the owner
// are ignored.
using DialogLauncher = INT_PTR (*)(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);

// An extra button of a default handler: it opens a dialog, or a help topic.
struct DialogButton {
    int id;
    DialogLauncher opens;
    int topic;
};

struct DialogSpec {
    const char* templateName;
    const char* caption;
    const char* openedBy;  // what opens it, for a reader of the table
    int helpTopic;         // 0: the dialog handles help itself
    DialogButton buttons[4];
};

const DialogSpec& GetDialogSpec(DialogId dialog);
// The dialog of a template name (compared case-insensitively), or -1.
int FindDialogByTemplate(const char* templateName);

// The launchers. The named form takes a template that, when not null,
// replaces the dialog's own; both give what EndDialog passed, or -1 after
// "Cannot create dialog box" with the template's name.
INT_PTR RunDialog(HWND owner, DialogId dialog, const char* templateName, DLGPROC procedure);

// The default handler of a dialog: help (ZORHelpMessage, F1, help mode,
// the help cursor), the dock side answer, owner-drawn 3-D buttons,
// WM_INITDIALOG and the dialog's extra buttons. Procedures return its
// result for every message they leave.
INT_PTR DialogDefault(DialogId dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The shape of a form's procedure: the default handler first; then the
// dialog's own start-up, or its commands (id and notification code; true
// when handled) when the handler left them.
INT_PTR FormDialogProc(DialogId dialog, void (*init)(HWND), bool (*command)(HWND, int, int), HWND w, UINT message,
                       WPARAM wParam, LPARAM lParam);
// The commands of a dialog with only OK and Cancel: OK runs accept (which
// ends the dialog, or reports a field and keeps it open), Cancel ends it
// with 2; false for any other command.
bool OkCancelCommand(HWND dialog, int id, void (*accept)(HWND));
// Nonzero while a modal dialog of the framework runs.
extern int ModalDialogDepth;

// Placement on WM_INITDIALOG.
void CentreDialog(HWND dialog);
void PlaceDialogAtCursor(HWND dialog);

// Field helpers of the dialog procedures.
int GetDlgItemTrimmed(HWND dialog, int item, char* buffer, int size);
// A one-character field: the trimmed text (at most 7 characters) and its
// length when it starts with a letter or a digit, else 0.
int GetDlgItemChar(HWND dialog, int item, char buffer[8]);
void SetDlgItemEng(HWND dialog, int item, double value, char mode);
// The scroll bar beside a number field: line up adds one, line down takes
// one, within low to high.
void StepDlgItemInt(HWND dialog, int item, WPARAM code, int low, int high);
double GetDlgItemEng(HWND dialog, int item);

// Help buttons with a dialog procedure's signature.
INT_PTR CALLBACK ShowMacroCopierHelp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ShowPromDataHelp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Launchers of the framework's own dialogs (command form).
INT_PTR MultimeterSelectionDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LimitedAnalysisDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
