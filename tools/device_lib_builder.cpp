// Builds DEVICE.LIB from its text source, and an empty USER.LIB, with the
// program's own record codecs:
//   device_lib_builder SOURCE DEVICE.LIB [USER.LIB]
//
// The source holds one block per device, "device NAME" to "end", one field
// a line; '#' starts a comment; texts with blanks are quoted ("..." with \"
// and \\); "include FILE" reads another source file (named relative to the
// including one) in its place. See library/data/device_lib.txt for every
// keyword.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/record_codecs.h"
#include "model/record_images.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tools/simcode_assembler.h"

namespace {

struct Text {
    std::string value;
    bool hasRect = false;
    Rect32 rect{0, 0, 0, 0};
};

struct Pin {
    int index;
    int x, y;
    char direction;
    bool plus;
    std::string name;
};

struct Device {
    int line = 0;
    std::string name;
    int kind = -1;
    int refX = 0, refY = 0;
    uint32_t flags = 0;
    int elementClass = 0;
    int helpTopic = 0;
    char letter = 0;
    std::string prefix;
    int parts = 1, partNumber = 0, packageNumber = 0;
    int macroLock = 0;
    std::map<std::string, Text> texts;
    std::vector<Pin> pins;
    std::vector<int32_t> pinNumbers;
    std::vector<int32_t> simCode;
    std::vector<SymbolPrimitive> shapes;
    // The device class tree's major and minor class of the entry.
    std::string majorClass, minorClass;
};

struct Library {
    float version = 4.2f;
    int32_t header[6] = {10, 10, 4, 4, 2, 2};
    std::vector<Device> devices;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
    std::exit(1);
}

// Splits a line into words; quoted words keep their blanks.
bool SplitWords(const std::string& line, std::vector<std::string>* words)
{
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    c = line[i++];
                    if (c == 'n') c = '\n';
                    else if (c == 't') c = '\t';
                    else if (c == 'r') c = '\r';
                }
                word.push_back(c);
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
        }
        words->push_back(word);
    }
    return true;
}

struct Parser {
    std::string file;
    int line = 0;
    std::vector<std::string> w;

    long Int(size_t at)
    {
        if (at >= w.size()) Fail(file, line, "'" + w[0] + "' needs more values");
        char* end = nullptr;
        const long v = std::strtol(w[at].c_str(), &end, 0);
        if (!end || *end) Fail(file, line, "'" + w[at] + "' is not a number");
        return v;
    }
    void Count(size_t n)
    {
        if (w.size() != n) Fail(file, line, "'" + w[0] + "' takes " + std::to_string(n - 1) + " values");
    }
};

constexpr const char* kTextKeys[] = {"label", "designation", "description", "bus", "spice",
                                     "fault", "parameters", "package"};

int PrimitiveKindOf(const std::string& word)
{
    static const std::map<std::string, int> kinds = {
        {"line", kPrimLine}, {"fill", kPrimFloodFill}, {"ellipse", kPrimEllipse},
        {"rect", kPrimRectangle}, {"roundrect", kPrimRoundRect}, {"polygon", kPrimPolygon},
        {"arc", kPrimArc}, {"control", kPrimControl}, {"polyline", kPrimPolyline}};
    auto it = kinds.find(word);
    return it == kinds.end() ? -1 : it->second;
}

// "KIND color C x y x y ..." (up to four points; polygons and polylines any
// number, split over records that continue the figure).
void ParseShape(Parser& p, Device& d, int kind)
{
    size_t at = 1;
    // A shape without a colour takes colour code 1, the Device colour; a
    // colour word of 0 would draw it in the background colour, unseen.
    int color = kind == kPrimControl ? 0 : 1;
    int count = -1;
    if (at < p.w.size() && p.w[at] == "color") color = static_cast<int>(p.Int(at + 1)), at += 2;
    if (at < p.w.size() && p.w[at] == "count") count = static_cast<int>(p.Int(at + 1)), at += 2;
    std::vector<XY32> points;
    for (; at + 1 < p.w.size() + 1 && at < p.w.size(); at += 2)
        points.push_back(XY32{static_cast<int32_t>(p.Int(at)), static_cast<int32_t>(p.Int(at + 1))});
    const bool figure = kind == kPrimPolygon || kind == kPrimPolyline;
    if (!figure && points.size() > 4) Fail(p.file, p.line, "a shape holds at most four points");
    if (points.empty() && kind != kPrimControl) Fail(p.file, p.line, "a shape needs points");
    size_t done = 0;
    bool first = true;
    do {
        SymbolPrimitive s{};
        s.Kind = kind;
        s.Color = color;
        const size_t n = points.size() - done < 4 ? points.size() - done : 4;
        for (size_t i = 0; i < n; ++i) s.Points[i] = points[done + i];
        s.Count = count >= 0 ? count : (first ? 1 : -1) * static_cast<int32_t>(n);
        d.shapes.push_back(s);
        done += n;
        first = false;
    } while (figure && done < points.size());
}

