// The "Project" switch of the command line: the user picks the settings
// file the program starts with.
#pragma once
#include "model/ui_seam.h"

// Asks for the settings file until one that can be read is chosen. Returns
// 1 with ProjectFilePath set, 0 when the user gives up.
int ChooseProjectFile(UiHandle owner);
