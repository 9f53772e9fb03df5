// The device class tree read from and written to DEVICEDB.DAT, the symbol
// groups of SYMBOLDB.DAT, the shipped copies of both over the shipped
// DEVICE.LIB, and (natively) the builder that generates them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/data_files.h"
#include "library/device_class_tree.h"
#include "library/library_state.h"
#include "library/symbol_groups.h"
#include "model/entry_names.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

// Checks the device class tree and the symbol groups by writing small data files into a scratch
// folder, reading them with the program's own loaders and comparing the result as text. Library
// entries must be in the list at ObjLibHead before a load, because tree nodes point at them. The
// tests share the global DeviceMenuTree and the two folder settings that decide where data files
// are found, which the fixture sets and clears. A derived fixture does the same over the shipped
// libraries, and the last tests run the library builder as a separate program and load what it
// wrote.
const std::string kDist = FQ_TEST_DIST_DIR;

// The tree as text: "major:mask{minor:mask{menu name=entry:mask ...} ...}",
// every list in its order in memory.
std::string Dump(const DeviceMenuNode* majors)
{
    // A null tree gives the empty string, which is how the cases below state that nothing was
    // built.
    std::string out;
    for (const DeviceMenuNode* major = majors; major; major = major->next) {
        out += std::string(out.empty() ? "" : " ") + major->name + ":" + std::to_string(major->mode) + "{";
        for (const DeviceMenuNode* minor = major->child; minor; minor = minor->next) {
            out += std::string(minor == major->child ? "" : " ") + minor->name + ":" + std::to_string(minor->mode) + "{";
            for (const DeviceMenuNode* d = minor->child; d; d = d->next)
                out += std::string(d == minor->child ? "" : " ") + d->name + "=" +
                       (d->entry ? d->entry->Name : "(none)") + ":" + std::to_string(d->mode);
            out += "}";
        }
        out += "}";
    }
    return out;
}

class ClassTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests name the data files without a folder, so the scratch folder has to be the
        // current one.
        dir = EnterScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // The data files live beside the user library, in this folder.
        CopyString(UserLibRecord.path, ScratchPath(dir, "USER.LIB").c_str());
        // This folder is never created: a lookup that falls back to it finds no file, a save into
        // it fails, and its name can be recognised in the error text.
        CopyString(ProgramFolder, ScratchPath(dir, "NOPROGRAM").c_str());
        // File names are appended to ProgramFolder directly, so it must end with a slash.
        AppendString(ProgramFolder, "/");
        OpenMacro = nullptr;
    }
    void TearDown() override
    {
        // The tree goes before the lists, since its nodes point at entries the lists hold.
        FreeDeviceMenuTree(&DeviceMenuTree);
        OpenMacro = nullptr;
        FreeCircuitLists();
        UserLibRecord.path[0] = ProgramFolder[0] = '\0';
    }
    // The entries every loading case runs over, in library order.
    void AddEntries()
    {
        AddTestLibEntry(2, "AND")->Flags = kFlagDigital;
        AddTestLibEntry(2, "OR")->Flags = kFlagDigital;
        // The '~' belongs to the entry's name but not to its menu name: data files say ABC and the
        // tree shows ABC=ABC~.
        AddTestLibEntry(50, "ABC~")->Flags = kFlagDigital | kFlagAnalog;
        AddTestLibEntry(94, "R")->Flags = kFlagAnalog;
        // No flags at all, so its mask is 1.
        AddTestLibEntry(94, "SYM");
        // The trailing '-' hides an entry, so this one must not turn up in any expected tree.
        AddTestLibEntry(1, "HIDDEN-")->Flags = kFlagDigital;
    }
    DeviceMenuNode* Load(const std::string& text)
    {
        WriteBytes("DEVICEDB.DAT", text);
        // Frees the tree of the previous call, so a test can load several files in a row; the
        // result stays owned by DeviceMenuTree and callers must not free it.
        FreeDeviceMenuTree(&DeviceMenuTree);
        DeviceMenuTree = LoadDeviceDatabase(&frame);
        return DeviceMenuTree;
    }

    // Only its address matters: it serves as the owner window, which the message box tests
    // compare.
    int frame = 0;
    ScriptedSeam* seam = nullptr;
    std::string dir;
};

