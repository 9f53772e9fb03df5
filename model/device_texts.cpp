// The texts of devices and library entries: the string block, its pool
// size, copying texts between records and rebuilding a device's texts.
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/messages.h"
#include "model/model_state.h"
#include "model/record_texts.h"
#include "model/records.h"
#include "model/symbol_bounds.h"
#include "model/text_helpers.h"

namespace {

// Never returns null: a missing block, offset 0, an offset outside the block and a text without a
// terminator inside it all read as "". Callers may therefore use strlen on the result without
// running past the block.
const char* BlockText(const char* block, int32_t size, int32_t offset)
{
    if (!block || offset <= 0 || offset >= size) return "";
    if (!std::memchr(block + offset, '\0', static_cast<size_t>(size - offset))) return "";
    return block + offset;
}

int TextPoolSize(const char* block, int32_t size, const int32_t* const offsets[kTextFieldCount])
{
    // Starts at 1 because offset 0 means "no text", which leaves byte 0 of a block unused. The
    // texts "R1" and "10k" give 1 + 3 + 4 = 8, and a result of 1 means there is no text at all.
    int total = 1;
    for (int i = 0; i < kTextFieldCount; ++i) total = AddStringLen(block, size, *offsets[i], total);
    return total;
}

// Appends a trimmed text, stores its offset (0 when empty) and tells
// whether the field held a text before.
bool PackText(std::string text, int* running, int32_t* field, char* block)
{
    // Read before the field is overwritten below; PackDeviceString needs the old state to decide
    // where the text goes.
    const bool hadText = *field != 0;
    if (!text.empty() && block) {
        *field = *running;
        std::memcpy(block + *running, text.c_str(), text.size() + 1);
        *running += static_cast<int>(text.size()) + 1;
    } else {
        *field = 0;
    }
    return hadText;
}

// Sets only left and right, at 7 units a character: 4 characters in a band from 0 to 100 give 36
// to 64. The rectangle may be the band itself, as the band is read in full before left is written.
void CentreOn(Rect32* rect, const Rect32& band, size_t length)
{
    const int width = 7 * static_cast<int>(length);
    rect->left = band.left + (band.right - band.left - width) / 2;
    rect->right = rect->left + width;
}

// One text with a rectangle: packs it, then places its rectangle one line
// above the reference band, which moves up by that line.
void PackDeviceString(const std::string& text, int* running, int32_t* field, char* block,
                      Rect32* reference, Rect32* textRect)
{
    const bool hadText = PackText(text, running, field, block);
    // Without a reference band the text is packed and its rectangle left alone.
    if (!reference) return;
    // The band moves up even for an empty text, which keeps its line free. A band with its top at
    // 100 becomes 90 to 98, and the next one 80 to 88.
    reference->bottom = reference->top - 2;
    reference->top = reference->bottom - 8;
    if (text.empty()) {
        *textRect = Rect32{0, 0, 0, 0};
    } else if (hadText) {
        // A text that was there before keeps its height and its middle, so a rectangle that lies
        // elsewhere stays there and only its width follows the new length.
        CentreOn(textRect, *textRect, text.size());
    } else {
        *textRect = *reference;
        CentreOn(textRect, *reference, text.size());
    }
}

// A text without its leading and trailing spaces, cut at any '\0' of its
// own and to maxLength, as a piece of the same text.
TextPiece TrimmedPiece(TextPiece piece, int maxLength)
{
    // Nothing is copied: the result points into the caller's bytes and lasts only as long as they
    // do.
    const char* text = piece.text;
    size_t length = TextPieceLength(piece);
    while (length > 0 && *text == ' ') ++text, --length;
    while (length > 0 && text[length - 1] == ' ') --length;
    // Applied after the trimming, so leading spaces do not use up the limit: two spaces and "ABCD"
    // with a limit of 3 give "ABC".
    if (length > static_cast<size_t>(maxLength)) length = static_cast<size_t>(maxLength);
    return TextPiece{text, length};
}

std::string Trimmed(const char* text, int maxLength)
{
    const char* given = text ? text : "";
    const TextPiece kept = TrimmedPiece(TextPiece{given, std::strlen(given)}, maxLength);
    return std::string(kept.text, kept.length);
}

}  // namespace

size_t TextPieceLength(TextPiece piece)
{
    // An empty piece skips the search, since its pointer may be null and memchr must not be given
    // that.
    const void* nul = piece.length ? std::memchr(piece.text, '\0', piece.length) : nullptr;
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - piece.text) : piece.length;
}

