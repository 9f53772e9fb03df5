// Golden byte offsets of every file image: each field is filled with its
// own value and must land at its offset, little-endian.
#include "model/record_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One expected value at one byte offset; the width also decides how ExpectFields compares it.
struct Field {
    const char* name;
    size_t offset;
    size_t width;  // 1 or 4; 16 and 8 for texts
    int32_t value;
};

void ExpectFields(const unsigned char* image, const std::vector<Field>& fields)
{
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        if (f.width == 4) {
            EXPECT_EQ(GetImage32(image, f.offset), f.value);
        } else if (f.width == 1) {
            EXPECT_EQ(image[f.offset], static_cast<unsigned char>(f.value));
        } else {
            // For a text, value is its first character. The last byte of the field must be zero,
            // so the text is terminated within its own width.
            EXPECT_EQ(image[f.offset], static_cast<unsigned char>(f.value));
            EXPECT_EQ(image[f.offset + f.width - 1], 0);
        }
    }
}

TEST(RecordImages, LibraryEntryOffsets)
{
    ObjLib e{};
    e.Kind = 219, e.RefX = -4, e.RefY = 5;
    std::strcpy(e.Name, "Resistor");
    e.PinsInUse = 2, e.PinCount = 3, e.Source = 1, e.ElementClass = 29, e.PictureForm = 1;
    e.PictureMapMode = 8, e.PictureExtX = 300, e.PictureExtY = 400;
    e.Flags = 0x340;
    e.LabelRect = Rect32{-10, -18, 11, -10};
    e.LabelText = 1;
    e.DesignationRect = Rect32{1, 2, 3, 4};
    e.DesignationText = 4;
    e.DescriptionRect = Rect32{5, 6, 7, 8};
    e.DescriptionText = 9, e.BusDataText = 10, e.SpiceDataText = 11;
    // Strings and PinTable need real memory behind them, because their slots must come out as 1
    // while the null Metafile and Primitives give 0. The slot tells whether data is present; the
    // address itself is not stored.
    char block[4] = {0, 'x', 0, 0};
    e.Strings = block;
    e.PinTableCount = 5;
    int32_t table[6] = {};
    e.PinTable = table;
    std::strcpy(e.Prefix, "R");
    e.SpiceLetter = 'R';
    e.Reserved1 = 12, e.HelpTopic = 13, e.FaultText = 14, e.Reserved2 = 15;
    e.PartsPerPackage = 4, e.PartNumber = 2, e.PackageNumber = 3, e.Reserved3 = 16;
    e.SimCodeCount = 17, e.MacroLock = 18, e.ParametersText = 19, e.PackageText = 20;
    e.Reserved4 = 21, e.UserLibPos = 22, e.ExtIntCount = 23, e.ExtRealCount = 24, e.ExtTextCount = 25;

    // The extra byte behind the image is a guard: if encoding runs past the end, 0xA5 changes.
    unsigned char image[kLibImageSize + 1];
    image[kLibImageSize] = 0xA5;
    EncodeLibImage(e, image);
    EXPECT_EQ(image[kLibImageSize], 0xA5);
    // A rectangle takes four words, left first and bottom last, so LabelRect at 76 ends at 92,
    // where LabelText starts. SpiceLetter at 164 is followed by a field at 166, so later words are
    // not aligned to four bytes and must be reached by offset.
    ExpectFields(image, {
        {"Kind", 0, 4, 219}, {"RefX", 4, 4, -4}, {"RefY", 8, 4, 5}, {"Name", 12, 16, 'R'},
        {"PinsInUse", 28, 4, 2}, {"PinCount", 32, 4, 3}, {"Pins slot", 36, 4, 0},
        {"Source", 40, 4, 1}, {"ElementClass", 44, 4, 29}, {"PictureForm", 48, 4, 1},
        {"mapping mode", 52, 4, 8}, {"PictureExtX", 56, 4, 300}, {"PictureExtY", 60, 4, 400},
        {"Metafile slot", 64, 4, 0}, {"Primitives slot", 68, 4, 0}, {"Flags", 72, 4, 0x340},
        {"LabelRect.left", 76, 4, -10}, {"LabelRect.bottom", 88, 4, -10}, {"LabelText", 92, 4, 1},
        {"DesignationRect", 96, 4, 1}, {"DesignationText", 112, 4, 4},
        {"DescriptionRect", 116, 4, 5}, {"DescriptionText", 132, 4, 9},
        {"BusDataText", 136, 4, 10}, {"SpiceDataText", 140, 4, 11}, {"Strings slot", 144, 4, 1},
        {"PinTableCount", 148, 4, 5}, {"PinTable slot", 152, 4, 1}, {"Prefix", 156, 8, 'R'},
        {"SpiceLetter", 164, 1, 'R'}, {"reserved 166", 166, 4, 12}, {"HelpTopic", 170, 4, 13},
        {"FaultText", 174, 4, 14}, {"reserved 178", 178, 4, 15}, {"PartsPerPackage", 182, 4, 4},
        {"PartNumber", 186, 4, 2}, {"PackageNumber", 190, 4, 3}, {"reserved 194", 194, 4, 16},
        {"SimCodeCount", 198, 4, 17}, {"SimCode slot", 202, 4, 0}, {"MacroLock", 206, 4, 18},
        {"ParametersText", 210, 4, 19}, {"PackageText", 214, 4, 20}, {"reserved 218", 218, 4, 21},
        {"UserLibPos", 222, 4, 22}, {"ExtIntCount", 226, 4, 23}, {"ExtRealCount", 234, 4, 24},
        {"ExtTextCount", 242, 4, 25}, {"Next slot", 250, 4, 0},
    });

    ObjLib back{};
    LibImageSlots slots{};
    DecodeLibImage(image, &back, &slots);
    EXPECT_STREQ(back.Name, "Resistor");
    EXPECT_EQ(back.PictureMapMode, 8);
    EXPECT_EQ(back.PackageNumber, 3);
    EXPECT_EQ(back.ExtTextCount, 25);
    // Decoding reports presence through slots and leaves the pointers in the record null. The
    // caller has to load the blocks that follow the image and set the pointers itself.
    EXPECT_NE(slots.Strings, 0u);
    EXPECT_EQ(slots.Pins, 0u);
    EXPECT_EQ(back.Strings, nullptr);
}

