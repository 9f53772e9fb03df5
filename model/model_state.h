// Global state of the circuit model and its files.
#pragma once
#include <cstdio>

// File layer: 25 numbered stream slots (null when free), the upper-cased
// name of the file open in each, and the set-up marker (negative until the
// first allocation clears the table).
constexpr int kRefNumCount = 25;
constexpr int kRefNumNameSize = 256;
struct FileSlot;
extern FileSlot* RefNumTable[kRefNumCount];
extern char RefNumNames[kRefNumCount][kRefNumNameSize];
extern int RefNumSetUp;

// Id of the last progress text shown in the frame caption (0: none).
extern int LastCaptionId;

// ---- Circuit records and lists ----------------------------------------
struct ObjList;
struct ObjLib;
struct WireList;
struct TextList;
struct TraceBuffer;
struct SelectionNode;

// Sentinel heads of the circular lists. The circuit heads are swapped for
// fresh ones while a file is merged, so every walk uses the current value.
extern ObjList* OLHead;
extern WireList* WLHead;
extern TextList* TLHead;
extern ObjLib* ObjLibHead;
extern ObjList* CopyBufDevices;
extern WireList* CopyBufWires;
extern TextList* CopyBufTexts;
extern TraceBuffer* TraceListHead;
// The selection chains (first node or null).
extern SelectionNode* SelectedDevices;
extern SelectionNode* SelectedWires;
extern SelectionNode* SelectedTexts;

// Last macro instance id handed out; 0 at start-up and after a clear.
extern int MacroInstanceCounter;
// The macro device whose inner circuit is open for editing, or null.
extern ObjList* OpenMacro;

// ---- Files --------------------------------------------------------------
#include "model/file_layer.h"
// The current circuit (its path is the current file name) and the two
// library files.
extern FileRecord CircuitFileRecord;
extern FileRecord DeviceLibRecord;
extern FileRecord UserLibRecord;
constexpr const char* kUntitledCircuitName = "UNTITLED.CKT";

// Versions of what is being read; they choose the record layouts.
extern float DeviceLibVersion;
extern int UserLibVersion;
extern float ReadFileVersion;
// USER.LIB is held open while a macro body is read from it.
extern int UserLibHeldOpen;

// The six header words of DEVICE.LIB: pin length, the extra length of '+'
// pins and the half size of a junction dot.
extern int PinLengthX, PinLengthY, PinExtraX, PinExtraY, JunctionSizeX, JunctionSizeY;

// The main frame as the user-interface seam knows it: null until the shell
// has made its window.
extern void* MainWindowUi;

// ---- The circuit file and its surroundings -----------------------------
// Version the circuit writer writes, and the sub-version of block 5.
constexpr float kCircuitFileVersion = 5.0f;
extern int CircuitSubVersion;
// The fault-access password (16 characters, not necessarily terminated), the
// locked circuit functions and the fault values of the digital run.
constexpr int kFaultPasswordSize = 16;
extern char FaultPassword[kFaultPasswordSize];
extern long CircuitRestrictions;
extern float FaultHighValue, FaultLowValue, FaultOpenValue, FaultShortValue;
// Digital supply and ground bus names or values.
constexpr int kSupplyTextSize = 32;
extern char DvccText[kSupplyTextSize], DvddText[kSupplyTextSize], DgndText[kSupplyTextSize];
// Changes since the circuit and since its results were last saved.
extern int ModifiedCount;
extern int ResultsModifiedCount;
// Nesting depth of the body read in progress (0 between reads) and the
// user library's reference number while a read holds it open (-999: none).
extern int ReadDepth;
extern int UserLibRefNum;
// The ".CKT" name the converter will write, or empty.
extern char ConvertedFileName[256];

// ---- Net numbering -----------------------------------------------------
// Node 0 is an open pin, node 1 marks bus wires while numbering runs; nets
// are numbered from 2 and NodeCounter is the next free number.
constexpr int kMaxPowerNodes = 128;
extern int NodeCounter;
extern int GroundNode;  // 0 while no ground net is known
extern int PowerNodes[kMaxPowerNodes];
extern int PowerNodeCount;