// Measures the eight texts first, then packs them into a block of the exact size. The text
// rectangles are not touched. When memory runs out it returns false with the device unchanged.
bool SetReadDeviceTexts(ObjList* device, const TextPiece texts[kTextFieldCount])
{
    // The order must match the offsets in DeviceTextFields, because one index serves both.
    static constexpr int kMaxLength[kTextFieldCount] = {
        kLabelTextMax, kDesignationTextMax, kDescriptionTextMax, kBusDataTextMax,
        kSpiceDataTextMax, kFaultTextMax, kParametersTextMax, kPackageTextMax};
    TextPiece kept[kTextFieldCount];
    size_t total = 0;
    for (int i = 0; i < kTextFieldCount; ++i) {
        kept[i] = TrimmedPiece(texts[i], kMaxLength[i]);
        if (kept[i].length) total += kept[i].length + 1;
    }
    // The 2 extra bytes are the unused byte 0 and a spare zero at the end. "R1" and "10k" make a
    // total of 7 and a block of 9, with offsets 1 and 4.
    char* block = total ? static_cast<char*>(std::calloc(total + 2, 1)) : nullptr;
    if (total && !block) return false;
    TextFields f = DeviceTextFields(device);
    int running = 1;
    for (int i = 0; i < kTextFieldCount; ++i) {
        *f.offsets[i] = kept[i].length ? running : 0;
        // Also keeps the copy below from a null block, which occurs here only when the eight texts
        // are all empty.
        if (!kept[i].length) continue;
        // Copies no terminator, as a piece need not have one; the zero left by calloc ends the
        // text.
        std::memcpy(block + running, kept[i].text, kept[i].length);
        running += static_cast<int>(kept[i].length) + 1;
    }
    // Freed only after the copying, so the pieces may point into the old block.
    std::free(device->Strings);
    device->Strings = block;
    device->StringsSize = block ? static_cast<int32_t>(total + 2) : 0;
    return true;
}

// The result holds pointers into the device, so writing through it changes the device. The order
// of the texts is the same as in LibEntryTextFields, which lets CopyTextFields pair them by index.
TextFields DeviceTextFields(ObjList* d)
{
    return TextFields{{&d->LabelRect, &d->DesignationRect, &d->DescriptionRect},
                      {&d->LabelText, &d->DesignationText, &d->DescriptionText, &d->BusDataText,
                       &d->SpiceDataText, &d->FaultText, &d->ParametersText, &d->PackageText},
                      &d->Strings, &d->StringsSize, &d->Flags};
}

TextFields LibEntryTextFields(ObjLib* e)
{
    return TextFields{{&e->LabelRect, &e->DesignationRect, &e->DescriptionRect},
                      {&e->LabelText, &e->DesignationText, &e->DescriptionText, &e->BusDataText,
                       &e->SpiceDataText, &e->FaultText, &e->ParametersText, &e->PackageText},
                      &e->Strings, &e->StringsSize, &e->Flags};
}

const char* FieldText(const TextFields& f, int index)
{
    return BlockText(*f.strings, *f.stringsSize, *f.offsets[index]);
}

// Replaces the flags rather than merging them: destination bits outside the mask are cleared. A
// source without texts counts as success; on failure the user gets the message and the destination
// stays as it was.
bool CopyTextFields(const TextFields& to, const TextFields& from, uint32_t flagMask, int messageId)
{
    if (!*from.strings || TextPoolSize(*from.strings, *from.stringsSize, from.offsets) < 2) {
        // Nothing to copy: the destination ends up without texts.
        *to.flags = *from.flags & flagMask;
        for (int i = 0; i < kTextFieldCount; ++i) *to.offsets[i] = 0;
        std::free(*to.strings);
        *to.strings = nullptr;
        *to.stringsSize = 0;
        return true;
    }
    const int pool = TextPoolSize(*from.strings, *from.stringsSize, from.offsets);
    // The pool size already counts the unused byte 0, so the extra byte is a spare zero at the
    // end.
    char* block = static_cast<char*>(std::calloc(static_cast<size_t>(pool) + 1, 1));
    if (!block) {
        MessageBoxId(MainWindowUi, messageId, kUiOk | kUiIconExclamation);
        return false;
    }
    *to.flags = *from.flags & flagMask;
    for (int i = 0; i < kTextRectCount; ++i) *to.rects[i] = *from.rects[i];
    // The texts are packed anew from offset 1, so gaps in the source block are not carried over
    // and the offsets can differ from the source's.
    int running = 1;
    for (int i = 0; i < kTextFieldCount; ++i)
        CopyPoolString(block, to.offsets[i], *from.strings, *from.stringsSize, *from.offsets[i],
                       &running);
    std::free(*to.strings);
    *to.strings = block;
    *to.stringsSize = pool + 1;
    return true;
}

