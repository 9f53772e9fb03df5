// Command handlers and the shell's services still to be built: each keeps its
// final name and does nothing yet. Whoever builds one moves it into its own
// file and deletes its line here.
#include "shell/command_handlers.h"

void SimulatorNoResultsCommand(UiHandle, int) {}
void SimulatorErrorReportCommand(UiHandle, int) {}
void SimulatorResultsCommand(UiHandle, int) {}
void RotateCommand(UiHandle, int) {}
void MirrorCommand(UiHandle, int) {}
void StraightenWiresCommand(UiHandle, int) {}
void PlaceLabelsCommand(UiHandle, int) {}
void RunTimeTestPointCommand(UiHandle, int) {}
void EditSpiceModelCommand(UiHandle, int) {}
void EditSignalGeneratorCommand(UiHandle, int) {}
void SaveMacroCommand(UiHandle, int) {}
void ExpandMacroCommand(UiHandle, int) {}
void SaveAsciiLibraryCommand(UiHandle, int) {}
void ConvertAsciiLibraryCommand(UiHandle, int) {}
void WaveformsCommand(UiHandle, int) {}
void RunAnalogSimulation(UiHandle) {}
void CascadeWindowsCommand(UiHandle, int) {}
void TileWindowsCommand(UiHandle, int) {}

void WindowMenuCommand(int) {}
unsigned PlotWindowFlags(int) { return 0; }
