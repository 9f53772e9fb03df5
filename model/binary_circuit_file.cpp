/*
 * Reads the version, header and settings of a binary circuit file into the program's global state.
 * The version comes first, since it decides which fields exist and how large the records are. All
 * reads go through one small reader that shares the caller's error variable and does nothing once
 * it is set, so the variable must be 0 at the start. With merge set, the header's bytes are still
 * read in full, but view and option values of the open circuit are kept. The settings must be read
 * after the devices and wires are loaded, because saved traces refer to them by index.
 */
#include "model/binary_circuit_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/body_reader.h"
#include "model/circuit_file_images.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/option_words.h"
#include "model/record_codecs.h"
#include "model/record_images.h"
#include "model/text_helpers.h"

namespace {

constexpr uint32_t kWaveWindowBit = 0x1000000;
constexpr int kGridElement = 4;
// Counts and sizes beyond these cannot be a real file's.
constexpr int32_t kMaxStoredColours = 1 << 16;
constexpr int32_t kMaxTitleBytes = 1 << 16;
constexpr int32_t kMaxSpiceText = 1 << 20;
constexpr int32_t kMaxPlotRecords = 1 << 16;
constexpr int32_t kMaxSavedTraces = 1 << 16;

// The float is widened before the comparison. Version 3.8 is held as about 3.79999995, which is
// still above 3.79, so limits just under a version number are not upset by rounding.
bool Above(float version, double constant) { return static_cast<double>(version) > constant; }
bool Below(float version, double constant) { return static_cast<double>(version) < constant; }

// Reads while no read has failed.
struct BinaryIn {
    int refNum;
    int* error;
    bool Bytes(void* out, size_t count) {
        if (*error) return false;
        if (count) *error = FileRead(refNum, count, out);
        return *error == kFileOk;
    }
    bool I32(int32_t* out) {
        if (*error) return false;
        *error = ReadInt32(refNum, out);
        return *error == kFileOk;
    }
    // The bits are copied, not converted, and the target changes only if the read worked.
    bool F32(float* out) {
        int32_t bits;
        if (!I32(&bits)) return false;
        std::memcpy(out, &bits, 4);
        return true;
    }
    // The maximum itself is allowed. A refused value is still left in the target, so callers must
    // go by the result.
    bool Count(int32_t* out, int32_t maximum) {
        if (!I32(out)) return false;
        if (*out >= 0 && *out <= maximum) return true;
        *error = kFileDamaged;
        return false;
    }
    bool Skip(long count) {
        if (*error) return false;
        *error = SetFilePos(refNum, kSeekCurrent, count);
        return *error == kFileOk;
    }
    // Cannot report failure itself: words that could not be read stay 0, and the error shows at
    // the caller's next read.
    Rect32 Rect() {
        int32_t v[4] = {0, 0, 0, 0};
        for (int32_t& word : v) I32(&word);
        return Rect32{v[0], v[1], v[2], v[3]};
    }
};

void ReadFaultBlock(BinaryIn& in, float version) {
    if (!Above(version, 3.79)) {
        SetDefaultFaultBlock();
        return;
    }
    // Everything is read into locals first, so a block cut short leaves the current fault settings
    // unchanged.
    char password[kFaultPasswordSize];
    int32_t restrictions = 0;
    float values[5];
    if (!in.Bytes(password, sizeof password) || !in.I32(&restrictions)) return;
    for (float& v : values)
        if (!in.F32(&v)) return;
    // The password holds at most 15 characters; the last byte always ends it.
    password[kFaultPasswordSize - 1] = '\0';
    std::memcpy(FaultPassword, password, sizeof password);
    CircuitRestrictions = restrictions;
    FaultHighValue = values[0], FaultLowValue = values[1], FaultOpenValue = values[2];
    FaultShortValue = values[3];
    GearOrder = GearOrderFrom(values[4]);
}

void ReadColours(BinaryIn& in, float version, bool merge) {
    if (Above(version, 3.69)) {
        int32_t count = 0;
        if (!in.Count(&count, kMaxStoredColours)) return;
        for (int32_t i = 0; i < count; ++i) {
            int32_t colour;
            if (!in.I32(&colour)) return;
            // Colours beyond the known elements, and all of them in a merge, are read and dropped
            // so that the next block starts at the right place.
            if (!merge && i < kElementCount) ElementColors[i] = colour;
        }
    }
    if (!merge && Below(version, 4.011) && ElementColors[kGridElement] == 15)
        ElementColors[kGridElement] = 18;
    CopyString(DvccText, "5.000 V");
    CopyString(DvddText, "5.000 V");
    CopyString(DgndText, "GND");
}

void ReadWindowBlock(BinaryIn& in, float version, bool merge) {
    int32_t v[5];
    for (int32_t& word : v)
        if (!in.I32(&word)) return;
    if (!merge) {
        CircuitScrollX = v[0];
        CircuitScrollY = v[1];
    }
    // Older files counted the speed in thirds; a damaged value wraps as the
    // 32-bit arithmetic of the files does instead of overflowing.
    SimSpeed = Below(version, 3.99) ? static_cast<int32_t>(static_cast<uint32_t>(v[2]) * 3u) : v[2];
    // Zoom outside 10 to 2000 falls back to 100: a stored 5 gives 100, while 2000 stays.
    ZoomPercent = v[3] < 10 || v[3] > 2000 ? 100 : v[3];
    CircuitSubVersion = v[4];
    // The circuit window's rectangle is stored but not used.
    in.Rect();
}

void ReadOptionsAndTitle(BinaryIn& in, float version, bool merge) {
    // Taken even in a merge, where it is not used, to move past its four words.
    const Rect32 waveRect = in.Rect();
    int32_t word1 = 0, word2 = 0;
    if (!in.I32(&word1)) return;
    // Older files have a single option word. The second stays 0 for them, and reading it would eat
    // the title block's size.
    if (Above(version, 3.99) && !in.I32(&word2)) return;
    if (!merge) {
        WaveWindowRect = waveRect;
        WaveWindowOpen = (static_cast<uint32_t>(word1) & kWaveWindowBit) ? 1 : 0;
        UnpackOptionFlags(static_cast<uint32_t>(word1), static_cast<uint32_t>(word2));
    }
    int32_t size = 0;
    if (!in.Count(&size, kMaxTitleBytes)) return;
    unsigned char image[kTitleBlockImageSize] = {0};
    // The stored size may differ from the image size. A smaller block leaves the rest of the image
    // zero, and the surplus of a larger one is skipped so that the following data is found.
    const size_t take = static_cast<size_t>(size) < sizeof image ? static_cast<size_t>(size) : sizeof image;
    if (!in.Bytes(image, take) || !in.Skip(size - static_cast<long>(take))) return;
    DecodeTitleBlockImage(image, &TitleBlock);
}

// Fills a local record and installs it at the end, so a failed read keeps the previous analysis
// settings.
void ReadAnalysis(BinaryIn& in) {
    unsigned char image[kAnalysisImageSize];
    if (!in.Bytes(image, sizeof image)) return;
    AnalysisSettingsRecord a{};
    DecodeAnalysisImage(image, &a);
    int32_t length = 0;
    if (!in.I32(&length)) return;
    if (length > kMaxSpiceText) {
        *in.error = kFileDamaged;
        return;
    }
    // A length of 0 or below means that no text follows.
    if (length > 0) {
        std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
        if (!in.Bytes(text.data(), static_cast<size_t>(length))) return;
        // A text that starts with a zero byte counts as no options, and nothing is allocated for
        // it.
        if (text[0]) {
            a.SpiceOptions = DuplicateText(text.data());
            if (!a.SpiceOptions) {
                *in.error = kFileNoMemory;
                return;
            }
        }
    }
    // The old text is freed only once its replacement is complete. The global record then owns the
    // new one.
    std::free(AnalysisSettings.SpiceOptions);
    AnalysisSettings = a;
}

void ReadTraces(BinaryIn& in, float version, PlotWindow* w) {
    int32_t count = 0;
    if (!in.Count(&count, kMaxSavedTraces)) return;
    const size_t size = Below(version, 3.79) ? kOldSavedTraceImageSize : kSavedTraceImageSize;
    // Always points at the link to fill next, so the traces keep their file order. The window's
    // chain must be empty on entry, which ReadPlotWindow sees to.
    SavedTrace** tail = &w->savedTraces;
    for (int32_t i = 0; i < count; ++i) {
        unsigned char image[kSavedTraceImageSize];
        if (!in.Bytes(image, size)) return;
        SavedTrace* t = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
        if (!t) {
            *in.error = kFileNoMemory;
            return;
        }
        int device = 0, wire = 0;
        DecodeSavedTraceImage(image, size, t, &device, &wire);
        // The file holds list positions, which are turned into pointers here. With the lists not
        // yet loaded there would be nothing to find.
        t->device = NthObject(device, 0, OLHead);
        t->wire = NthWire(wire, 0, WLHead);
        *tail = t;
        tail = &t->next;
    }
}

// A record read into a slot: its links cleared and the scale's first bit
// taken back, as after a text file.
void ReadPlotWindow(BinaryIn& in, float version, PlotWindow* w) {
    const size_t size = Below(version, 3.79) ? kOldPlotWindowImageSize : kPlotWindowImageSize;
    unsigned char image[kPlotWindowImageSize];
    if (!in.Bytes(image, size)) return;
    // Must come before the slot is reset, which would lose the only pointer to the old chain. It
    // comes after the read, so a failed read leaves the slot alone.
    FreeSavedTraceChain(w->savedTraces);
    *w = PlotWindow{};
    DecodePlotWindowImage(image, size, w);
    w->scaleMode &= ~1u;
    ReadTraces(in, version, w);
}

}  // namespace

