// What the netlist writer carries from device to device while it writes one
// netlist: the output, the line being built, the node tables and the
// problems found so far. The template expansion and the analysis lines read
// and update it.
#pragma once
#include <cstdint>
#include <string>

#include "model/ui_seam.h"

// The device line may grow past the classic 512 characters (repeated
// markers), but never past this.
constexpr size_t kNetlistLineCap = 64 * 1024;
constexpr int kUsedModelListSize = 4096;

// Device problem bits; the writer ORs them into its report mask.
constexpr uint32_t kProblemBusData = 0x2;
constexpr uint32_t kProblemLabel = 0x4;
constexpr uint32_t kProblemDesignation = 0x8;
constexpr uint32_t kProblemPackage = 0x10;
constexpr uint32_t kProblemCommand = 0x20;
constexpr uint32_t kProblemNodeIndex = 0x80;
constexpr uint32_t kProblemModelList = 0x800;
constexpr uint32_t kProblemAcSource = 0x1000;
constexpr uint32_t kProblemDcSource = 0x2000;
constexpr uint32_t kProblemValue = 0x4000;
constexpr uint32_t kProblemDescription = 0x10000;
constexpr uint32_t kProblemIncludeFile = 0x80000000u;

struct NetlistState {
    int file = -1;            // file-layer reference of the netlist; -1 = none
    int fileError = 0;        // first file error of the netlist
    std::string line;         // the line being built, ends with CR LF
    // NodeFlags rows 0 to 3, nodeCount entries each (null before the pin pass).
    const uint16_t* nodeFlags = nullptr;
    int nodeCount = 0;
    int groundNode = 0;       // the writer's copy of GroundNode
    char usedModels[kUsedModelListSize] = {};  // the UsedModelList
    uint32_t problemMask = 0; // the global mask
    int acSourceCount = 0;
    UiHandle owner = nullptr;
    std::string circuitFolder;  // DirectoryOf(CircuitFileRecord.path)
};

// Adds text to the line, never past kNetlistLineCap.
void AppendLine(NetlistState& state, const char* text);
void AppendLine(NetlistState& state, char c);
// Writes bytes to the netlist unless a file error already happened.
void WriteNetlistText(NetlistState& state, const char* text);
