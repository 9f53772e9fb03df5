// FERQUILL's fixed resources as the program loads them: the menu, both
// accelerator tables, the cursors, the icon and the tool strips.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "resources/resource_ids.h"

namespace {

// A null module name gives the handle of the executable that started the process, so the loads
// below read resources linked into the test program itself, not into a DLL.
HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// The part of text after the tab is checked twice: as plain menu text, and as a key name that
// ParseKeyName turns back into a virtual key.
struct MenuEntry {
    int id;
    const char* text;
};

// Every fixed item of menu 2. 4048-4056 are not here: the macro commands
// have no item, and the ASCII library items live in the Devices popup that
// the program builds at run time.
constexpr MenuEntry kMenuItems[] = {
    {4000, "&New\tCtrl+N"},
    {4001, "&Open...\tCtrl+O"},
    {4002, "&Close"},
    {4003, "&Revert..."},
    {4004, "&Merge..."},
    {4005, "&Save\tCtrl+S"},
    {4006, "Save &As..."},
    {4007, "Export Opt&ions..."},
    {4008, "Export Circ&uit..."},
    {4009, "Export Wa&veforms..."},
    {4010, "Prin&t Setup..."},
    {4011, "&Print Circuit...\tCtrl+P"},
    {4012, "Print &Waveforms..."},
    {4013, "Script &Functions...\tShift+SPACE"},
    {4014, "Pr&eferences..."},
    {4015, "E&xit"},
    {4016, "&Undo\tCtrl+Z"},
    {4017, "Cu&t\tCtrl+X"},
    {4018, "&Copy\tCtrl+C"},
    {4019, "&Paste\tCtrl+V"},
    {4020, "Mo&ve\tShift+INSERT"},
    {4021, "&Delete Items\tDELETE"},
    {4022, "Dup&licate\tCtrl+D"},
    {4023, "&Select All\tCtrl+A"},
    {4024, "C&opy Circuit"},
    {4025, "Copy &Waveforms"},
    {4026, "Refres&h Screen\tCtrl+F"},
    {4027, "&Rotate 90\tAlt+R"},
    {4028, "&Mirror\tAlt+M"},
    {4029, "Straighte&n Selected Wire(s)\tAlt+I"},
    {4030, "Place Selected La&bel(s)\tAlt+L"},
    {4031, "Set Prop Dela&y(s)..."},
    {4032, "Set &Auto Designation...\tCtrl+F4"},
    {4033, "Edit Bus &Connection..."},
    {4034, "Edit Bus &Wire Number..."},
    {4035, "Edit &Device Data..."},
    {4036, "Edit Digital P&arams..."},
    {4037, "Edit Ru&n-Time Test Point..."},
    {4038, "Edit/Select Spice &Model..."},
    {4039, "Edit P&ROM/RAM..."},
    {4040, "Edit &Pulser..."},
    {4041, "Edit M&ultimeter..."},
    {4042, "Edit &Input/Output..."},
    {4043, "Edit Data Se&quencer..."},
    {4044, "Edit Signal &Generator..."},
    {4045, "Edit &Scope/Probe Name..."},
    {4046, "&Group Selected Items"},
    {4047, "Select &Font..."},
    {4057, "&Circuit Info...\tCtrl+I"},
    {4058, "&Repeat On\tCtrl+R"},
    {4059, "&Auto Refresh\tCtrl+J"},
    {4060, "Auto D&esignation"},
    {4061, "Display Tool&bar\tCtrl+T"},
    {4062, "Display &Variable Names"},
    {4063, "Scope &Probe\tAlt+S"},
    {4064, "Arrow&/Wire\tCtrl+W"},
    {4065, "&Arrow\tAlt+A"},
    {4066, "&Wire\tAlt+W"},
    {4067, "&Text\tAlt+T"},
    {4068, "&Delete\tAlt+D"},
    {4069, "&Help\tAlt+H"},
    {4070, "&Name Item\tAlt+N"},
    {4071, "&Zoom\tAlt+Z"},
    {4072, "&Probe\tAlt+P"},
    {4073, "Simulation &Mode\tCtrl+F5"},
    {4074, "Reset S&imulation\tCtrl+Q"},
    {4075, "Step Simu&lation\tF9"},
    {4076, "R&un Simulation\tF10"},
    {4077, "Trace &On\tF11"},
    {4078, "&Waveforms\tF12"},
    {4079, "&Digital Options...\tCtrl+F6"},
    {4080, "Analo&g Options...\tCtrl+F7"},
    {4081, "A&nalog Analyses...\tCtrl+F8"},
    {4082, "&Select Colors..."},
    {4083, "Displ&ay Scale...\tF2"},
    {4084, "Normal Si&ze/Position\tF3"},
    {4085, "&Fit Circuit To Window\tF4"},
    {4086, "Find and Select&...\tCtrl+F3"},
    {4087, "Show &Pin Dots\tF5"},
    {4088, "Show Bus &Labels\tF6"},
    {4089, "Show Page &Breaks\tF7"},
    {4090, "Show &Node Numbers\tF8"},
    {4091, "Show Prop D&elays"},
    {4092, "&Device Display Data...\tCtrl+K"},
    {4093, "&Circuit Display Data...\tCtrl+L"},
    {4094, "Drawing &Grid...\tCtrl+G"},
    {4095, "&Title Box...\tCtrl+B"},
    {4096, "Cascade &Windows"},
    {4097, "T&ile Windows"},
};

// Owns one freshly loaded menu. A menu that belongs to no window is not freed by the system, hence
// the destructor. DestroyMenu also takes the submenus with it, so handles from GetSubMenu are good
// only while this object lives, and a copy would destroy the same menu twice. Because each test
// loads its own, the one that edits the View menu leaves the others untouched.
struct MenuHandle {
    HMENU menu = LoadMenuA(Instance(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    ~MenuHandle() { if (menu) DestroyMenu(menu); }
};

// by says how item is read: MF_BYCOMMAND looks for a command id, submenus included, and
// MF_BYPOSITION takes a zero-based place in this menu alone.
std::string ItemText(HMENU menu, UINT item, UINT by)
{
    char buffer[256] = {};
    // The return value is the length without the terminator and 0 when the item does not exist, so
    // a missing item comes back as an empty string and fails the comparison in the caller.
    const int length = GetMenuStringA(menu, item, buffer, sizeof buffer, by);
    return std::string(buffer, length > 0 ? length : 0);
}

// Command ids of every item below menu, submenus included, in order.
void CollectIds(HMENU menu, std::vector<int>* ids)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // The submenu test has to come first: GetMenuItemID returns (UINT)-1 for an item that
        // opens a popup, which would pass the zero test below and land in the list as -1.
        if (HMENU sub = GetSubMenu(menu, i)) {
            CollectIds(sub, ids);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id != 0) ids->push_back(static_cast<int>(id));   // 0: a separator
    }
}

TEST(MainMenu, EveryFixedItemHasItsText)
{
    MenuHandle m;
    ASSERT_NE(m.menu, nullptr);
    for (const MenuEntry& e : kMenuItems)
        EXPECT_EQ(ItemText(m.menu, e.id, MF_BYCOMMAND), e.text) << "command " << e.id;
}

// CollectIds keeps repeats, so an id used by two items fails here just as a missing or an extra
// one does.
TEST(MainMenu, HoldsEachCommandOnceAndNothingElse)
{
    MenuHandle m;
    ASSERT_NE(m.menu, nullptr);
    std::vector<int> ids;
    CollectIds(m.menu, &ids);
    std::vector<int> expected;
    for (const MenuEntry& e : kMenuItems) expected.push_back(e.id);
    // Only the loaded ids are sorted. kMenuItems must therefore stay in ascending id order, or
    // this comparison fails although the menu is right.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, expected);
}

TEST(MainMenu, FourPopupsWithViewFourth)
{
    MenuHandle m;
    ASSERT_NE(m.menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(m.menu), 4);
    const char* titles[] = {"&File", "&Edit", "&Options", "&View"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(GetSubMenu(m.menu, i), nullptr) << i;
        EXPECT_EQ(ItemText(m.menu, i, MF_BYPOSITION), titles[i]);
    }
    // Menus while simulating grey everything up to 4081 and keep the View
    // commands from 4091 on: those must sit in View, the rest before it.
    HMENU view = GetSubMenu(m.menu, 3);
    // These ids stay in menu order, so front and back are the first and last commands a user sees
    // in View. 4082 to 4097 is 16 ids, which is the size expected below.
    std::vector<int> viewIds;
    CollectIds(view, &viewIds);
    EXPECT_EQ(viewIds.front(), 4082);
    EXPECT_EQ(viewIds.back(), 4097);
    EXPECT_EQ(viewIds.size(), 16u);
}

TEST(MainMenu, ViewTakesAndGivesBackTheCircuitEntryAtPosition21)
{
    MenuHandle m;
    ASSERT_NE(m.menu, nullptr);
    // View is the popup at index 3. Its 21 items take positions 0 to 20, so an appended separator
    // lands at 21 and the window entry at 22.
    HMENU view = GetSubMenu(m.menu, 3);
    ASSERT_EQ(GetMenuItemCount(view), 21);
    EXPECT_EQ(GetMenuItemID(view, 20), static_cast<UINT>(IDM_TILE_WINDOWS));

    // What the circuit window does when it opens and when it is destroyed.
    ASSERT_TRUE(AppendMenuA(view, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(view, MF_STRING, IDM_WINDOW_1, "&1 Circuit\tALT+1"));
    EXPECT_EQ(GetMenuItemID(view, 22), static_cast<UINT>(IDM_WINDOW_1));
    MENUITEMINFOA info = {};
    // cbSize must be set before the call, since GetMenuItemInfoA uses it to tell which layout of
    // the structure it was given. MIIM_FTYPE asks for the type alone.
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfoA(view, 21, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_SEPARATOR);

    // The entry can be deleted by its id, but the separator was added with id 0 and is reached by
    // position. It still sits at 21 once the entry behind it is gone.
    ASSERT_TRUE(DeleteMenu(view, IDM_WINDOW_1, MF_BYCOMMAND));
    ASSERT_TRUE(DeleteMenu(view, 21, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(view), 21);
    EXPECT_EQ(GetMenuItemID(view, 20), static_cast<UINT>(IDM_TILE_WINDOWS));
}

// One accelerator in comparable form. modifiers holds just the shift, control and alt bits,
// without FVIRTKEY. Both operators look at all three fields, so sorting, binary search and
// equality agree on what the same entry is.
struct Key {
    WORD key;
    BYTE modifiers;   // FSHIFT, FCONTROL, FALT
    WORD id;
    bool operator<(const Key& o) const
    {
        return std::tie(key, modifiers, id) < std::tie(o.key, o.modifiers, o.id);
    }
    bool operator==(const Key& o) const
    {
        return key == o.key && modifiers == o.modifiers && id == o.id;
    }
};

// Shorthand for the modifier column of the two tables below: {'C', C, 4018} is the letter C with
// Ctrl held, for command 4018.
constexpr BYTE C = FCONTROL, S = FSHIFT, A = FALT, N = 0;

// Letters must be upper case here, because the virtual key code of a letter is its upper-case
// ASCII value; a lower-case one would name a different key. The rows run by command id and pass
// through Sorted before they are compared.
const std::vector<Key> kMenuKeys = {
    {'N', C, 4000}, {'O', C, 4001}, {'S', C, 4005}, {'P', C, 4011},
    {VK_SPACE, S, 4013}, {'Z', C, 4016}, {'X', C, 4017}, {'C', C, 4018},
    {'V', C, 4019}, {VK_INSERT, S, 4020}, {VK_DELETE, N, 4021}, {'D', C, 4022},
    {'A', C, 4023}, {'F', C, 4026}, {'R', A, 4027}, {'M', A, 4028},
    {'I', A, 4029}, {'L', A, 4030}, {VK_F4, C, 4032}, {'I', C, 4057},
    {'R', C, 4058}, {'J', C, 4059}, {'T', C, 4061}, {'S', A, 4063},
    {'W', C, 4064}, {'A', A, 4065}, {'W', A, 4066}, {'T', A, 4067},
    {'D', A, 4068}, {'H', A, 4069}, {'N', A, 4070}, {'Z', A, 4071},
    {'P', A, 4072}, {VK_F5, C, 4073}, {'Q', C, 4074}, {VK_F9, N, 4075},
    {VK_F10, N, 4076}, {VK_F11, N, 4077}, {VK_F12, N, 4078}, {VK_F6, C, 4079},
    {VK_F7, C, 4080}, {VK_F8, C, 4081}, {VK_F2, N, 4083}, {VK_F3, N, 4084},
    {VK_F4, N, 4085}, {VK_F3, C, 4086}, {VK_F5, N, 4087}, {VK_F6, N, 4088},
    {VK_F7, N, 4089}, {VK_F8, N, 4090}, {'K', C, 4092}, {'L', C, 4093},
    {'G', C, 4094}, {'B', C, 4095},
};

// Alt+1 to Alt+5 map to five consecutive ids, 4098 to 4102.
const std::vector<Key> kWindowKeys = {
    {VK_F4, A, 4015}, {'1', A, 4098}, {'2', A, 4099},
    {'3', A, 4100}, {'4', A, 4101}, {'5', A, 4102},
};

// The entries of an accelerator table; every one must be a virtual key.
std::vector<Key> LoadKeys(const char* name)
{
    std::vector<Key> keys;
    HACCEL table = LoadAcceleratorsA(Instance(), name);
    // A table that fails to load gives an empty list, which then differs from the expected keys
    // and fails the calling test.
    if (!table) return keys;
    // With a null buffer the function returns the number of entries, which sizes the vector for
    // the second call that does the copying. The entries are copies, so the table can be destroyed
    // before they are read.
    std::vector<ACCEL> entries(CopyAcceleratorTableA(table, nullptr, 0));
    CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
    DestroyAcceleratorTable(table);
    for (const ACCEL& a : entries) {
        EXPECT_TRUE(a.fVirt & FVIRTKEY) << "command " << a.cmd;
        // The mask drops FVIRTKEY and other flags that are no modifiers. An entry for Ctrl+N with
        // fVirt 0x09, FVIRTKEY plus FCONTROL, is kept as 0x08 and so equals the C used in
        // kMenuKeys.
        keys.push_back({a.key, static_cast<BYTE>(a.fVirt & (FSHIFT | FCONTROL | FALT)), a.cmd});
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Takes its list by value, so the constant tables keep their order and a sorted copy is returned.
std::vector<Key> Sorted(std::vector<Key> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Compares whole sorted lists, so a missing, an extra and a doubled entry all fail.
TEST(Accelerators, MenuTableHoldsEveryMenuShortcut)
{
    EXPECT_EQ(LoadKeys(MAKEINTRESOURCEA(IDR_MENU_ACCELERATORS)), Sorted(kMenuKeys));
}

TEST(Accelerators, KeyTableHoldsExitAndTheWindowEntries)
{
    // This table is stored under a string name, unlike the menu table, which has a number.
    EXPECT_EQ(LoadKeys("ACCEL_KEYS"), Sorted(kWindowKeys));
}

// Checks the expected lists, not the loaded ones; the two tests above tie those lists to the
// resources.
TEST(Accelerators, NoKeyIsBoundTwice)
{
    std::vector<Key> all = kMenuKeys;
    all.insert(all.end(), kWindowKeys.begin(), kWindowKeys.end());
    // The command id is left out of the pair, so one key given to two commands collides. F4 alone,
    // with Ctrl and with Alt are three different pairs and may each have a command.
    std::set<std::pair<WORD, BYTE>> seen;
    for (const Key& k : all)
        EXPECT_TRUE(seen.insert({k.key, k.modifiers}).second) << "command " << k.id;
}

// The key a menu text names after its tab ("Ctrl+F4", "Shift+SPACE", "DELETE").
bool ParseKeyName(const std::string& name, Key* key)
{
    // Fills key and modifiers and leaves id to the caller. Each turn of the loop strips one
    // modifier up to a plus sign. "Ctrl+F4" sets FCONTROL and leaves "F4", which becomes VK_F1 + 4
    // - 1, that is VK_F4. An unknown modifier or key name returns false.
    key->modifiers = 0;
    std::string rest = name;
    for (;;) {
        const size_t plus = rest.find('+');
        if (plus == std::string::npos) break;
        std::string mod = rest.substr(0, plus);
        for (char& c : mod) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (mod == "CTRL") key->modifiers |= FCONTROL;
        else if (mod == "SHIFT") key->modifiers |= FSHIFT;
        else if (mod == "ALT") key->modifiers |= FALT;
        else return false;
        rest = rest.substr(plus + 1);
    }
    // The menu texts mix cases, as in "Shift+SPACE", so modifiers and key names are both raised to
    // upper case before they are compared.
    for (char& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A single character is taken first, so the F of "Ctrl+F" is the letter; the function key
    // branch needs at least two characters.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) key->key = rest[0];
    else if (rest == "SPACE") key->key = VK_SPACE;
    else if (rest == "INSERT") key->key = VK_INSERT;
    else if (rest == "DELETE") key->key = VK_DELETE;
    else if (rest.size() >= 2 && rest[0] == 'F') key->key = static_cast<WORD>(VK_F1 + std::stoi(rest.substr(1)) - 1);
    else return false;
    return true;
}

// Goes from the menu to the table only: items without a tab promise no key and are skipped. A key
// in the table that no menu text shows is not noticed here.
TEST(Accelerators, EveryKeyShownInTheMenuWorks)
{
    const std::vector<Key> keys = LoadKeys(MAKEINTRESOURCEA(IDR_MENU_ACCELERATORS));
    for (const MenuEntry& e : kMenuItems) {
        const char* tab = std::strchr(e.text, '\t');
        if (!tab) continue;
        Key key{};
        ASSERT_TRUE(ParseKeyName(tab + 1, &key)) << e.text;
        key.id = static_cast<WORD>(e.id);
        // Relies on LoadKeys returning its list sorted by the same operator<. The id is part of
        // the key, so a shortcut bound to another command than the one shown fails too.
        EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), key)) << e.text;
    }
}

// name is either a number wrapped by MAKEINTRESOURCEA or a real string, so it must not be printed
// or read as text without a check.
struct CursorCase {
    const char* name;
    int hotX, hotY;
};

// Hot spots count from the top left of the 32 x 32 image, so the probes at 1, 30 point with their
// lower left corner.
const std::vector<CursorCase> kCursors = {
    {MAKEINTRESOURCEA(IDCUR_DELETE), 0, 0},      {MAKEINTRESOURCEA(IDCUR_PROBE), 1, 30},
    {MAKEINTRESOURCEA(IDCUR_PROBE_LOW), 1, 30},  {MAKEINTRESOURCEA(IDCUR_PROBE_HIGH), 1, 30},
    {MAKEINTRESOURCEA(IDCUR_ZOOM_LIMIT), 11, 11}, {MAKEINTRESOURCEA(IDCUR_ZOOM_IN), 11, 11},
    {MAKEINTRESOURCEA(IDCUR_ZOOM_OUT), 11, 11},  {MAKEINTRESOURCEA(IDCUR_PIN), 15, 15},
    {MAKEINTRESOURCEA(IDCUR_NAME), 0, 0},        {MAKEINTRESOURCEA(IDCUR_HIDDEN), 0, 0},
    {MAKEINTRESOURCEA(IDCUR_PLACE), 0, 0},       {MAKEINTRESOURCEA(IDCUR_HELP_TOOL), 0, 0},
    {"HELP", 0, 0},
};

// Whether any pixel of a monochrome cursor differs from "transparent"
// (AND mask 1 over XOR 0): the mask bitmap holds AND above XOR.
bool CursorShowsAnything(HBITMAP mask)
{
    // For a 32 x 32 monochrome cursor the mask is 32 wide and 64 high: 4 bytes a row, 256 bytes in
    // all. Byte i of the first 128 is the AND mask and byte 128 + i the XOR mask for the same
    // eight pixels. 0xFF with 0 leaves the screen as it is, so any other pair means something is
    // drawn.
    BITMAP bm = {};
    GetObjectA(mask, sizeof bm, &bm);
    std::vector<uint8_t> bits(static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight);
    GetBitmapBits(mask, static_cast<LONG>(bits.size()), bits.data());
    const size_t half = bits.size() / 2;
    for (size_t i = 0; i < half; ++i)
        if (bits[i] != 0xFF || bits[half + i] != 0) return true;
    return false;
}

TEST(Cursors, AllLoadMonochrome32WithTheirHotSpots)
{
    for (const CursorCase& c : kCursors) {
        // A numbered resource is a small integer in a pointer; streaming it as a string would read
        // memory at that address, so its number is printed instead.
        const std::string label = IS_INTRESOURCE(c.name)
            ? std::to_string(reinterpret_cast<uintptr_t>(c.name)) : std::string(c.name);
        HCURSOR cursor = LoadCursorA(Instance(), c.name);
        ASSERT_NE(cursor, nullptr) << label;
        ICONINFO info = {};
        // GetIconInfo makes new bitmaps that the caller must delete, as done at the end of the
        // loop. The cursor itself comes from LoadCursorA, is shared, and must not be destroyed.
        ASSERT_TRUE(GetIconInfo(cursor, &info)) << label;
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.hbmColor, nullptr) << label << " is not monochrome";
        BITMAP bm = {};
        GetObjectA(info.hbmMask, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 32) << label;
        // Twice the cursor's height, because a monochrome cursor keeps its AND and XOR masks in
        // one bitmap, one above the other.
        EXPECT_EQ(bm.bmHeight, 64) << label;
        EXPECT_EQ(static_cast<int>(info.xHotspot), c.hotX) << label;
        EXPECT_EQ(static_cast<int>(info.yHotspot), c.hotY) << label;
        // Only the hidden-pointer cursor may be blank.
        EXPECT_EQ(CursorShowsAnything(info.hbmMask), c.name != MAKEINTRESOURCEA(IDCUR_HIDDEN)) << label;
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
}

#pragma pack(push, 2)
// One entry of the icon directory as stored in the resource, 14 bytes long. With default packing
// the compiler would pad it to 16, and the second entry would be read two bytes too late.
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(Icon, ProgramIconHas32And16PixelImagesOf16Colours)
{
    HRSRC found = FindResourceA(Instance(), "FERQUILL", MAKEINTRESOURCEA(14));   // RT_GROUP_ICON
    ASSERT_NE(found, nullptr);
    // Memory from LockResource belongs to the loaded module: it is read-only and needs no release.
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(Instance(), found)));
    ASSERT_NE(group, nullptr);
    WORD count = 0;
    // The directory starts with three WORDs, the count being the third, at offset 4. Entries
    // follow from offset 6, so the two looked at here begin at 6 and 20.
    std::memcpy(&count, group + 4, sizeof count);
    ASSERT_EQ(count, 2);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        IconGroupEntry e;
        std::memcpy(&e, group + 6 + i * sizeof e, sizeof e);
        sizes.insert(e.width);
        EXPECT_EQ(e.width, e.height);
        EXPECT_EQ(e.colours, 16);
        EXPECT_EQ(e.bitCount, 4);
    }
    // With exactly two entries, this also means one image of each size.
    EXPECT_EQ(sizes, (std::set<int>{16, 32}));

    // LoadImageA can scale an image to the size asked for, so the right dimensions here show that
    // the icon loads; that both sizes are really stored is shown by the directory check above.
    // Icons loaded this way are not shared and have to be destroyed.
    for (int size : {32, 16}) {
        HICON icon = static_cast<HICON>(LoadImageA(Instance(), "FERQUILL", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, size);
        EXPECT_EQ(bm.bmHeight, size);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        DestroyIcon(icon);
    }
}

// A strip as stored: its header and palette indices, read from the resource.
struct Strip {
    // pixels holds one palette index per byte whatever the stored depth. All sizes stay 0 when the
    // bitmap is not found. At does not check its arguments: an x past the width reads from the
    // next row, so tests assert the size first.
    int width = 0, height = 0, bits = 0;
    std::vector<uint8_t> pixels;   // top row first
    int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Strip LoadStrip(int id)
{
    Strip s;
    HRSRC found = FindResourceA(Instance(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));   // RT_BITMAP
    if (!found) return s;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(Instance(), found)));
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    s.width = h.biWidth;
    s.height = h.biHeight;
    s.bits = h.biBitCount;
    // biClrUsed of 0 stands for the full palette of the depth, 16 colours at 4 bits. Each palette
    // entry takes 4 bytes, and the pixel rows start right after them.
    const int colours = h.biClrUsed ? static_cast<int>(h.biClrUsed) : 1 << h.biBitCount;
    const BYTE* rows = data + h.biSize + 4 * colours;
    // Rows are padded to whole 32-bit units. The mono tool bar is 528 pixels wide at 1 bit, 66
    // bytes of data, and is stored in rows of 68.
    const int stride = ((s.width * s.bits + 31) / 32) * 4;
    s.pixels.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y) {
        // The rows are stored bottom first, so the last one in the resource becomes row 0 here.
        const BYTE* row = rows + static_cast<size_t>(s.height - 1 - y) * stride;
        for (int x = 0; x < s.width; ++x) {
            const int perByte = 8 / s.bits;
            // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 0 shifts by 4
            // and x = 1 by 0; at 1 bit, x = 0 shifts by 7. This works for depths that divide a
            // byte evenly.
            const int shift = 8 - s.bits * (x % perByte + 1);
            s.pixels[static_cast<size_t>(y) * s.width + x] = (row[x / perByte] >> shift) & ((1 << s.bits) - 1);
        }
    }
    return s;
}

