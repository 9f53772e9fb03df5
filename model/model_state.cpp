/*
 * Defines the globals that the model, its file layer and the window code share, with the values
 * they hold before anything is loaded. Apart from the default screen resolution there is no logic
 * here.
 */
#include "model/model_state.h"

FileSlot* RefNumTable[kRefNumCount];
char RefNumNames[kRefNumCount][kRefNumNameSize];
int RefNumSetUp = -1;

int LastCaptionId = 0;

// The heads start null, while a walk begins at head->Next, so a list needs its sentinel before it
// is first walked.
ObjList* OLHead = nullptr;
WireList* WLHead = nullptr;
TextList* TLHead = nullptr;
ObjLib* ObjLibHead = nullptr;
ObjList* CopyBufDevices = nullptr;
WireList* CopyBufWires = nullptr;
TextList* CopyBufTexts = nullptr;
TraceBuffer* TraceListHead = nullptr;
SelectionNode* SelectedDevices = nullptr;
SelectionNode* SelectedWires = nullptr;
SelectionNode* SelectedTexts = nullptr;

int MacroInstanceCounter = 0;
ObjList* OpenMacro = nullptr;
ObjLib* NewMacroSymbol = nullptr;

FileRecord CircuitFileRecord = {{0}, "UNTITLED.CKT"};
FileRecord DeviceLibRecord = {{0}, "DEVICE.LIB"};
FileRecord UserLibRecord = {{0}, "USER.LIB"};

float DeviceLibVersion = 0.0f;
int UserLibVersion = 0;
float ReadFileVersion = 0.0f;
int UserLibHeldOpen = 0;

int PinLengthX = 0, PinLengthY = 0, PinExtraX = 0, PinExtraY = 0, JunctionSizeX = 0,
    JunctionSizeY = 0;

void* MainWindowUi = nullptr;
void* CircuitWindowUi = nullptr;
int CircuitWindowOpen = 0;
void* WaveWindowHandle = nullptr;
char ProgramFolder[kFolderPathSize];
char SubcircuitFilePath[kFolderPathSize], ModelFilePath[kFolderPathSize];
int WindowsPlatform = 0, IsWin32s = 0;
int IsColorDisplay = 0;
int NoWarnSaveSwitch = 0;

int ModifiedCount = 0;
int ResultsModifiedCount = 0;
int ReadDepth = 0;
// Lies outside the range of the 25 stream slots, so it cannot be mistaken for an open file.
int UserLibRefNum = -999;
char ConvertedFileName[256];

int ChangedSinceRun = 0;
int ShiftDown = 0;
unsigned DeviceListVersion = 0;
// Unsigned, so counting past the largest value wraps to 0 instead of overflowing.
unsigned PinNodeVersion = 0;
int RestartSimAfterClick = 0;
int WiresNeedFullRedraw = 0;

int SymbolRotation = 0;
int SymbolMirror = 0;
int SymbolCentreX = 0;
int SymbolCentreY = 0;
uint32_t PlaceOrientation = 0;
int PrintInProgress = 0;

static int DefaultScreenDpi(int)
{
    return 96;
}
// Points at a function from the start, so it can be called before an editor puts its own in.
int (*ScreenDpiSource)(int vertical) = DefaultScreenDpi;
