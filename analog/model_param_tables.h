// The model parameter tables of the string table: each model family has a
// title row at its first id, one row per parameter up to its last id and
// the ".MODEL" template after it; families with two polarities keep the P
// title just before the first id and the P template after the N one.
#pragma once

// The first and last row ids of the family of a model letter (upper case);
// 0 and 0 for letters without a table.
void ModelParamRange(char letter, int* first, int* last);
