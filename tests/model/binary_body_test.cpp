// The binary body form and what rides on it: a body written and read back,
// macro bodies brought from a user library the test writes (nested, and a
// macro that holds itself refused at the nesting limit), damaged bodies
// refused, and binary circuit files read and handed to the converter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "model/body_reader.h"
#include "model/circuit_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"
#include "tests/support/binary_circuit_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

// Frees the items of a circular list whose head is a sentinel: the walk ends on coming back to the
// head, which is kept. The next pointer is read before the item is freed, and the head is linked
// to itself again so the list can be reused at once.
template <typename T, typename F>
void EmptyList(T* head, F freeItem) {
    for (T* item = head->Next; item != head;) {
        T* next = item->Next;
        freeItem(item);
        item = next;
    }
    head->Next = head;
}

// Clears devices, wires and texts but leaves the library entries, so new devices can still be
// placed by name afterwards.
void EmptyWorkArea() {
    EmptyList(OLHead, FreeObject);
    EmptyList(WLHead, FreeWire);
    EmptyList(TLHead, FreeTextItem);
}

// Takes a snapshot of the item pointers in list order, without the head. It doesn't own the items:
// after EmptyWorkArea the pointers are dangling and the list has to be read again.
template <typename T>
std::vector<T*> Items(T* head) {
    std::vector<T*> out;
    for (T* item = head->Next; item != head; item = item->Next) out.push_back(item);
    return out;
}

// Places a device of the named library entry at the end of the list. The scan doesn't stop at a
// match, so the last entry of that name is used; the name has to exist, or a null entry is passed
// on.
ObjList* AddDevice(const char* entryName, int x, int y) {
    ObjLib* entry = nullptr;
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, entryName) == 0) entry = e;
    // The body keeps list order.
    ObjList* d = PlaceLast(entry, x, y);
    CopyString(d->Name, entryName);
    return d;
}

// Joins pin 1 of one device to pin 2 of another; either device may be null for a free end. The
// leading "::" names the support function that takes pin numbers.
WireList* AddWire(ObjList* a, ObjList* b, const std::vector<XY32>& points) {
    WireList* w = ::AddWire(a, 1, b, 2, points);
    // Sets both the bus bit 0x20 and the selection bit 0x1, so a round trip can show which of them
    // is kept.
    w->Flags = 0x20 | 0x1, w->SavedNode = 4;
    return w;
}

// Gives each test an empty work area, a small library and its own files. The tests build a circuit
// through the globals, turn it into bytes, empty the work area and read the bytes back; the
// fixtures for macro bodies and binary circuit files extend this one.
class BinaryBodyTest : public ::testing::Test {
protected:
    ScriptedSeam* seam = nullptr;
    std::string dir;

    void SetUp() override {
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        dir = MakeScratchDir();
        // The readers choose layouts by these globals, which other tests change, so each test
        // starts from the current versions.
        DeviceLibVersion = 5.0f;
        ReadFileVersion = 5.0f;
        UserLibVersion = 11;
        MacroInstanceCounter = 0;
        // A non-null marker that points at nothing and must not be dereferenced; TearDown sets it
        // back to null.
        MainWindowUi = reinterpret_cast<void*>(1);
        // Both records point into the scratch directory, since saving and loading take their paths
        // from here and not from an argument.
        CopyString(UserLibRecord.path, ScratchPath(dir, "USER.LIB").c_str());
        CopyString(CircuitFileRecord.path, ScratchPath(dir, "TEST.CKT").c_str());
        std::memset(SavedPlotWindows, 0, sizeof SavedPlotWindows);
        std::memset(&AnalysisSettings, 0, sizeof AnalysisSettings);
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        // The entries go into the library list, so this has to come after InitCircuitLists.
        AddTestLibEntry(20, "Resistor");
        AddTestLibEntry(80, "ROM");
    }
    void TearDown() override {
        // The trace chains and the options text are heap memory held by globals. They are released
        // here because the next SetUp overwrites those globals with zeros and would lose the
        // pointers.
        for (PlotWindow& w : SavedPlotWindows) {
            FreeSavedTraceChain(w.savedTraces);
            w.savedTraces = nullptr;
        }
        std::free(AnalysisSettings.SpiceOptions);
        AnalysisSettings.SpiceOptions = nullptr;
        FreeCircuitLists();
        MainWindowUi = nullptr;
    }

