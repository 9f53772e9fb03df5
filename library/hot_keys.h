// HOTKEYDB.DAT: the user's own device line for each hot-key character.
#pragma once
#include <cstddef>

constexpr int kHotKeyCount = 62;
// Longest part of a line taken at a time; the rest reads as a line of its own.
constexpr int kHotKeyLineLimit = 254;

// Slot of a key character: '0'..'9' are 0..9, 'a' 10, 'A' 11, ... 'z' 60,
// 'Z' 61; -1 for any other character.
int HotKeySlot(int key);

// Replaces the table with the lines of the file, the first line of a key
// winning; reading stops at a line that starts with no letter or digit.
// Returns 0 and leaves the table as it was when the file cannot be opened.
int ReadHotKeyFile(const char* path);
// Writes every filled slot, in slot order, one line each ended by CR LF.
// Returns 0 when the file cannot be written.
int WriteHotKeyFile(const char* path);
// HOTKEYDB.DAT where the program keeps it: in the user library's folder
// when the file is there, else in the program folder.
void HotKeyFilePath(char* out, size_t outSize);
// The table from HOTKEYDB.DAT, then the hot-key menus rebuilt from it; a
// file that cannot be opened leaves the table and the menus as they were.
// Returns what the menu rebuild returns.
const char* ReadHotKeys();
// The table into HOTKEYDB.DAT; a file that cannot be written stays as it
// was, and the result is 0.
int WriteHotKeys();
// Frees every text and empties every slot.
void FreeHotKeys();