TEST(DeviceModeMask, AnalogAndDigitalBitsGiveTheMask)
{
    const struct {
        uint32_t flags;
        // 0x20 is the digital bit and gives 2, 0x40 the analog bit and gives 4, both give 6. Other
        // bits are ignored, so 0xffff is 6 too, and an entry with neither bit gets 1 rather than
        // 0.
        uint8_t mask;
    } cases[] = {{0, 1}, {0x20, 2}, {0x40, 4}, {0x60, 6}, {0x80 | 0x1000, 1}, {0xffff, 6}};
    for (const auto& c : cases) EXPECT_EQ(GetDeviceModeMask(c.flags), c.mask) << std::hex << c.flags;
}

TEST_F(ClassTree, LinesBuildTheTreeAndUnlistedEntriesGoUnderUserDefined)
{
    // Twenty characters, to be cut to the fifteen of ABCDEFGHIJKLMNO; the class name below is cut
    // from 30 to the 23 of "Class name of thirty ch".
    const std::string name20 = "ABCDEFGHIJKLMNOPQRST";
    const std::string class30 = "Class name of thirty character";
    // What the entries not named become, after the file's own majors.
    const std::string userDefinedAll = "User Defined:7{Macro:7{SYM=SYM:1 R=R:4 ABC=ABC~:6 OR=OR:2 AND=AND:2}}";
    // New nodes go to the front of their list, so each expected tree is the file upside down, with
    // an added User Defined class first. A class mask is the OR of the masks below it: AND (2) and
    // ABC~ (6) make Digital 6, and adding SYM (1) makes it 7. Unlisted entries are gathered only
    // if the file has a major line; the first two cases have none and give no tree, though every
    // entry is unlisted there.
    const struct {
        const char* name;
        std::string file;
        std::string tree;
    } cases[] = {
        {"only comments: no tree, nothing offered", "; nothing\n;1Digital\n", ""},
        {"no major line at all", "2Gates\n3|AND\n", ""},
        {"classes, menu names and the masks of their devices",
         "; the gates\n1Digital\n2Gates\n3|AND\n3My Or|OR\n2Mixed\n3|ABC\n1Analog\n2Passive\n3Res|R\n",
         "User Defined:1{Macro:1{SYM=SYM:1}} Analog:4{Passive:4{Res=R:4}} "
         "Digital:6{Mixed:6{ABC=ABC~:6} Gates:2{My Or=OR:2 AND=AND:2}}"},
        {"CR LF line ends read as LF", "1Digital\r\n2Gates\r\n3|AND\r\n3|OR\r\n3|ABC\r\n3|R\r\n3|SYM\r\n",
         "Digital:7{Gates:7{SYM=SYM:1 R=R:4 ABC=ABC~:6 OR=OR:2 AND=AND:2}}"},
        {"a linked menu name keeps 15 characters, a class name 23",
         "1" + class30 + "\n2" + class30 + "\n3" + name20 + "|AND\n3|OR\n3|ABC\n3|R\n3|SYM\n",
         "Class name of thirty ch:7{Class name of thirty ch:7{SYM=SYM:1 R=R:4 ABC=ABC~:6 OR=OR:2 "
         "ABCDEFGHIJKLMNO=AND:2}}"},
        {"unknown library names, lines without '|' and empty classes are dropped",
         "1Digital\n2Gates\n3|NOPE\n3Lost|NOPE\n3No bar\n2Empty\n1Nothing\n2Either\n3|NOPE\n",
         userDefinedAll},
        {"a minor before any major, a device before its minor, other levels: their entries are unlisted",
         "2Early\n3|AND\n1Digital\n3|OR\n2Gates\n3|ABC\n9|R\n",
         "User Defined:7{Macro:7{SYM=SYM:1 R=R:4 OR=OR:2 AND=AND:2}} Digital:6{Gates:6{ABC=ABC~:6}}"},
        {"two lines naming one entry give two nodes", "1D\n2G\n3|AND\n3Again|AND\n3|OR\n3|ABC\n3|R\n3|SYM\n",
         "D:7{G:7{SYM=SYM:1 R=R:4 ABC=ABC~:6 OR=OR:2 Again=AND:2 AND=AND:2}}"},
        {"the file's own User Defined and Macro take the unlisted entries",
         "1User Defined\n2Macro\n3|AND\n2Other\n3|OR\n",
         "User Defined:7{Other:2{OR=OR:2} Macro:7{SYM=SYM:1 R=R:4 ABC=ABC~:6 AND=AND:2}}"},
        {"the rest of an overlong line is no line of its own",
         "1D\n2G\n3|AND\n3" + std::string(300, 'x') + "3|OR\n3|ABC\n3|R\n3|SYM\n",
         "User Defined:2{Macro:2{OR=OR:2}} D:7{G:7{SYM=SYM:1 R=R:4 ABC=ABC~:6 AND=AND:2}}"},
    };
    // Added once for all the cases; a load replaces the tree but leaves the entries alone.
    AddEntries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Dump(Load(c.file)), c.tree);
        // Malformed lines are dropped silently, without a message to the user.
        EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    }
}

