// The records of a circuit and of the device libraries, and the routines
// that create, copy, refresh and free them. In memory the records hold real
// pointers; the files keep their own fixed 32-bit images (record_images.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/geometry.h"

struct ObjLib;
struct ObjList;

// A device's texts: one block of NUL-terminated texts whose byte 0 is
// spare, so that offset 0 means "no text".
using DeviceStringBlock = char;

// The eight texts a device or library entry can carry, with their longest
// lengths after trimming.
constexpr int kLabelTextMax = 16;
constexpr int kDesignationTextMax = 7;
constexpr int kPackageTextMax = 16;
constexpr int kBusDataTextMax = 256;
constexpr int kSpiceDataTextMax = 255;
constexpr int kFaultTextMax = 512;
constexpr int kParametersTextMax = 256;
constexpr int kDescriptionTextMax = 256;

constexpr int kNameSize = 16;
constexpr int kPrefixSize = 8;
// Devices always have room for this many state words.
constexpr int kMinStateWords = 64;

// Device Flags bits (library entries use the same bits for new devices).
constexpr uint32_t kFlagSelected = 0x1;
constexpr uint32_t kFlagPasted = 0x2;
constexpr uint32_t kFlagDeleted = 0x4;
constexpr uint32_t kFlagPrivateEntry = 0x8;
constexpr uint32_t kFlagRedraw = 0x10;
constexpr uint32_t kFlagDigital = 0x20;
constexpr uint32_t kFlagAnalog = 0x40;
constexpr uint32_t kFlagNameShown = 0x80;
constexpr uint32_t kFlagLabelShown = 0x100;
constexpr uint32_t kFlagDesignationShown = 0x200;
constexpr uint32_t kFlagDescriptionShown = 0x400;
constexpr uint32_t kFlagPinNumbersShown = 0x800;
constexpr uint32_t kFlagPinNamesShown = 0x1000;
constexpr uint32_t kFlagLabelAsName = 0x2000;
constexpr uint32_t kFlagExcludeFromPcb = 0x4000;
constexpr uint32_t kFlagExcludeFromParts = 0x8000;
// The low five bits belong to one instance and are never copied.
constexpr uint32_t kFlagCopyMask = 0xffe0;

// Device Status bits.
constexpr uint32_t kStatusTrainingFaults = 0x1;
constexpr uint32_t kStatusHiddenSupply = 0x8;
constexpr uint32_t kStatusInternalHigh = 0x10;
constexpr uint32_t kStatusInternalLow = 0x20;
constexpr uint32_t kStatusChosenWithX = 0x100;
constexpr uint32_t kStatusUnconnectedPin = 0x200;

constexpr uint32_t kOrientationAngleMask = 0x1ff;
constexpr uint32_t kOrientationMirrored = 0x200;

// Symbol primitive kinds.
constexpr int kPrimLine = 0;
constexpr int kPrimFloodFill = 2;
constexpr int kPrimEllipse = 4;
constexpr int kPrimRectangle = 5;
constexpr int kPrimRoundRect = 6;
constexpr int kPrimPolygon = 10;
constexpr int kPrimArc = 11;
constexpr int kPrimControl = 12;
constexpr int kPrimPolyline = 20;

// Source of a library entry.
constexpr int kSourceDeviceHidden = 0;
constexpr int kSourceDevice = 1;
constexpr int kSourceUserSymbol = 2;
constexpr int kSourceUserMacro = 3;

struct XY32 {
    int32_t x;
    int32_t y;
};

// One pin of a symbol.
struct PinRecord {
    int32_t X;
    int32_t Y;
    char PlusPin;       // '+' = a longer pin
    char Spare1;
    char* PinName;      // "" for none
    char Direction;     // 'u' 'd' 'l' 'r' connectable, 'x' in use only
    char Spare2;
    int32_t* PartPins;  // word 0 = count, then the per-part pin numbers
};

// Colour word bits of a drawing primitive.
constexpr uint32_t kColorCodeMask = 0xfff;
constexpr uint32_t kColorFilled = 0x1000;
constexpr uint32_t kColorFilledWhenLit = 0x2000;
// A head record of exactly this colour word only widens the bounds.
constexpr int32_t kBoundsPlaceholder = 0x4000;

struct SymbolPrimitive {
    int32_t Kind;
    int32_t Color;
    XY32 Points[4];
    int32_t Count;      // negative: continues the figure of the record before
    SymbolPrimitive* Next;
};

struct XYPair {
    int32_t X;
    int32_t Y;
    XYPair* Next;
};

struct SelectionNode {
    void* Item;
    SelectionNode* Next;
};