TEST(RecordImages, DeviceOffsets)
{
    ObjList d{};
    d.Kind = 2, d.X = 100, d.Y = -200, d.Delay = 3, d.StateCount = 4, d.MacroId = 5;
    std::strcpy(d.Name, "MyMacro");
    // The orientation combines a flag bit with the angle 90: 0x200 | 0x5a is 0x25a, and both parts
    // must survive in the one word.
    d.Level = -1, d.Flags = 0x1080, d.Orientation = 0x200 | 90;
    d.LabelRect = Rect32{6, 7, 8, 9};
    d.LabelText = 10, d.DesignationRect = Rect32{11, 0, 0, 0}, d.DesignationText = 12;
    d.DescriptionRect = Rect32{13, 0, 0, 0}, d.DescriptionText = 14, d.BusDataText = 15;
    d.SpiceDataText = 16, d.PinTableCount = 17;
    std::strcpy(d.Prefix, "TP");
    d.SpiceLetter = 'V';
    d.Reserved1 = 18, d.Reserved2 = 19, d.FaultText = 20, d.Status = 0x200;
    d.PartsPerPackage = 4, d.PartNumber = 2, d.PackageNumber = -3, d.Reserved3 = 21;
    d.AuxCount = 22, d.MacroLock = 9999, d.ParametersText = 23, d.PackageText = 24, d.SimVar = 25;
    d.ExtIntCount = 26, d.ExtRealCount = 27, d.ExtTextCount = 28;
    // Aux is set although its slot is expected to be 0. Unlike the PinTable slot of a library
    // entry, this one does not show that data is present; AuxCount is still stored.
    int32_t aux[1] = {};
    d.Aux = aux;

    unsigned char image[kDeviceImageSize];
    EncodeDeviceImage(d, image);
    // The device image has its own offsets, such as Flags at 60 where the library entry has them
    // at 72, so the two tables cannot share rows. Here too the fields behind the one-byte
    // SpiceLetter are off four-byte alignment.
    ExpectFields(image, {
        {"Kind", 0, 4, 2}, {"Lib slot", 4, 4, 0}, {"X", 8, 4, 100}, {"Y", 12, 4, -200},
        {"Delay", 16, 4, 3}, {"StateCount", 20, 4, 4}, {"State slot", 24, 4, 0},
        {"DataBytes slot", 28, 4, 0}, {"MacroId", 32, 4, 5}, {"Name", 36, 16, 'M'},
        {"Level", 52, 4, -1}, {"CopyLink slot", 56, 4, 0}, {"Flags", 60, 4, 0x1080},
        {"Orientation", 64, 4, 0x25a}, {"LabelRect", 68, 4, 6}, {"LabelText", 84, 4, 10},
        {"DesignationRect", 88, 4, 11}, {"DesignationText", 104, 4, 12},
        {"DescriptionRect", 108, 4, 13}, {"DescriptionText", 124, 4, 14},
        {"BusDataText", 128, 4, 15}, {"SpiceDataText", 132, 4, 16}, {"Strings slot", 136, 4, 0},
        {"PinTableCount", 140, 4, 17}, {"PinTable slot", 144, 4, 0}, {"Prefix", 148, 8, 'T'},
        {"SpiceLetter", 156, 1, 'V'}, {"reserved 158", 158, 4, 18}, {"reserved 162", 162, 4, 19},
        {"FaultText", 166, 4, 20}, {"Status", 170, 4, 0x200}, {"PartsPerPackage", 174, 4, 4},
        {"PartNumber", 178, 4, 2}, {"PackageNumber", 182, 4, -3}, {"reserved 186", 186, 4, 21},
        {"AuxCount", 190, 4, 22}, {"Aux slot never stored", 194, 4, 0}, {"MacroLock", 198, 4, 9999},
        {"ParametersText", 202, 4, 23}, {"PackageText", 206, 4, 24}, {"SimVar", 210, 4, 25},
        {"ExtIntCount", 214, 4, 26}, {"ExtRealCount", 222, 4, 27}, {"ExtTextCount", 230, 4, 28},
        {"Next slot", 238, 4, 0},
    });
    ObjList back{};
    DeviceImageSlots slots{};
    DecodeDeviceImage(image, &back, &slots);
    EXPECT_EQ(back.Orientation, 0x25au);
    EXPECT_EQ(back.Status, 0x200u);
    EXPECT_EQ(back.SimVar, 25);
    EXPECT_STREQ(back.Prefix, "TP");
}