TEST_F(ClassTree, TheOpenMacroAndHiddenEntriesAreNeverUnderUserDefined)
{
    AddEntries();
    // Added without flags, so it shows with mask 1 once it is listed.
    ObjLib* macro = AddTestLibEntry(94, "MYMACRO");
    ObjList device{};
    device.Lib = macro;
    // Points at a local variable, so it has to be cleared before the test returns.
    OpenMacro = &device;
    // SYM and MYMACRO are both missing from the file, but only SYM is gathered, because MYMACRO is
    // the entry of the open macro.
    EXPECT_EQ(Dump(Load("1D\n2G\n3|AND\n3|OR\n3|ABC\n3|R\n")),
              "User Defined:1{Macro:1{SYM=SYM:1}} D:6{G:6{R=R:4 ABC=ABC~:6 OR=OR:2 AND=AND:2}}");
    OpenMacro = nullptr;
    // With no macro open, the same entry now falls under User Defined. SYM is listed this time,
    // which raises the mask of D from 6 to 7.
    EXPECT_EQ(Dump(Load("1D\n2G\n3|AND\n3|OR\n3|ABC\n3|R\n3|SYM\n")),
              "User Defined:1{Macro:1{MYMACRO=MYMACRO:1}} D:7{G:7{SYM=SYM:1 R=R:4 ABC=ABC~:6 OR=OR:2 AND=AND:2}}");
}

TEST_F(ClassTree, AMissingFileSaysSoWithItsPathAndGivesNoTree)
{
    AddEntries();
    std::remove("DEVICEDB.DAT");
    DeviceMenuTree = LoadDeviceDatabase(&frame);
    EXPECT_EQ(DeviceMenuTree, nullptr);
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ERROR");
    EXPECT_EQ(boxes[0].owner, &frame);
    EXPECT_NE(boxes[0].style & kUiIconHand, 0u);
    EXPECT_NE(boxes[0].text.find("Unable to open the data file"), std::string::npos) << boxes[0].text;
    // With no file beside the user library the lookup settles on the program folder, so that is
    // the path the message shows.
    EXPECT_NE(boxes[0].text.find("NOPROGRAM"), std::string::npos) << boxes[0].text;
}

TEST_F(ClassTree, DataFilesAreFoundBesideTheUserLibraryElseInTheProgramFolder)
{
    const std::string besideUser = ScratchPath(dir, "DEVICEDB.DAT");
    char path[kFolderPathSize];
    std::remove(besideUser.c_str());
    // The file is in neither folder at this point: the program folder's path is the answer even
    // when nothing exists there.
    EXPECT_EQ(std::string(DataFilePath(path, sizeof path, "DEVICEDB.DAT")), std::string(ProgramFolder) + "DEVICEDB.DAT");
    WriteBytes(besideUser, "1D\n");
    EXPECT_EQ(std::string(DataFilePath(path, sizeof path, "DEVICEDB.DAT")), besideUser);
}