// A placed device.
struct ObjList {
    int32_t Kind;
    ObjLib* Lib;
    int32_t X, Y;
    int32_t Delay;
    int32_t StateCount;
    int32_t* State;
    unsigned char* DataBytes;
    int32_t MacroId;
    char Name[kNameSize];
    int32_t Level;
    void* CopyLink;
    uint32_t Flags;
    uint32_t Orientation;
    Rect32 LabelRect;
    int32_t LabelText;
    Rect32 DesignationRect;
    int32_t DesignationText;
    Rect32 DescriptionRect;
    int32_t DescriptionText;
    int32_t BusDataText;
    int32_t SpiceDataText;
    DeviceStringBlock* Strings;
    int32_t PinTableCount;
    int32_t* PinTable;
    char Prefix[kPrefixSize];
    char SpiceLetter;
    char Spare1;
    int32_t Reserved1;
    int32_t Reserved2;
    int32_t FaultText;
    uint32_t Status;
    int32_t PartsPerPackage;
    int32_t PartNumber;
    int32_t PackageNumber;
    int32_t Reserved3;
    int32_t AuxCount;
    int32_t* Aux;
    int32_t MacroLock;
    int32_t ParametersText;
    int32_t PackageText;
    int32_t SimVar;
    int32_t ExtIntCount;
    int32_t* ExtInts;
    int32_t ExtRealCount;
    double* ExtReals;
    int32_t ExtTextCount;
    char** ExtTexts;
    ObjList* Next;
    // Held in memory only: the allocated sizes behind the pointers, so that
    // every offset and count can be checked against what is really there.
    int32_t StringsSize;
    int32_t StateAlloc;
    int32_t PinTableAlloc;
    int32_t DataBytesSize;
};

// A library entry: one device type.
struct ObjLib {
    int32_t Kind;
    int32_t RefX, RefY;
    char Name[kNameSize];
    int32_t PinsInUse;
    int32_t PinCount;
    PinRecord* Pins;
    int32_t Source;
    int32_t ElementClass;
    int32_t PictureForm;
    // Forms 0 and 2: the packed bitmap; form 1: the picture's mapping mode,
    // kept as a number in PictureMapMode.
    unsigned char* PictureBits;
    int32_t PictureMapMode;
    int32_t PictureSize;
    int32_t PictureExtX, PictureExtY;
    // The metafile of a form-1 picture, as its bits.
    unsigned char* Metafile;
    int32_t MetafileSize;
    SymbolPrimitive* Primitives;
    uint32_t Flags;
    Rect32 LabelRect;
    int32_t LabelText;
    Rect32 DesignationRect;
    int32_t DesignationText;
    Rect32 DescriptionRect;
    int32_t DescriptionText;
    int32_t BusDataText;
    int32_t SpiceDataText;
    DeviceStringBlock* Strings;
    int32_t PinTableCount;
    int32_t* PinTable;
    char Prefix[kPrefixSize];
    char SpiceLetter;
    char Spare1;
    int32_t Reserved1;
    int32_t HelpTopic;
    int32_t FaultText;
    int32_t Reserved2;
    int32_t PartsPerPackage;
    int32_t PartNumber;
    int32_t PackageNumber;
    int32_t Reserved3;
    int32_t SimCodeCount;
    int32_t* SimCode;
    int32_t MacroLock;
    int32_t ParametersText;
    int32_t PackageText;
    int32_t Reserved4;
    int32_t UserLibPos;
    int32_t ExtIntCount;
    int32_t* ExtInts;
    int32_t ExtRealCount;
    double* ExtReals;
    int32_t ExtTextCount;
    char** ExtTexts;
    ObjLib* Next;
    int32_t StringsSize;
    int32_t PinTableAlloc;
    // Set when the simulator stopped the entry's SimCode program; cleared
    // only by reading the entry again, and never saved.
    int32_t SimCodeStopped;
};

struct WireList {
    int32_t Pin1, Pin2;
    int32_t Node;
    int32_t Level;
    int32_t MacroId;
    ObjList* Dev1;
    ObjList* Dev2;
    WireList* Join1;
    WireList* Join2;
    XYPair* Points;
    void* CopyLink;
    uint32_t Flags;
    int32_t SavedNode;
    WireList* Next;
};

constexpr uint32_t kWireSelected = 0x1;
constexpr uint32_t kWirePasted = 0x2;
constexpr uint32_t kWireDeleted = 0x4;
constexpr uint32_t kWireBus = 0x20;
constexpr uint32_t kWireShowsNode = 0x80;

// The window-free image of a LOGFONT: what a text item keeps of its font.
struct FontRecord {
    int32_t Height, Width, Escapement, Orientation, Weight;
    uint8_t Italic, Underline, StrikeOut, CharSet, OutPrecision, ClipPrecision, Quality,
        PitchAndFamily;
    char FaceName[32];
};

// A free text item of the schematic.
struct TextList {
    FontRecord Font;
    int32_t Level;
    uint32_t Flags;
    int32_t MacroId;
    int32_t Length;
    Rect32 HitRect;
    Rect32 DrawRect;
    char* Text;
    TextList* Next;
};

// One probe trace of the waveform window.
constexpr int kTraceSamples = 2048;
struct TraceBuffer {
    Rect32 LabelRect;
    int32_t Samples[kTraceSamples + 1];
    int32_t BreakCondition;
    TraceBuffer* Next;
};

// ---- Creation, freeing and unlinking ----------------------------------