void ParseDeviceLine(Parser& p, Device& d)
{
    const std::string& key = p.w[0];
    for (const char* textKey : kTextKeys) {
        if (key != textKey) continue;
        if (p.w.size() != 2 && p.w.size() != 7) Fail(p.file, p.line, "'" + key + "' takes a text, then 'at' and a rectangle");
        Text t;
        t.value = p.w[1];
        if (p.w.size() == 7) {
            if (p.w[2] != "at") Fail(p.file, p.line, "expected 'at'");
            t.hasRect = true;
            t.rect = Rect32{static_cast<int32_t>(p.Int(3)), static_cast<int32_t>(p.Int(4)),
                            static_cast<int32_t>(p.Int(5)), static_cast<int32_t>(p.Int(6))};
        }
        d.texts[key] = t;
        return;
    }
    if (key == "kind") p.Count(2), d.kind = static_cast<int>(p.Int(1));
    else if (key == "ref") p.Count(3), d.refX = static_cast<int>(p.Int(1)), d.refY = static_cast<int>(p.Int(2));
    else if (key == "flags") p.Count(2), d.flags = static_cast<uint32_t>(p.Int(1));
    else if (key == "element-class") p.Count(2), d.elementClass = static_cast<int>(p.Int(1));
    else if (key == "help-topic") p.Count(2), d.helpTopic = static_cast<int>(p.Int(1));
    else if (key == "macro-lock") p.Count(2), d.macroLock = static_cast<int>(p.Int(1));
    else if (key == "letter") {
        p.Count(2);
        if (p.w[1].size() != 1) Fail(p.file, p.line, "a letter is one character");
        d.letter = p.w[1][0];
    } else if (key == "prefix") {
        p.Count(2);
        if (p.w[1].size() >= kPrefixSize) Fail(p.file, p.line, "a prefix has at most 7 characters");
        d.prefix = p.w[1];
    } else if (key == "parts") {
        p.Count(4);
        d.parts = static_cast<int>(p.Int(1)), d.partNumber = static_cast<int>(p.Int(2));
        d.packageNumber = static_cast<int>(p.Int(3));
    } else if (key == "pin") {
        // pin INDEX X Y DIRECTION [plus] [name TEXT]
        if (p.w.size() < 5) Fail(p.file, p.line, "'pin' takes an index, x, y and a direction");
        Pin pin{static_cast<int>(p.Int(1)), static_cast<int>(p.Int(2)), static_cast<int>(p.Int(3)), 0, false, ""};
        if (p.w[4].size() != 1 || !std::strchr("udlrx", p.w[4][0])) Fail(p.file, p.line, "direction is one of u d l r x");
        pin.direction = p.w[4][0];
        for (size_t at = 5; at < p.w.size(); ++at) {
            if (p.w[at] == "plus") pin.plus = true;
            else if (p.w[at] == "name" && at + 1 < p.w.size()) pin.name = p.w[++at];
            else Fail(p.file, p.line, "unknown pin word '" + p.w[at] + "'");
        }
        if (pin.index < 1 || pin.index >= kMaxPinRecords) Fail(p.file, p.line, "pin index out of range");
        d.pins.push_back(pin);
    } else if (key == "pin-numbers") {
        for (size_t at = 1; at < p.w.size(); ++at) d.pinNumbers.push_back(static_cast<int32_t>(p.Int(at)));
    } else if (key == "class") {
        p.Count(3);
        if (p.w[1].empty() || p.w[1].size() > 23 || p.w[2].empty() || p.w[2].size() > 23)
            Fail(p.file, p.line, "a class name has 1 to 23 characters");
        d.majorClass = p.w[1], d.minorClass = p.w[2];
    } else if (PrimitiveKindOf(key) >= 0) {
        ParseShape(p, d, PrimitiveKindOf(key));
    } else {
        Fail(p.file, p.line, "unknown keyword '" + key + "'");
    }
}