TEST_F(ClassTree, SavingWritesEveryLevelLastReadFirstAndReadsBackTheSameTree)
{
    AddEntries();
    const std::string file = "1Digital\r\n2Gates\r\n3|AND\r\n3My Or|OR\r\n2Mixed\r\n3|ABC\r\n1Analog\r\n2Passive\r\n3Res|R\r\n";
    // Kept as the reference for the round trip at the end of the test.
    const std::string tree = Dump(Load(file));
    ASSERT_EQ(SaveDeviceDatabase(&frame), 1);
    // The lists hold the file upside down, so the written file is the
    // reverse of the one read, with the unlisted entry's class first; the
    // entry ABC~ is written without its '~'.
    EXPECT_EQ(ReadBytes("DEVICEDB.DAT"),
              "1User Defined\r\n2Macro\r\n3|SYM\r\n1Analog\r\n2Passive\r\n3Res|R\r\n1Digital\r\n2Mixed\r\n3|ABC\r\n"
              "2Gates\r\n3My Or|OR\r\n3|AND\r\n");
    // SYM was written out under User Defined, so this load finds it listed and the class keeps its
    // place from the file, now last, instead of being put in front. The masks are not in the file;
    // they come from the entries again.
    EXPECT_EQ(Dump(Load(ReadBytes("DEVICEDB.DAT"))),
              "Digital:6{Gates:2{AND=AND:2 My Or=OR:2} Mixed:6{ABC=ABC~:6}} Analog:4{Passive:4{Res=R:4}} "
              "User Defined:1{Macro:1{SYM=SYM:1}}");
    // Twice read and written gives the first order again.
    ASSERT_EQ(SaveDeviceDatabase(&frame), 1);
    // Each load reverses the order, so two rounds cancel out.
    EXPECT_EQ(Dump(Load(ReadBytes("DEVICEDB.DAT"))), tree);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
}

TEST_F(ClassTree, SavingWhereNothingCanBeWrittenSaysSoAndKeepsTheTree)
{
    AddEntries();
    Load("1D\n2G\n3|AND\n");
    const std::string tree = Dump(DeviceMenuTree);
    // Neither beside the user library nor in the (missing) program folder.
    std::remove("DEVICEDB.DAT");
    // The file had to be removed after Load, which creates it. While it exists beside the user
    // library, that copy is the one written; without it the save goes to the program folder, which
    // is missing, and returns 0.
    EXPECT_EQ(SaveDeviceDatabase(&frame), 0);
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].style & kUiIconExclamation, 0u);
    EXPECT_NE(boxes[0].text.find("NOPROGRAM"), std::string::npos) << boxes[0].text;
    // A failed save must leave the tree in memory as it was, so the user's classes are not lost.
    EXPECT_EQ(Dump(DeviceMenuTree), tree);
}

TEST_F(ClassTree, NodesAreFoundByEntryAndAliasNamesAreRefused)
{
    AddEntries();
    // Hidden and not in the file, so no node points at it.
    ObjLib* unlisted = AddTestLibEntry(94, "GONE-");
    Load("1D\n2G\n3|AND\n3Alias|OR\n3|ABC\n3|R\n3|SYM\n");
    // ObjLibHead is the head of a ring and no entry itself; entries follow in the order they were
    // added, so AND comes first and OR second.
    ObjLib* orEntry = ObjLibHead->Next->Next;
    ASSERT_STREQ(orEntry->Name, "OR");
    DeviceMenuNode *major = nullptr, *minor = nullptr, *device = nullptr;
    ASSERT_EQ(FindDeviceMenuNodes(orEntry, &major, &minor, &device), 1);
    EXPECT_STREQ(major->name, "D");
    EXPECT_STREQ(minor->name, "G");
    EXPECT_STREQ(device->name, "Alias");
    EXPECT_EQ(GetMenuNodeEntry(device), orEntry);
    // Only device nodes carry an entry; a class node or a null pointer gives null.
    EXPECT_EQ(GetMenuNodeEntry(minor), nullptr);
    EXPECT_EQ(GetMenuNodeEntry(nullptr), nullptr);
    DeviceMenuNode* kept = major;
    EXPECT_EQ(FindDeviceMenuNodes(unlisted, &major, &minor, &device), 0);
    // A failed search returns 0 and leaves the caller's pointers untouched, so they may still hold
    // an earlier result.
    EXPECT_EQ(major, kept);

    // An answer of 0 means the name may be used; otherwise it is the resource id of the message
    // that says why not. Alias is refused because it is the menu name of OR, a differently named
    // entry.
    const struct {
        const char* name;
        const char* other;
        int answer;
    } cases[] = {
        {"NEW", nullptr, 0},
        {"NEW", "NEW", IDS_MACRO_NAME_IN_USE},
        {"NEW", "new", 0},
        {"Alias", nullptr, IDS_MACRO_NAME_IS_ALIAS},
        {"OR", nullptr, 0},     // a menu name equal to its own entry's name is no alias
        {"ABC", nullptr, 0},    // nor one that differs only by the entry's '~'
        {"alias", nullptr, 0},  // names are compared exactly
    };
    for (const auto& c : cases) EXPECT_EQ(CheckClassNameUse(c.name, c.other), c.answer) << c.name;
    FreeDeviceMenuTree(&DeviceMenuTree);
    EXPECT_EQ(DeviceMenuTree, nullptr);
    // Both lookups accept an empty tree and answer that nothing was found.
    EXPECT_EQ(FindDeviceMenuNodes(orEntry, &major, &minor, &device), 0);
    EXPECT_EQ(CheckClassNameUse("Alias", nullptr), 0);
}

