// The in-memory results of an analog run: plots of vectors as the raw result
// file gives them, the table of vector types, and the frees and small
// calculations every results window works on.
#pragma once
#include <cstdint>

struct ResultPlot;

// One item of an "option:" line: a flag, a real number, a text or a list.
struct OptionVariable {
    enum Kind : uint8_t { kFlag = 1, kReal = 3, kText = 4, kList = 5 };
    uint8_t kind;
    char* name;             // owned; null for the elements of a list
    int flag;               // kFlag: 1
    double real;            // kReal
    char* text;             // kText, owned
    OptionVariable* list;   // kList: the first element, owned
    OptionVariable* next;
};

// Vector flags.
constexpr uint16_t kVectorReal = 0x01;
constexpr uint16_t kVectorComplex = 0x02;
constexpr uint16_t kVectorMinGiven = 0x20;
constexpr uint16_t kVectorMaxGiven = 0x40;
constexpr uint16_t kVectorFromRawFile = 0x80;

// While a file is read, a device voltage (an "@" name with a bracketed v)
// carries this type; it becomes "voltage" when the file has been read.
constexpr int kDeviceVoltageMark = -1;

struct ComplexValue {
    double real;
    double imag;
};

struct ResultVector {
    char* name;                 // owned
    int32_t type;               // index into VectorTypeTable
    uint16_t flags;
    double* realData;           // real vectors: length values
    ComplexValue* complexData;  // complex vectors: length pairs
    double* workReal;           // only while a file is read or resampled
    double* workImag;
    int32_t declaredLength;     // points at or beyond it are not stored
    double minimum;
    double maximum;
    int32_t gridKind;           // 2 log-log, 3 log x, 4 log y, else linear
    int32_t plotKind;
    int32_t length;             // points held in realData or complexData
    char* colour;               // owned
    ResultPlot* plot;
    ResultVector* next;
    ResultVector* scale;        // the vector named by "scale=", same plot
    char* scaleName;            // owned; the "scale=" name until the values begin
};

struct ResultPlot {
    char* title;                // owned
    char* date;                 // owned
    char* name;                 // owned
    ResultVector* vectors;      // in file order once the values have begun
    ResultVector* scale;        // the x axis: the first vector declared
    ResultPlot* next;
    OptionVariable* options;
    int32_t linearPoints;       // 0 until LinearizePlot resamples the plot
};

// The vector types: name and unit abbreviation (either may be null).
struct VectorTypeEntry {
    const char* name;
    const char* abbrev;
};
constexpr int kVectorTypeCount = 128;
extern const VectorTypeEntry VectorTypeTable[kVectorTypeCount];

constexpr int kTypeNoType = 0;
constexpr int kTypeTime = 1;
constexpr int kTypeFrequency = 2;
constexpr int kTypeVoltage = 3;
constexpr int kTypeCurrent = 4;
constexpr int kTypePower = 14;

const char* VectorTypeName(int type);
const char* VectorTypeAbbrev(int type);
int VectorTypeNumber(const char* name);

void FreeOptionList(OptionVariable* item);
void FreeVector(ResultVector* vector);
// Frees the plot with everything it owns and returns its next.
ResultPlot* FreePlot(ResultPlot* plot);
// Frees a whole list of plots.
void FreePlotList(ResultPlot* plot);
// Frees the plots of the last load (the plot windows free their own traces
// before they let go of the plots) and clears ResultPlots.
void FreeAllPlots();

// Phase of the first count points of a complex vector: radians or degrees.
// Returns 0 for a vector without complex data.
int VectorPhase(const ResultVector* vector, int count, double* out, int radians);

// Resampling onto uniform points; see linearize.cpp.
int InterpolateVector(const double* x, const double* y, double* out, int n, int N);
void LinearizePlot(ResultPlot* plot, int oldCount, int newCount);
