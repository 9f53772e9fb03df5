// The circuit text file: save, load and save again, field by field and byte
// by byte; the version gate; body edge cases; saves that must not destroy
// the file already on disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "model/body_reader.h"
#include "model/circuit_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/model_state.h"
#include "model/read_blocks.h"
#include "model/record_images.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"
#include "tests/support/generated_circuits.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

class CircuitFileTest : public ::testing::Test {
protected:
    ScriptedSeam* seam = nullptr;
    std::string dir;

    void SetUp() override {
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        dir = MakeScratchDir();
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 10 + i % 15;
        CopyString(CircuitFileRecord.path, ScratchPath(dir, "TEST.CKT").c_str());
        std::memset(SavedPlotWindows, 0, sizeof SavedPlotWindows);
        std::memset(&AnalysisSettings, 0, sizeof AnalysisSettings);
        std::memset(FaultPassword, 0, sizeof FaultPassword);
    }
    void TearDown() override {
        for (PlotWindow& w : SavedPlotWindows) {
            FreeSavedTraceChain(w.savedTraces);
            w.savedTraces = nullptr;
        }
        std::free(AnalysisSettings.SpiceOptions);
        AnalysisSettings.SpiceOptions = nullptr;
        FreeCircuitLists();
    }

    ObjLib* AddEntry(int kind, const char* name, int pins = 2) { return AddTestLibEntry(kind, name, pins); }

    // Devices in list order (NewObject puts each new one first).
    std::vector<ObjList*> Devices() {
        std::vector<ObjList*> out;
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) out.push_back(d);
        return out;
    }
    std::vector<WireList*> Wires() {
        std::vector<WireList*> out;
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) out.push_back(w);
        return out;
    }
    std::vector<TextList*> Texts() {
        std::vector<TextList*> out;
        for (TextList* t = TLHead->Next; t != TLHead; t = t->Next) out.push_back(t);
        return out;
    }

    WireList* AddWire(ObjList* a, ObjList* b, const std::vector<XY32>& points) {
        WireList* w = ::AddWire(a, 1, b, 2, points);
        w->Flags = 0x20, w->SavedNode = 4;
        return w;
    }

    void BuildCircuit() {
        ObjLib* res = AddEntry(20, "Resistor");
        ObjLib* rom = AddEntry(80, "ROM");
        AddEntry(30, "Battery");
        ObjList* r = NewObject(res, 100, 200, 90);
        ASSERT_NE(nullptr, r);
        SetDeviceStrings(r, "10K", "R1", "", "", "", "5=short", "", "a\nresistor");
        r->MacroLock = 1234;
        r->ExtIntCount = 2;
        r->ExtInts = AllocInts(2);
        r->ExtInts[0] = 7, r->ExtInts[1] = -8;
        r->ExtRealCount = 1;
        r->ExtReals = static_cast<double*>(std::calloc(1, sizeof(double)));
        r->ExtReals[0] = 2.5e-9;
        r->ExtTextCount = 2;
        r->ExtTexts = static_cast<char**>(std::calloc(2, sizeof(char*)));
        r->ExtTexts[0] = DuplicateText("two words");
        r->ExtTexts[1] = DuplicateText("");
        ObjList* m = NewObject(rom, -50, 40, 0);
        ASSERT_NE(nullptr, m);
        ASSERT_NE(nullptr, m->DataBytes);
        for (int i = 0; i < 32; ++i) m->DataBytes[i] = static_cast<unsigned char>(i * 37);
        std::vector<ObjList*> d = Devices();
        WireList* w1 = AddWire(d[0], d[1], {{1, 2}, {3, 4}, {5, 6}});
        WireList* w2 = AddWire(d[1], nullptr, {{7, 8}});
        w1->Join2 = w2;
        w2->Join1 = w1;
        AddMarkedText("first", 12);
        AddMarkedText("second\r\nline", -14);
        CopyString(FaultPassword, "secret");
        CircuitRestrictions = 5;
        GearOrder = 4;
        TitleBlock.Mode = 2;
        CopyString(TitleBlock.Texts[0], "My circuit");
        ShowGrid = 1;
        ZoomPercent = 150;
        AnalysisSettings.SpiceOptions = DuplicateText(".options gmin=1e-12");
        AnalysisSettings.TranStop = 1e-3f;
        CopyString(AnalysisSettings.Sweep1Source, "V1");
        SavedPlotWindows[0].window = PlotWindowFromNumber(3);
        SavedPlotWindows[0].valueC = 0.125;
        SavedTrace* t = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
        t->device = d[1];
        t->wire = w2;
        t->traceUnitsX = 1.5f;
        SavedPlotWindows[0].savedTraces = t;
    }

    std::string Save() {
        SeedLockField(42);
        const char* error = SaveCircuit(nullptr);
        EXPECT_EQ(nullptr, error) << (error ? error : "");
        return ReadBytes(CircuitFileRecord.path);
    }

    void Load() {
        ReadCircuit(nullptr, kReadReplace);
    }

    size_t MessageCount() { return seam->CallsOf(SeamCall::kMessageBox).size(); }

    // The bytes of four saves, each followed by a load.
    std::vector<std::string> SaveLoadCycles() {
        std::vector<std::string> saves;
        for (int cycle = 0; cycle < 4; ++cycle) {
            saves.push_back(Save());
            Load();
        }
        return saves;
    }
};

