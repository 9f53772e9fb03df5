#include "model/model_state.h"

FileSlot* RefNumTable[kRefNumCount];
char RefNumNames[kRefNumCount][kRefNumNameSize];
int RefNumSetUp = -1;

int LastCaptionId = 0;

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
