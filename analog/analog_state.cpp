/*
 * Defines the analog simulation's shared globals with their start values, and joins the selected
 * model's letter and name into its entry name.
 */
#include "analog/analog_state.h"

ResultPlot* ResultPlots = nullptr;
int RawLog = kNoRawLog;
int CurrentPlotWindow = -2;
int TranCyclesDisplayed = 5;
int DisplayVariableNames = 0;
int TranPointsPerCycle = 50;
DigitalSupply DigitalSupplies[kDigitalSupplyCount] = {{-1, 0}, {-1, 0}, {-1, 0}};

ModelSelectionState ModelSelection = {0, 0, ""};
std::string ModelClauseText;
std::string DefaultModelName;
std::string ModelEntryComment;
std::string AliasBaseName;
int AliasRowCount = 0;
int ModelAliasSelected = 0;
int ModelListIndex = 0;
int ModelTextChanged = 0;

std::string ModelEntryName()
{
    std::string name;
    // A zero letter must be skipped: appended, it would put a NUL before the name.
    if (ModelSelection.letter) name += ModelSelection.letter;
    return name + ModelSelection.SelectedModelName;
}
