// Writes the library sheet: every visible entry of the shipped DEVICE.LIB
// placed once, with its name shown, in rows by major and minor class as
// DEVICEDB.DAT files them, spaced by the symbols' bounds so nothing
// overlaps. The whole sheet is PREFIX.CKT; the same circuit is also saved
// once per screenful, moved up to that page (PREFIX_01.CKT, ...), so each
// page can be photographed in the program's window; PREFIX.txt lists which
// classes and devices each page holds.
// Arguments: the program folder, the prefix (Windows paths), then
//   --major NAME   only that major class
//   --names FILE   only the entries named in FILE (one a line; '#' starts a
//                  comment)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "library/device_class_tree.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/entry_names.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/symbol_bounds.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "shell/program_options.h"
#include "tests/support/circuit_builder.h"

namespace {

// One page is what the circuit window shows at 100 % in the 1000 x 750
// frame, less a margin.
constexpr int kPageWidth = 820;
constexpr int kPageHeight = 630;
constexpr int kMargin = 20;
constexpr int kGapX = 30;
constexpr int kGapY = 20;
constexpr int kCaptionHeight = 20;
constexpr int kGrid = 10;
// The device name's font is 11 units high; a character is at most about 7
// units wide.
constexpr int kNameHeight = 11;
constexpr int kNameCharWidth = 7;

struct Options {
    std::string major;
    std::vector<std::string> names;
    bool namesGiven = false;
};

int RoundUpToGrid(int v)
{
    const int r = ((v % kGrid) + kGrid) % kGrid;
    return r ? v + kGrid - r : v;
}

bool Wanted(const Options& options, const DeviceMenuNode* major, const ObjLib* entry)
{
    if (!options.major.empty() && options.major != major->name) return false;
    if (!options.namesGiven) return true;
    for (const std::string& name : options.names)
        if (CompareNames(entry->Name, name.c_str()) == 0) return true;
    return false;
}

bool ReadNames(const char* path, std::vector<std::string>* names)
{
    FILE* file = std::fopen(path, "r");
    if (!file) return false;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        std::string name = line;
        const size_t hash = name.find('#');
        if (hash != std::string::npos) name.erase(hash);
        while (!name.empty() && std::strchr(" \t\r\n", name.back())) name.pop_back();
        while (!name.empty() && std::strchr(" \t", name.front())) name.erase(0, 1);
        if (!name.empty()) names->push_back(name);
    }
    std::fclose(file);
    return true;
}

// The device's bounds relative to its position: symbol, pins, shown texts
// and the name drawn centred on the reference point.
Rect32 PlacedBounds(ObjList* device)
{
    Rect32 box;
    GetSymbolBounds(device, device->Lib, 0, 0, &box, 1, 0, 0, 1);
    if (IsEmptyBounds(box)) box = Rect32{-10, -10, 10, 10};
    const ObjLib* entry = device->Lib;
    const int half = static_cast<int>(std::strlen(entry->Name)) * kNameCharWidth / 2 + 2;
    UnionNormalisedRect(Rect32{entry->RefX - half, entry->RefY - kNameHeight, entry->RefX + half, entry->RefY + 3},
                        &box);
    return box;
}

TextList* AddCaption(const char* text, int x, int y)
{
    TextList* item = AddText(text, -13, ListEnd::kFirst);
    const size_t length = std::strlen(text);
    item->Font.Weight = 700;
    item->HitRect = item->DrawRect =
        Rect32{x, y, x + static_cast<int>(length) * kNameCharWidth, y + kCaptionHeight - 4};
    return item;
}

// Lays the sheet out page by page; returns the number of pages and writes
// the legend.
struct Layout {
    int page = 0;       // the current page, from 0
    int y = kMargin;    // the next row's top on the sheet
    int pages = 0;
    std::string legend;

    int PageTop() const { return page * kPageHeight; }
    void NewPage()
    {
        if (pages == 0) {
            pages = 1;
            return;
        }
        ++page;
        pages = page + 1;
        y = PageTop() + kMargin;
    }
    // Starts a new page when height more does not fit on this one.
    void Reserve(int height)
    {
        if (pages == 0) NewPage();
        if (y + height > PageTop() + kPageHeight && y > PageTop() + kMargin) NewPage();
    }
};