// The pins from record 1 on up to the first without a direction: the
// pins a package numbers.
int ConnectablePins(const Device& d)
{
    int count = 0;
    for (bool found = true; found; ++count) {
        found = false;
        for (const Pin& pin : d.pins)
            if (pin.index == count + 1 && std::strchr("udlr", pin.direction)) found = true;
    }
    return count - 1;
}

// The pin-number table is word 0, the row in use and one row per part. The
// program reads a single-part table of any other length as its first row
// repeated (and a device without pins as one of a single pin), so a table of
// another length would not read back as written. A device given no table
// numbers its pins 1 up in order.
void CheckPinNumbers(const std::string& file, Device& d)
{
    const int connectable = ConnectablePins(d);
    const int pins = connectable > 0 ? connectable : 1;
    const int parts = d.parts < 2 ? 1 : d.parts;
    const size_t expected = static_cast<size_t>(1 + pins + parts * pins);
    if (d.pinNumbers.empty() && parts == 1) {
        d.pinNumbers.push_back(0);
        for (int row = 0; row < 2; ++row)
            for (int pin = 1; pin <= pins; ++pin) d.pinNumbers.push_back(connectable > 0 ? pin : 0);
    }
    if (d.pinNumbers.size() != expected)
        Fail(file, d.line, "device '" + d.name + "' needs " + std::to_string(expected) +
                               " pin-number words (0, the row in use, one row per part)");
}

std::string FolderOf(const std::string& file)
{
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A SimCode program in assembler text: the lines after "program" up to
// "end-program".
void ReadProgram(std::ifstream& in, Parser& p, Device& d)
{
    if (!d.simCode.empty()) Fail(p.file, p.line, "device '" + d.name + "' has a program already");
    const int first = p.line + 1;
    std::string text, row;
    bool closed = false;
    while (std::getline(in, row)) {
        ++p.line;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        std::vector<std::string> w;
        if (SplitWords(row, &w) && w.size() == 1 && w[0] == "end-program") {
            closed = true;
            break;
        }
        text += row + "\n";
    }
    if (!closed) Fail(p.file, first - 1, "'program' has no 'end-program'");
    std::string error;
    if (AssembleSimCode(text, &d.simCode, &error, first)) return;
    // The assembler counts the source file's lines: "line N: what".
    std::fprintf(stderr, "%s:%s\n", p.file.c_str(), error.substr(std::string("line ").size()).c_str());
    std::exit(1);
}

// Reads one source file into the library; includes nest up to 8 deep.
void ParseSourceFile(const std::string& file, Library& lib, int depth)
{
    std::ifstream in(file);
    if (!in) Fail(file, 0, "cannot open the source");
    Parser p;
    p.file = file;
    Device* open = nullptr;
    std::string text;
    while (std::getline(in, text)) {
        ++p.line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!SplitWords(text, &p.w)) Fail(file, p.line, "unclosed quote");
        if (p.w.empty()) continue;
        const std::string& key = p.w[0];
        if (open && key == "program") {
            p.Count(1);
            ReadProgram(in, p, *open);
        } else if (open) {
            if (key == "end") {
                p.Count(1);
                if (open->kind < 0) Fail(file, open->line, "device '" + open->name + "' has no kind");
                // Every entry the user may place needs its place in the class
                // tree, or the selection dialog would file it under "User
                // Defined"; hidden entries ('-') are never offered.
                if (open->name.back() != '-' && open->majorClass.empty())
                    Fail(file, open->line, "device '" + open->name + "' has no 'class MAJOR MINOR'");
                CheckPinNumbers(file, *open);
                open = nullptr;
            } else {
                ParseDeviceLine(p, *open);
            }
        } else if (key == "device") {
            p.Count(2);
            if (p.w[1].empty() || p.w[1].size() >= kNameSize) Fail(file, p.line, "a device name has 1 to 15 characters");
            for (const Device& d : lib.devices)
                if (d.name == p.w[1]) Fail(file, p.line, "device '" + p.w[1] + "' is named twice");
            lib.devices.push_back(Device{});
            open = &lib.devices.back();
            open->line = p.line;
            open->name = p.w[1];
        } else if (key == "include") {
            p.Count(2);
            if (depth >= 8) Fail(file, p.line, "includes nest too deep");
            ParseSourceFile(FolderOf(file) + p.w[1], lib, depth + 1);
        } else if (key == "library-version") {
            p.Count(2);
            lib.version = std::strtof(p.w[1].c_str(), nullptr);
        } else if (key == "header") {
            p.Count(7);
            for (int i = 0; i < 6; ++i) lib.header[i] = static_cast<int32_t>(p.Int(static_cast<size_t>(i) + 1));
        } else {
            Fail(file, p.line, "expected 'device', 'include', 'library-version' or 'header'");
        }
    }
    if (open) Fail(file, open->line, "device '" + open->name + "' has no 'end'");
}

