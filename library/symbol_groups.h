// SYMBOLDB.DAT: groups of library symbols that may replace one another in
// a circuit (their connectable pins lie in the same places), one library
// name a line, a group ended by an empty line or a ';' line.
#pragma once

// 1 when one group of SYMBOLDB.DAT (looked up as the data files are) names
// both entries, compared with a trailing '~' ignored; 0 otherwise, also
// when the file cannot be read.
int SymbolsShareGroup(const char* oldName, const char* newName);
