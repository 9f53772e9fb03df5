// The run of the outside analog simulator ZEPHRAN: its command line and
// start, the tag that ties its one completion to the run that started it,
// the files it leaves beside the circuit, the side file that updates the
// run-time test points, and the script's road that waits for the end.
#pragma once
#include <string>

// 1 when the ".NET" file was written by the program for this run (its
// completion deletes it), 0 when a script gave the netlist.
extern int NetlistWritten;
// The last completion command id (IDM_SIM_NO_RESULTS to IDM_SIM_RESULTS).
extern int SimCompletionId;
// The tag of the run whose completion the program waits for; 0 none.
extern long SimRunTag;

// Deletes the ".NET" file when the program wrote it, the ".SIM" file and
// ZEPHRAN's ".ZTAG" claim of the results.
void DeleteSimulatorFiles(const char* circuitPath);
// Deletes the ".RAW" and ".ERR" files: results that no longer fit the circuit.
void DeleteRawAndErrFiles(const char* circuitPath);
// Applies the ".$$$" file to the run-time test points and deletes it.
void ApplySimulatorSideFile();

// Selects every device the current mode cannot simulate (the selection is
// emptied first); 1 when there is none.
int SelectUnsimulatableItems();

// ZEPHRAN's command line: the program, quoted but on Win32s, the netlist
// path, a blank and the circuit's ".RAW" path, then " :" and extra when
// extra is not empty.
std::string SimulatorCommandLine(const char* netlistPath, const char* extra);
// Starts ZEPHRAN as a new run with a new tag: the start's code (32 or more
// when it started).
unsigned StartSimulatorRun(const std::string& commandLine);
// Tells the user why ZEPHRAN did not start: the text of the start's code,
// or 5087 with the code.
void ReportSimulatorStartFailure(unsigned code);
// Whether a completion with the tag belongs to the run the program waits
// for (the circuit it ran still the current one); taking it ends the wait.
bool TakeSimulatorCompletion(long tag);
// From now on the current run's completion is dropped (the circuit it ran
// was closed or another one opened).
void ForgetSimulatorRun();

// The script's road: starts ZEPHRAN on the given netlist path (or the
// circuit's, with " :" and the text after a leading '+') without writing
// a netlist, and dispatches messages until the run's completion arrives.
// 1 when it brought results; -33 when it ended without them, ZEPHRAN ended
// without a completion, or the program is quitting; the negated start code
// when it did not start; -1 outside analog mode; -4 for an empty circuit.
int RunSimulatorAndWait(const char* text);
