// The launchers of the program's dialogs in the command form, by the menu
// command or button that opens them, and the dialog procedures the
// framework's own launchers start. Those still to be built do nothing
// (dialog_launchers_pending_win.cpp) until their owner moves them.
#pragma once
#include <windows.h>

#include "model/file_layer.h"

struct ObjList;

INT_PTR RevertBoxDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ImportExportBoxDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ShowScriptFunctions(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenPreferences(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditDelayBoxDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditBusWireDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditBusNumberDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditDeviceDataDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditDevicePinDataDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
// Edit Pin Number on the row DialogTextParam points at.
INT_PTR OpenDevicePin(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenDigitalParams(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenRunTimeTestPoints(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditPromDataDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditPulserBoxDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditTravelDistanceDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditPinNameDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditDataSeqDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditScopeNameDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR NewMacroDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditMacroPackageDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenMacroLock(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenMacroUtility(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR MacroCopierDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenCircuitInfo(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR DbRunOptionsDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditSpiceOptionsDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR SelectColorsDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EditCircuitScaleDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenFindAndSelect(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR DeviceDisplayDataDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CircuitDisplayDataDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR GridSetupDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TitleInfoBoxDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OpenDefaultDirectories(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
// The model parameter editor (EDITMODELDATA) of the selected model: 1 OK,
// 2 Cancel or failure, 3 when the model letter has no parameter table (the
// caller opens the subcircuit editor instead), -1 when it cannot be created.
INT_PTR EditModelDataDialog(HWND owner);
// The Edit/Select Model dialog (SELECTMODEL) for the first selected device.
INT_PTR SelectModelDialog(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);
// The Subcircuit Data text editor (SUBCIRCUITDATA) of the selected model:
// 1 when the text was saved (the model letter is then 0), 2 otherwise.
INT_PTR OpenSubcircuitData(HWND owner);
// The Model/Subcircuit Data linking dialog (MODELDATA) for ModelDataNode's
// library entry: 1 without one, else how the dialog ended.
INT_PTR OpenModelData(HWND owner);

// The fault dialogs. OpenAccessFaults asks for the circuit's fault password
// before a protected action: 1 when it was accepted, 2 when the dialog was
// cancelled or ended otherwise, -1 when it could not be created; callers go
// on only on 1.
INT_PTR OpenAccessFaults(HWND owner);
INT_PTR OpenDeviceFaults(HWND owner);
INT_PTR OpenDefaultFaultValues(HWND owner);

// The signal generator editor of the first selected signal generator.
void EditSignalGenerator();
// Opens a macro for editing in the work area: the device's macro (name
// empty) or the named one of the library; 1 when it was opened.
int ExpandMacro(HWND owner, FileRecord library, const char* name, ObjList* device);

// Dialog procedures of neighbours that the framework's launchers start.
INT_PTR CALLBACK MultimeterSelectionDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LimitedAnalysisDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