    // Texts of the message boxes recorded since the seam's calls were last cleared, in order of
    // appearance.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const SeamCall& c : seam->CallsOf(SeamCall::kMessageBox)) out.push_back(c.text);
        return out;
    }

    // Reads a body file into the work area.
    bool ReadBodyFile(const std::string& path, int offsetX, int offsetY) {
        // FileOpen returns non-zero on failure and otherwise fills in the reference number.
        int refNum = -1;
        if (FileOpen(path.c_str(), &refNum, kFileModeRead)) return false;
        // No entry name is passed, so the body is read from the open file. The first pair of zeros
        // is the placement point, the second pair the offset.
        const bool read = ReadCircuitBody(nullptr, nullptr, &UserLibRecord, 0, refNum, 0, 0, offsetX,
                                          offsetY, nullptr, OLHead, WLHead, TLHead);
        // Closes the file whether or not the body could be read.
        FileClose(refNum);
        return read;
    }
    bool ReadBodyBytes(const std::string& bytes) {
        const std::string path = ScratchPath(dir, "body.bin");
        WriteBytes(path, bytes);
        return ReadBodyFile(path, 0, 0);
    }

    // One circuit with each kind of content a body can lose: texts, orientation, a data block, a
    // wire with a free end, wires joined to each other and two text items.
    void BuildSmallCircuit() {
        ObjList* r = AddDevice("Resistor", 100, 200);
        SetDeviceStrings(r, "10K", "R1", "", "", "", "5=short", "", "a resistor");
        r->MacroLock = 77;
        r->Orientation = 90;
        ObjList* m = AddDevice("ROM", -50, 40);
        // The product is cut to a byte: 1 gives 37 and 7 gives 259 - 256 = 3. As 37 is odd, all 32
        // values differ, so a shifted or repeated byte is noticed.
        for (int i = 0; i < 32; ++i) m->DataBytes[i] = static_cast<unsigned char>(i * 37);
        WireList* w1 = AddWire(r, m, {{1, 2}, {3, 4}, {5, 6}});
        WireList* w2 = AddWire(m, nullptr, {{7, 8}});
        // The join is set on both wires, as the read-back test follows it in both directions.
        w1->Join2 = w2;
        w2->Join1 = w1;
        AddMarkedText("first", -12);
        AddMarkedText("second", -12);
    }
};

TEST_F(BinaryBodyTest, BodyRoundTripKeepsItemsAndShiftsPositions) {
    BuildSmallCircuit();
    // The bytes are taken from the live lists, so this must come before EmptyWorkArea.
    const std::string bytes = BinaryBodyBytes();
    ASSERT_FALSE(bytes.empty());
    EmptyWorkArea();
    const std::string path = ScratchPath(dir, "body.bin");
    WriteBytes(path, bytes);
    ASSERT_TRUE(ReadBodyFile(path, 10, 20));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(0, ReadDepth);
    std::vector<ObjList*> d = Items(OLHead);
    ASSERT_EQ(2u, d.size());
    // Each position is the stored one plus the offset (10, 20): 100 becomes 110, 200 becomes 220,
    // and the second device's -50 becomes -40.
    EXPECT_EQ(110, d[0]->X);
    EXPECT_EQ(220, d[0]->Y);
    EXPECT_EQ(90u, d[0]->Orientation);
    EXPECT_STREQ("10K", GetLabelValue(d[0]));
    EXPECT_STREQ("a resistor", DeviceText(d[0], d[0]->DescriptionText));
    EXPECT_EQ(77, d[0]->MacroLock);
    EXPECT_EQ(0, d[0]->Level);
    EXPECT_EQ(-40, d[1]->X);
    ASSERT_NE(nullptr, d[1]->DataBytes);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(static_cast<unsigned char>(i * 37), d[1]->DataBytes[i]);
    std::vector<WireList*> w = Items(WLHead);
    ASSERT_EQ(2u, w.size());
    // The ends must point at the newly read devices; the old ones were freed with the work area.
    EXPECT_EQ(d[0], w[0]->Dev1);
    EXPECT_EQ(d[1], w[0]->Dev2);
    EXPECT_EQ(nullptr, w[1]->Dev2);
    EXPECT_EQ(w[1], w[0]->Join2);
    EXPECT_EQ(w[0], w[1]->Join1);
    // The bus bit stays, the selection bit goes.
    EXPECT_EQ(0x20u, w[0]->Flags);
    EXPECT_EQ(-1, w[0]->Node);
    ASSERT_NE(nullptr, w[0]->Points);
    // Wire points move with the devices: (1, 2) becomes (11, 22).
    EXPECT_EQ(11, w[0]->Points->X);
    EXPECT_EQ(22, w[0]->Points->Y);
    // The third point must be there and be the last, which shows that three points came back.
    ASSERT_NE(nullptr, w[0]->Points->Next->Next);
    EXPECT_EQ(nullptr, w[0]->Points->Next->Next->Next);
    std::vector<TextList*> t = Items(TLHead);
    ASSERT_EQ(2u, t.size());
    // Text items come back in reverse file order, with their stored places.
    EXPECT_STREQ("second", t[0]->Text);
    EXPECT_STREQ("first", t[1]->Text);
    EXPECT_EQ(5, t[1]->Length);
    EXPECT_STREQ("Arial", t[1]->Font.FaceName);
    EXPECT_EQ(200, t[1]->Font.PitchAndFamily);
    EXPECT_EQ(3, t[1]->HitRect.right);
}