// Also stands in for the fault block of files too old to have one, so that values from an earlier
// circuit do not remain.
void SetDefaultFaultBlock() {
    std::memset(FaultPassword, 0, sizeof FaultPassword);
    CircuitRestrictions = 0;
    FaultHighValue = 5.0f, FaultLowValue = 0.0f, FaultOpenValue = 1e9f, FaultShortValue = 0.001f;
    GearOrder = 2;
}

// Cuts off the fraction: 6.9 gives 6, while 7, -1 and a NaN give 2. The range is tested before the
// cast because converting a double that does not fit an int is undefined.
int GearOrderFrom(double stored) { return stored >= 0 && stored < 7 ? static_cast<int>(stored) : 2; }

// A return of 0 may be a failure or a stored 0; only the error variable tells them apart.
float ReadBinaryVersion(int refNum, int* error) {
    BinaryIn in{refNum, error};
    float version = 0.0f;
    return in.F32(&version) ? version : 0.0f;
}

void ReadBinaryHeader(int refNum, float version, bool merge, int* error) {
    BinaryIn in{refNum, error};
    ReadFaultBlock(in, version);
    ReadColours(in, version, merge);
    ReadWindowBlock(in, version, merge);
    ReadOptionsAndTitle(in, version, merge);
}

void ReadBinarySettings(int refNum, float version, int* error) {
    if (!Above(version, 3.45)) return;
    BinaryIn in{refNum, error};
    ReadAnalysis(in);
    int32_t count = 0;
    if (!in.Count(&count, kMaxPlotRecords)) return;
    // The stored count is still read, to get past it, but files below 3.55 are taken to hold one
    // record for each slot.
    if (Below(version, 3.55)) count = kSavedPlotWindowCount;
    // More records than the six slots hold are left unread.
    for (int32_t i = 0; i < count && i < kSavedPlotWindowCount && !*error; ++i)
        ReadPlotWindow(in, version, &SavedPlotWindows[i]);
}