TEST(RecordImages, SmallImages)
{
    PinRecord pin{};
    pin.X = -7, pin.Y = 9, pin.PlusPin = '+', pin.Direction = 'r';
    char name[] = "CLK";
    // The pin has a name, yet its name slot must be 0. A reader cannot use that slot to tell
    // whether a name exists.
    pin.PinName = name;
    unsigned char p[kPinImageSize];
    EncodePinImage(pin, p);
    ExpectFields(p, {{"x", 0, 4, -7}, {"y", 4, 4, 9}, {"plus", 8, 1, '+'}, {"name slot", 10, 4, 0},
                     {"direction", 14, 1, 'r'}, {"part pins slot", 16, 4, 0}});

    SymbolPrimitive s{};
    // Point i is stored at 8 + 8 * i, so the fourth point lands at 32 and 36. The negative count
    // has to keep its sign through encoding and decoding.
    s.Kind = kPrimArc, s.Color = 12, s.Points[0] = {1, 2}, s.Points[3] = {7, 8}, s.Count = -3;
    unsigned char q[kPrimitiveImageSize];
    EncodePrimitiveImage(s, q);
    ExpectFields(q, {{"kind", 0, 4, 11}, {"colour", 4, 4, 12}, {"x1", 8, 4, 1}, {"y1", 12, 4, 2},
                     {"x4", 32, 4, 7}, {"y4", 36, 4, 8}, {"count", 40, 4, -3}, {"link", 44, 4, 0}});
    SymbolPrimitive sb{};
    DecodePrimitiveImage(q, &sb);
    EXPECT_EQ(sb.Points[3].y, 8);
    EXPECT_EQ(sb.Count, -3);

    // The device and point links are null here, so their slots are 0. The numbers around them are
    // distinct, which exposes two fields that have changed places.
    WireList w{};
    w.Pin1 = 1, w.Pin2 = 2, w.Node = 3, w.Level = -1, w.MacroId = 4, w.Flags = 0x3020, w.SavedNode = 5;
    unsigned char wi[kWireImageSize];
    EncodeWireImage(w, wi);
    ExpectFields(wi, {{"Pin1", 0, 4, 1}, {"Pin2", 4, 4, 2}, {"Node", 8, 4, 3}, {"Level", 12, 4, -1},
                      {"MacroId", 16, 4, 4}, {"Dev1", 20, 4, 0}, {"Points", 36, 4, 0},
                      {"CopyLink", 40, 4, 0}, {"Flags", 44, 4, 0x3020}, {"SavedNode", 48, 4, 5},
                      {"Next", 52, 4, 0}});
    WireList wb{};
    DecodeWireImage(wi, &wb);
    EXPECT_EQ(wb.Flags, 0x3020u);
    EXPECT_EQ(wb.SavedNode, 5);

    XYPair a{3, -4, nullptr};
    XYPair b{5, 6, nullptr};
    // A point with a successor stores 1 in its next slot, not an address. That tells a reader that
    // another point follows; b itself is not part of this image.
    a.Next = &b;
    unsigned char pi[kPointImageSize];
    EncodePointImage(a, pi);
    ExpectFields(pi, {{"x", 0, 4, 3}, {"y", 4, 4, -4}, {"next", 8, 4, 1}});
}

TEST(RecordImages, FixedTextWithoutTerminatorGetsOne)
{
    unsigned char image[kLibImageSize] = {};
    // Fills the 16-byte name and the 8-byte prefix to the brim with no zero byte. Decoding must
    // give up the last character of each, leaving 15 and 7, or strlen would run on past the field.
    std::memset(image + 12, 'A', 16);
    std::memset(image + 156, 'B', 8);
    ObjLib e{};
    LibImageSlots slots{};
    DecodeLibImage(image, &e, &slots);
    EXPECT_EQ(std::strlen(e.Name), 15u);
    EXPECT_EQ(std::strlen(e.Prefix), 7u);
}

}  // namespace
