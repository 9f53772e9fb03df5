// Puts the editor's functions into its slots of the model's notice table:
// the undo step, the selection and the hit tests the netlist uses.
#pragma once

void InstallEditorNotices();
