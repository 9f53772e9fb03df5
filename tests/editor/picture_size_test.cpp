// Picture symbols measured without a window: packed DIB headers checked
// before anything is sized from them, and picture extents in pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/editor_state.h"
#include "model/picture_layout.h"
#include "model/records.h"

namespace {

// Copies the value in host byte order, which matches the DIB fields on a little-endian machine.
// memcpy keeps this valid at an unaligned offset; the caller must leave four bytes from at
// onwards.
void Put32(std::vector<unsigned char>& b, size_t at, int32_t v)
{
    std::memcpy(&b[at], &v, 4);
}

void Put16(std::vector<unsigned char>& b, size_t at, int v)
{
    // Stores the low 16 bits, low byte first, and leaves the neighbouring fields alone.
    b[at] = static_cast<unsigned char>(v & 0xff);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

// A packed DIB with an info header, colours colour entries and rows padded to
// 32 bits; extra bytes of slack after the bits.
std::vector<unsigned char> InfoDib(int width, int height, int bits, int colours = 0, size_t slack = 0)
{
    // A negative height marks a top-down DIB; its size comes from the absolute row count.
    const int rows = height < 0 ? -height : height;
    // Rounds a row up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, so 8 words or 32
    // bytes, and 4 rows take 128.
    const size_t image = size_t((bits * width + 31) / 32 * 4) * size_t(rows);
    // A colour count of 0 means a full table for up to 8 bits a pixel, such as 256 entries for 8,
    // and no table for deeper images.
    const int table = colours ? colours : (bits <= 8 ? 1 << bits : 0);
    // Zero filling leaves the compression and image size fields at 0, so a reader has to work the
    // image size out.
    std::vector<unsigned char> b(40 + size_t(table) * 4 + image + slack, 0);
    Put32(b, 0, 40);
    Put32(b, 4, width);
    Put32(b, 8, height);
    Put16(b, 12, 1);
    Put16(b, 14, bits);
    Put32(b, 32, colours);
    return b;
}

TEST(DibHeaders, SizesOfGoodHeaders) {
    // The 7 x 2 row has 12 colours in place of the full 256: its table takes 48 bytes, and its
    // 56-bit rows are padded to 8 bytes, giving 16 for the image.
    const struct {
        int width, height, bits, colours;
        int32_t colourCount;
        int64_t imageBytes;
    } cases[] = {
        {10, 4, 1, 0, 2, 16},     {10, 4, 4, 0, 16, 32},  {10, 4, 8, 0, 256, 48},
        {10, 4, 24, 0, 0, 128},   {3, 3, 32, 0, 0, 36},   {7, 2, 8, 12, 12, 16},
        {10, -4, 24, 0, 0, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        std::vector<unsigned char> dib = InfoDib(c.width, c.height, c.bits, c.colours);
        DibLayout layout;
        ASSERT_TRUE(ReadDibLayout(dib.data(), dib.size(), &layout));
        EXPECT_EQ(c.colourCount, DibInfoColorCount(dib.data()));
        EXPECT_EQ(4 * c.colourCount, DibColorTableBytes(dib.data()));
        EXPECT_EQ(c.imageBytes, layout.ImageBytes);
        // InfoDib adds no slack here, so the offset of the bits plus their size must reach exactly
        // the end of the block.
        EXPECT_EQ(int64_t(dib.size()), layout.BitsOffset + layout.ImageBytes);
        if (c.height > 0) {
            EXPECT_EQ(c.imageBytes, DibImageBytes(dib.data()));
            // The total writes the image size back into the header.
            EXPECT_EQ(int64_t(dib.size()), DibTotalSize(dib.data()));
            int32_t stored;
            // Offset 20 is the header's image size field, which InfoDib left at 0. It has to be
            // read after DibTotalSize has filled it in.
            std::memcpy(&stored, &dib[20], 4);
            EXPECT_EQ(c.imageBytes, stored);
        }
    }
    EXPECT_EQ(0, DibInfoColorCount(nullptr));
    EXPECT_EQ(0, DibColorTableBytes(nullptr));
    EXPECT_EQ(0, DibTotalSize(nullptr));
}

TEST(DibHeaders, CoreHeaderTableTakesThreeBytesAnEntry) {
    // A 12-byte core header has 16-bit width and height at offsets 4 and 6. Sixteen entries of 3
    // bytes make 48, so the bits start at 60; four rows of 4 bytes follow.
    std::vector<unsigned char> b(12 + 3 * 16 + 16, 0);
    Put32(b, 0, 12);
    Put16(b, 4, 4);
    Put16(b, 6, 4);
    Put16(b, 8, 1);
    Put16(b, 10, 4);
    DibLayout layout;
    ASSERT_TRUE(ReadDibLayout(b.data(), b.size(), &layout));
    EXPECT_EQ(48, layout.ColorTableBytes);
    EXPECT_EQ(4, layout.Width);
    EXPECT_EQ(60, layout.BitsOffset);
}

TEST(DibHeaders, DamagedHeadersAreRefused) {
    // The undamaged block is 1128 bytes: 40 of header, 1024 of colour table and 64 of bits. Each
    // row of the table spoils a fresh copy in one way.
    const std::vector<unsigned char> good = InfoDib(8, 8, 8);
    struct Damage {
        const char* what;
        size_t at;
        int32_t value;
        size_t cut;  // bytes taken off the end
    };
    // Several values aim at the arithmetic: INT32_MIN has no positive counterpart in 32 bits, and
    // 0x10000000 colours would need a 1 GB table. The last row writes the correct 40 back, so the
    // missing byte is its one defect.
    const Damage damages[] = {
        {"header size 0", 0, 0, 0},
        {"header size huge", 0, 0x7fffffff, 0},
        {"header size between the known ones", 0, 20, 0},
        {"no width", 4, 0, 0},
        {"negative width", 4, -8, 0},
        {"huge width", 4, 0x40000000, 0},
        {"no height", 8, 0, 0},
        {"huge height", 8, 0x7fffffff, 0},
        {"lowest height", 8, INT32_MIN, 0},
        {"no bits", 14, 0, 0},
        {"too many bits", 14, 33, 0},
        {"colour table beyond the block", 32, 0x10000000, 0},
        {"negative colours used", 32, -1, 0},
        {"bits cut short", 0, 40, 1},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<unsigned char> dib = good;
        // The bit count is a 16-bit field; a 32-bit write would also overwrite the start of the
        // compression field at 16.
        if (d.at == 14)
            Put16(dib, 14, d.value);
        else
            Put32(dib, d.at, d.value);
        dib.resize(dib.size() - d.cut);
        DibLayout layout;
        EXPECT_FALSE(ReadDibLayout(dib.data(), dib.size(), &layout));
    }
    DibLayout layout;
    EXPECT_FALSE(ReadDibLayout(nullptr, 100, &layout));
    // Eleven bytes are one short of a core header, and 39 one short of the info header that the
    // block announces.
    EXPECT_FALSE(ReadDibLayout(good.data(), 11, &layout));
    EXPECT_FALSE(ReadDibLayout(good.data(), 39, &layout));
}

// A row of 7510819104 bytes times 1633681672 rows is past any 64-bit size:
// the image size must not wrap round to something the block seems to hold.
TEST(DibHeaders, AnImageSizePastSixtyFourBitsIsRefused) {
    // The first product is about 1.2e19, above INT64_MAX at about 9.2e18. The last row comes to
    // 2^64 - 2^34 + 4 bytes. A size like this has to be caught before or during the
    // multiplication, because the wrapped result says nothing about the real one.
    const struct {
        int32_t width, height, bits, compression;
    } cases[] = {
        {2145948315, 1633681672, 28, 0},
        {2145948315, -1633681672, 28, 0},
        {2145948315, 1633681672, 28, 1},  // compressed bits are sized from it too
        {INT32_MAX, INT32_MAX, 32, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits << " " << c.compression);
        // The block holds the whole 40-byte header, so a refusal must come from the sizes and not
        // from a short header.
        std::vector<unsigned char> dib(64, 0);
        Put32(dib, 0, 40);
        Put32(dib, 4, c.width);
        Put32(dib, 8, c.height);
        Put16(dib, 12, 1);
        Put16(dib, 14, c.bits);
        Put32(dib, 16, c.compression);
        DibLayout layout;
        EXPECT_FALSE(ReadDibLayout(dib.data(), dib.size(), &layout));
    }
}

TEST(PictureExtents, PixelsByMappingMode) {
    // Modes 3, 7 and 8 come out a quarter larger when not printing: 2540 at 96 dpi gives 120, not
    // 96, while printing at 300 dpi gives exactly 300. The last row needs a 64-bit product, and
    // its expected value is the quotient narrowed to int.
    const struct {
        int mode, value, dpi, printing, pixels;
    } cases[] = {
        {2, 254, 96, 0, 96},    {3, 2540, 96, 0, 120},  {3, 2540, 300, 1, 300}, {7, 1000, 96, 0, 47},
        {8, -1000, 96, 0, -47}, {4, 100, 96, 0, 96},    {5, 1000, 120, 0, 120}, {6, 1440, 96, 0, 96},
        {1, 77, 96, 0, 77},     {2, 0x7fffffff, 600, 0, int(int64_t(0x7fffffff) * 600 / 254)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(c.pixels, PictureExtentPixels(c.mode, c.value, c.dpi, c.printing));
    }
}

TEST(PictureExtents, EntrySizesByForm) {
    ObjLib entry{};
    entry.Kind = 163;
    std::vector<unsigned char> dib = InfoDib(30, 20, 24);
    // The entry borrows the vector's buffer, so dib must outlive the calls to PictureSize.
    entry.PictureBits = dib.data();
    entry.PictureSize = int32_t(dib.size());
    int w = 0, h = 0;
    // Forms 0 and 2 both take the size from the DIB header.
    for (int form : {0, 2}) {
        entry.PictureForm = form;
        ASSERT_TRUE(PictureSize(&entry, &w, &h));
        EXPECT_EQ(30, w);
        EXPECT_EQ(20, h);
    }
    entry.PictureSize = 40;  // the bits are missing
    EXPECT_FALSE(PictureSize(&entry, &w, &h));
    entry.PictureForm = 7;
    EXPECT_FALSE(PictureSize(&entry, &w, &h));
    // Form 1 measures by mapping mode and extents. 2540 in mode 3 gives 120, as in the 96 dpi
    // screen row above, and 1270 gives half of that.
    entry.PictureForm = 1;
    entry.PictureMapMode = 3;
    entry.PictureExtX = 2540;
    entry.PictureExtY = 1270;
    ASSERT_TRUE(PictureSize(&entry, &w, &h));
    EXPECT_EQ(120, w);
    EXPECT_EQ(60, h);
}

}  // namespace
