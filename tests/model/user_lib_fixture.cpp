/*
 * Builds library entries in memory, writes them as a user library file and reads such a file back
 * for comparison. The builders fill an entry and its devices with distinct values, and the writer
 * puts them out in a fixed order: link word, record, symbol, devices, wires, points, texts. The
 * reader follows the same order, so a change to the layout has to be made in both. It also records
 * where each entry starts and ends, which lets a test compare the raw bytes of single entries.
 */
#include "tests/model/user_lib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/record_texts.h"
#include "model/text_helpers.h"
#include "tests/support/scratch_dir.h"

namespace {

// Packs the texts into one block and stores the offset of each. With "10k", "R1" and "A part..."
// the offsets are 1, 5 and 8, since each text is followed by its terminator.
void SetEntryTexts(ObjLib* entry, const char* const (&texts)[kTextFieldCount])
{
    const TextFields f = LibEntryTextFields(entry);
    // The leading zero byte makes offset 0 an empty text, so every empty field can share it.
    std::string block(1, '\0');
    for (int i = 0; i < kTextFieldCount; ++i) {
        if (!*texts[i]) {
            *f.offsets[i] = 0;
            continue;
        }
        *f.offsets[i] = static_cast<int32_t>(block.size());
        block += texts[i];
        block.push_back('\0');
    }
    *f.strings = static_cast<char*>(std::calloc(block.size(), 1));
    std::memcpy(*f.strings, block.data(), block.size());
    *f.stringsSize = static_cast<int32_t>(block.size());
}

}  // namespace

// Takes over the records. The source must end up without an entry and devices, because its
// destructor would otherwise free what the new object now owns.
FixtureEntry::FixtureEntry(FixtureEntry&& other) noexcept
    : entry(other.entry), picture(std::move(other.picture)), deviceNames(std::move(other.deviceNames)),
      devices(std::move(other.devices)), wires(std::move(other.wires)), texts(std::move(other.texts))
{
    other.entry = nullptr;
    other.devices.clear();
}

// Frees the devices before the entry that their Lib pointers refer to. The texts are left alone
// because they point at literals.
FixtureEntry::~FixtureEntry()
{
    for (ObjList* d : devices) FreeObject(d);
    FreeLibEntry(entry);
}

// The entry is a member and not a heap block, so its contents are cleared and the record itself is
// not freed. Unlike in FixtureEntry, the texts here are heap blocks.
ReadBackEntry::~ReadBackEntry()
{
    ClearLibEntry(&entry);
    for (TextList& t : texts) std::free(t.Text);
}

