// The definitions of the models and subcircuits a netlist uses, copied from
// their library files at the end of the netlist.
#pragma once

struct NetlistState;

// Copies every entry of the state's used-model list (and the subcircuits
// they use, appended while it runs). What cannot be found stands in the
// netlist as a comment, its devices are selected and the problem mask
// says so.
void WriteModelSection(NetlistState& state);
