// The handlers MainCommand runs, by the menu they belong to. Each takes the
// window that received the command and the command id, and reports its own
// failures. Those still to be built are in command_handlers_pending.cpp.
#pragma once
#include "model/ui_seam.h"

// Completion commands of the circuit-file converter and the simulator.
void ConverterFailedCommand(UiHandle window, int id);
void ConverterDoneCommand(UiHandle window, int id);
void SimulatorNoResultsCommand(UiHandle window, int id);
void SimulatorErrorReportCommand(UiHandle window, int id);
void SimulatorResultsCommand(UiHandle window, int id);
// Tool-bar commands without a menu item.
void FindPartCommand(UiHandle window, int id);
void PartsToolCommand(UiHandle window, int id);
void MacroToolCommand(UiHandle window, int id);

// File menu.
void NewCommand(UiHandle window, int id);
void OpenCommand(UiHandle window, int id);
void CloseCommand(UiHandle window, int id);
void MergeCommand(UiHandle window, int id);
void SaveCommand(UiHandle window, int id);
void SaveAsCommand(UiHandle window, int id);
void ExportCircuitCommand(UiHandle window, int id);
void ExportWaveformsCommand(UiHandle window, int id);
void PrintSetupCommand(UiHandle window, int id);
void PrintCircuitCommand(UiHandle window, int id);
void PrintWaveformsCommand(UiHandle window, int id);
void ExitCommand(UiHandle window, int id);

// Edit menu.
void UndoCommand(UiHandle window, int id);
void CutCommand(UiHandle window, int id);
void CopyCommand(UiHandle window, int id);
void PasteCommand(UiHandle window, int id);
void MoveCommand(UiHandle window, int id);
void DeleteItemsCommand(UiHandle window, int id);
void DuplicateCommand(UiHandle window, int id);
void SelectAllCommand(UiHandle window, int id);
void CopyCircuitCommand(UiHandle window, int id);
void CopyWaveformsCommand(UiHandle window, int id);
void RefreshScreenCommand(UiHandle window, int id);
void RotateCommand(UiHandle window, int id);
void MirrorCommand(UiHandle window, int id);
void StraightenWiresCommand(UiHandle window, int id);
void PlaceLabelsCommand(UiHandle window, int id);
void SetAutoDesignationCommand(UiHandle window, int id);
void RunTimeTestPointCommand(UiHandle window, int id);
void EditSpiceModelCommand(UiHandle window, int id);
void EditSignalGeneratorCommand(UiHandle window, int id);
void GroupSelectedPartsCommand(UiHandle window, int id);
void SelectFontCommand(UiHandle window, int id);
// Macro commands that tools, dialogs and the editor send.
void SaveMacroCommand(UiHandle window, int id);
void ExpandMacroCommand(UiHandle window, int id);
// Macros submenu of the Devices popup.
void SaveAsciiLibraryCommand(UiHandle window, int id);
void ConvertAsciiLibraryCommand(UiHandle window, int id);

// Options menu.
void RepeatOnCommand(UiHandle window, int id);
void AutoRefreshCommand(UiHandle window, int id);
void AutoDesignationCommand(UiHandle window, int id);
void DisplayVariableNamesCommand(UiHandle window, int id);
void ScopeProbeCommand(UiHandle window, int id);
void ArrowWireCommand(UiHandle window, int id);
// The eight cursor tools, IDM_CURSOR_TOOL_FIRST to IDM_CURSOR_TOOL_LAST.
void CursorToolCommand(UiHandle window, int id);
void SimulationModeCommand(UiHandle window, int id);
void ResetSimulationCommand(UiHandle window, int id);
void StepSimulationCommand(UiHandle window, int id);
void RunSimulationCommand(UiHandle window, int id);
void TraceOnCommand(UiHandle window, int id);
void WaveformsCommand(UiHandle window, int id);
// Run in analog mode: the results shown, hidden or reloaded, or the netlist
// written and ZEPHRAN started; changed: the circuit changed since its
// results were made, as it was when Run began.
void RunAnalogSimulation(UiHandle window, bool changed);
// Waveforms in digital mode: the waveform window opened, raised or closed.
void DigitalWaveformsCommand(UiHandle window);

// View menu.
void NormalSizeCommand(UiHandle window, int id);
void FitToWindowCommand(UiHandle window, int id);
void ShowPinDotsCommand(UiHandle window, int id);
void ShowBusLabelsCommand(UiHandle window, int id);
void ShowPageBreaksCommand(UiHandle window, int id);
void ShowNodeNumbersCommand(UiHandle window, int id);
void ShowPropDelaysCommand(UiHandle window, int id);
void CascadeWindowsCommand(UiHandle window, int id);
void TileWindowsCommand(UiHandle window, int id);

// Services of neighbours that the router and the menus call; those not yet
// built do nothing (command_handlers_pending.cpp) until their owner moves
// the definition, and this declaration, into its own folder.
// Closes the circuit (with a null window: without asking to save it).
void CloseCircuit(UiHandle window);