ObjLib* MakeFixtureEntry(int kind, const char* name, int pins)
{
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = kind;
    e->RefX = 7;
    e->RefY = -3;
    CopyString(e->Name, name);
    // Pins are numbered from 1, so slot 0 is an extra record with an empty name and no direction.
    e->PinCount = pins + 1;
    e->PinsInUse = pins;
    e->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(e->PinCount), sizeof(PinRecord)));
    static const char kDirections[] = {'l', 'r', 'u', 'd'};
    for (int i = 0; i < e->PinCount; ++i) {
        const std::string pinName = i ? "P" + std::to_string(i) : "";
        SetPinName(&e->Pins[i], pinName.c_str());
        // Directions repeat every four pins: pins 1 to 4 get l, r, u and d, and pin 5 gets l
        // again.
        e->Pins[i].Direction = i ? kDirections[(i - 1) % 4] : 0;
        e->Pins[i].X = 10 * i;
        e->Pins[i].Y = 20 - i;
        e->Pins[i].PlusPin = i == 1 ? '+' : 0;
    }
    // Index 0 is unused and the pins appear twice after it. For 2 pins the count is 5, and indexes
    // 1 to 4 hold 101, 102, 101, 102; one more word is allocated than counted.
    e->PinTableCount = 2 * pins + 1;
    e->PinTable = AllocInts(e->PinTableCount + 1);
    e->PinTableAlloc = e->PinTableCount + 1;
    for (int i = 1; i <= pins; ++i) e->PinTable[i] = e->PinTable[pins + i] = i + 100;
    e->Source = kSourceUserMacro;
    e->ElementClass = 4;
    e->Flags = 0x1040;
    e->LabelRect = Rect32{1, 2, 3, 4};
    e->DesignationRect = Rect32{5, 6, 7, 8};
    e->DescriptionRect = Rect32{-9, 10, 11, 12};
    SetEntryTexts(e, {"10k", "R1", "A part\nof two lines", "bus", "R%D %1 %2 %V", "1=open", "p=2", "DIP8"});
    CopyString(e->Prefix, "RX");
    e->SpiceLetter = 'R';
    e->Reserved1 = 5;
    e->HelpTopic = 77;
    e->PartsPerPackage = 1;
    e->PartNumber = 2;
    e->PackageNumber = 3;
    e->SimCodeCount = 3;
    e->SimCode = AllocInts(3);
    e->SimCode[0] = 9, e->SimCode[1] = -1, e->SimCode[2] = 65536;
    e->MacroLock = 1234;
    e->ExtIntCount = 2;
    e->ExtInts = AllocInts(2);
    e->ExtInts[0] = 42, e->ExtInts[1] = -42;
    e->ExtRealCount = 2;
    e->ExtReals = static_cast<double*>(std::calloc(2, sizeof(double)));
    e->ExtReals[0] = 1.5, e->ExtReals[1] = -2.25e-9;
    e->ExtTextCount = 2;
    e->ExtTexts = static_cast<char**>(std::calloc(2, sizeof(char*)));
    e->ExtTexts[0] = DuplicateText("first text");
    e->ExtTexts[1] = DuplicateText("second");
    return e;
}

ObjList* MakeFixtureDevice(ObjLib* entry, int x, int y)
{
    ObjList* d = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
    d->Kind = entry->Kind;
    d->Lib = entry;
    d->X = x;
    d->Y = y;
    d->Delay = 4;
    CopyLibEntryToDevice(d, entry);
    // The copy from the entry may have left a state block, which is released before a larger one
    // replaces it. Only 3 of the allocated words count as state.
    std::free(d->State);
    d->State = AllocInts(kMinStateWords + 1);
    d->StateAlloc = kMinStateWords + 1;
    d->StateCount = 3;
    d->State[0] = 11, d->State[1] = 0, d->State[2] = -5;
    d->MacroId = 0;
    d->Orientation = 0x200 | 90;
    d->Status = 0x8;
    return d;
}

FixtureEntry SymbolEntry(const char* name)
{
    FixtureEntry f;
    f.entry = MakeFixtureEntry(94, name, 2);
    f.entry->Primitives = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    *f.entry->Primitives = SymbolPrimitive{kPrimRectangle, 3, {{0, 0}, {40, 20}, {0, 0}, {0, 0}}, 0, nullptr};
    // deviceNames and devices run in parallel: the writer takes the name at the same index, so
    // both must grow together.
    f.deviceNames.push_back(name);
    f.devices.push_back(MakeFixtureDevice(f.entry, 0, 0));
    return f;
}