TEST_F(CircuitFileTest, RoundTripKeepsEveryFieldAndRepeatsEveryTwoCycles) {
    BuildCircuit();
    const std::string first = Save();
    ASSERT_EQ(0u, first.rfind("FerrousQuill Text\r\n5\r\n", 0));
    EXPECT_EQ(std::string::npos, first.find("secret")) << "the fault password is never written in the clear";
    Load();
    for (const SeamCall& c : seam->CallsOf(SeamCall::kMessageBox)) ADD_FAILURE() << c.text;
    std::vector<ObjList*> d = Devices();
    ASSERT_EQ(2u, d.size());
    EXPECT_EQ(80, d[0]->Kind);
    EXPECT_EQ(-50, d[0]->X);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(static_cast<unsigned char>(i * 37), d[0]->DataBytes[i]);
    ObjList* r = d[1];
    EXPECT_EQ(100, r->X);
    EXPECT_EQ(200, r->Y);
    EXPECT_EQ(90u, r->Orientation);
    EXPECT_STREQ("10K", GetLabelValue(r));
    EXPECT_STREQ("a\nresistor", DeviceText(r, r->DescriptionText));
    EXPECT_STREQ("5=short", DeviceText(r, r->FaultText));
    EXPECT_EQ(1234, r->MacroLock);
    ASSERT_EQ(2, r->ExtIntCount);
    EXPECT_EQ(-8, r->ExtInts[1]);
    ASSERT_EQ(1, r->ExtRealCount);
    EXPECT_DOUBLE_EQ(2.5e-9, r->ExtReals[0]);
    ASSERT_EQ(2, r->ExtTextCount);
    EXPECT_STREQ("two words", r->ExtTexts[0]);
    EXPECT_STREQ("", r->ExtTexts[1]);
    std::vector<WireList*> w = Wires();
    ASSERT_EQ(2u, w.size());
    EXPECT_EQ(d[0], w[0]->Dev1);
    EXPECT_EQ(d[1], w[0]->Dev2);
    EXPECT_EQ(w[1], w[0]->Join2);
    EXPECT_EQ(w[0], w[1]->Join1);
    EXPECT_EQ(nullptr, w[1]->Dev2);
    EXPECT_EQ(0x20u, w[0]->Flags & 0x20u);
    ASSERT_NE(nullptr, w[0]->Points);
    EXPECT_EQ(5, w[0]->Points->Next->Next->X);
    std::vector<TextList*> t = Texts();
    ASSERT_EQ(2u, t.size());
    // Text items come back in the reverse of file order.
    EXPECT_STREQ("second\r\nline", t[0]->Text);
    EXPECT_EQ(12, t[0]->Length);
    EXPECT_EQ(-14, t[0]->Font.Height);
    EXPECT_EQ(200, t[0]->Font.PitchAndFamily);
    EXPECT_STREQ("first", t[1]->Text);
    EXPECT_STREQ("secret", FaultPassword);
    EXPECT_EQ(5, CircuitRestrictions);
    EXPECT_EQ(4, GearOrder);
    EXPECT_EQ(2, TitleBlock.Mode);
    EXPECT_STREQ("My circuit", TitleBlock.Texts[0]);
    EXPECT_EQ(1, ShowGrid);
    EXPECT_EQ(150, ZoomPercent);
    EXPECT_STREQ(".options gmin=1e-12", AnalysisSettings.SpiceOptions);
    EXPECT_FLOAT_EQ(1e-3f, AnalysisSettings.TranStop);
    EXPECT_STREQ("V1", AnalysisSettings.Sweep1Source);
    EXPECT_EQ(3, PlotWindowNumber(SavedPlotWindows[0].window));
    EXPECT_DOUBLE_EQ(0.125, SavedPlotWindows[0].valueC);
    ASSERT_NE(nullptr, SavedPlotWindows[0].savedTraces);
    EXPECT_EQ(d[1], SavedPlotWindows[0].savedTraces->device);
    EXPECT_EQ(w[1], SavedPlotWindows[0].savedTraces->wire);

    // The first load settles what the reader normalizes (parts per package
    // at least 1, joined wires marked); from then on two cycles repeat.
    const std::vector<std::string> saves = SaveLoadCycles();
    EXPECT_EQ(saves[0], saves[2]);
    EXPECT_EQ(saves[1], saves[3]);
    EXPECT_NE(saves[0], saves[1]);
    EXPECT_EQ(0u, MessageCount());
}

