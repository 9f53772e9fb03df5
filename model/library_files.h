// Reading the device library DEVICE.LIB and the user library USER.LIB into
// the list of library entries.
#pragma once
#include "model/file_layer.h"

struct ObjLib;

// The magics at the head of the two library files.
constexpr const char* kDeviceLibMagic = "FERROUS QUILL DEVICE LIB";
constexpr const char* kDeviceLibMagicOld = "AMBER KESTREL DEVICE LIB";
constexpr const char* kDeviceVerMagic = "FERROUS QUILL DEVICE VER";
constexpr const char* kDeviceVerMagicOld = "AMBER KESTREL DEVICE VER";
constexpr const char* kUserLibMagic = "FerrousQuill UserLib32";
constexpr const char* kUserLibMagicOld = "AmberKestrel UserLib32";
constexpr int kMagicLength = 24;
constexpr int kUserMagicLength = 22;
// The user library version written now.
constexpr int kUserLibCurrentVersion = 11;

// ReadLibraries flags.
constexpr int kLibStoreHeader = 1;
constexpr int kLibReadDevice = 2;
constexpr int kLibBuildMenus = 4;

// Reads and checks a magic; 1 when it is one of those the expected one
// stands for. On 0 the file is closed.
int CheckLibMagic(int refNum, const char* expected);

// Frees the list and reads both libraries into it. Returns null, or the
// text of what went wrong.
const char* ReadLibraries(int flags, FileRecord* deviceLib, FileRecord* userLib, ObjLib* head);