TEST_F(BinaryBodyTest, DamagedBodiesAreRefusedWithoutLinkingAnything) {
    // One wire with two points and one text item, no devices: fixed offsets.
    AddWire(nullptr, nullptr, {{1, 2}, {3, 4}});
    AddMarkedText("note", -12);
    const std::string good = BinaryBodyBytes();
    // Fixes the layout the patches below rely on: device count, wire count, 72 bytes of wire,
    // point count at 80, two points of 12 bytes, text count at 108, then a text record at 112 and
    // the four characters of "note", 232 bytes in all.
    ASSERT_EQ(4u + 4 + 56 + 16 + 4 + 24 + 4 + 116 + 4, good.size());
    EmptyWorkArea();
    AddDevice("Resistor", 1, 1);
    const std::string oneDevice = BinaryBodyBytes();
    EmptyWorkArea();
    // Works on a copy and writes the value as four bytes, low byte first, so each case differs
    // from the good body in one number.
    auto patched = [](std::string bytes, size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"device count beyond the file", patched(good, 0, 0x7fffffff)},
        {"negative device count", patched(good, 0, -1)},
        {"negative wire count", patched(good, 4, -5)},
        {"point count beyond the file", patched(good, 80, 0x7fffffff)},
        {"negative point count", patched(good, 80, -2)},
        {"negative text count", patched(good, 108, -1)},
        {"negative text length", patched(good, 112 + 72, -1)},
        {"text length beyond the file", patched(good, 112 + 72, 0x40000000)},
        {"state count beyond any device", patched(oneDevice, 4 + 15 + 20, 0x7fffffff)},
    };
    // Adds each shorter length from 0 to 231, so the body ends once inside or just before every
    // field.
    for (size_t length = 0; length < good.size(); ++length)
        cases.push_back({"cut short", good.substr(0, length)});
    for (const Case& c : cases) {
        // The message count below must cover this case alone.
        seam->calls.clear();
        EXPECT_FALSE(ReadBodyBytes(c.bytes)) << c.what << " " << c.bytes.size();
        EXPECT_EQ(0, ReadDepth) << c.what;
        // Items read before the damage was met must not stay behind in the lists.
        EXPECT_TRUE(Items(OLHead).empty() && Items(WLHead).empty() && Items(TLHead).empty())
            << c.what << " " << c.bytes.size();
        // One failure gives one message, even when it passes through several levels of the reader.
        EXPECT_EQ(1u, Messages().size()) << c.what << " " << c.bytes.size();
    }
    // The undamaged body still reads after all the refusals, so they left no state that stops a
    // later read.
    EXPECT_TRUE(ReadBodyBytes(good));
    EXPECT_EQ(1u, Items(WLHead).size());
}