// The generated circuits the timings read, small: once a load has numbered
// the nodes, every save and load gives the same bytes again.
TEST_F(CircuitFileTest, GeneratedCircuitsReadBackToTheSameBytes) {
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid" : "chain");
        ASSERT_TRUE(InitCircuitLists());
        if (grid) BuildGridCircuit(100, 200);
        else BuildChainCircuit(100);
        const std::vector<std::string> saves = SaveLoadCycles();
        EXPECT_EQ(saves[1], saves[2]);
        EXPECT_EQ(saves[1], saves[3]);
        EXPECT_GT(saves[1].size(), 100u * 100u);
    }
    EXPECT_EQ(0u, MessageCount());
}

// The extension arrays of each device: how many ints, reals and texts.
struct ExtensionForm {
    int ints, reals, texts;
};

void FillExtensions(ObjList* d, const ExtensionForm& f) {
    d->ExtIntCount = f.ints;
    d->ExtInts = f.ints ? AllocInts(f.ints) : nullptr;
    for (int i = 0; i < f.ints; ++i) d->ExtInts[i] = 100 * f.ints - i;
    d->ExtRealCount = f.reals;
    d->ExtReals = f.reals ? static_cast<double*>(std::calloc(f.reals, sizeof(double))) : nullptr;
    for (int i = 0; i < f.reals; ++i) d->ExtReals[i] = 0.5 + i;
    d->ExtTextCount = f.texts;
    d->ExtTexts = f.texts ? static_cast<char**>(std::calloc(f.texts, sizeof(char*))) : nullptr;
    for (int i = 0; i < f.texts; ++i) d->ExtTexts[i] = DuplicateText(i ? "more" : "note one");
}

