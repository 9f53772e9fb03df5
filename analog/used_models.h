// The list of unique entries behind the models a netlist uses (and the
// vectors the test points save): "entry,entry,...".
#pragma once

// Adds entry to the comma-separated list of unique entries (capacity
// bytes with the terminator) and gives its index: the number of entries
// with a parameter text ('}' at the end) in front of it. 0, or the full-list
// bit 0x800 after message IDS_TOO_MANY_MODELS.
int AddUsedModel(int capacity, char* list, const char* entry, int* index);
