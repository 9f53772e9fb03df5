/*
 * Writes the current device, wire and text lists as one binary body and reads the text items back.
 * Every group starts with its count, so each list is walked once to count and again to write, with
 * the same test for which items belong. The lists are rings closed by their head, while a wire's
 * points end at null. The first file error stops the remaining writes and is returned.
 */
#include "model/binary_body.h"

#include <cstdlib>
#include <cstring>

#include "model/circuit_file_images.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/record_images.h"

namespace {

// The body reader refuses more than this many items or text bytes.
constexpr int32_t kMaxTextItems = 1 << 22;
// A longer claimed length is treated as damage before anything is allocated for it.
constexpr int32_t kMaxTextLength = 1 << 16;
// The name field of a body device: the library name without its terminator.
constexpr size_t kBodyNameBytes = 15;

// Shared by the counting and the writing passes. If the two disagreed, the stored count would not
// match the records after it.
bool Written(int32_t level) { return level != -1; }

// Most of the decision lies with the device kind: it gives either a fixed size or the marker that
// the size is in state word 17. A negative word 17 counts as 0, so nothing is written for it.
long DataByteCount(const ObjList* d)
{
    if (!d->DataBytes) return 0;
    const int bytes = FileDataBytes(d->Kind);
    if (bytes != kDataBytesInWord17) return bytes;
    return StateWord(d, 17) > 0 ? StateWord(d, 17) : 0;
}

int WriteDevice(int refNum, const ObjList* d)
{
    // A shorter name is padded with zeros and a 15-character one fills the field with no
    // terminator. A device without a library entry gets 15 zero bytes, so the record after it
    // stays at the same distance.
    char name[kBodyNameBytes] = {0};
    if (d->Lib) std::memcpy(name, d->Lib->Name, strnlen(d->Lib->Name, kBodyNameBytes));
    int error = FileWrite(refNum, sizeof name, name);
    if (!error) error = WriteObjectRecord242(refNum, d);
    const long data = DataByteCount(d);
    if (!error && data > 0) error = FileWrite(refNum, static_cast<size_t>(data), d->DataBytes);
    return error;
}

int WriteWire(int refNum, const WireList* w)
{
    unsigned char image[kWireImageSize];
    EncodeWireImage(*w, image);
    int error = FileWrite(refNum, sizeof image, image);
    // Pointers mean nothing in a file, so the ends and joins go out as list indexes, right after
    // the image. Their order Dev1, Dev2, Join1, Join2 is part of the format.
    const int32_t refs[4] = {ObjectIndex(w->Dev1), ObjectIndex(w->Dev2), WireIndex(w->Join1),
                             WireIndex(w->Join2)};
    for (int32_t r : refs)
        if (!error) error = WriteInt32(refNum, r);
    return error;
}

// A wire without points still writes a count of 0, so that the point groups stay in step with the
// wires.
int WritePoints(int refNum, const WireList* w)
{
    int32_t count = 0;
    for (const XYPair* p = w->Points; p; p = p->Next) ++count;
    int error = WriteInt32(refNum, count);
    for (const XYPair* p = w->Points; p && !error; p = p->Next) {
        unsigned char image[kPointImageSize];
        EncodePointImage(*p, image);
        error = FileWrite(refNum, sizeof image, image);
    }
    return error;
}

bool TextItemWritten(const TextList* t) { return Written(t->Level) && !(t->Flags & kFlagDeleted); }

}  // namespace

int WriteTextItems(const TextList* head, int refNum)
{
    int32_t count = 0;
    for (const TextList* t = head->Next; t != head; t = t->Next) count += TextItemWritten(t);
    int error = WriteInt32(refNum, count);
    for (const TextList* t = head->Next; t != head && !error; t = t->Next) {
        if (!TextItemWritten(t)) continue;
        // A copy, so that the length can be corrected for the file without touching the list. The
        // text pointer is shared and must not be freed here.
        TextList item = *t;
        // The length in the record must equal the bytes that follow, since the reader takes that
        // many. Length 12 with the text "abc" becomes 3, while length 2 stays and writes "ab".
        const size_t stored = item.Text ? std::strlen(item.Text) : 0;
        if (item.Length < 0 || static_cast<size_t>(item.Length) > stored)
            item.Length = static_cast<int32_t>(stored);
        unsigned char image[kTextItemImageSize];
        EncodeTextItemImage(item, image);
        error = FileWrite(refNum, sizeof image, image);
        if (!error && item.Length > 0)
            error = FileWrite(refNum, static_cast<size_t>(item.Length), item.Text);
    }
    return error;
}

// On an error the items read so far stay in the list, and the caller has to release them with it.
int ReadTextItems(int refNum, TextList* head, int instanceId)
{
    int32_t count = 0;
    int error = ReadInt32(refNum, &count);
    if (error) return error;
    if (count < 0 || count > kMaxTextItems) return kFileDamaged;
    for (int32_t i = 0; i < count; ++i) {
        unsigned char image[kTextItemImageSize];
        if ((error = FileRead(refNum, sizeof image, image))) return error;
        TextList* t = static_cast<TextList*>(std::calloc(1, sizeof(TextList)));
        if (!t) return kFileNoMemory;
        DecodeTextItemImage(image, t);
        // Linked before its text is read, so an item that fails below already belongs to the list
        // and is not lost.
        t->Next = head->Next;
        head->Next = t;
        if (t->Length < 0 || t->Length > kMaxTextLength) {
            // The item stays in the list without a text, so its length must not claim one.
            t->Length = 0;
            return kFileDamaged;
        }
        // The extra zeroed bytes end the text, which the file stores without a terminator.
        t->Text = static_cast<char*>(std::calloc(static_cast<size_t>(t->Length) + 2, 1));
        if (!t->Text) return kFileNoMemory;
        if (t->Length > 0 && (error = FileRead(refNum, static_cast<size_t>(t->Length), t->Text)))
            return error;
        t->Level = ReadRecordLevel();
        t->MacroId = instanceId;
        t->Flags &= ~kFlagSelected;
        // Runs last, when the text and level are in place. Version 3.2 itself is not rewrapped: as
        // a float it is slightly above the double 3.2.
        if (static_cast<double>(ReadFileVersion) < 3.2) ModelNotices.RewrapTextItem(t);
    }
    return kFileOk;
}

int WriteBinaryBody(int refNum)
{
    int32_t devices = 0, wires = 0;
    for (const ObjList* d = OLHead->Next; d != OLHead; d = d->Next) devices += Written(d->Level);
    for (const WireList* w = WLHead->Next; w != WLHead; w = w->Next) wires += Written(w->Level);
    int error = WriteInt32(refNum, devices);
    for (const ObjList* d = OLHead->Next; d != OLHead && !error; d = d->Next)
        if (Written(d->Level)) error = WriteDevice(refNum, d);
    if (!error) error = WriteInt32(refNum, wires);
    for (const WireList* w = WLHead->Next; w != WLHead && !error; w = w->Next)
        if (Written(w->Level)) error = WriteWire(refNum, w);
    // Points need a pass of their own because they follow all the wire records. They carry no wire
    // index, so they belong to wires purely by order, and both passes must visit the same wires.
    for (const WireList* w = WLHead->Next; w != WLHead && !error; w = w->Next)
        if (Written(w->Level)) error = WritePoints(refNum, w);
    if (!error) error = WriteTextItems(TLHead, refNum);
    return error;
}