TEST_F(ClassTree, SymbolGroupsPairNamesOfOneGroupOnly)
{
    WriteBytes("SYMBOLDB.DAT",
               "; two-input gates\r\n  AND  \r\nNAND~\r\n\tOR\r\n;\r\nRES\r\nCAP\r\n\r\nNOT\r\nBUF\r\n");
    // The file above holds three groups, AND NAND OR, RES CAP and NOT BUF, parted by a ';' line
    // and a blank one. Spaces and tabs around a name are ignored, and so is a '~' in the file or
    // in the question, but upper and lower case differ.
    const struct {
        const char* a;
        const char* b;
        int shared;
    } cases[] = {
        {"AND", "OR", 1},   {"NAND", "AND", 1}, {"OR~", "NAND", 1}, {"RES", "CAP", 1},
        {"NOT", "BUF", 1},  {"AND", "RES", 0},  {"CAP", "NOT", 0},  {"AND", "MISSING", 0},
        {"and", "OR", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SymbolsShareGroup(c.a, c.b), c.shared) << c.a << " " << c.b;
    std::remove("SYMBOLDB.DAT");
    // The same pair shared a group a moment ago, so an answer kept from the earlier calls would
    // fail here. A missing file means no groups.
    EXPECT_EQ(SymbolsShareGroup("AND", "OR"), 0);
}

// ---- The shipped files over the shipped library ---------------------------

class ShippedClassTree : public ClassTree {
protected:
    void SetUp() override
    {
        // The base must run first: it creates the lists the libraries are read into, and the
        // folders it sets are replaced below.
        ClassTree::SetUp();
        CopyString(deviceLib.path, (kDist + "/DEVICE.LIB").c_str());
        CopyString(userLib.path, (kDist + "/USER.LIB").c_str());
        MainWindowUi = &frame;
        // A null result means both libraries were read; their entries are added to the list at
        // ObjLibHead.
        ASSERT_EQ(ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead), nullptr);
        // The program's own folder: the shipped data files are found there.
        CopyString(UserLibRecord.path, userLib.path);
        // Both folder settings now lead to the shipped files, so a test on this fixture must not
        // save the tree: that would overwrite the shipped DEVICEDB.DAT.
        CopyString(ProgramFolder, (kDist + "/").c_str());
    }
    void TearDown() override
    {
        MainWindowUi = nullptr;
        ClassTree::TearDown();
    }
    FileRecord deviceLib{};
    FileRecord userLib{};
};

