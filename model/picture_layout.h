// Picture symbols (metafiles and packed device-independent bitmaps): their
// sizes, measured without a window. The drawing is in picture_drawing_win.h.
#pragma once
#include <cstddef>
#include <cstdint>

struct ObjLib;

// Picture forms of a library entry.
constexpr int kPictureDib = 0;
constexpr int kPictureMetafile = 1;
constexpr int kPictureDibPacked = 2;

// What a packed DIB's header says, once it has been checked against the
// bytes that hold it.
struct DibLayout {
    int32_t HeaderSize;      // 12 (core header) or 40 and more
    int32_t Width, Height;   // Height as stored (negative: top-down)
    int32_t BitCount;
    int32_t Compression;
    int32_t ColorCount;      // DibInfoColorCount
    int32_t ColorTableBytes;
    int64_t ImageBytes;      // DibImageBytes
    int64_t BitsOffset;      // header plus colour table
};

// Reads and checks the header of a packed DIB of size bytes: a known header
// size, a positive width, a non-zero height, 1 to 32 bits per pixel and a
// colour table and bits that lie inside the block. False for a damaged one.
bool ReadDibLayout(const unsigned char* dib, size_t size, DibLayout* layout);

// The sizes of a packed DIB (BITMAPINFOHEADER first) as the library file
// stores them: colours used (or 2, 16, 256 for 1, 4, 8 bits), the colour
// table in bytes (times 3 for a core header), the image bytes by rows padded
// to 32 bits, and the whole block.
int32_t DibInfoColorCount(const unsigned char* dib);
int32_t DibColorTableBytes(const unsigned char* dib);
int64_t DibImageBytes(const unsigned char* dib);
// For an uncompressed DIB this first writes the image size back into the
// header; 0 for a null DIB.
int64_t DibTotalSize(unsigned char* dib);

// One picture extent in pixels for a mapping mode and a resolution (dots per
// inch); printing keeps the given resolution for the metric modes, which
// the screen measures at 120. Truncates toward zero.
int PictureExtentPixels(int mapMode, int value, int dpi, int printing);
// The width and height a picture entry covers on the screen; false when the
// entry holds no picture of a known form (or a damaged DIB).
bool PictureSize(const ObjLib* entry, int* width, int* height);