void PlaceMinor(const Options& options, const DeviceMenuNode* major, const DeviceMenuNode* minor, Layout* layout)
{
    std::vector<ObjList*> devices;
    std::vector<Rect32> boxes;
    for (const DeviceMenuNode* node = minor->child; node; node = node->next) {
        ObjLib* entry = GetMenuNodeEntry(node);
        if (!entry || !Wanted(options, major, entry)) continue;
        ObjList* device = NewObject(entry, 0, 0, 0);
        if (!device) continue;
        device->Flags |= kFlagNameShown;
        devices.push_back(device);
        boxes.push_back(PlacedBounds(device));
    }
    if (devices.empty()) return;

    const int firstHeight = boxes[0].bottom - boxes[0].top;
    layout->Reserve(kCaptionHeight + firstHeight + kGrid);
    const std::string caption = std::string(major->name) + " / " + minor->name;
    AddCaption(caption.c_str(), kMargin, layout->y);
    layout->legend += "page " + std::to_string(layout->page + 1) + ": " + caption + ":";
    int captionPage = layout->page;
    layout->y += kCaptionHeight;

    int x = kMargin, rowHeight = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        const Rect32& box = boxes[i];
        const int width = box.right - box.left, height = box.bottom - box.top;
        if (x > kMargin && x + width > kMargin + kPageWidth) {
            layout->y += rowHeight + kGapY;
            x = kMargin;
            rowHeight = 0;
        }
        if (x == kMargin) layout->Reserve(height + kGrid);
        if (layout->page != captionPage) {
            layout->legend += "\npage " + std::to_string(layout->page + 1) + ": " + caption + " (continued):";
            captionPage = layout->page;
        }
        ObjList* device = devices[i];
        device->X = RoundUpToGrid(x - box.left);
        device->Y = RoundUpToGrid(layout->y - box.top);
        x = device->X + box.right + kGapX;
        rowHeight = MaxInt(rowHeight, device->Y + box.bottom - layout->y);
        layout->legend += std::string(" ") + device->Lib->Name;
    }
    layout->legend += "\n";
    layout->y += rowHeight + kGapY + kGrid;
}

bool HasWanted(const Options& options, const DeviceMenuNode* major)
{
    for (const DeviceMenuNode* minor = major->child; minor; minor = minor->next)
        for (const DeviceMenuNode* node = minor->child; node; node = node->next)
            if (GetMenuNodeEntry(node) && Wanted(options, major, GetMenuNodeEntry(node))) return true;
    return false;
}

// Moves every device and caption up by dy.
void ShiftSheet(int dy)
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) d->Y -= dy;
    for (TextList* t = TLHead->Next; t != TLHead; t = t->Next) {
        t->HitRect.top -= dy, t->HitRect.bottom -= dy;
        t->DrawRect.top -= dy, t->DrawRect.bottom -= dy;
    }
}

// Saves the sheet with the given top at the window's top. The window cannot
// scroll further than the circuit's extent allows, so the sheet is moved up
// instead of scrolled down, and put back after.
bool Save(const std::string& path, int top)
{
    CircuitScrollX = 0;
    CircuitScrollY = 0;
    ShiftSheet(top);
    CopyString(CircuitFileRecord.path, path.c_str());
    const char* failure = SaveCircuit(nullptr);
    ShiftSheet(-top);
    if (failure) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), failure);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: library_sheet_writer PROGRAM-FOLDER PREFIX [--major NAME] [--names FILE]\n");
        return 2;
    }
    Options options;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--major") == 0) {
            options.major = argv[i + 1];
        } else if (std::strcmp(argv[i], "--names") == 0) {
            options.namesGiven = true;
            if (!ReadNames(argv[i + 1], &options.names)) {
                std::fprintf(stderr, "cannot read %s\n", argv[i + 1]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    InstallHeadlessSeam();
    // The library reader wants a frame for the device menus; this program
    // builds no menus, any handle will do.
    static int frame;
    MainWindowUi = &frame;
    if (!InitCircuitLists()) return 1;
    CopyString(ProgramFolder, argv[1]);
    AppendString(ProgramFolder, "\\");
    CopyString(DeviceLibRecord.path, ProgramFolder);
    AppendString(DeviceLibRecord.path, "DEVICE.LIB");
    CopyString(UserLibRecord.path, ProgramFolder);
    AppendString(UserLibRecord.path, "USER.LIB");
    if (const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &DeviceLibRecord, &UserLibRecord,
                                            ObjLibHead)) {
        std::fprintf(stderr, "%s\n", failure);
        return 1;
    }
    DeviceMenuTree = LoadDeviceDatabase(MainWindowUi);
    if (!DeviceMenuTree) {
        std::fprintf(stderr, "no device class tree in %s\n", ProgramFolder);
        return 1;
    }

    Layout layout;
    for (const DeviceMenuNode* major = DeviceMenuTree; major; major = major->next) {
        // Each major class starts on a page of its own.
        if (layout.pages > 0 && HasWanted(options, major)) layout.NewPage();
        for (const DeviceMenuNode* minor = major->child; minor; minor = minor->next)
            PlaceMinor(options, major, minor, &layout);
    }
    if (layout.pages == 0) {
        std::fprintf(stderr, "no entry matches\n");
        return 1;
    }

    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    UpdateNodeNumbers();
    ZoomPercent = 100;
    const std::string prefix = argv[2];
    bool ok = Save(prefix + ".CKT", 0);
    for (int page = 0; ok && page < layout.pages; ++page) {
        char number[8];
        std::snprintf(number, sizeof number, "_%02d", page + 1);
        ok = Save(prefix + number + ".CKT", page * kPageHeight);
    }
    if (FILE* legend = std::fopen((prefix + ".txt").c_str(), "w")) {
        std::fputs(layout.legend.c_str(), legend);
        std::fclose(legend);
    }
    FreeDeviceMenuTree(&DeviceMenuTree);
    FreeCircuitLists();
    return ok ? 0 : 1;
}