Library ParseSource(const std::string& file)
{
    Library lib;
    ParseSourceFile(file, lib, 0);
    return lib;
}

void AddText(std::string& block, int32_t* offset, const std::string& text)
{
    if (text.empty()) {
        *offset = 0;
        return;
    }
    *offset = static_cast<int32_t>(block.size());
    block += text;
    block.push_back('\0');
}

// The entry of one device block, in memory as the program holds it.
ObjLib* MakeEntry(const Device& d)
{
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = d.kind;
    e->RefX = d.refX, e->RefY = d.refY;
    CopyString(e->Name, d.name.c_str());
    e->Source = d.name.back() == '-' ? kSourceDeviceHidden : kSourceDevice;
    e->ElementClass = d.elementClass;
    e->Flags = d.flags;
    e->HelpTopic = d.helpTopic;
    e->SpiceLetter = d.letter;
    CopyString(e->Prefix, d.prefix.c_str());
    e->PartsPerPackage = d.parts, e->PartNumber = d.partNumber, e->PackageNumber = d.packageNumber;
    e->MacroLock = d.macroLock;

    int last = 0;
    for (const Pin& pin : d.pins) last = pin.index > last ? pin.index : last;
    e->PinCount = last + 1;
    e->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(e->PinCount), sizeof(PinRecord)));
    for (int i = 0; i < e->PinCount; ++i) SetPinName(&e->Pins[i], "");
    for (const Pin& pin : d.pins) {
        PinRecord& r = e->Pins[pin.index];
        r.X = pin.x, r.Y = pin.y, r.Direction = pin.direction, r.PlusPin = pin.plus ? '+' : 0;
        SetPinName(&r, pin.name.c_str());
    }
    e->PinsInUse = last > 0 ? last : 1;

    e->PinTableCount = static_cast<int32_t>(d.pinNumbers.size());
    e->PinTable = AllocInts(e->PinTableCount + 1);
    e->PinTableAlloc = e->PinTableCount + 1;
    for (size_t i = 0; i < d.pinNumbers.size(); ++i) e->PinTable[i] = d.pinNumbers[i];
    e->SimCodeCount = static_cast<int32_t>(d.simCode.size());
    if (e->SimCodeCount) {
        e->SimCode = AllocInts(e->SimCodeCount);
        for (size_t i = 0; i < d.simCode.size(); ++i) e->SimCode[i] = d.simCode[i];
    }

    std::string block(1, '\0');
    auto text = [&d](const char* key) {
        auto it = d.texts.find(key);
        return it == d.texts.end() ? Text{} : it->second;
    };
    AddText(block, &e->LabelText, text("label").value);
    AddText(block, &e->DesignationText, text("designation").value);
    AddText(block, &e->DescriptionText, text("description").value);
    AddText(block, &e->BusDataText, text("bus").value);
    AddText(block, &e->SpiceDataText, text("spice").value);
    AddText(block, &e->FaultText, text("fault").value);
    AddText(block, &e->ParametersText, text("parameters").value);
    AddText(block, &e->PackageText, text("package").value);
    e->LabelRect = text("label").rect;
    e->DesignationRect = text("designation").rect;
    e->DescriptionRect = text("description").rect;
    if (block.size() > 1) {
        e->Strings = static_cast<char*>(std::malloc(block.size()));
        std::memcpy(e->Strings, block.data(), block.size());
        e->StringsSize = static_cast<int32_t>(block.size());
    }

    SymbolPrimitive** tail = &e->Primitives;
    for (const SymbolPrimitive& s : d.shapes) {
        SymbolPrimitive* copy = static_cast<SymbolPrimitive*>(std::malloc(sizeof s));
        *copy = s;
        copy->Next = nullptr;
        *tail = copy;
        tail = &copy->Next;
    }
    return e;
}

