/*
 * Reads and writes a library entry's symbol and body through an open file's current position, so
 * items must be handled in exactly their stored order. Each reader mirrors its writer and returns
 * the first error. CopyBody chains the body functions: devices, wire records, one point list per
 * wire, then texts. Sizes and counts from the file are checked against fixed bounds before they
 * are used.
 */
#include "model/user_library_entry.h"

#include <cstdlib>
#include <cstring>

#include "model/circuit_file_images.h"
#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/record_codecs.h"
#include "model/record_images.h"
#include "model/text_helpers.h"

namespace {

// These bounds keep a corrupt size word from causing a huge allocation or an endless run of reads.
constexpr int32_t kMaxPictureBytes = 16 << 20;
constexpr int32_t kMaxBodyItems = 1 << 22;
constexpr int32_t kMaxPoints = 1 << 20;
constexpr long kMaxDataBytes = 1 << 20;
constexpr int32_t kMaxTextItemLength = 1 << 20;
constexpr size_t kLibraryNameBytes = 15;

// Inside an entry an end of file is damage, never the plain end.
int Damaged(int error)
{
    return error == kFileEndOfFile ? kFileDamaged : error;
}

int ReadBytes(int refNum, size_t count, void* buffer)
{
    return Damaged(FileRead(refNum, count, buffer));
}

}  // namespace

// The entry's record must have been read already, since its Kind decides which of the two symbol
// forms follows.
int ReadEntrySymbol(int refNum, const ObjLib& entry, EntrySymbol* symbol)
{
    if (entry.Kind != kKindPicture) return Damaged(ReadPrimitiveChain(refNum, &symbol->primitives));
    int32_t size = 0;
    int error = Damaged(ReadInt32(refNum, &size));
    if (error) return error;
    if (size < 0 || size > kMaxPictureBytes) return kFileDamaged;
    symbol->picture.resize(static_cast<size_t>(size));
    return size ? ReadBytes(refNum, symbol->picture.size(), symbol->picture.data()) : kFileOk;
}

int WriteEntrySymbol(int refNum, const ObjLib& entry, const EntrySymbol& symbol)
{
    if (entry.Kind != kKindPicture) return WritePrimitiveChain(refNum, symbol.primitives);
    // The size word is written even for an empty picture, because the reader expects it before any
    // bytes.
    int error = WriteInt32(refNum, static_cast<int32_t>(symbol.picture.size()));
    if (!error && !symbol.picture.empty()) error = FileWrite(refNum, symbol.picture.size(), symbol.picture.data());
    return error;
}

int ReadBodyCount(int refNum, int32_t* count)
{
    const int error = Damaged(ReadInt32(refNum, count));
    if (error) return error;
    return *count < 0 || *count > kMaxBodyItems ? kFileDamaged : kFileOk;
}

// Gives the fixed size for the device's kind, unless the table answers with the marker that sends
// the lookup to state word 17. That word comes from the file, so it is range-checked: 1048576 is
// accepted, 1048577 gives -1.
long BodyDataSize(const ObjList& device)
{
    const int bytes = FileDataBytes(device.Kind);
    if (bytes != kDataBytesInWord17) return bytes;
    const long size = StateWord(&device, 17);
    return size < 0 || size > kMaxDataBytes ? -1 : size;
}

int ReadBodyDevice(int refNum, BodyDevice* item)
{
    char name[kNameSize] = {0};
    int error = ReadBytes(refNum, kLibraryNameBytes, name);
    if (error) return error;
    CopyString(item->libraryName, name);
    // The record has to be decoded before the data, as BodyDataSize needs the device's kind and
    // perhaps its word 17.
    if ((error = Damaged(ReadObjectRecord(refNum, &item->device, 1, item->libraryName)))) return error;
    const long size = BodyDataSize(item->device);
    if (size < 0) return kFileDamaged;
    item->data.assign(static_cast<size_t>(size), 0);
    return size ? ReadBytes(refNum, item->data.size(), item->data.data()) : kFileOk;
}

int WriteBodyDevice(int refNum, const char* libraryName, const ObjList& device, const unsigned char* data)
{
    // Zero filling pads a short name, so the field takes 15 bytes in the file whatever the name's
    // length.
    char name[kNameSize] = {0};
    CopyString(name, libraryName ? libraryName : "");
    int error = FileWrite(refNum, kLibraryNameBytes, name);
    if (!error) error = WriteObjectRecord242(refNum, &device);
    const long size = BodyDataSize(device);
    if (error || size <= 0) return error;
    if (data) return FileWrite(refNum, static_cast<size_t>(size), data);
    // The reader derives the byte count from the device alone, so the block must be present even
    // when the caller has no data; otherwise the next item would be read from the wrong place.
    const std::vector<unsigned char> zeros(static_cast<size_t>(size), 0);
    return FileWrite(refNum, zeros.size(), zeros.data());
}

int ReadBodyWire(int refNum, WireList* wire, int32_t refs[4])
{
    unsigned char image[kWireImageSize];
    int error = ReadBytes(refNum, sizeof image, image);
    if (error) return error;
    DecodeWireImage(image, wire);
    // Reading stops at the first failure and leaves the remaining refs unset, so the caller must
    // check the result before using them.
    for (int i = 0; i < 4 && !error; ++i) error = Damaged(ReadInt32(refNum, &refs[i]));
    return error;
}