// A user library with two macros, AMP (two resistors and a wire) and OUTER
// (an AMP and a resistor joined by a wire), and one macro LOOP that holds
// itself, and PING and PONG that hold each other.
class MacroBodyTest : public BinaryBodyTest {
protected:
    void SetUp() override {
        BinaryBodyTest::SetUp();
        // The names must be in the library before AddDevice can place them, both as macros and as
        // parts of other macros.
        for (const char* name : {"AMP", "OUTER", "LOOP", "PING", "PONG"}) AddTestLibEntry(94, name);
        std::vector<UserLibFixtureEntry> entries;
        // A macro's body begins with a device of the macro itself, followed by its contents.
        AddDevice("AMP", 0, 0);
        ObjList* a = AddDevice("Resistor", 10, 10);
        ObjList* b = AddDevice("Resistor", 30, 10);
        AddWire(a, b, {{10, 10}, {30, 10}});
        AddMarkedText("amp", -12);
        entries.push_back({"AMP", BinaryBodyBytes()});
        // BinaryBodyBytes writes what is in the work area, so the area is emptied before the next
        // body is built.
        EmptyWorkArea();
        AddDevice("OUTER", 0, 0);
        ObjList* amp = AddDevice("AMP", 100, 100);
        ObjList* r = AddDevice("Resistor", 200, 100);
        AddWire(amp, r, {{100, 100}, {200, 100}});
        entries.push_back({"OUTER", BinaryBodyBytes()});
        // LOOP contains itself directly; PING and PONG do so by way of each other.
        const std::pair<const char*, const char*> nests[] = {
            {"LOOP", "LOOP"}, {"PING", "PONG"}, {"PONG", "PING"}};
        for (const auto& nest : nests) {
            EmptyWorkArea();
            AddDevice(nest.first, 0, 0);
            AddDevice(nest.second, 5, 5);
            entries.push_back({nest.first, BinaryBodyBytes()});
        }
        EmptyWorkArea();
        ASSERT_TRUE(WriteUserLibFixture(UserLibRecord.path, entries));
        // Load the library as the program does: the macros get their
        // positions and Source 3; the device entries come back by hand.
        ASSERT_EQ(nullptr, ReadLibraries(0, &DeviceLibRecord, &UserLibRecord, ObjLibHead));
        // Resistor is needed again both by the macro bodies and by the circuits the tests build.
        AddTestLibEntry(20, "Resistor");
        // Makes the first macro instance of each test number 1, the number the tests expect.
        MacroInstanceCounter = 0;
    }

    // Returns the first entry of that name, or null when there is none; the tests use the result
    // directly just for names the library holds.
    ObjLib* Entry(const char* name) {
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
            if (std::strcmp(e->Name, name) == 0) return e;
        return nullptr;
    }

    // Saves a circuit of one macro instance and a resistor and loads it.
    void LoadCircuitWith(const char* macro) {
        ObjList* m = AddDevice(macro, 500, 600);
        ObjList* r = AddDevice("Resistor", 700, 600);
        AddWire(m, r, {{500, 600}, {700, 600}});
        // SaveCircuit returns null for success. The file goes to the path set in the base fixture,
        // and ReadCircuit reads it from the same record.
        ASSERT_EQ(nullptr, SaveCircuit(nullptr));
        // What the tests find afterwards can then have come just from the file.
        EmptyWorkArea();
        ReadCircuit(nullptr, kReadReplace);
    }

    // FindOpenFileName answers kFileOk when the path is not open, so any other result means the
    // library is still held.
    bool UserLibOpen() { return FindOpenFileName(UserLibRecord.path) != kFileOk; }
};

TEST_F(MacroBodyTest, NestedMacrosBecomeHiddenMembersOfTheirInstance) {
    ASSERT_NE(nullptr, Entry("OUTER"));
    EXPECT_EQ(kSourceUserMacro, Entry("OUTER")->Source);
    LoadCircuitWith("OUTER");
    // Turns each message into a failure that shows its text, so an unexpected error explains
    // itself.
    for (const std::string& m : Messages()) ADD_FAILURE() << m;
    EXPECT_EQ(0, ReadDepth);
    EXPECT_FALSE(UserLibOpen());
    std::vector<ObjList*> d = Items(OLHead);
    ASSERT_EQ(6u, d.size());
    // The instance, then its body: the AMP instance with AMP's two
    // resistors, OUTER's resistor; then the circuit's resistor.
    const char* names[] = {"OUTER", "AMP", "Resistor", "Resistor", "Resistor", "Resistor"};
    // Level 0 marks items of the circuit itself, -1 the hidden members of a macro instance,
    // however deep they are nested.
    const int levels[] = {0, -1, -1, -1, -1, 0};
    // The nested AMP gets no number of its own: it and its resistors carry the number of the
    // outermost instance, 1. The circuit's resistor has 0.
    const int ids[] = {1, 1, 1, 1, 1, 0};
    // Members keep the positions stored in the library: AMP stays at 100 and is not moved to the
    // instance's 500.
    const int xs[] = {500, 100, 10, 30, 200, 700};
    for (size_t i = 0; i < d.size(); ++i) {
        ASSERT_NE(nullptr, d[i]->Lib) << i;
        EXPECT_STREQ(names[i], d[i]->Lib->Name) << i;
        EXPECT_EQ(levels[i], d[i]->Level) << i;
        EXPECT_EQ(ids[i], d[i]->MacroId) << i;
        EXPECT_EQ(xs[i], d[i]->X) << i;
    }
    std::vector<WireList*> w = Items(WLHead);
    ASSERT_EQ(3u, w.size());
    // The circuit's own wire comes first and joins the OUTER instance to the last resistor; the
    // members' wires follow it.
    EXPECT_EQ(0, w[0]->Level);
    EXPECT_EQ(d[0], w[0]->Dev1);
    EXPECT_EQ(d[5], w[0]->Dev2);
    EXPECT_EQ(-1, w[1]->Level);
    EXPECT_EQ(1, w[1]->MacroId);
    // OUTER's wire runs from the nested AMP to OUTER's resistor, which comes after AMP's two
    // members in the list. The next wire joins those two members.
    EXPECT_EQ(d[1], w[1]->Dev1);
    EXPECT_EQ(d[4], w[1]->Dev2);
    EXPECT_EQ(d[2], w[2]->Dev1);
    EXPECT_EQ(d[3], w[2]->Dev2);
    std::vector<TextList*> t = Items(TLHead);
    ASSERT_EQ(1u, t.size());
    EXPECT_STREQ("amp", t[0]->Text);
    EXPECT_EQ(-1, t[0]->Level);
    EXPECT_EQ(1, t[0]->MacroId);
}

