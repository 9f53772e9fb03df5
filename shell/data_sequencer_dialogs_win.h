// The list of the byte data dialogs (EDITDATASEQ, EDITPROMDATA): one row
// per address, in hex or binary, and the pattern editor the sequencer opens.
// The dialog keeps the rows; the list holds only their count and draws
// each row from the dialog's store.
#pragma once
#include <windows.h>

// Replaces the rows by one for each address from first to end - 1.
void FillSeqRows(HWND dialog, const unsigned char* bytes, int first, int end, bool hex);
// Reads the rows from first to end - 1 back: row r into destination[r].
void ReadSeqRows(HWND dialog, int first, int end, unsigned char* destination);
// Row r's text as the list draws it (kSeqRowSize bytes); false, and an
// empty text, when the dialog shows no such row.
bool SeqRowText(HWND dialog, int row, char* text);
// The Pattern Editor on the first selected data sequencer: IDOK when it
// changed the bytes.
INT_PTR OpenPatternEditor(HWND owner);
