// Fills the editor's window seam (editor_seam.h) with the circuit window,
// the mouse and the main frame's menu; the shell fills the slots it
// answers itself.
#pragma once

void InstallEditorWindowSeam();