TEST_F(ShippedClassTree, EveryVisibleEntryHasItsClassAndNoneIsUserDefined)
{
    // The complete set of permitted classes: a new class in the shipped file fails the test until
    // it is added here.
    const std::map<std::string, std::set<std::string>> allowed = {
        {"Digital",
         {"Gates", "Buffers", "Flip-Flops", "Latches", "Registers", "Counters", "Shift Registers", "Decoders",
          "Encoders", "Multiplexers", "Arithmetic", "Memory", "Displays", "Sources", "Inputs", "Connectors"}},
        {"Analog",
         {"Passive", "Sources", "Power and Ground", "Diodes", "Transistors", "Integrated Circuits",
          "Switches and Relays"}},
        {"Instruments", {"Meters", "Probes", "Generators"}},
        {"Electromechanical",
         {"Switches", "Push Buttons", "Relays", "Contacts", "Motors and Actuators", "Ladder Logic", "Sounders"}},
    };
    DeviceMenuTree = LoadDeviceDatabase(&frame);
    ASSERT_NE(DeviceMenuTree, nullptr);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    std::map<std::string, std::set<std::string>> found;
    for (const DeviceMenuNode* major = DeviceMenuTree; major; major = major->next)
        for (const DeviceMenuNode* minor = major->child; minor; minor = minor->next) {
            // Recorded per major name, so the checks below do not depend on the order of the tree.
            found[major->name].insert(minor->name);
            for (const DeviceMenuNode* d = minor->child; d; d = d->next)
                EXPECT_EQ(0, CompareNames(d->entry->Name, d->name)) << d->name << " is listed as " << d->entry->Name;
        }
    for (const auto& [major, minors] : found) {
        ASSERT_TRUE(allowed.count(major)) << "major class " << major;
        for (const std::string& minor : minors) EXPECT_TRUE(allowed.at(major).count(minor)) << major << " / " << minor;
    }
    // The classes a user looks for first are all there.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Digital", {"Gates", "Flip-Flops", "Counters", "Decoders", "Displays", "Sources"}},
        {"Analog", {"Passive", "Sources", "Diodes", "Transistors"}},
        {"Instruments", {}},
        {"Electromechanical", {}},
    };
    // The other direction: these classes must exist. An empty list asks only for the major class
    // itself.
    for (const auto& [major, minors] : expected) {
        ASSERT_TRUE(found.count(major)) << major;
        for (const std::string& minor : minors) EXPECT_TRUE(found.at(major).count(minor)) << major << " / " << minor;
    }
    int visible = 0;
    // The list is a ring, so the walk ends on coming back to its head.
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) {
        // Hidden entries need no class.
        if (e->Name[std::strlen(e->Name) - 1] == '-') continue;
        ++visible;
        DeviceMenuNode *major = nullptr, *minor = nullptr, *device = nullptr;
        // Fatal, because the pointers are still null after a failed search and are dereferenced
        // next.
        ASSERT_EQ(FindDeviceMenuNodes(e, &major, &minor, &device), 1) << e->Name;
        EXPECT_STRNE(major->name, "User Defined") << e->Name;
        EXPECT_EQ(device->mode, GetDeviceModeMask(e->Flags)) << e->Name;
    }
    // Keeps the test from passing on a library without a visible entry.
    EXPECT_GT(visible, 0);
}

// Where a pin's wire attaches: the record moved out by the pin's length.
std::string PinEnds(const ObjLib* e)
{
    std::string ends;
    // Pins are numbered from 1, and the first one without a valid direction ends the list. The
    // test for zero is needed because strchr also finds the terminating null of "udlr".
    for (int i = 1; i < e->PinCount && e->Pins[i].Direction && std::strchr("udlr", e->Pins[i].Direction); ++i) {
        const PinRecord& p = e->Pins[i];
        const bool plus = p.PlusPin == '+';
        // A pin marked '+' is drawn longer, so its wire attaches further out than that of a plain
        // pin at the same place.
        const int lx = PinLengthX + (plus ? PinExtraX : 0), ly = PinLengthY + (plus ? PinExtraY : 0);
        // Y grows downwards, so 'u' subtracts and 'd' adds. A plain pin at X 30 facing 'r' ends at
        // 30 + PinLengthX, with its Y unchanged.
        const int x = p.X + (p.Direction == 'l' ? -lx : p.Direction == 'r' ? lx : 0);
        const int y = p.Y + (p.Direction == 'u' ? -ly : p.Direction == 'd' ? ly : 0);
        // The ends are joined in pin order, so two entries match only if the same pin number ends
        // at the same place in both.
        ends += std::to_string(x) + "," + std::to_string(y) + " ";
    }
    return ends;
}