void ExpectExtensions(const ObjList* d, const ExtensionForm& f) {
    ASSERT_EQ(f.ints, d->ExtIntCount);
    for (int i = 0; i < f.ints; ++i) EXPECT_EQ(100 * f.ints - i, d->ExtInts[i]);
    ASSERT_EQ(f.reals, d->ExtRealCount);
    for (int i = 0; i < f.reals; ++i) EXPECT_DOUBLE_EQ(0.5 + i, d->ExtReals[i]);
    ASSERT_EQ(f.texts, d->ExtTextCount);
    for (int i = 0; i < f.texts; ++i) EXPECT_STREQ(i ? "more" : "note one", d->ExtTexts[i]);
}

TEST_F(CircuitFileTest, EmptyAndFilledExtensionsReadWriteCopyAndFreeAlike) {
    const ExtensionForm forms[] = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 2}, {3, 2, 1}};
    ObjLib* res = AddEntry(20, "Resistor");
    // NewObject puts each device first, so the list ends in table order.
    for (int i = 4; i >= 0; --i) FillExtensions(NewObject(res, 10 * i, 0, 0), forms[i]);
    Save();
    Load();
    EXPECT_EQ(0u, MessageCount());
    const std::vector<ObjList*> loaded = Devices();
    ASSERT_EQ(5u, loaded.size());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ExtensionForm& f = forms[i];
        ObjList* d = loaded[static_cast<size_t>(i)];
        EXPECT_EQ(10 * i, d->X);
        ExpectExtensions(d, f);
        // A device read from a file holds all three arrays, empty or not,
        // and its binary image (a macro's body) says so.
        unsigned char image[kDeviceImageSize];
        EncodeDeviceImage(*d, image);
        ObjList decoded{};
        DeviceImageSlots slots{};
        DecodeDeviceImage(image, &decoded, &slots);
        EXPECT_EQ(1u, slots.ExtInts);
        EXPECT_EQ(1u, slots.ExtReals);
        EXPECT_EQ(1u, slots.ExtTexts);
        EXPECT_EQ(f.ints, decoded.ExtIntCount);
        EXPECT_EQ(f.texts, decoded.ExtTextCount);
        // A copy holds only the arrays with something in them.
        ObjList* copy = CopyDevice(d);
        ASSERT_NE(nullptr, copy);
        ExpectExtensions(copy, f);
        EXPECT_EQ(f.ints > 0, copy->ExtInts != nullptr);
        EXPECT_EQ(f.reals > 0, copy->ExtReals != nullptr);
        EXPECT_EQ(f.texts > 0, copy->ExtTexts != nullptr);
        FreeObject(copy);
    }
    // The first load settles the pin numbers; from then on a save of what
    // was read writes the same bytes, and the loaded devices free cleanly
    // on the next load.
    const std::string settled = Save();
    Load();
    EXPECT_EQ(settled, Save());
    for (size_t i = 0; i < 5; ++i) ExpectExtensions(Devices()[i], forms[i]);
}

