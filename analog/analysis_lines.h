// The lines of a netlist that steer the run: the analyses, the default
// transient taken from the circuit's sources, and the ".SAVE" lines.
#pragma once
#include <cstddef>
#include <cstdint>

#include "analog/netlist_state.h"
#include "model/circuit_settings.h"

// analysisMask bits of AnalysisSettings.
constexpr uint32_t kAnalysisOp = 0x1;
constexpr uint32_t kAnalysisDc = 0x4;
constexpr uint32_t kAnalysisAc = 0x8;
constexpr uint32_t kAnalysisTran = 0x10;
constexpr uint32_t kAnalysisDefaults = 0x800;
// analysisFlags bits.
constexpr uint32_t kAnalysisProbe = 0x1;
constexpr uint32_t kAnalysisUic = 0x2;

const char* SweepTypeName(int sweepKind);

// The first independent source (supply, generator, DC source, or a SPICE
// part of letter I or V) that is not deleted and whose designation is the
// text (either case); null when none.
struct ObjList;
ObjList* FindSourceByDesignation(const char* designation);
// The line of one analysis of AnalysisSettings into buffer; empty when the
// analysis is not selected. With problems, a missing source turns the line
// into a comment after an explanation and sets 0x1000 (AC) or 0x2000 (DC).
void FormatAnalysisLine(char* buffer, size_t size, uint32_t* problems, uint32_t bit,
                        int acSourceCount);
// 1 when nothing in the circuit changes with time (no sequencer, generator,
// transmission line, no J K M Q X Z device).
int CircuitIsStatic();
// Chooses the transient from the circuit's sources; circuitFolder finds the
// PWL files named by generators.
void DefaultTransient(AnalysisSettingsRecord& settings, const char* circuitFolder);
// The ".SAVE" lines of node voltages and device vectors; 0 or a file error.
int WriteSaveLines(NetlistState& state);
