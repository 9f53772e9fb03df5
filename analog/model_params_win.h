// The parameter list box (10404), its value field (10405) and Enter button
// (10409), shared by the model editor and the analog options.
#pragma once
#include <windows.h>

#include "analog/model_params.h"

// Sets the list's tab stops and shows its rows, keeping the selection.
void ShowParamList(HWND dialog, const ParamList& list);
// Handles a command of the list or the Enter button: a selected row's value
// goes into the value field; Enter checks the typed value and puts it into
// the row. Returns 1 when it handled the command.
int EditModelParamField(HWND dialog, int command, int notify, ParamList* list);