const char* DeviceText(const ObjList* device, int32_t offset)
{
    return device ? BlockText(device->Strings, device->StringsSize, offset) : "";
}

const char* LibEntryText(const ObjLib* entry, int32_t offset)
{
    return entry ? BlockText(entry->Strings, entry->StringsSize, offset) : "";
}

const char* GetLabelValue(const ObjList* device)
{
    return device ? DeviceText(device, device->LabelText) : "";
}

// Copies state words 16 to 35, so the buffer needs room for 20 words and the state must have at
// least 36.
void SaveStateBlock(int32_t* buffer, const int32_t* state)
{
    std::memcpy(buffer, state + 16, 20 * sizeof(int32_t));
}

void RestoreStateBlock(const int32_t* buffer, int32_t* state)
{
    std::memcpy(state + 16, buffer, 20 * sizeof(int32_t));
}

// Must count as CopyPoolString copies, an empty text as nothing and others with their terminator,
// or a block sized by it would not fit.
int AddStringLen(const char* block, int32_t blockSize, int32_t offset, int total)
{
    const char* text = BlockText(block, blockSize, offset);
    return *text ? total + static_cast<int>(std::strlen(text)) + 1 : total;
}

int LibEntryPoolSize(const ObjLib* entry)
{
    // The cast only serves to get at the offsets; nothing is written through the result.
    TextFields f = LibEntryTextFields(const_cast<ObjLib*>(entry));
    return TextPoolSize(entry->Strings, entry->StringsSize, f.offsets);
}

int ObjectPoolSize(const ObjList* device)
{
    TextFields f = DeviceTextFields(const_cast<ObjList*>(device));
    return TextPoolSize(device->Strings, device->StringsSize, f.offsets);
}

// Does not check the room in the new block; the caller sizes it beforehand. The running offset has
// to start at 1, since a text stored at 0 would read as missing.
void CopyPoolString(char* newBlock, int32_t* destinationOffset, const char* sourceBlock,
                    int32_t sourceSize, int32_t sourceOffset, int* runningOffset)
{
    const char* text = BlockText(sourceBlock, sourceSize, sourceOffset);
    if (!*text) {
        *destinationOffset = 0;
        return;
    }
    const size_t length = std::strlen(text);
    std::memcpy(newBlock + *runningOffset, text, length + 1);
    *destinationOffset = *runningOffset;
    *runningOffset += static_cast<int>(length) + 1;
}

// A null argument keeps the device's present text, an empty one removes it. The parameters are not
// in packing order: the package comes third here but is packed last.
void SetDeviceStrings(ObjList* device, const char* labelValue, const char* designation,
                      const char* package, const char* busData, const char* spiceData,
                      const char* faultText, const char* parameters, const char* description)
{
    auto pick = [device](const char* given, int32_t offset, int maxLength) {
        return Trimmed(given ? given : DeviceText(device, offset), maxLength);
    };
    // The eight texts are copied out before the first offset changes, because a kept text is found
    // through its old offset and the old block.
    const std::string label = pick(labelValue, device->LabelText, kLabelTextMax);
    const std::string desig = pick(designation, device->DesignationText, kDesignationTextMax);
    const std::string descr = pick(description, device->DescriptionText, kDescriptionTextMax);
    const std::string bus = pick(busData, device->BusDataText, kBusDataTextMax);
    const std::string spice = pick(spiceData, device->SpiceDataText, kSpiceDataTextMax);
    const std::string fault = pick(faultText, device->FaultText, kFaultTextMax);
    const std::string params = pick(parameters, device->ParametersText, kParametersTextMax);
    const std::string pkg = pick(package, device->PackageText, kPackageTextMax);

    size_t total = 0;
    for (const std::string* t : {&label, &desig, &descr, &bus, &spice, &fault, &params, &pkg})
        if (!t->empty()) total += t->size() + 1;
    char* block = total ? static_cast<char*>(std::calloc(total + 2, 1)) : nullptr;

    Rect32 reference{0, 0, 0, 0};
    // The symbol's bounds are the first reference band. With its top at 0, new texts stack
    // upwards: label at -10 to -2, designation at -20 to -12, description at -30 to -22.
    GetSymbolBounds(device, device->Lib, 0, 0, &reference, 0, 0, 0, 0);
    // A symbol with nothing to measure stacks its texts above its position.
    if (IsEmptyBounds(reference)) reference = Rect32{0, 0, 0, 0};
    const bool hadDesignation = device->DesignationText != 0;
    int running = 1;
    PackDeviceString(label, &running, &device->LabelText, block, &reference, &device->LabelRect);
    // A designation that is new goes right above the label's actual rectangle, which can lie away
    // from the stack when the label kept its earlier place.
    if (!hadDesignation && !label.empty()) reference = device->LabelRect;
    PackDeviceString(desig, &running, &device->DesignationText, block, &reference,
                     &device->DesignationRect);
    PackDeviceString(descr, &running, &device->DescriptionText, block, &reference,
                     &device->DescriptionRect);
    PackText(bus, &running, &device->BusDataText, block);
    PackText(spice, &running, &device->SpiceDataText, block);
    PackText(fault, &running, &device->FaultText, block);
    PackText(params, &running, &device->ParametersText, block);
    PackText(pkg, &running, &device->PackageText, block);

    std::free(device->Strings);
    device->Strings = block;
    device->StringsSize = block ? static_cast<int32_t>(total + 2) : 0;
    if (!block) {
        TextFields f = DeviceTextFields(device);
        for (int i = 0; i < kTextFieldCount; ++i) *f.offsets[i] = 0;
    }
}