bool WriteDeviceLib(const Library& lib, const char* path)
{
    FileDelete(path);
    int refNum = 0;
    if (FileCreate(path) || FileOpen(path, &refNum, kFileModeWrite)) return false;
    unsigned char version[4];
    uint32_t bits;
    std::memcpy(&bits, &lib.version, 4);
    for (int i = 0; i < 4; ++i) version[i] = static_cast<unsigned char>(bits >> (8 * i));
    int error = FileWrite(refNum, kMagicLength, kDeviceVerMagic);
    if (!error) error = FileWrite(refNum, 4, version);
    for (int i = 0; !error && i < 6; ++i) error = WriteInt32(refNum, lib.header[i]);
    for (const Device& d : lib.devices) {
        if (error) break;
        ObjLib* entry = MakeEntry(d);
        error = WriteLibRecord254(refNum, entry);
        if (!error) error = WritePrimitiveChain(refNum, entry->Primitives);
        FreeLibEntry(entry);
    }
    const int closeError = FileClose(refNum);
    return !error && !closeError;
}

bool WriteEmptyUserLib(const char* path)
{
    FileDelete(path);
    int refNum = 0;
    if (FileCreate(path) || FileOpen(path, &refNum, kFileModeWrite)) return false;
    int error = WriteInt32(refNum, kUserLibCurrentVersion);
    if (!error) error = WriteInt32(refNum, 0);
    if (!error) error = FileWrite(refNum, kUserMagicLength, kUserLibMagic);
    const int closeError = FileClose(refNum);
    return !error && !closeError;
}

// The order in which the selection dialog's users expect the classes when
// a list is shown unsorted; classes not named here follow in the order the
// source first uses them.
struct ClassOrder {
    const char* major;
    std::vector<const char*> minors;
};
const ClassOrder kClassOrder[] = {
    {"Digital", {"Gates", "Buffers", "Flip-Flops", "Latches", "Registers", "Counters", "Shift Registers",
                 "Decoders", "Encoders", "Multiplexers", "Arithmetic", "Memory", "Displays", "Sources",
                 "Inputs", "Connectors"}},
    {"Analog", {"Passive", "Sources", "Power and Ground", "Diodes", "Transistors", "Integrated Circuits",
                "Switches and Relays"}},
    {"Instruments", {"Meters", "Probes", "Generators"}},
    {"Electromechanical", {"Switches", "Push Buttons", "Relays", "Contacts", "Motors and Actuators",
                           "Ladder Logic", "Sounders"}},
};
constexpr size_t kUnranked = 1000;

size_t MajorRank(const std::string& major)
{
    for (size_t i = 0; i < std::size(kClassOrder); ++i)
        if (major == kClassOrder[i].major) return i;
    return kUnranked;
}

size_t MinorRank(const std::string& major, const std::string& minor)
{
    const size_t rank = MajorRank(major);
    if (rank == kUnranked) return kUnranked;
    const std::vector<const char*>& minors = kClassOrder[rank].minors;
    for (size_t i = 0; i < minors.size(); ++i)
        if (minor == minors[i]) return i;
    return kUnranked;
}

struct MinorClass {
    std::string name;
    std::vector<const Device*> devices;
};
struct MajorClass {
    std::string name;
    std::vector<MinorClass> minors;
};

