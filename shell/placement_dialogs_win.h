// Fills the placement dialog table and the editor's test-point dialog slot
// with the program's dialog launchers.
#pragma once

void InstallPlacementDialogs();
