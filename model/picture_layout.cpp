/*
 * Measures pictures from their stored data alone. The small readers hide the difference between
 * the two header layouts, and the Dib functions build colour count, table size and image size on
 * them. Those functions trust the header they get, so it must be complete; ReadDibLayout is the
 * entry that checks a block against its length, and PictureSize uses it for bitmaps and
 * PictureExtentPixels for metafiles.
 */
#include "model/picture_layout.h"

#include <cstring>

#include "model/model_state.h"
#include "model/records.h"

namespace {

constexpr int32_t kCoreHeaderSize = 12;
constexpr int32_t kInfoHeaderSize = 40;
// Larger headers (V4, V5) grow the info header; nothing bigger is known.
constexpr int32_t kLargestHeaderSize = 124;

// The copy avoids an unaligned read, as the bytes may start at any address.
int32_t ReadI32(const unsigned char* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

int32_t ReadU16(const unsigned char* p)
{
    return int32_t(p[0]) | (int32_t(p[1]) << 8);
}

void WriteI32(unsigned char* p, int32_t v)
{
    std::memcpy(p, &v, 4);
}

// A core header has its bit count at offset 10 and 16-bit sizes at 4 and 6; the larger headers
// have it at 14 and 32-bit sizes at 4 and 8.
int32_t BitCountOf(const unsigned char* dib)
{
    return ReadI32(dib) == kCoreHeaderSize ? ReadU16(dib + 10) : ReadU16(dib + 14);
}

int32_t WidthOf(const unsigned char* dib)
{
    return ReadI32(dib) == kCoreHeaderSize ? ReadU16(dib + 4) : ReadI32(dib + 4);
}

int32_t HeightOf(const unsigned char* dib)
{
    // The cast restores the sign of a 16-bit height: 0xFFF6 is -10.
    return ReadI32(dib) == kCoreHeaderSize ? int16_t(ReadU16(dib + 6)) : ReadI32(dib + 8);
}

}  // namespace

int32_t DibInfoColorCount(const unsigned char* dib)
{
    if (!dib) return 0;
    // A core header ends before offset 32 and has no colours-used field, so its count comes from
    // the bit depth alone.
    if (ReadI32(dib) != kCoreHeaderSize) {
        const int32_t used = ReadI32(dib + 32);
        if (used) return used;
    }
    switch (BitCountOf(dib)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int32_t DibColorTableBytes(const unsigned char* dib)
{
    if (!dib) return 0;
    return DibInfoColorCount(dib) * (ReadI32(dib) == kCoreHeaderSize ? 3 : 4);
}

int64_t DibImageBytes(const unsigned char* dib)
{
    if (!dib) return 0;
    // Rounds the row up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // = 8 units, 32 bytes.
    const int64_t rowBytes = (int64_t(BitCountOf(dib)) * WidthOf(dib) + 31) / 32 * 4;
    return rowBytes * HeightOf(dib);
}

int64_t DibTotalSize(unsigned char* dib)
{
    if (!dib) return 0;
    const int32_t header = ReadI32(dib);
    if (header == kCoreHeaderSize) return header + DibColorTableBytes(dib) + DibImageBytes(dib);
    // Only compression 0 lets the size be computed from the dimensions; for other values the size
    // stored in the header is used. The block must therefore be writable.
    if (ReadI32(dib + 16) == 0) WriteI32(dib + 20, int32_t(DibImageBytes(dib)));
    return header + DibColorTableBytes(dib) + int64_t(ReadI32(dib + 20));
}

bool ReadDibLayout(const unsigned char* dib, size_t size, DibLayout* layout)
{
    // Twelve bytes cover the size field and a whole core header. The check against HeaderSize
    // below must come before the fields of a larger header are read.
    if (!dib || size < size_t(kCoreHeaderSize)) return false;
    DibLayout l{};
    l.HeaderSize = ReadI32(dib);
    if (l.HeaderSize != kCoreHeaderSize &&
        (l.HeaderSize < kInfoHeaderSize || l.HeaderSize > kLargestHeaderSize))
        return false;
    if (size < size_t(l.HeaderSize)) return false;
    l.Width = WidthOf(dib);
    l.Height = HeightOf(dib);
    l.BitCount = BitCountOf(dib);
    l.Compression = l.HeaderSize == kCoreHeaderSize ? 0 : ReadI32(dib + 16);
    // INT32_MIN is refused because its magnitude does not fit in 32 bits.
    if (l.Width <= 0 || l.Height == 0 || l.Height == INT32_MIN) return false;
    if (l.BitCount < 1 || l.BitCount > 32) return false;
    l.ColorCount = DibInfoColorCount(dib);
    // The count is limited before DibColorTableBytes multiplies it, so that product cannot
    // overflow.
    if (l.ColorCount < 0 || l.ColorCount > 256) return false;
    l.ColorTableBytes = DibColorTableBytes(dib);
    const int64_t rows = l.Height < 0 ? -int64_t(l.Height) : l.Height;
    // A row holds at most 32 * (2^31 - 1) bits, so its bytes fit; the rows
    // of a damaged header can still take the image past any 64-bit size,
    // and such a header is refused before the product is formed.
    const int64_t rowBytes = (int64_t(l.BitCount) * l.Width + 31) / 32 * 4;
    if (rows > INT64_MAX / rowBytes) return false;
    l.ImageBytes = rowBytes * rows;
    l.BitsOffset = int64_t(l.HeaderSize) + l.ColorTableBytes;
    // Compressed bits are shorter than the plain image; only their start
    // must lie inside the block.
    if (l.BitsOffset > int64_t(size)) return false;
    // BitsOffset is known to be within size here, so the subtraction cannot go negative, while
    // adding the two sizes could overflow.
    if (l.Compression == 0 && l.ImageBytes > int64_t(size) - l.BitsOffset) return false;
    *layout = l;
    return true;
}

int PictureExtentPixels(int mapMode, int value, int dpi, int printing)
{
    // The 64-bit copy keeps value times dpi from overflowing. In mode 2, a tenth of a millimetre
    // per unit, 254 units at 96 dpi give 96 pixels.
    const int64_t v = value;
    switch (mapMode) {
    case 2: return int(v * dpi / 254);
    case 3:
    case 7:
    // Units are hundredths of a millimetre: 2540 of them at 120 give 120 pixels.
    case 8: return int(double(value) * (printing ? dpi : 120) * 0.0003937008);
    case 4: return int(v * dpi / 100);
    case 5: return int(v * dpi / 1000);
    case 6: return int(v * dpi / 1440);
    default: return value;
    }
}

bool PictureSize(const ObjLib* entry, int* width, int* height)
{
    if (!entry) return false;
    switch (entry->PictureForm) {
    case kPictureMetafile:
        *width = PictureExtentPixels(entry->PictureMapMode, entry->PictureExtX, ScreenDpiSource(0),
                                     PrintInProgress);
        *height = PictureExtentPixels(entry->PictureMapMode, entry->PictureExtY,
                                      ScreenDpiSource(1), PrintInProgress);
        return true;
    case kPictureDib:
    case kPictureDibPacked: {
        DibLayout layout;
        // A negative stored size counts as empty, which ReadDibLayout refuses. On success the
        // height keeps its stored sign, negative for a top-down bitmap.
        if (!ReadDibLayout(entry->PictureBits, size_t(entry->PictureSize > 0 ? entry->PictureSize : 0),
                           &layout))
            return false;
        *width = layout.Width;
        *height = layout.Height;
        return true;
    }
    default:
        return false;
    }
}
