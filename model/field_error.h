// The standard reaction to a bad dialog field.
#pragma once
#include "model/ui_seam.h"

// A negative id only beeps; otherwise the text (or, without one, message
// id) is shown with an exclamation icon. Then the symbol editor's text box,
// where the dialog has one, is selected whole, and the focus goes to the
// given control.
void DialogFieldError(UiHandle dialog, const char* text, int id, int control);