TEST_F(ShippedClassTree, SymbolGroupsNameVisibleEntriesWithTheSamePinEnds)
{
    // Starts with one empty group so that groups.back() is valid from the first line on.
    std::vector<std::vector<std::string>> groups(1);
    const std::string text = ReadBytes(kDist + "/SYMBOLDB.DAT");
    ASSERT_FALSE(text.empty());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack a line end.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && std::strchr(" \t\r", line.back())) line.pop_back();
        // A blank or comment line closes the current group; several in a row open only one new
        // group. Leading blanks are not stripped here, unlike in the program's reader, so an
        // indented name would fail the lookup below.
        if (line.empty() || line[0] == ';') {
            if (!groups.back().empty()) groups.emplace_back();
            continue;
        }
        groups.back().push_back(line);
    }
    // Drops the group opened by a separator at the end of the file, so that group[0] exists for
    // each group left.
    if (groups.back().empty()) groups.pop_back();
    EXPECT_GE(groups.size(), 3u);
    std::set<std::string> seen;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<std::string>& group = groups[g];
        SCOPED_TRACE(group[0]);
        EXPECT_GE(group.size(), 2u);
        std::string ends;
        for (const std::string& name : group) {
            // The set spans all groups, so a name repeated within one group fails as well.
            EXPECT_TRUE(seen.insert(name).second) << name << " is in two groups";
            const ObjLib* e = nullptr;
            for (ObjLib* x = ObjLibHead->Next; x != ObjLibHead; x = x->Next)
                if (CompareNames(x->Name, name.c_str()) == 0) e = x;
            ASSERT_NE(e, nullptr) << name;
            EXPECT_NE(e->Name[std::strlen(e->Name) - 1], '-') << name;
            // The first member sets the pin ends the others have to match; a member without any
            // usable pin fails the next check.
            if (ends.empty()) ends = PinEnds(e);
            EXPECT_FALSE(ends.empty()) << name;
            EXPECT_EQ(PinEnds(e), ends) << name;
        }
        // The program's own reader pairs the group's members, and no member
        // with one of the next group.
        EXPECT_EQ(SymbolsShareGroup(group.front().c_str(), group.back().c_str()), 1);
        // The last group has no successor to compare with.
        if (g + 1 < groups.size()) {
            EXPECT_EQ(SymbolsShareGroup(group.front().c_str(), groups[g + 1].front().c_str()), 0);
        }
    }
}

#ifdef FQ_LIB_BUILDER
// ---- The builder: classes required, both data files generated -------------

struct BuilderRun {
    // The value std::system returned; the tests only tell zero from nonzero, since it need not be
    // the plain exit code.
    int status;
    std::string errors;
};

BuilderRun RunBuilder(const std::string& source)
{
    WriteBytes("lib.txt", source);
    // Removes the output of an earlier run, so that a builder that writes nothing cannot pass on
    // old files.
    std::remove("DEVICEDB.DAT");
    std::remove("SYMBOLDB.DAT");
    // The builder runs in the scratch folder under relative names, which is why its messages begin
    // with "lib.txt:".
    const std::string command = std::string(FQ_LIB_BUILDER) + " lib.txt OUT.LIB 2>errors.txt";
    const int status = std::system(command.c_str());
    return BuilderRun{status, ReadBytes("errors.txt")};
}

std::string Entry(const std::string& name, const std::string& cls, const std::string& pins = "",
                  const std::string& kind = "2")
{
    return "device " + name + "\nkind " + kind + "\nflags 0x20\n" + cls + pins + "end\n";
}