// Copies a rectangle row by row, so two cells of the same size are equal exactly when their
// pictures are. The rectangle must lie inside the strip.
std::vector<uint8_t> Cell(const Strip& s, int left, int top, int w, int h)
{
    std::vector<uint8_t> cell;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) cell.push_back(static_cast<uint8_t>(s.At(x, y)));
    return cell;
}

// The strip sizes follow from these counts: (21 + 1) * 24 = 528 pixels across for the tool bar,
// and 68 / 4 = 17 rows for the big bar.
constexpr int kToolbarTools = 21;
constexpr int kBigbarTools = 68;

TEST(ToolStrips, BitmapsLoadWithTheCellSizesTheToolWindowsCut)
{
    struct Case {
        int id;
        int width, height;
    };
    // Tool bar: tools + 1 cells (the last tool is two wide) by four looks
    // of 24 x 22; big bar: eight cells (normal, then pressed) by 17 rows of
    // 31 x 30.
    const Case cases[] = {
        {IDB_TOOLBAR, 24 * (kToolbarTools + 1), 22 * 4},
        {IDB_TOOLBAR_MONO, 24 * (kToolbarTools + 1), 22 * 4},
        {IDB_BIGBAR, 31 * 8, 30 * (kBigbarTools / 4)},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = LoadBitmapA(Instance(), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(bitmap, nullptr) << c.id;
        BITMAP bm = {};
        GetObjectA(bitmap, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, c.width) << c.id;
        EXPECT_EQ(bm.bmHeight, c.height) << c.id;
        DeleteObject(bitmap);
    }
    // The depth is taken from the stored header, because LoadBitmapA may convert a colour bitmap
    // to the format of the display.
    EXPECT_EQ(LoadStrip(IDB_TOOLBAR).bits, 4);
    EXPECT_EQ(LoadStrip(IDB_TOOLBAR_MONO).bits, 1);
    EXPECT_EQ(LoadStrip(IDB_BIGBAR).bits, 4);
}

// Every tool has a picture of its own: a strip cut at the wrong size or a
// drawing left out would repeat or blank a cell. twins lists the positions
// that may look alike.
void ExpectDistinctCells(const std::vector<std::vector<uint8_t>>& cells,
                         const std::set<std::pair<int, int>>& twins, const std::string& what)
{
    // Maps each picture to the first tool that has it; insert keeps that first index when the
    // picture comes again. A pair in twins must therefore have the lower position first, as in {1,
    // 46}.
    std::map<std::vector<uint8_t>, int> seen;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // Counts distinct palette indices. A cell with only one or two counts as blank, so this
        // function does not suit monochrome strips.
        const std::set<int> colours(cells[i].begin(), cells[i].end());
        EXPECT_GE(colours.size(), 3u) << what << " tool " << i << " is blank";
        auto [it, fresh] = seen.insert({cells[i], i});
        if (!fresh) {
            EXPECT_TRUE(twins.count({it->second, i}))
                << what << " tools " << it->second << " and " << i << " look alike";
        }
    }
}

