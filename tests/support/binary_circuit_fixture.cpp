/*
 * Writes the state held in the program's globals to disk as binary circuits and user libraries,
 * item by item through a file reference number. Each step yields zero or an error code, and the
 * first nonzero code holds back the writes after it, while the exported functions still close the
 * file before reporting. A circuit goes out as header, body and settings in that order. A user
 * library instead chains its entries by file position and takes their bodies as ready bytes, such
 * as those BinaryBodyBytes returns.
 */
#include "tests/support/binary_circuit_fixture.h"

#include <cstdint>
#include <cstring>

#include "analog/analog_state.h"
#include "model/circuit_file_images.h"
#include "model/circuit_writer.h"
#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/option_words.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"

namespace {

// Passes the float's bit pattern through the integer writer, so 1.0f goes out as 0x3F800000 and
// not as the integer 1.
int WriteFloat(int refNum, float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    return WriteInt32(refNum, bits);
}

int WriteRectWords(int refNum, const Rect32& r)
{
    int error = WriteInt32(refNum, r.left);
    if (!error) error = WriteInt32(refNum, r.top);
    if (!error) error = WriteInt32(refNum, r.right);
    if (!error) error = WriteInt32(refNum, r.bottom);
    return error;
}

// The items carry no tags, only their place in the sequence, so moving or resizing one shifts
// everything written after it.
int WriteHeader(int refNum)
{
    int error = WriteFloat(refNum, kCircuitFileVersion);
    if (!error) error = FileWrite(refNum, kFaultPasswordSize, FaultPassword);
    if (!error) error = WriteInt32(refNum, static_cast<int32_t>(CircuitRestrictions));
    // GearOrder is converted to float so that it takes the same four-byte path as the fault
    // values.
    const float faults[5] = {FaultHighValue, FaultLowValue, FaultOpenValue, FaultShortValue,
                             static_cast<float>(GearOrder)};
    for (float f : faults)
        if (!error) error = WriteFloat(refNum, f);
    // The count precedes the colours, so it has to match the number the loop writes.
    if (!error) error = WriteInt32(refNum, kElementCount);
    for (int i = 0; i < kElementCount && !error; ++i) error = WriteInt32(refNum, ElementColors[i]);
    const int32_t window[5] = {CircuitScrollX, CircuitScrollY, SimSpeed, ZoomPercent, 3};
    for (int32_t w : window)
        if (!error) error = WriteInt32(refNum, w);
    if (!error) error = WriteRectWords(refNum, CircuitWindowRect);
    if (!error) error = WriteRectWords(refNum, WaveWindowRect);
    uint32_t word2 = 0;
    // The call returns the first option word and fills the second through the pointer, so it must
    // run before either is written.
    const uint32_t word1 = PackOptionFlags(&word2);
    if (!error) error = WriteInt32(refNum, static_cast<int32_t>(word1));
    if (!error) error = WriteInt32(refNum, static_cast<int32_t>(word2));
    unsigned char title[kTitleBlockImageSize];
    EncodeTitleBlockImage(TitleBlock, title);
    if (!error) error = WriteInt32(refNum, static_cast<int32_t>(sizeof title));
    if (!error) error = FileWrite(refNum, sizeof title, title);
    return error;
}

int WriteSettings(int refNum)
{
    unsigned char analysis[kAnalysisImageSize];
    EncodeAnalysisImage(AnalysisSettings, analysis);
    int error = FileWrite(refNum, sizeof analysis, analysis);
    // A null SpiceOptions is written like an empty text: a length of 0 with no bytes after it. The
    // length leaves out the terminating zero, which is not written either.
    const char* spice = AnalysisSettings.SpiceOptions ? AnalysisSettings.SpiceOptions : "";
    const int32_t length = static_cast<int32_t>(std::strlen(spice));
    if (!error) error = WriteInt32(refNum, length);
    if (!error && length) error = FileWrite(refNum, static_cast<size_t>(length), spice);
    if (!error) error = WriteInt32(refNum, kSavedPlotWindowCount);
    for (const PlotWindow& w : SavedPlotWindows) {
        unsigned char image[kPlotWindowImageSize];
        EncodePlotWindowImage(w, image);
        if (!error) error = FileWrite(refNum, sizeof image, image);
        // The trace count goes ahead of the traces, so the list is walked twice. Three saved
        // traces give a 3 and three images; a window without traces gives just a 0.
        int32_t traces = 0;
        for (const SavedTrace* t = w.savedTraces; t; t = t->next) ++traces;
        if (!error) error = WriteInt32(refNum, traces);
        for (const SavedTrace* t = w.savedTraces; t && !error; t = t->next) {
            unsigned char trace[kSavedTraceImageSize];
            // Device and wire pointers mean nothing in a file, so the trace is encoded with their
            // indices instead.
            EncodeSavedTraceImage(*t, ObjectIndex(t->device), WireIndex(t->wire), trace);
            error = FileWrite(refNum, sizeof trace, trace);
        }
    }
    return error;
}

// Opens a new file for writing; -1 when it cannot.
int CreateForWriting(const std::string& path)
{
    int refNum = -1;
    if (FileCreate(path.c_str()) || FileOpen(path.c_str(), &refNum, kFileModeWrite)) return -1;
    return refNum;
}

}  // namespace