int WriteBodyWire(int refNum, const WireList& wire, const int32_t refs[4])
{
    unsigned char image[kWireImageSize];
    EncodeWireImage(wire, image);
    int error = FileWrite(refNum, sizeof image, image);
    for (int i = 0; i < 4 && !error; ++i) error = WriteInt32(refNum, refs[i]);
    return error;
}

int ReadBodyPoints(int refNum, std::vector<XY32>* points)
{
    int32_t count = 0;
    int error = Damaged(ReadInt32(refNum, &count));
    if (error) return error;
    if (count < 0 || count > kMaxPoints) return kFileDamaged;
    // The old points survive a bad count, but a failure further on leaves only the points read so
    // far.
    points->clear();
    for (int32_t i = 0; i < count; ++i) {
        unsigned char image[kPointImageSize];
        if ((error = ReadBytes(refNum, sizeof image, image))) return error;
        XYPair p{};
        DecodePointImage(image, &p);
        points->push_back(XY32{p.X, p.Y});
    }
    return kFileOk;
}

int WriteBodyPoints(int refNum, const std::vector<XY32>& points)
{
    int error = WriteInt32(refNum, static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size() && !error; ++i) {
        // Only the coordinates matter here; the link is null because the order in the file
        // replaces it.
        XYPair p{points[i].x, points[i].y, nullptr};
        unsigned char image[kPointImageSize];
        EncodePointImage(p, image);
        error = FileWrite(refNum, sizeof image, image);
    }
    return error;
}

int ReadBodyTextItem(int refNum, TextList* item)
{
    unsigned char image[kTextItemImageSize];
    int error = ReadBytes(refNum, sizeof image, image);
    if (error) return error;
    DecodeTextItemImage(image, item);
    if (item->Length < 0 || item->Length > kMaxTextItemLength) {
        // Length is reset so that the item does not claim text that was never read.
        item->Length = 0;
        return kFileDamaged;
    }
    // The two extra zeroed bytes keep the text terminated: Length 5 allocates 7 bytes. The block
    // belongs to the item before its bytes are read, so the caller must free it even when that
    // read fails.
    item->Text = static_cast<char*>(std::calloc(static_cast<size_t>(item->Length) + 2, 1));
    if (!item->Text) return kFileNoMemory;
    return item->Length ? ReadBytes(refNum, static_cast<size_t>(item->Length), item->Text) : kFileOk;
}

int WriteBodyTextItem(int refNum, const TextList& item)
{
    // The length is corrected in a shallow copy, leaving the caller's item unchanged. An item with
    // Length 10 whose text is "abc" is stored with length 3 and three bytes.
    TextList stored = item;
    const char* text = item.Text ? item.Text : "";
    // The record's length always names the bytes that really follow it.
    stored.Length = static_cast<int32_t>(std::strlen(text));
    unsigned char image[kTextItemImageSize];
    EncodeTextItemImage(stored, image);
    int error = FileWrite(refNum, sizeof image, image);
    if (!error && stored.Length) error = FileWrite(refNum, static_cast<size_t>(stored.Length), text);
    return error;
}

// With to at -1 the body is still read and checked in full, which leaves from just past its end;
// CopyOldEntry uses this to measure an entry.
int CopyBody(int from, int to)
{
    const bool writing = to != -1;
    int32_t count = 0;
    int error = ReadBodyCount(from, &count);
    if (!error && writing) error = WriteInt32(to, count);
    for (int32_t i = 0; i < count && !error; ++i) {
        // A fresh item on each pass lets the destructor release the device's contents, also when
        // reading or writing fails.
        BodyDevice item;
        error = ReadBodyDevice(from, &item);
        if (!error && writing) error = WriteBodyDevice(to, item.libraryName, item.device, item.data.data());
    }
    int32_t wires = 0;
    if (!error) error = ReadBodyCount(from, &wires);
    if (!error && writing) error = WriteInt32(to, wires);
    for (int32_t i = 0; i < wires && !error; ++i) {
        WireList wire{};
        int32_t refs[4];
        error = ReadBodyWire(from, &wire, refs);
        if (!error && writing) error = WriteBodyWire(to, wire, refs);
    }
    // The point lists follow all the wire records and have no overall count, so the wire count is
    // used again. Merging this loop with the one above would break the file order.
    for (int32_t i = 0; i < wires && !error; ++i) {
        std::vector<XY32> points;
        error = ReadBodyPoints(from, &points);
        if (!error && writing) error = WriteBodyPoints(to, points);
    }
    int32_t texts = 0;
    if (!error) error = ReadBodyCount(from, &texts);
    if (!error && writing) error = WriteInt32(to, texts);
    for (int32_t i = 0; i < texts && !error; ++i) {
        // Zero initialisation leaves Text null, so the free below does no harm when the read fails
        // before allocating.
        TextList item{};
        error = ReadBodyTextItem(from, &item);
        if (!error && writing) error = WriteBodyTextItem(to, item);
        std::free(item.Text);
    }
    return error;
}