TEST_F(ClassTree, TheBuilderNeedsAClassForEveryVisibleEntry)
{
    // 24 characters is the shortest class name that is refused; the loader keeps 23, so a longer
    // one would be cut when read back.
    const struct {
        const char* name;
        std::string source;
        std::string error;  // empty: builds
    } cases[] = {
        {"visible entry without a class", Entry("A", "class D G\n") + Entry("B", ""),
         "lib.txt:6: device 'B' has no 'class MAJOR MINOR'"},
        {"hidden entry needs none", Entry("A", "class D G\n") + Entry("B-", ""), ""},
        {"a class word missing", Entry("A", "class D\n"), "lib.txt:4: 'class' takes 2 values"},
        {"a class name too long", Entry("A", "class D " + std::string(24, 'x') + "\n"),
         "lib.txt:4: a class name has 1 to 23 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BuilderRun run = RunBuilder(c.source);
        if (c.error.empty()) {
            EXPECT_EQ(run.status, 0) << run.errors;
        } else {
            EXPECT_NE(run.status, 0);
            EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
        }
    }
}

TEST_F(ClassTree, TheBuilderWritesTheClassTreeAndTheSymbolGroups)
{
    const std::string two = "pin 1 -20 0 l\npin 2 20 0 r\n";
    // Pin 3 sits at 26 instead of 30, but "plus" lengthens it, so it is expected to end where the
    // AND's pin 3 does.
    const std::string nand = "pin 1 -20 -10 l\npin 2 -20 10 l\npin 3 26 0 r plus\n";
    const std::string andGate = "pin 1 -20 -10 l\npin 2 -20 10 l\npin 3 30 0 r\n";
    // Counters comes before the AND gate and Analog before the class Extra, so the expected tree
    // shows which order is fixed by the builder and which follows the source.
    const std::string source =
        Entry("NAND", "class Digital Gates\n", nand) + Entry("CNT", "class Digital Counters\n", two, "96") +
        Entry("AND", "class Digital Gates\n", andGate, "0") + Entry("RES", "class Analog Passive\n", two, "94") +
        Entry("OTHER", "class Extra \"My Class\"\n", two, "8") + Entry("HID-", "", andGate, "0") +
        Entry("SHIFTED", "class Digital Gates\n", "pin 1 -20 0 l\npin 2 -20 10 l\npin 3 30 0 r\n", "1");
    const BuilderRun run = RunBuilder(source);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Written last to first: read back, the tree holds the expected order
    // (Digital before Analog, Gates before Counters, unknown classes last,
    // devices in source order).
    AddTestLibEntry(2, "NAND")->Flags = kFlagDigital;
    // OUT.LIB is not read back; the entries are made by hand under the same names. The masks in
    // the expected tree come from these flags, not from the source, where even RES has 0x20.
    AddTestLibEntry(96, "CNT")->Flags = kFlagDigital;
    AddTestLibEntry(0, "AND")->Flags = kFlagDigital;
    AddTestLibEntry(94, "RES")->Flags = kFlagAnalog;
    AddTestLibEntry(8, "OTHER");
    AddTestLibEntry(0, "HID-");
    AddTestLibEntry(1, "SHIFTED")->Flags = kFlagDigital;
    DeviceMenuTree = LoadDeviceDatabase(&frame);
    // HID- is in the list but hidden, so there is no User Defined class either.
    EXPECT_EQ(Dump(DeviceMenuTree),
              "Digital:2{Gates:2{NAND=NAND:2 AND=AND:2 SHIFTED=SHIFTED:2} Counters:2{CNT=CNT:2}} "
              "Analog:4{Passive:4{RES=RES:4}} Extra:1{My Class:1{OTHER=OTHER:1}}");
    const std::string db = ReadBytes("DEVICEDB.DAT");
    // The leading line end shows that Digital is not the first class in the file: Analog and Extra
    // must stand before it to come out after it when read.
    EXPECT_NE(db.find("\r\n1Digital\r\n2Counters\r\n3|CNT\r\n2Gates\r\n3|SHIFTED\r\n3|AND\r\n3|NAND\r\n"),
              std::string::npos)
        << db;
    // The NAND's bubble pin ends where the AND's plain one does; the gate
    // with another pin place and the hidden one stay out, and a group of
    // one is no group.
    EXPECT_EQ(SymbolsShareGroup("NAND", "AND"), 1);
    // SHIFTED has its first pin at Y 0, where the AND has it at -10.
    EXPECT_EQ(SymbolsShareGroup("AND", "SHIFTED"), 0);
    EXPECT_EQ(SymbolsShareGroup("AND", "HID-"), 0);
    // These two have the very same pins but differ in kind and class, and they are not grouped.
    EXPECT_EQ(SymbolsShareGroup("CNT", "RES"), 0);
    const std::string groups = ReadBytes("SYMBOLDB.DAT");
    // The pair checks above could not tell a group of one from no group, so the text of the file
    // is searched too.
    EXPECT_EQ(groups.find("SHIFTED"), std::string::npos) << groups;
    EXPECT_EQ(groups.find("CNT"), std::string::npos) << groups;
}
#endif

}  // namespace
