// The program's command line: its switches and the circuit file it names.
#pragma once

constexpr int kCommandPathSize = 256;

struct CommandLineOptions {
    int NoWarnSave;
    int NoExit;
    int Project;
    int NoMaximize;
    int RunSim;
    // The circuit to read at start-up, cut just behind its ".CKT"; empty
    // when the command line names none.
    char CircuitFile[kCommandPathSize];
};

// Reads the raw command line (without the program name). Switches count only
// as whole words outside the circuit-file argument, so a folder called
// "Project" or "RunSims" in the path turns nothing on.
void ParseCommandLine(const char* commandLine, CommandLineOptions* options);
