// The Internal Variables list: a device probe that asks for variables
// rather than one vector (the all-variables device, a subcircuit) lets the
// user pick one of the current plot's vectors. The request goes to the
// dialog and the chosen name comes back through one shared text.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct ResultPlot;

constexpr size_t kInternalVariablesTextSize = 256;
// In: the request ("ALL", or words separated by commas); out: the chosen
// vector's name, empty when the user cancelled.
extern char InternalVariablesText[kInternalVariablesTextSize];

// The vectors the request lists, in plot order: every one for "ALL";
// otherwise, for each word, each vector with a whole run of letters and
// digits in its name equal to the word (no case), once per matching word.
std::vector<std::string> InternalVariableNames(const ResultPlot* plot, const char* request);