// Every LF of the file has its CR, those inside the texts of the circuit
// included: a text's own CR LF is written CR CR LF.
TEST_F(CircuitFileTest, EveryLineEndOfTheFileIsCrLf) {
    struct Case {
        bool filled;
        std::vector<std::string> parts;
    } cases[] = {
        {false, {"\r\n0\r\n0\r\n0\r\n"}},
        {true, {"\r\n10 a\r\nresistor\r\n", "\r\n12 second\r\r\nline\r\n", "\r\n5 first\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled);
        if (c.filled) BuildCircuit();
        const std::string bytes = Save();
        for (const std::string& part : c.parts) EXPECT_NE(std::string::npos, bytes.find(part)) << part;
        ASSERT_NE('\n', bytes[0]);
        for (size_t i = 1; i < bytes.size(); ++i)
            if (bytes[i] == '\n') {
                ASSERT_EQ('\r', bytes[i - 1]) << i;
            }
    }
}

// The room of a large save is kept for the next one: a smaller circuit
// saved after it writes its own bytes and nothing of the text before.
TEST_F(CircuitFileTest, ASmallerSaveAfterALargerWritesOnlyItsOwnText) {
    const std::string empty = Save();
    BuildCircuit();
    const std::string filled = Save();
    ASSERT_GT(filled.size(), empty.size());
    WriteBytes(CircuitFileRecord.path, empty);
    Load();
    EXPECT_EQ(empty, Save());
}

TEST_F(CircuitFileTest, VersionGate) {
    struct Case {
        float version;
        bool accepted;
    } cases[] = {{5.5f, true},  {5.0f, true},   {4.0f, true},   {4.011f, true}, {3.7f, true},
                 {5.01f, false}, {5.02f, false}, {5.4f, false}, {6.0f, false},  {0.0f, false},
                 {-1.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(c.accepted, CircuitVersionAccepted(c.version)) << c.version;
}

TEST_F(CircuitFileTest, RefusedOrDamagedFileKeepsTheCurrentCircuitAndName) {
    BuildCircuit();
    std::string bytes = Save();
    const std::string path = CircuitFileRecord.path;
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"refused version", "FerrousQuill Text\r\n5.02\r\n" + bytes.substr(22)},
        {"zero version", "FerrousQuill Text\r\n0\r\n" + bytes.substr(22)},
        {"cut short", bytes.substr(0, bytes.size() / 2)},
        {"not a circuit", "hello\r\n"},
    };
    for (const Case& c : cases) {
        const std::string other = ScratchPath(dir, "OTHER.CKT");
        WriteBytes(other, c.content);
        CopyString(CircuitFileRecord.path, other.c_str());
        const size_t before = MessageCount();
        Load();
        EXPECT_GT(MessageCount(), before) << c.what;
        EXPECT_EQ(2u, Devices().size()) << c.what;
        EXPECT_EQ(2u, Wires().size()) << c.what;
        EXPECT_EQ(other, CircuitFileRecord.path) << c.what;
    }
}

TEST_F(CircuitFileTest, ReadWiresAndPointsMoveAndGoWithTheCircuitThatHoldsThem) {
    BuildCircuit();
    EXPECT_EQ(0u, LivePointBlocks());
    EXPECT_EQ(0u, LiveWireBlocks());
    const std::string bytes = Save();
    Load();
    EXPECT_EQ(1u, LivePointBlocks());
    EXPECT_EQ(1u, LiveWireBlocks());
    // Joining the first wire's last two points onto the second and deleting
    // the first keeps the points in the second.
    std::vector<WireList*> w = Wires();
    ASSERT_EQ(2u, w.size());
    XYPair* moved = w[0]->Points->Next;
    w[0]->Points->Next = nullptr;
    w[1]->Points->Next = moved;
    DeleteWire(w[0]);
    EXPECT_EQ(1u, LivePointBlocks());
    EXPECT_EQ(1u, LiveWireBlocks());
    std::vector<int> kept;
    for (const XYPair* p = Wires()[0]->Points; p; p = p->Next) kept.push_back(p->X);
    EXPECT_EQ((std::vector<int>{7, 3, 5}), kept);
    // A failed read gives back what it took; a good one replaces the
    // circuit, and the old circuit's points go with it.
    const std::string cut = ScratchPath(dir, "CUT.CKT");
    // Cut inside the first wire's points, after the first of them.
    const size_t firstWire = bytes.find("\r\n1 2 0 0 0 32 4 ");
    ASSERT_NE(std::string::npos, firstWire);
    WriteBytes(cut, bytes.substr(0, bytes.find("\r\n3 4\r\n", firstWire) + 3));
    CopyString(CircuitFileRecord.path, cut.c_str());
    Load();
    EXPECT_EQ(1u, MessageCount());
    EXPECT_EQ(1u, Wires().size());
    EXPECT_EQ(1u, LivePointBlocks());
    EXPECT_EQ(1u, LiveWireBlocks());
    WriteBytes(cut, bytes);
    Load();
    EXPECT_EQ(2u, Wires().size());
    EXPECT_EQ(1u, LivePointBlocks());
    EXPECT_EQ(1u, LiveWireBlocks());
    for (WireList* wire : Wires()) DeleteWire(wire);
    EXPECT_EQ(0u, LivePointBlocks());
    EXPECT_EQ(0u, LiveWireBlocks());
}

TEST_F(CircuitFileTest, DroppedDeviceKeepsWiresOnTheRightDevices) {
    ObjLib* a = AddEntry(20, "Keep");
    ObjLib* gone = AddEntry(21, "Gone");
    ObjList* first = NewObject(a, 1, 1, 0);
    ObjList* middle = NewObject(gone, 2, 2, 0);
    ObjList* last = NewObject(a, 3, 3, 0);
    (void)middle;
    // List order is last, middle, first.
    AddWire(last, first, {{0, 0}});
    Save();
    UnlinkLibEntry(gone);
    Load();
    std::vector<ObjList*> d = Devices();
    ASSERT_EQ(2u, d.size());
    std::vector<WireList*> w = Wires();
    ASSERT_EQ(1u, w.size());
    EXPECT_EQ(d[0], w[0]->Dev1);
    EXPECT_EQ(d[1], w[0]->Dev2);
    EXPECT_EQ(3, d[0]->X);
    EXPECT_EQ(1, d[1]->X);
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Device: Gone\nnot in present library.", boxes[0].text);
}

TEST_F(CircuitFileTest, FailedSaveLeavesTheOldFile) {
    BuildCircuit();
    const std::string old = Save();
    // The temporary file cannot be made: a folder stands in its place.
    const std::string temp = std::string(CircuitFileRecord.path) + ".$$$";
    ASSERT_TRUE(std::filesystem::create_directory(temp));
    ModifiedCount = 3;
    EXPECT_STREQ("Unable to save file in specified location.\rThe specified disk may be full or read-only",
                 SaveCircuit(nullptr));
    EXPECT_EQ(old, ReadBytes(CircuitFileRecord.path));
    EXPECT_EQ(3, ModifiedCount);
    CopyString(CircuitFileRecord.path, ScratchPath(dir, "missing/folder/X.CKT").c_str());
    EXPECT_NE(nullptr, SaveCircuit(nullptr));
}

TEST_F(CircuitFileTest, ExtensionQuestion) {
    struct Case {
        const char* name;
        int answer;
        const char* result;
        const char* finalName;
    } cases[] = {
        {"a.ckt", 0, nullptr, "a.ckt"},
        {"b.txt", kUiIdYes, nullptr, "b.CKT"},
        {"c.txt", kUiIdNo, nullptr, "c.txt"},
        {"d.txt", kUiIdCancel, "Save canceled", "d.txt"},
    };
    for (const Case& c : cases) {
        seam = &InstallScriptedSeam();
        if (c.answer) seam->messageAnswers.push_back(c.answer);
        CopyString(CircuitFileRecord.path, ScratchPath(dir, c.name).c_str());
        const char* result = SaveCircuit(nullptr);
        if (c.result) EXPECT_STREQ(c.result, result) << c.name;
        else EXPECT_EQ(nullptr, result) << c.name;
        EXPECT_EQ(ScratchPath(dir, c.finalName), CircuitFileRecord.path);
        EXPECT_EQ(c.answer ? 1u : 0u, MessageCount()) << c.name;
    }
}

TEST_F(CircuitFileTest, SequencerDataFollowsStateWordSeventeenWhateverTheWordCount) {
    // A sequencer whose record counts its words only up to word 17, as a
    // file may give it: its data bytes are still as many as word 17 says.
    ObjList* seq = NewObject(AddEntry(170, "Data Seq"), 10, 20, 0);
    ASSERT_NE(nullptr, seq);
    ASSERT_NE(nullptr, seq->DataBytes);
    ASSERT_EQ(33, seq->State[17]);
    seq->StateCount = 17;
    for (int i = 0; i < 33; ++i) seq->DataBytes[i] = static_cast<unsigned char>(200 - i);
    Save();
    Load();
    for (const SeamCall& c : seam->CallsOf(SeamCall::kMessageBox)) ADD_FAILURE() << c.text;
    std::vector<ObjList*> d = Devices();
    ASSERT_EQ(1u, d.size());
    ASSERT_EQ(170, d[0]->Kind);
    ASSERT_NE(nullptr, d[0]->DataBytes);
    EXPECT_EQ(33, d[0]->State[17]);
    for (int i = 0; i < 33; ++i) EXPECT_EQ(static_cast<unsigned char>(200 - i), d[0]->DataBytes[i]) << i;
}

TEST_F(CircuitFileTest, MergeAppendsShiftedItemsAndKeepsTheCurrentSettings) {
    BuildCircuit();
    Save();
    const std::string path = CircuitFileRecord.path;
    CircuitScrollX = 1000;
    CircuitScrollY = 2000;
    ShowGrid = 0;
    ElementColors[0] = 99;
    ModifiedCount = 0;
    seam->fileAnswers.push_back(path);
    ReadCircuit(nullptr, kReadMerge);
    for (const SeamCall& c : seam->CallsOf(SeamCall::kMessageBox)) ADD_FAILURE() << c.text;
    // The Open dialog in the circuit's folder, taking only a file that exists.
    const auto dialogs = seam->CallsOf(SeamCall::kFileDialog);
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ("Open Circuit File", dialogs[0].text);
    EXPECT_EQ(kOfnOpenFlags, dialogs[0].fileFlags);
    EXPECT_EQ(path.substr(0, path.rfind('\\') + 1), dialogs[0].proposed);
    std::vector<ObjList*> d = Devices();
    ASSERT_EQ(4u, d.size());
    EXPECT_EQ(-50, d[0]->X);
    EXPECT_EQ(-50 + 1000, d[2]->X);
    EXPECT_EQ(200 + 2000, d[3]->Y);
    std::vector<WireList*> w = Wires();
    ASSERT_EQ(4u, w.size());
    EXPECT_EQ(d[2], w[2]->Dev1);
    EXPECT_EQ(1 + 1000, w[2]->Points->X);
    EXPECT_EQ(4u, Texts().size());
    EXPECT_EQ(0, ShowGrid);
    EXPECT_EQ(99, ElementColors[0]);
    EXPECT_EQ(1000, CircuitScrollX);
    EXPECT_EQ(1, ModifiedCount);
    EXPECT_EQ(path, CircuitFileRecord.path);
}

TEST(LockFieldTest, EveryLockEncodesAndDecodes) {
    SeedLockField(7);
    for (int lock = 0; lock <= 9999; ++lock) {
        const int field = EncodeLockField(lock);
        EXPECT_GT(field, 0);
        ASSERT_EQ(lock, DecodeLockField(field)) << field;
    }
}

// The fields written for a run of locks from one seed, and what fields
// (a few not written by the encoder) decode to, folded into one hash that
// was recorded from the encoder as it was when it formatted with printf.
TEST(LockFieldTest, FieldsStayAsTheyWere) {
    const int locks[] = {0, 1, 9999, 123456, 99999999, -1, -123456, INT32_MIN};
    SeedLockField(11);
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](int v) {
        hash ^= static_cast<uint32_t>(v);
        hash *= 1099511628211ull;
    };
    for (int round = 0; round < 50; ++round)
        for (int lock : locks) {
            const int field = EncodeLockField(lock);
            add(field);
            add(DecodeLockField(field));
        }
    for (int field : {0, 5, 12, 31234, -5, INT32_MAX, 1000000000, 799999999, 3, 35}) add(DecodeLockField(field));
    // Lock 99999999 with key 3 makes the field 3100003094, past 32 bits: the
    // Windows build's long reads it as its limit, the native one's as is.
#if defined(_WIN32)
    EXPECT_EQ(hash, 0x9035bd2ccdb08437ull);
#else
    EXPECT_EQ(hash, 0x1f032f73592e5b40ull);
#endif
}

}  // namespace
