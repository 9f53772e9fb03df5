// Global state of the circuit model and its files.
#pragma once
#include <cstdint>
#include <cstdio>

#include "model/file_layer.h"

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
// The library entry the symbol editor made for a new macro, or null; a
// rewrite of the user library forgets it.
extern ObjLib* NewMacroSymbol;

// ---- Files --------------------------------------------------------------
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

// ---- The program's windows and platform, as window-free code knows them --
// The main frame and the circuit window as the user-interface seam knows
// them: null until the shell has made them.
extern void* MainWindowUi;
extern void* CircuitWindowUi;
// 1 while the circuit window exists (from its creation to its close).
extern int CircuitWindowOpen;
// Nonzero while the digital waveform window exists.
extern void* WaveWindowHandle;
// The program's own folder with its trailing separator; start-up makes it
// the current folder.
constexpr int kFolderPathSize = 256;
extern char ProgramFolder[kFolderPathSize];
// The model and subcircuit library files last named or opened: the model
// folder with "*.MOD" / "*.SUB" until a lookup names a file in it.
extern char SubcircuitFilePath[kFolderPathSize], ModelFilePath[kFolderPathSize];
// The system the program runs on, from its version: 0 Win32s (IsWin32s is
// then 1), 1 Windows 9x, 2 NT. Any other platform keeps 0 and 0.
extern int WindowsPlatform, IsWin32s;
// 1 when the display shows colours; chooses the default element colours.
extern int IsColorDisplay;
// The command line's "NoWarnSave" switch: closing never asks to save.
extern int NoWarnSaveSwitch;

// ---- The circuit file ----------------------------------------------------
// Version the circuit writer writes.
constexpr float kCircuitFileVersion = 5.0f;
// Changes since the circuit and since its results were last saved.
extern int ModifiedCount;
extern int ResultsModifiedCount;
// Nesting depth of the body read in progress (0 between reads) and the
// user library's reference number while a read holds it open (-999: none).
extern int ReadDepth;
extern int UserLibRefNum;
// The level a record read now takes in the circuit: 0 for the outermost
// body, -1 (a hidden macro member) inside the bodies it holds.
inline int ReadRecordLevel() { return ReadDepth > 1 ? -1 : 0; }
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

// ---- What the numbering leaves for the editor and the runs --------------
// Counters of changes to the device list (a device made, freed, reordered,
// or the circuit changed) and to the nodes of device pins: the simulator
// builds its tick lists from both and builds again when either moved on.
extern unsigned DeviceListVersion;
extern unsigned PinNodeVersion;
// The circuit changed since the last analog run.
extern int ChangedSinceRun;
// Set by a contact change that needs the running analog simulation started
// again; read by the click that changed the contact.
extern int RestartSimAfterClick;
// Shift was held at the last click of the circuit window: selections add
// and remove, and a probe adds traces to the plot window instead of
// replacing them.
extern int ShiftDown;
// Set when switch contacts merged nodes: the next full wire drawing redraws
// every wire and clears it.
extern int WiresNeedFullRedraw;

// ---- Symbol geometry --------------------------------------------------------
// How the current symbol is turned and mirrored, and the centre it turns
// about; set by GetSymbolBounds and read by every symbol routine.
extern int SymbolRotation;
extern int SymbolMirror;
extern int SymbolCentreX;
extern int SymbolCentreY;
// The orientation the next placed device starts with; a bare library
// symbol is measured and drawn turned by it.
extern uint32_t PlaceOrientation;
// Screen resolution (dots per inch across and down) that pictures are
// measured with when no device context is at hand; the Windows editor
// answers from the screen, other builds keep 96.
extern int (*ScreenDpiSource)(int vertical);
// Set while a print job draws: pictures keep the printer's resolution.
extern int PrintInProgress;