TEST_F(MacroBodyTest, AStaleLibraryPositionFallsBackToAScan) {
    // AMP's noted position points at OUTER's record, into the header, or
    // past the end of the file.
    const int32_t positions[] = {Entry("OUTER")->UserLibPos, 5, 1 << 30};
    for (int32_t position : positions) {
        // Removes the circuit of the previous round, which would otherwise be saved along with the
        // new one.
        EmptyWorkArea();
        seam->calls.clear();
        Entry("AMP")->UserLibPos = position;
        LoadCircuitWith("AMP");
        for (const std::string& m : Messages()) ADD_FAILURE() << position << ": " << m;
        // The instance, AMP's two resistors and the circuit's resistor make four; a body read from
        // the wrong record would give another number.
        ASSERT_EQ(4u, Items(OLHead).size()) << position;
        EXPECT_EQ(-1, Items(OLHead)[1]->Level) << position;
        EXPECT_FALSE(UserLibOpen()) << position;
    }
}

TEST_F(MacroBodyTest, MacrosHoldingThemselvesFailAtTheNestingLimit) {
    for (const char* macro : {"LOOP", "PING"}) {
        EmptyWorkArea();
        // Each macro gets its own circuit file, named after it.
        CopyString(CircuitFileRecord.path, ScratchPath(dir, std::string(macro) + ".CKT").c_str());
        seam->calls.clear();
        LoadCircuitWith(macro);
        const std::vector<std::string> messages = Messages();
        // The error rises through all nested reads but must be shown once.
        ASSERT_EQ(1u, messages.size()) << macro;
        EXPECT_NE(std::string::npos, messages[0].find("nested more than 16 deep")) << messages[0];
        // The depth counter has to be back at 0 although the read was given up deep inside;
        // otherwise the next load would start part of the way to the limit.
        EXPECT_EQ(0, ReadDepth) << macro;
        EXPECT_EQ(0, UserLibHeldOpen) << macro;
        EXPECT_FALSE(UserLibOpen()) << macro;
        // The load failed as a whole and linked nothing.
        EXPECT_TRUE(Items(OLHead).empty()) << macro;
        EXPECT_TRUE(Items(WLHead).empty()) << macro;
    }
}

TEST_F(MacroBodyTest, AMacroMissingFromTheLibraryFailsTheRead) {
    // The entry claims to be a user macro, but the library file holds no body under that name.
    AddTestLibEntry(94, "GHOST")->Source = kSourceUserMacro;
    LoadCircuitWith("GHOST");
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(1u, messages.size());
    // "\r" separates the lines of the message, which names both the macro and the library that was
    // searched.
    EXPECT_EQ(std::string("Macro device read error:\rCannot find 'GHOST' in:\r'") +
                  UserLibRecord.path + "'",
              messages[0]);
    EXPECT_EQ(0, ReadDepth);
    EXPECT_FALSE(UserLibOpen());
}