FixtureEntry MacroEntry(const char* name)
{
    FixtureEntry f = SymbolEntry(name);
    SymbolPrimitive* line = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    *line = SymbolPrimitive{kPrimLine, 1, {{-5, 6}, {7, -8}, {9, 10}, {11, 12}}, -2, nullptr};
    f.entry->Primitives->Next = line;
    // The inner devices also use the macro's own entry as Lib. What tells them apart in the file
    // is the name in deviceNames and, here, the changed kind.
    ObjList* inner = MakeFixtureDevice(f.entry, 120, -40);
    inner->Kind = 80;
    // 32 bytes get the values 1, 8, 15 up to 218, and the 33rd stays zero.
    inner->DataBytes = static_cast<unsigned char*>(std::calloc(33, 1));
    for (int i = 0; i < 32; ++i) inner->DataBytes[i] = static_cast<unsigned char>(i * 7 + 1);
    f.deviceNames.push_back("Memory");
    f.devices.push_back(inner);
    f.deviceNames.push_back("Resistor");
    f.devices.push_back(MakeFixtureDevice(f.entry, 300, 200));
    FixtureWire a;
    a.wire.Pin1 = 1, a.wire.Pin2 = 2, a.wire.Node = 5, a.wire.Level = 0, a.wire.MacroId = 3;
    a.wire.Flags = 0x20, a.wire.SavedNode = 6;
    // Device references count from 1 in file order, and 0 means none. This wire runs from device 2
    // at (120, -40) to device 3 at (300, 200), as its points show.
    a.refs[0] = 2, a.refs[1] = 3, a.refs[2] = 0, a.refs[3] = 2;
    a.points = {{120, -40}, {300, -40}, {300, 200}};
    FixtureWire b;
    b.wire.Pin1 = 2, b.wire.Node = -1;
    b.refs[0] = 1, b.refs[2] = 1;
    b.points = {{0, 0}};
    f.wires.push_back(a);
    f.wires.push_back(b);
    TextList t{};
    t.Font.Height = -13, t.Font.Weight = 700, t.Font.Italic = 1, t.Font.CharSet = 0xff, t.Font.PitchAndFamily = 0x22;
    CopyString(t.Font.FaceName, "Arial");
    t.Level = 0, t.Flags = 0, t.MacroId = 3;
    t.HitRect = Rect32{10, 20, 110, 60};
    t.DrawRect = Rect32{12, 22, 100, 50};
    // The cast is acceptable only because the fixture neither changes nor frees the text. Its
    // length is 10, with the carriage return and line feed counted.
    t.Text = const_cast<char*>("Two\r\nlines");
    t.Length = static_cast<int32_t>(std::strlen(t.Text));
    f.texts.push_back(t);
    return f;
}

// Returns void because the ASSERT macros leave the function with a plain return. They end only
// this function, not the calling test.
void WriteUserLibFile(const std::string& path, std::vector<FixtureEntry>& entries)
{
    // Starting from an empty file keeps the tail of a longer, older library from staying behind
    // the new entries.
    WriteBytes(path, "");
    int ref = -1;
    ASSERT_EQ(kFileOk, FileOpen(path.c_str(), &ref, kFileModeReadWrite));
    WriteInt32(ref, kUserLibCurrentVersion);
    WriteInt32(ref, static_cast<int32_t>(entries.size()));
    FileWrite(ref, kUserMagicLength, kUserLibMagic);
    long lastNext = -1;
    for (FixtureEntry& f : entries) {
        long at = 0;
        GetFilePos(ref, &at);
        // An entry's position is known only once the one before it is written. So the previous
        // link word is filled in now, and the file position is then put back to the end.
        if (lastNext >= 0) {
            SetFilePos(ref, kSeekStart, lastNext);
            WriteInt32(ref, static_cast<int32_t>(at));
            SetFilePos(ref, kSeekStart, at);
        }
        lastNext = at;
        // A placeholder until the next entry is reached. In the last entry it stays 0, which marks
        // the end of the chain.
        WriteInt32(ref, 0);
        ASSERT_EQ(kFileOk, WriteLibRecord254(ref, f.entry));
        if (f.entry->Kind == 163) {
            WriteInt32(ref, static_cast<int32_t>(f.picture.size()));
            FileWrite(ref, f.picture.size(), f.picture.data());
        } else {
            WritePrimitiveChain(ref, f.entry->Primitives);
        }
        WriteInt32(ref, static_cast<int32_t>(f.devices.size()));
        for (size_t i = 0; i < f.devices.size(); ++i)
            ASSERT_EQ(kFileOk, WriteBodyDevice(ref, f.deviceNames[i].c_str(), *f.devices[i], f.devices[i]->DataBytes));
        WriteInt32(ref, static_cast<int32_t>(f.wires.size()));
        for (const FixtureWire& w : f.wires) WriteBodyWire(ref, w.wire, w.refs);
        // The points of all wires follow the records of all wires, so the two loops cannot be
        // merged.
        for (const FixtureWire& w : f.wires) WriteBodyPoints(ref, w.points);
        WriteInt32(ref, static_cast<int32_t>(f.texts.size()));
        for (const TextList& t : f.texts) WriteBodyTextItem(ref, t);
    }
    ASSERT_EQ(kFileOk, FileClose(ref));
}