// Makes the sentinel heads of every list; false when memory runs out.
bool InitCircuitLists();
// Frees every list and its head (at exit).
void FreeCircuitLists();

ObjList* NewObject(ObjLib* entry, int x, int y, unsigned orientation);
void ClearObject(ObjList* device);
void FreeObject(ObjList* device);
void ClearLibEntry(ObjLib* entry);
void FreeLibEntry(ObjLib* entry);
void FreePrimitiveList(SymbolPrimitive* first);
void FreeXYPairList(XYPair* first);
// Free one point of a wire, and one wire record without its points; what a
// circuit read made lives in a block of that read's, which goes with its
// last record.
void FreePoint(XYPair* point);
void FreeWireRecord(WireList* wire);
void FreeSelectionList(SelectionNode* first);
void UnlinkLibEntry(ObjLib* entry);
void FreeLibEntryList(ObjLib* head);
void DeleteDevice(ObjList* device);
void DeleteWire(WireList* wire);
void ClearWireJunctionLinks(const WireList* wire);
void FreeWire(WireList* wire);
void FreeTextItem(TextList* item);
void LinkLibEntryLast(ObjLib* head, ObjLib* entry);
// True when no circuit window is open or every device, wire and text item is
// marked deleted (held only for undo).
bool IsCircuitEmpty();

// ---- Copies ------------------------------------------------------------

SymbolPrimitive* CopyPrimitiveList(const SymbolPrimitive* first);
ObjLib* CopyLibEntry(const ObjLib* entry);
ObjList* CopyDevice(const ObjList* device);
bool CopyPin(PinRecord* destination, const PinRecord* source);
bool SetPinName(PinRecord* pin, const char* name);

// ---- Texts and refresh -------------------------------------------------

// The number of state words a device really holds (0 without any): the
// StateAlloc words behind State. Every allocation of State sets StateAlloc,
// and StateCount (the words the device counts) always stays below it.
inline int HeldStateWords(const ObjList* device)
{
    if (!device || !device->State || device->StateAlloc < 0) return 0;
    return device->StateAlloc;
}

// State word `word` of a device, or fallback for a word it does not hold.
inline int32_t StateWord(const ObjList* device, int word, int32_t fallback = 0)
{
    return word >= 0 && word < HeldStateWords(device) ? device->State[word] : fallback;
}

// The number of data bytes a device really holds (0 without any).
inline int HeldDataBytes(const ObjList* device)
{
    return device && device->DataBytes && device->DataBytesSize > 0 ? device->DataBytesSize : 0;
}

// A text of the record's block by its offset; "" when the offset is 0 or
// does not point at a terminated text inside the block.
const char* DeviceText(const ObjList* device, int32_t offset);
const char* LibEntryText(const ObjLib* entry, int32_t offset);
const char* GetLabelValue(const ObjList* device);
void SaveStateBlock(int32_t* buffer, const int32_t* state);
void RestoreStateBlock(const int32_t* buffer, int32_t* state);
int AddStringLen(const char* block, int32_t blockSize, int32_t offset, int total);
int LibEntryPoolSize(const ObjLib* entry);
int ObjectPoolSize(const ObjList* device);
void CopyPoolString(char* newBlock, int32_t* destinationOffset, const char* sourceBlock,
                    int32_t sourceSize, int32_t sourceOffset, int* runningOffset);
void CopyLibEntryToLibEntry(ObjLib* destination, const ObjLib* source);
void CopyLibPinsToDevice(ObjList* device, const ObjLib* entry);
void CopyLibEntryToDevice(ObjList* device, const ObjLib* entry);
void CopyDeviceToDevice(ObjList* destination, const ObjList* source);
void CopyDevicePinsToLibEntry(ObjLib* entry, const ObjList* device);
void CopyDeviceToLibEntry(ObjLib* entry, const ObjList* device);
void FindLibEntryForDevice(const char* libraryName, ObjList* device);
// The first library entry of that kind in list order; null when none.
ObjLib* FirstEntryOfKind(int kind);
void SetDeviceStrings(ObjList* device, const char* labelValue, const char* designation,
                      const char* package, const char* busData, const char* spiceData,
                      const char* faultText, const char* parameters, const char* description);
int SplitDeviceSelection(char* text, char* nameOut, size_t nameSize, char** valueField,
                         char** pkgAttribute, char** typeAttribute);

// The value of a key ("5=") in the device's fault text; 1 when found.
int GetFaultEntry(const ObjList* device, const char* key, char* value, size_t valueSize);

// Probe traces.
TraceBuffer* NewTraceBuffer();
void FreeTraceBuffers();

// Allocation helpers shared by the record code: zero-filled, null on
// failure or on a negative or absurd count.
int32_t* AllocInts(long long count);
char* DuplicateText(const char* text);

// A device read from a circuit file holds its three extension arrays even
// when they are empty, and its binary image records that it does. An empty
// one is this shared block, never freed, so that a load makes no block for
// an array with nothing in it.
int32_t* EmptyExtInts();
double* EmptyExtReals();
char** EmptyExtTexts();