TEST_F(MacroBodyTest, PlacingAMacroReadsItsBodyByName) {
    // As device placement does: the macro's own device goes to the
    // placement point plus the offset, the others keep their places.
    ASSERT_TRUE(ReadCircuitBody(nullptr, nullptr, &UserLibRecord, 0, 0, 40, 50, 1, 2, "AMP", OLHead,
                                WLHead, TLHead));
    std::vector<ObjList*> d = Items(OLHead);
    ASSERT_EQ(3u, d.size());
    // 40 + 1 and 50 + 2: the placement point plus the offset.
    EXPECT_EQ(41, d[0]->X);
    EXPECT_EQ(52, d[0]->Y);
    // The resistor gets the offset alone, so its stored 10 becomes 11.
    EXPECT_EQ(11, d[1]->X);
    // Placed for editing, the items are ordinary visible ones, not hidden members.
    EXPECT_EQ(0, d[0]->Level);
    EXPECT_EQ(0, ReadDepth);
    EXPECT_FALSE(UserLibOpen());
    // A user library that is not there says so.
    EmptyWorkArea();
    // The library's path now names a file that doesn't exist.
    CopyString(UserLibRecord.path, ScratchPath(dir, "NONE.LIB").c_str());
    EXPECT_FALSE(ReadCircuitBody(nullptr, nullptr, &UserLibRecord, 0, 0, 0, 0, 0, 0, "AMP", OLHead,
                                 WLHead, TLHead));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(std::string("Could not open:\r'") + UserLibRecord.path + "'", Messages().back());
    EXPECT_EQ(0, ReadDepth);
}

// Adds a circuit file in the binary form, holding settings, plot windows and traces besides the
// body. A test writes it from the live globals, wipes or changes them, loads the file and checks
// what came back.
class BinaryCircuitFileTest : public BinaryBodyTest {
protected:
    std::string binaryPath;
    void SetUp() override {
        BinaryBodyTest::SetUp();
        binaryPath = ScratchPath(dir, "OLD.CIR");
        // The devices and wires must exist before the saved trace below can point at them.
        BuildSmallCircuit();
        CopyString(FaultPassword, "secret");
        CircuitRestrictions = 0x40;
        GearOrder = 5;
        ZoomPercent = 150;
        TitleBlock.Mode = 1;
        CopyString(TitleBlock.Texts[4], "old file");
        // Heap memory owned by the settings; TearDown or ForgetEverything frees it.
        AnalysisSettings.SpiceOptions = DuplicateText(".options reltol=1e-4");
        AnalysisSettings.TranStop = 2e-3f;
        CopyString(AnalysisSettings.Sweep2Source, "V2");
        SavedPlotWindows[1].window = PlotWindowFromNumber(7);
        SavedPlotWindows[1].spanY = -0.5;
        SavedPlotWindows[1].scaleMode = 3;
        // Zeroed memory ends the chain after this one trace. The plot window owns it from the last
        // line of SetUp on.
        SavedTrace* t = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
        // Uses the second device and the second wire, so a reader that always linked to the first
        // item would be caught.
        t->device = Items(OLHead)[1];
        t->wire = Items(WLHead)[1];
        t->traceUnitsY = 2.5f;
        SavedPlotWindows[1].savedTraces = t;
    }

    // Sets the loaded state to values that differ from those in the file. The chains and the
    // options text are freed before the memsets, which would lose their pointers.
    void ForgetEverything() {
        EmptyWorkArea();
        for (PlotWindow& w : SavedPlotWindows) {
            FreeSavedTraceChain(w.savedTraces);
            w.savedTraces = nullptr;
        }
        std::memset(SavedPlotWindows, 0, sizeof SavedPlotWindows);
        std::free(AnalysisSettings.SpiceOptions);
        std::memset(&AnalysisSettings, 0, sizeof AnalysisSettings);
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        std::memset(&TitleBlock, 0, sizeof TitleBlock);
        CircuitRestrictions = 0;
        GearOrder = 2;
    }

    void Load() {
        CopyString(CircuitFileRecord.path, binaryPath.c_str());
        ReadCircuit(nullptr, kReadReplace);
    }
};