bool WriteBinaryCircuitFixture(const std::string& path, bool magicLine)
{
    const int refNum = CreateForWriting(path);
    if (refNum < 0) return false;
    // The 20 bytes are 19 characters and the newline; the string's terminating zero stays out of
    // the file.
    int error = magicLine ? FileWrite(refNum, 20, "FerrousQuill Binary\n") : 0;
    if (!error) error = WriteHeader(refNum);
    // The body writer reports failure as a non-null message, which is turned into an error code
    // here so that the settings are skipped.
    if (!error && WriteCircuitBody(nullptr, refNum)) error = kFileCannotWrite;
    if (!error) error = WriteSettings(refNum);
    // The close runs even after a failed write, and a failing close also makes the result false.
    const int closeError = FileClose(refNum);
    return !error && !closeError;
}

// Call this while the wanted circuit is in the work area, since the body is taken from the globals
// at that moment. An empty string means that the file could not be opened or the body not written.
std::string BinaryBodyBytes()
{
    const std::string path = ScratchPath(MakeScratchDir(), "body.bin");
    const int refNum = CreateForWriting(path);
    if (refNum < 0) return std::string();
    const char* error = WriteCircuitBody(nullptr, refNum);
    // The file is closed before ReadBytes opens it again by path.
    FileClose(refNum);
    return error ? std::string() : ReadBytes(path);
}

bool WriteUserLibFixture(const std::string& path, const std::vector<UserLibFixtureEntry>& entries)
{
    const int refNum = CreateForWriting(path);
    if (refNum < 0) return false;
    int error = WriteInt32(refNum, kUserLibCurrentVersion);
    if (!error) error = WriteInt32(refNum, static_cast<int32_t>(entries.size()));
    if (!error) error = FileWrite(refNum, kUserMagicLength, kUserLibMagic);
    for (size_t i = 0; i < entries.size() && !error; ++i) {
        const ObjLib* entry = nullptr;
        // The search runs on after a match, so of several entries with the same name the last in
        // the list is used.
        for (const ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
            if (entries[i].name == e->Name) entry = e;
        // An unknown name ends the writing and makes the result false, though the entries before
        // it are already in the file.
        if (!entry) {
            error = kFileBadParameter;
            break;
        }
        long start = 0;
        GetFilePos(refNum, &start);
        // The next-entry word is patched once the entry's length is known.
        error = WriteInt32(refNum, 0);
        if (!error) error = WriteLibRecord254(refNum, entry);
        if (!error) error = WritePrimitiveChain(refNum, nullptr);
        const std::string& body = entries[i].body;
        if (!error) error = FileWrite(refNum, body.size(), body.data());
        long end = 0;
        GetFilePos(refNum, &end);
        // If an entry starts at 100 and ends at 900, the word at 100 becomes 900, where the next
        // entry begins. The position then returns to the end, or the next entry would overwrite
        // this one. The last entry keeps its 0.
        if (!error && i + 1 < entries.size()) {
            error = SetFilePos(refNum, kSeekStart, start);
            if (!error) error = WriteInt32(refNum, static_cast<int32_t>(end));
            if (!error) error = SetFilePos(refNum, kSeekStart, end);
        }
    }
    const int closeError = FileClose(refNum);
    return !error && !closeError;
}