// The class tree of the visible entries: majors and minors in their
// expected order, devices in source order.
std::vector<MajorClass> ClassTree(const Library& lib)
{
    std::vector<MajorClass> tree;
    for (const Device& d : lib.devices) {
        if (d.name.back() == '-' || d.majorClass.empty()) continue;
        MajorClass* major = nullptr;
        for (MajorClass& m : tree)
            if (m.name == d.majorClass) major = &m;
        if (!major) tree.push_back(MajorClass{d.majorClass, {}}), major = &tree.back();
        MinorClass* minor = nullptr;
        for (MinorClass& m : major->minors)
            if (m.name == d.minorClass) minor = &m;
        if (!minor) major->minors.push_back(MinorClass{d.minorClass, {}}), minor = &major->minors.back();
        minor->devices.push_back(&d);
    }
    std::stable_sort(tree.begin(), tree.end(), [](const MajorClass& a, const MajorClass& b) {
        return MajorRank(a.name) < MajorRank(b.name);
    });
    for (MajorClass& major : tree)
        std::stable_sort(major.minors.begin(), major.minors.end(),
                         [&major](const MinorClass& a, const MinorClass& b) {
                             return MinorRank(major.name, a.name) < MinorRank(major.name, b.name);
                         });
    return tree;
}

// DEVICEDB.DAT: the program's reader puts every line at the front of its
// list, so each level is written last to first and the tree it builds holds
// the classes and devices in the order above.
bool WriteDeviceDatabase(const Library& lib, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fputs("; The device class tree: '1' major class, '2' minor class,\r\n"
                         "; '3' menu name|library name (an empty menu name shows the library name).\r\n"
                         "; Written by the library build from the entries' classes.\r\n",
                         file) >= 0;
    const std::vector<MajorClass> tree = ClassTree(lib);
    for (auto major = tree.rbegin(); major != tree.rend(); ++major) {
        ok = ok && std::fprintf(file, "1%s\r\n", major->name.c_str()) >= 0;
        for (auto minor = major->minors.rbegin(); minor != major->minors.rend(); ++minor) {
            ok = ok && std::fprintf(file, "2%s\r\n", minor->name.c_str()) >= 0;
            for (auto d = minor->devices.rbegin(); d != minor->devices.rend(); ++d)
                ok = ok && std::fprintf(file, "3|%s\r\n", (*d)->name.c_str()) >= 0;
        }
    }
    return (std::fclose(file) == 0) && ok;
}

// ---- SYMBOLDB.DAT: symbols a placed device may be swapped for ----------
// The selection dialog offers to replace selected devices by another
// symbol of their group, keeping their wiring, state words and package
// part. So a group holds entries whose connectable pins lie at the same
// places in the same order, and whose state words mean the same: the
// plain gates with one another, analog parts of one SPICE family, or else
// entries of one kind.

// The kinds whose evaluators hold no state of their own: plain gates,
// inverters and buffers.
constexpr int kGateKinds[] = {
    kKindAnd2, kKindOr2, kKindNand2, kKindNor2, kKindNot, kKindNand3, kKindAnd3, kKindXor2,
    kKindNand4, kKindAnd4, kKindBuffer, kKindNor4, kKindOr4, kKindNor3, kKindOr3, kKindNand13,
};

std::string SymbolFamily(const Device& d)
{
    if (std::find(std::begin(kGateKinds), std::end(kGateKinds), d.kind) != std::end(kGateKinds)) return "gates";
    const bool analogOnly = (d.flags & kFlagAnalog) && !(d.flags & kFlagDigital);
    if (analogOnly && d.letter) {
        switch (d.letter) {
        case 'R': case 'C': case 'L': return "passive parts";
        case 'V': case 'I': return "sources";
        default: return std::string("SPICE ") + d.letter + " parts";
        }
    }
    return "kind " + std::to_string(d.kind) + " devices";
}