TEST_F(BinaryCircuitFileTest, ReadsEveryBlockWithOrWithoutTheMagicLine) {
    for (bool magic : {true, false}) {
        // The fixture is written before ForgetEverything because it takes its contents from the
        // globals. The second pass therefore writes what the first pass loaded.
        ASSERT_TRUE(WriteBinaryCircuitFixture(binaryPath, magic));
        ForgetEverything();
        seam->calls.clear();
        Load();
        for (const std::string& m : Messages()) ADD_FAILURE() << m;
        std::vector<ObjList*> d = Items(OLHead);
        ASSERT_EQ(2u, d.size()) << magic;
        EXPECT_STREQ("10K", GetLabelValue(d[0]));
        // Byte 1 of the pattern is 1 * 37.
        EXPECT_EQ(static_cast<unsigned char>(37), d[1]->DataBytes[1]);
        ASSERT_EQ(2u, Items(WLHead).size());
        EXPECT_EQ(2u, Items(TLHead).size());
        EXPECT_STREQ("secret", FaultPassword);
        EXPECT_EQ(0x40, CircuitRestrictions);
        EXPECT_EQ(5, GearOrder);
        EXPECT_EQ(150, ZoomPercent);
        EXPECT_EQ(1, TitleBlock.Mode);
        EXPECT_STREQ("old file", TitleBlock.Texts[4]);
        ASSERT_NE(nullptr, AnalysisSettings.SpiceOptions);
        EXPECT_STREQ(".options reltol=1e-4", AnalysisSettings.SpiceOptions);
        EXPECT_FLOAT_EQ(2e-3f, AnalysisSettings.TranStop);
        EXPECT_STREQ("V2", AnalysisSettings.Sweep2Source);
        EXPECT_EQ(7, PlotWindowNumber(SavedPlotWindows[1].window));
        EXPECT_DOUBLE_EQ(-0.5, SavedPlotWindows[1].spanY);
        // The scale mode's first bit is taken back after a load.
        EXPECT_EQ(2u, SavedPlotWindows[1].scaleMode);
        ASSERT_NE(nullptr, SavedPlotWindows[1].savedTraces);
        // The trace must point at the reloaded device, not at the one freed with the old circuit.
        EXPECT_EQ(d[1], SavedPlotWindows[1].savedTraces->device);
        EXPECT_EQ(Items(WLHead)[1], SavedPlotWindows[1].savedTraces->wire);
        EXPECT_FLOAT_EQ(2.5f, SavedPlotWindows[1].savedTraces->traceUnitsY);
        EXPECT_EQ(0, ReadDepth);
        // kFileOk here means that the circuit file was closed again.
        EXPECT_EQ(kFileOk, FindOpenFileName(binaryPath.c_str()));
    }
}

TEST_F(BinaryCircuitFileTest, StartsTheConverterWithQuotedPaths) {
    ASSERT_TRUE(WriteBinaryCircuitFixture(binaryPath, true));
    struct Case {
        unsigned startResult;
        bool converting;
    };
    // Results above 31 mean a started program under the Windows convention, so 33 is a success and
    // 2 a failure.
    for (const Case c : {Case{33, true}, Case{2, false}}) {
        seam->calls.clear();
        seam->startResult = c.startResult;
        // A leftover name must be replaced when the converter starts and cleared when it doesn't.
        std::strcpy(ConvertedFileName, "stale");
        Load();
        const std::vector<SeamCall> starts = seam->CallsOf(SeamCall::kStart);
        ASSERT_EQ(1u, starts.size());
        char folder[256];
        ASSERT_TRUE(ModuleFolder(folder, sizeof folder));
        // Both paths are quoted so that folders with spaces stay one argument. The folder already
        // ends in its separator, as the program name is added directly to it.
        EXPECT_EQ("\"" + std::string(folder) + "CVRT.EXE\" \"" + binaryPath + "\"", starts[0].text);
        EXPECT_EQ(1u, starts[0].style);
        // The name for the converted copy is the binary file's with the extension changed to .CKT.
        EXPECT_EQ(c.converting ? ScratchPath(dir, "OLD.CKT") : std::string(), ConvertedFileName);
        // The program reads the binary file itself in any case.
        EXPECT_EQ(2u, Items(OLHead).size());
    }
    // A text file starts nothing.
    ASSERT_EQ(nullptr, SaveCircuit(nullptr));
    seam->calls.clear();
    ReadCircuit(nullptr, kReadReplace);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kStart).empty());
}

TEST_F(BinaryCircuitFileTest, AMergedBinaryFileIsNotConverted) {
    ASSERT_TRUE(WriteBinaryCircuitFixture(binaryPath, true));
    EmptyWorkArea();
    AddDevice("Resistor", 1, 1);
    std::strcpy(ConvertedFileName, "stale");
    // A merge asks for its file, so the path is queued as the answer and the circuit's own path
    // isn't used.
    seam->fileAnswers.push_back(binaryPath);
    ReadCircuit(nullptr, kReadMerge);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kStart).empty());
    EXPECT_STREQ("", ConvertedFileName);
    // The merged devices follow the one that was there.
    std::vector<ObjList*> d = Items(OLHead);
    // One device was there and the file adds two.
    ASSERT_EQ(3u, d.size());
    EXPECT_EQ(1, d[0]->X);
    EXPECT_EQ(1, ModifiedCount);
}