std::vector<std::unique_ptr<ReadBackEntry>> ReadUserLibFile(const std::string& path)
{
    std::vector<std::unique_ptr<ReadBackEntry>> out;
    int ref = -1;
    if (FileOpen(path.c_str(), &ref, kFileModeRead) != kFileOk) {
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    int32_t version = 0, count = 0;
    if (ReadInt32(ref, &version) || ReadInt32(ref, &count) || !CheckLibMagic(ref, kUserLibMagic)) {
        ADD_FAILURE() << "bad header in " << path;
        if (CheckRefNum(ref) == kFileOk) FileClose(ref);
        return out;
    }
    EXPECT_EQ(kUserLibCurrentVersion, version);
    // The record readers get no version argument, so this global has to be set before the first
    // record is read.
    UserLibVersion = version;
    int error = kFileOk;
    for (int32_t i = 0; i < count && !error; ++i) {
        auto e = std::make_unique<ReadBackEntry>();
        GetFilePos(ref, &e->start);
        int32_t next = 0;
        error = ReadInt32(ref, &next);
        if (!error) error = ReadLibRecord(ref, &e->entry, 1);
        if (!error) error = ReadEntrySymbol(ref, e->entry, &e->symbol);
        // The counts start at 0, so after a failed read the loops below do nothing and the later
        // steps are skipped.
        int32_t devices = 0, wires = 0, texts = 0;
        if (!error) error = ReadBodyCount(ref, &devices);
        for (int32_t d = 0; d < devices && !error; ++d) {
            e->devices.push_back(std::make_unique<BodyDevice>());
            error = ReadBodyDevice(ref, e->devices.back().get());
        }
        if (!error) error = ReadBodyCount(ref, &wires);
        e->wires.resize(static_cast<size_t>(wires));
        for (FixtureWire& w : e->wires)
            if (!error) error = ReadBodyWire(ref, &w.wire, w.refs);
        for (FixtureWire& w : e->wires)
            if (!error) error = ReadBodyPoints(ref, &w.points);
        if (!error) error = ReadBodyCount(ref, &texts);
        for (int32_t t = 0; t < texts && !error; ++t) {
            e->texts.push_back(TextList{});
            error = ReadBodyTextItem(ref, &e->texts.back());
        }
        GetFilePos(ref, &e->end);
        // The link must equal the position reached by reading, which shows that the entry was
        // consumed exactly. The last entry must have link 0.
        if (!error && i + 1 < count) {
            EXPECT_EQ(next, e->end) << "entry " << i << " does not point at the next";
            error = SetFilePos(ref, kSeekStart, next);
        } else if (!error) {
            EXPECT_EQ(0, next);
        }
        // A damaged entry is added too, with whatever was read before the error, and its
        // destructor frees those parts.
        out.push_back(std::move(e));
    }
    EXPECT_EQ(kFileOk, error) << "damaged entry in " << path;
    // Compares the position after the last entry with the file size, so leftover bytes are
    // reported.
    long end = 0, size = 0;
    GetFilePos(ref, &end);
    SetFilePos(ref, kSeekEnd, 0);
    GetFilePos(ref, &size);
    EXPECT_EQ(size, end) << "bytes after the last entry of " << path;
    FileClose(ref);
    return out;
}

// Leaves out the 4-byte link word, which changes when an entry moves although its contents do not.
// An entry from 100 to 160 gives the 56 bytes from 104 on.
std::string EntryBytes(const std::string& bytes, const ReadBackEntry& entry)
{
    if (entry.end > static_cast<long>(bytes.size()) || entry.start + 4 > entry.end) return "(outside the file)";
    return bytes.substr(static_cast<size_t>(entry.start + 4), static_cast<size_t>(entry.end - entry.start - 4));
}
