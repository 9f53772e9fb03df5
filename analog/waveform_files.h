// Waveform files (".wac", ".wdc", ".wtr"): one vector's values on uniform
// points of its plot's scale, with a short header ("Version: 1", "Type:",
// "Data:", "Sweeps:", "Output:"/"Phase:", "Points:"), in text or binary.
// A plot is resampled onto the file's point count before a vector is
// stored or a stored one is attached.
#pragma once
#include <cstddef>
#include <string>

struct ResultPlot;
struct ResultVector;

// The base name of the last waveform file read, or the label the user gave
// it; while the label dialog runs, the label, a tab and the point count.
constexpr size_t kWaveLabelSize = 32;
extern char WaveLabel[kWaveLabelSize];

// The data kinds of a file and of what a plot expects (bits).
constexpr int kWaveReal = 1;
constexpr int kWaveComplex = 2;
// The point counts a waveform can be stored with.
constexpr int kWaveMinPoints = 2;
constexpr int kWaveMaxPoints = 2047;

// 0 for a point count a waveform can be stored with, else the message id
// that refuses it.
int CheckWavePointCount(long count);

// The file extension of the plot's analysis (".wtr" unless the name's
// second letter is C; then ".wac" for a first letter A, else ".wdc") into
// out, and the file dialog's text id to store or to recall.
int WaveFileExtension(const char* plotName, char* out, size_t size, bool store);
// 0 unless the plot is a DC plot; then 1 plus each step back of its scale.
int CountSweeps(const ResultPlot* plot);
// The uniform point count that keeps the plot's finest step: the plot's
// linearPoints when set, else the point count when it holds more points
// than range / smallest step, else that ratio up to 2047.
int LinearPointCount(const ResultPlot* plot);

// Writes the vector of exactly that name of the plot as a waveform file,
// the plot first resampled to count points when it holds another count;
// mode 'B' decibels, 'D' or 'R' phase in degrees or radians, 0 the values
// as they are. ascii chooses the text form. 1 when written; 0 when the
// plot has no such vector or the file cannot be written (the old file then
// stays as it was).
int StoreWaveform(ResultPlot* plot, const char* vectorName, const char* path, char mode, int count, bool ascii);

// Reads a waveform file into a new vector (real when expectedKind has
// kWaveReal, else complex) named by the label, or by the file's base name
// when the label is null or empty (cut to 31 characters either way); the
// base name goes to WaveLabel. *error becomes 0, IDS_WAVE_DATA_MISMATCH
// (no vector) or IDS_WAVE_SWEEPS_MISMATCH (the vector still comes; the
// caller drops it). A file that cannot be opened, is cut short or damaged
// gives null.
ResultVector* ReadWaveformFile(const char* path, const char* label, int expectedKind, int expectedSweeps,
                               int* error);

// ---- The label dialog and the scripts' requests ------------------------------

// A waveform's label as the label dialog keeps it: at most 14 characters
// of the typed text, blanks around it removed, "*" in front of a
// persistent waveform's.
std::string WaveformLabelText(const char* typed, bool persistent);
// WaveLabel while the label dialog runs: the label and, after a tab, the
// file's point count; split back into both (count 0 when missing).
std::string WaveLabelWithCount(const char* label, int count);
void SplitWaveLabel(const char* text, std::string* label, int* count);

// A script's store or recall request: up to four tab-separated fields, the
// vector name (store) or file path (recall), the analysis ("AC", "DC",
// anything else transient; case ignored), the point count (256 when absent
// or not above 0) and the file name (store; empty asks).
struct WaveformRequest {
    std::string first;
    std::string file;
    int count;
    unsigned windowKind;  // the plot window's kind bit of the analysis
    int analysisBit;      // the analysis' bit of AnalysisSettings
};
WaveformRequest ParseWaveformRequest(const char* text);