TEST_F(BinaryCircuitFileTest, ShiftHeldKeepsTheAnalysisSettings) {
    ASSERT_TRUE(WriteBinaryCircuitFixture(binaryPath, true));
    // Writes the same circuit as text to TEST.CKT, so both file forms can be tried.
    ASSERT_EQ(nullptr, SaveCircuit(nullptr));
    for (bool text : {false, true}) {
        ForgetEverything();
        // These values differ from the 2e-3 and 7 in the files, so a setting that was loaded would
        // show.
        AnalysisSettings.TranStop = 9.0f;
        SavedPlotWindows[1].window = PlotWindowFromNumber(42);
        seam->shiftDown = true;
        if (text) ReadCircuit(nullptr, kReadReplace);
        else Load();
        seam->shiftDown = false;
        // The circuit itself is still loaded; Shift holds back just the settings.
        EXPECT_EQ(2u, Items(OLHead).size()) << text;
        EXPECT_FLOAT_EQ(9.0f, AnalysisSettings.TranStop) << text;
        EXPECT_EQ(42, PlotWindowNumber(SavedPlotWindows[1].window)) << text;
        // The binary pass changed the current path; the text pass needs it back at the saved text
        // file.
        CopyString(CircuitFileRecord.path, ScratchPath(dir, "TEST.CKT").c_str());
    }
}

TEST_F(BinaryCircuitFileTest, DamagedBinaryFilesKeepTheCurrentCircuit) {
    // Written without the magic line, so the version sits at offset 0 and the colour count at 4 +
    // 16 + 4 + 20 = 44.
    ASSERT_TRUE(WriteBinaryCircuitFixture(binaryPath, false));
    const std::string good = ReadBytes(binaryPath);
    auto patched = [&good](size_t at, int32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    // Version, then 16 + 4 + 20 bytes of fault block, then the colour count.
    const std::vector<std::string> cases = {good.substr(0, 3), good.substr(0, 60), patched(0, 0),
                                            patched(44, 0x7fffffff), patched(44, -3),
                                            good.substr(0, 423 + 100)};
    // The cases are cuts after 3, 60 and 523 bytes, a version of 0, and a colour count that is
    // huge or negative.
    for (size_t i = 0; i < cases.size(); ++i) {
        EmptyWorkArea();
        AddDevice("Resistor", 3, 4);
        WriteBytes(binaryPath, cases[i]);
        seam->calls.clear();
        Load();
        EXPECT_FALSE(Messages().empty()) << i;
        ASSERT_EQ(1u, Items(OLHead).size()) << i;
        // The device at x 3 is the one placed before the load, so the old circuit survived and
        // nothing was added.
        EXPECT_EQ(3, Items(OLHead)[0]->X) << i;
        EXPECT_EQ(0, ReadDepth) << i;
        EXPECT_EQ(kFileOk, FindOpenFileName(binaryPath.c_str())) << i;
    }
}

TEST_F(BinaryCircuitFileTest, TheConvertedCopyLoadsWithItsLibraryFlags) {
    // With no converted file noted there is nothing to load, and the call has to report that.
    ConvertedFileName[0] = '\0';
    EXPECT_FALSE(LoadConvertedCircuit(nullptr));
    // The converter's copy: a text file of the circuit.
    const std::string copy = ScratchPath(dir, "OLD.CKT");
    CopyString(CircuitFileRecord.path, copy.c_str());
    ASSERT_EQ(nullptr, SaveCircuit(nullptr));
    // A different path, so the later check shows that loading the copy makes it the current file.
    CopyString(CircuitFileRecord.path, "elsewhere.ckt");
    // Flags set on the first library entry after the save can't be in the file, so those found on
    // its device must come from the library.
    Items(ObjLibHead)[0]->Flags = 0x40 | 0x4000 | 0x1000;
    EmptyWorkArea();
    CopyString(ConvertedFileName, copy.c_str());
    ASSERT_TRUE(LoadConvertedCircuit(nullptr));
    EXPECT_EQ(copy, CircuitFileRecord.path);
    std::vector<ObjList*> d = Items(OLHead);
    ASSERT_EQ(2u, d.size());
    EXPECT_EQ(0x4040u, d[0]->Flags & 0x4040u);
    // The second device belongs to another entry, whose flags were left alone, so it must not gain
    // them.
    EXPECT_EQ(0u, d[1]->Flags & 0x4040u);
}

}  // namespace
