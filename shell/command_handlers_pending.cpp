// Command handlers and the shell's services still to be built: each keeps its
// final name and does nothing yet. Whoever builds one moves it into its own
// file and deletes its line here.
#include "shell/command_handlers.h"

void ConverterFailedCommand(UiHandle, int) {}
void ConverterDoneCommand(UiHandle, int) {}
void NewCommand(UiHandle, int) {}
void OpenCommand(UiHandle, int) {}
void CloseCommand(UiHandle, int) {}
void MergeCommand(UiHandle, int) {}
void SaveCommand(UiHandle, int) {}
void SaveAsCommand(UiHandle, int) {}
void ExportCircuitCommand(UiHandle, int) {}
void ExportWaveformsCommand(UiHandle, int) {}
void PrintSetupCommand(UiHandle, int) {}
void PrintCircuitCommand(UiHandle, int) {}
void PrintWaveformsCommand(UiHandle, int) {}
void ExitCommand(UiHandle, int) {}
void CutCommand(UiHandle, int) {}
void CopyCommand(UiHandle, int) {}
void PasteCommand(UiHandle, int) {}
void MoveCommand(UiHandle, int) {}
void DuplicateCommand(UiHandle, int) {}
void CopyCircuitCommand(UiHandle, int) {}
void CopyWaveformsCommand(UiHandle, int) {}
void RefreshScreenCommand(UiHandle, int) {}
void RotateCommand(UiHandle, int) {}
void MirrorCommand(UiHandle, int) {}
void StraightenWiresCommand(UiHandle, int) {}
void PlaceLabelsCommand(UiHandle, int) {}
void SetAutoDesignationCommand(UiHandle, int) {}
void RunTimeTestPointCommand(UiHandle, int) {}
void EditSpiceModelCommand(UiHandle, int) {}
void SelectFontCommand(UiHandle, int) {}
void SaveMacroCommand(UiHandle, int) {}
void ExpandMacroCommand(UiHandle, int) {}
void SaveAsciiLibraryCommand(UiHandle, int) {}
void ConvertAsciiLibraryCommand(UiHandle, int) {}
void RepeatOnCommand(UiHandle, int) {}
void AutoRefreshCommand(UiHandle, int) {}
void AutoDesignationCommand(UiHandle, int) {}
void DisplayVariableNamesCommand(UiHandle, int) {}
void ScopeProbeCommand(UiHandle, int) {}
void ArrowWireCommand(UiHandle, int) {}
void DigitalWaveformsCommand(UiHandle) {}
void NormalSizeCommand(UiHandle, int) {}
void FitToWindowCommand(UiHandle, int) {}
void ShowPinDotsCommand(UiHandle, int) {}
void ShowBusLabelsCommand(UiHandle, int) {}
void ShowPageBreaksCommand(UiHandle, int) {}
void ShowNodeNumbersCommand(UiHandle, int) {}
void ShowPropDelaysCommand(UiHandle, int) {}

// Closing the circuit comes with the file commands; until then it does
// nothing.
void CloseCircuit(UiHandle) {}
