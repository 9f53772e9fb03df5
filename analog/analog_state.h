// Global state of the analog simulation. The analysis settings and saved
// plot windows a circuit file carries are in model/circuit_settings.h.
#pragma once
#include <string>

struct ResultPlot;

// The plots of the last load, last plot of the file first; null when none.
extern ResultPlot* ResultPlots;
// The reader's log "raw.txt": a file layer slot open only while a load
// runs, else kNoRawLog (the messages then go nowhere).
constexpr int kNoRawLog = -1;
extern int RawLog;
// The current plot window's slot; negative when there is none.
extern int CurrentPlotWindow;

// The default transient's time scale: cycles of the slowest source shown,
// and points computed per cycle (the settings file keeps both).
extern int TranCyclesDisplayed;
extern int TranPointsPerCycle;
// The legend and probe labels name each trace by its vector; off, by a
// letter from A for the newest (the settings file keeps it).
extern int DisplayVariableNames;

// ---- The netlist writer ------------------------------------------------
// DVCC, DVDD and DGND: the node each supply is on (-1: none yet) and whether
// a voltage source is still to be made for it. Reset for every netlist from
// DvccText, DvddText and DgndText.
struct DigitalSupply {
    int node;
    int pending;
};
constexpr int kDigitalSupplyCount = 3;
extern DigitalSupply DigitalSupplies[kDigitalSupplyCount];

// ---- Model selection and the model editor ------------------------------
// The model being selected or edited: its polarity ('N', 'P' or 0), its
// model letter (upper case) and its name without the letter.
struct ModelSelectionState {
    char polarity;
    char letter;
    char SelectedModelName[256];
};
extern ModelSelectionState ModelSelection;
// The entry name of the selected model in its file: the letter and the name.
std::string ModelEntryName();
// The "type:" or "alias:" clause of the row being edited; the file's default
// model (without its letter); the comment line above the edited entry; the
// base name of an alias model's comment rows and how many were read.
extern std::string ModelClauseText;
extern std::string DefaultModelName;
extern std::string ModelEntryComment;
extern std::string AliasBaseName;
extern int AliasRowCount;
// Whether an alias row is selected, the selected row of the model list, and
// whether an editor changed the selected model's text.
extern int ModelAliasSelected;
extern int ModelListIndex;
extern int ModelTextChanged;
