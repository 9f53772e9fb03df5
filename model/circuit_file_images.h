// The fixed 32-bit images of what a binary circuit file and a binary body
// keep besides devices and wires: free text items, the title box, the
// analysis settings, the saved plot windows and their traces. Little-endian,
// byte-packed, pointers as 4-byte slots without meaning in the file; each
// image has one codec that goes field by field.
#pragma once
#include <cstddef>

#include "model/circuit_settings.h"
#include "model/records.h"

constexpr size_t kTextItemImageSize = 116;
constexpr size_t kTitleBlockImageSize = 4 + 5 * kTitleTextSize;
constexpr size_t kAnalysisImageSize = 280;
// Plot windows and their traces grew once: the older images stop where the
// newer fields (scale mode and its two reals, the two trace reals) begin.
constexpr size_t kPlotWindowImageSize = 316;
constexpr size_t kOldPlotWindowImageSize = 276;
constexpr size_t kSavedTraceImageSize = 48;
constexpr size_t kOldSavedTraceImageSize = 40;

// Text item: the text and link slots are written as 0; decoding leaves
// Text and Next null.
void EncodeTextItemImage(const TextList& item, unsigned char* image);
void DecodeTextItemImage(const unsigned char* image, TextList* item);

void EncodeTitleBlockImage(const TitleBlockRecord& title, unsigned char* image);
void DecodeTitleBlockImage(const unsigned char* image, TitleBlockRecord* title);

// The SPICE options pointer is a slot; decoding leaves SpiceOptions null.
void EncodeAnalysisImage(const AnalysisSettingsRecord& settings, unsigned char* image);
void DecodeAnalysisImage(const unsigned char* image, AnalysisSettingsRecord* settings);

// A decoded plot window has no traces; a 276-byte image gives scale mode 4
// (automatic) and two zero reals.
void EncodePlotWindowImage(const PlotWindow& window, unsigned char* image);
void DecodePlotWindowImage(const unsigned char* image, size_t size, PlotWindow* window);

// The trace's device and wire travel as 1-based indexes in the low 16 bits
// of their words; a 40-byte image gives two zero reals.
void EncodeSavedTraceImage(const SavedTrace& trace, int deviceIndex, int wireIndex,
                           unsigned char* image);
void DecodeSavedTraceImage(const unsigned char* image, size_t size, SavedTrace* trace,
                           int* deviceIndex, int* wireIndex);