// The connection ends of the connectable pins from pin 1 up to the first
// without a direction, as "x,y " in pin order; empty when there are none.
// Ends, not pin records: an AND and a NAND gate wire up alike although the
// NAND's output record sits short by its bubble.
std::string PinLayout(const Device& d, const Library& lib)
{
    std::map<int, const Pin*> byIndex;
    for (const Pin& pin : d.pins) byIndex[pin.index] = &pin;
    std::string layout;
    for (int index = 1;; ++index) {
        auto it = byIndex.find(index);
        if (it == byIndex.end() || !std::strchr("udlr", it->second->direction)) break;
        const Pin& pin = *it->second;
        const int lengthX = lib.header[0] + (pin.plus ? lib.header[2] : 0);
        const int lengthY = lib.header[1] + (pin.plus ? lib.header[3] : 0);
        int x = pin.x, y = pin.y;
        switch (pin.direction) {
        case 'l': x -= lengthX; break;
        case 'r': x += lengthX; break;
        case 'u': y -= lengthY; break;
        default: y += lengthY; break;
        }
        layout += std::to_string(x) + "," + std::to_string(y) + " ";
    }
    return layout;
}

struct SymbolGroup {
    std::string family, layout;
    int pinCount = 0;
    std::vector<const Device*> devices;
};

// Groups of two or more visible entries, in the order their first member
// appears in the source.
std::vector<SymbolGroup> SymbolGroups(const Library& lib)
{
    std::vector<SymbolGroup> groups;
    for (const Device& d : lib.devices) {
        if (d.name.back() == '-') continue;
        const std::string layout = PinLayout(d, lib);
        if (layout.empty()) continue;
        const std::string family = SymbolFamily(d);
        SymbolGroup* group = nullptr;
        for (SymbolGroup& g : groups)
            if (g.family == family && g.layout == layout) group = &g;
        if (!group) {
            groups.push_back(SymbolGroup{family, layout, static_cast<int>(std::count(layout.begin(), layout.end(), ' ')), {}});
            group = &groups.back();
        }
        group->devices.push_back(&d);
    }
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const SymbolGroup& g) { return g.devices.size() < 2; }),
                 groups.end());
    return groups;
}

// SYMBOLDB.DAT: one library name a line; a ';' line (the comment naming
// the group) or an empty line ends a group.
bool WriteSymbolDatabase(const Library& lib, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fputs("; Symbols that may replace one another: the same pins in the same places.\r\n"
                         "; Written by the library build from the entries' pins and kinds.\r\n",
                         file) >= 0;
    for (const SymbolGroup& group : SymbolGroups(lib)) {
        ok = ok && std::fprintf(file, "; %s with %d pin%s\r\n", group.family.c_str(), group.pinCount,
                                group.pinCount == 1 ? "" : "s") >= 0;
        for (const Device* d : group.devices) ok = ok && std::fprintf(file, "%s\r\n", d->name.c_str()) >= 0;
    }
    return (std::fclose(file) == 0) && ok;
}

// Writes a file through a temporary beside it, so a failed build never
// leaves half a file in the program folder.
template <typename Writer>
bool WriteThroughTemp(const std::string& target, Writer write)
{
    const std::string temp = target + ".tmp";
    if (write(temp.c_str()) && ReplaceFileFromTemp(temp.c_str(), target.c_str()) == 0) return true;
    std::remove(temp.c_str());
    std::fprintf(stderr, "device_lib_builder: cannot write %s\n", target.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: device_lib_builder SOURCE DEVICE.LIB [USER.LIB]\n"
                             "DEVICEDB.DAT and SYMBOLDB.DAT are written beside DEVICE.LIB.\n");
        return 2;
    }
    const Library lib = ParseSource(argv[1]);
    const std::string folder = FolderOf(argv[2]);
    const Library* source = &lib;
    if (!WriteThroughTemp(argv[2], [source](const char* path) { return WriteDeviceLib(*source, path); })) return 1;
    if (argc == 4 && !WriteThroughTemp(argv[3], WriteEmptyUserLib)) return 1;
    if (!WriteThroughTemp(folder + "DEVICEDB.DAT",
                          [source](const char* path) { return WriteDeviceDatabase(*source, path); }))
        return 1;
    if (!WriteThroughTemp(folder + "SYMBOLDB.DAT",
                          [source](const char* path) { return WriteSymbolDatabase(*source, path); }))
        return 1;
    return 0;
}