std::vector<std::vector<uint8_t>> ToolbarCells(const Strip& s, int look)
{
    std::vector<std::vector<uint8_t>> cells;
    // The last tool, number 20, starts at 480 and is 48 wide, which ends exactly at the strip's
    // 528. look selects the band of 22 rows to cut from.
    for (int i = 0; i < kToolbarTools; ++i)
        cells.push_back(Cell(s, i * 24, look * 22, i == kToolbarTools - 1 ? 48 : 24, 22));
    return cells;
}

TEST(ToolStrips, EachToolbarToolHasItsOwnPictureInEveryLook)
{
    const Strip colour = LoadStrip(IDB_TOOLBAR);
    const Strip mono = LoadStrip(IDB_TOOLBAR_MONO);
    ASSERT_EQ(colour.width, 24 * (kToolbarTools + 1));
    ASSERT_EQ(mono.width, colour.width);
    for (int look = 0; look < 4; ++look)
        ExpectDistinctCells(ToolbarCells(colour, look), {}, "look " + std::to_string(look));
    // Monochrome has two colours; distinct pictures are what matters there.
    std::set<std::vector<uint8_t>> seen;
    // Only the first look is compared, and the double-width last tool by its left 24 pixels.
    for (int i = 0; i < kToolbarTools; ++i)
        EXPECT_TRUE(seen.insert(Cell(mono, i * 24, 0, 24, 22)).second) << "mono tool " << i;
    // The four looks of a tool differ from one another.
    for (int i = 0; i < kToolbarTools; ++i) {
        // A set of four means that no two looks are the same, not merely that neighbours differ.
        std::set<std::vector<uint8_t>> looks;
        for (int look = 0; look < 4; ++look) looks.insert(Cell(colour, i * 24, look * 22, 24, 22));
        EXPECT_EQ(looks.size(), 4u) << "tool " << i;
    }
}

TEST(ToolStrips, EachBigbarToolHasItsOwnPictureAndAPressedLook)
{
    const Strip s = LoadStrip(IDB_BIGBAR);
    ASSERT_EQ(s.width, 31 * 8);
    ASSERT_EQ(s.height, 30 * 17);
    // Positions 1 and 46 both place the signal generator.
    std::vector<std::vector<uint8_t>> cells;
    // Four tools to a row: tool 46 is in column 2 of row 11, so its cell starts at 62, 330.
    for (int i = 0; i < kBigbarTools; ++i) cells.push_back(Cell(s, (i % 4) * 31, (i / 4) * 30, 31, 30));
    ExpectDistinctCells(cells, {{1, 46}}, "big bar");
    for (int i = 0; i < kBigbarTools; ++i) {
        const int left = (i % 4) * 31, top = (i / 4) * 30;
        // The pressed picture lies four cells, 124 pixels, to the right in the same row.
        EXPECT_NE(Cell(s, left, top, 31, 30), Cell(s, left + 4 * 31, top, 31, 30)) << "tool " << i;
    }
}

}  // namespace
