// The question before a changed circuit or macro is closed or replaced.
#pragma once
#include "model/ui_seam.h"

// Returns kUiIdYes (saved), kUiIdNo (go on without saving) or kUiIdCancel
// (stop: nothing may be discarded).
int AskSaveChanges(UiHandle owner);
