// The list of the byte data dialogs (EDITDATASEQ, EDITPROMDATA): one row
// per address, in hex or binary, and the pattern editor the sequencer opens.
#pragma once
#include <windows.h>

// Empties the list and adds a row for each address from first to end - 1.
void FillSeqRows(HWND dialog, const unsigned char* bytes, int first, int end, bool hex);
// Reads the rows from first to end - 1 back: row r into destination[r].
void ReadSeqRows(HWND dialog, int first, int end, bool hex, unsigned char* destination);
// The Pattern Editor on the first selected data sequencer: IDOK when it
// changed the bytes.
INT_PTR OpenPatternEditor(HWND owner);