// Works in place on a leading character, the name, a tab, the value, a tab and the attributes. The
// returned pointers lead into the text, so its buffer must outlive them.
int SplitDeviceSelection(char* text, char* nameOut, size_t nameSize, char** valueField,
                         char** pkgAttribute, char** typeAttribute)
{
    if (pkgAttribute) *pkgAttribute = nullptr;
    if (typeAttribute) *typeAttribute = nullptr;
    if (!text || !*text) {
        if (valueField) *valueField = text;
        if (nameOut && nameSize) nameOut[0] = '\0';
        return 0;
    }
    int result = 0;
    // Points at the terminator, so a text without a tab yields an empty value instead of null.
    char* value = text + std::strlen(text);
    char* tab = std::strchr(text, '\t');
    if (tab) {
        *tab = '\0';
        value = tab + 1;
        char* second = std::strchr(value, '\t');
        if (second) {
            *second = '\0';
            char* attributes = second + 1;
            if (attributes[0] == 'x') result = kStatusChosenWithX;
            // The searches come before the cuts below, since a '\0' written in front of one
            // attribute would hide what follows it from the next search.
            const int pkg = FindWord("pkg", attributes);
            int type = FindWord("type", attributes);
            if (type < 0) type = FindWord("alias", attributes);
            char* pkgAt = pkg >= 0 ? attributes + pkg : nullptr;
            char* typeAt = type >= 0 ? attributes + type : nullptr;
            // Ends whatever stands before the attribute. In "pkg A type B" the type is at 6, so
            // byte 5 becomes '\0' and the package reads "pkg A"; an attribute at 0 has nothing
            // before it to cut.
            if (pkgAt && pkgAt > attributes) pkgAt[-1] = '\0';
            if (typeAt && typeAt > attributes) typeAt[-1] = '\0';
            if (pkgAttribute) *pkgAttribute = pkgAt;
            if (typeAttribute) *typeAttribute = typeAt;
        }
    }
    if (valueField) *valueField = value;
    if (nameOut) CopyString(nameOut, nameSize, text + 1);
    // Empties the text only after the name is copied; the value and attributes lie further on and
    // stay readable.
    text[0] = '\0';
    return result;
}

// Reads the fault text as keys and values in turn, parted by '|'. Returns 1 when the key is found
// and 0 otherwise, with an empty value if there is none; the value buffer may be null.
int GetFaultEntry(const ObjList* device, const char* key, char* value, size_t valueSize)
{
    if (value && valueSize) value[0] = '\0';
    if (!device || !device->Strings || !device->FaultText) return 0;
    const std::string fault = DeviceText(device, device->FaultText);
    if (fault.empty()) return 0;
    size_t start = 0;
    // Keeps a value from being taken for a key: in "A|B|B|C" the key B skips the first B and
    // yields C.
    bool isKey = true;
    bool matched = false;
    // The equal case visits an empty last token, so "A|" gives key A an empty value.
    while (start <= fault.size()) {
        size_t bar = fault.find('|', start);
        if (bar == std::string::npos) bar = fault.size();
        const std::string token = fault.substr(start, bar - start);
        if (matched) {
            if (value) CopyString(value, valueSize, token.c_str());
            return 1;
        }
        if (isKey && token == key) matched = true;
        isKey = !isKey;
        start = bar + 1;
    }
    // Reached with a match when the key is the last token and has no '|' after it.
    return matched ? 1 : 0;
}
