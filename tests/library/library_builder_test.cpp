// The library builder: every keyword of the source reaches the entry the
// program reads back from the DEVICE.LIB it writes, included files read in
// place, and a faulty source stops the build with its file and line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Runs the builder as a separate process and judges it by its exit status, its error output and
// the OUT.LIB it leaves. Build turns a source text into lib.txt and a run of the command; the
// fixture's Read then loads the result into the global entry list, where Find and Text pick out
// single values for comparison. File names are fixed and relative, so the scratch directory must
// be entered before anything is written, and Read is only meaningful after a Build that returned
// status 0.
struct BuildResult {
    int status;
    std::string errors;
};

// The status is what std::system returns, not a decoded exit code, so callers compare it with zero
// only. The shell truncates errors.txt on each run, so the text belongs to this run alone.
BuildResult Build(const std::string& source)
{
    WriteBytes("lib.txt", source);
    // Without this, a run that wrote nothing could leave an earlier OUT.LIB to be read as its own
    // result.
    std::remove("OUT.LIB");
    const std::string command = std::string(FQ_LIB_BUILDER) + " lib.txt OUT.LIB 2>errors.txt";
    const int status = std::system(command.c_str());
    return BuildResult{status, ReadBytes("errors.txt")};
}

class LibraryBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnterScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // The library reader wants a window frame; the address of a plain int serves as a non-null
        // handle.
        MainWindowUi = &frame;
    }
    void TearDown() override
    {
        // A read that stopped early may leave files open. Closing every occupied slot keeps the
        // global table from carrying them into the next test.
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
        FreeCircuitLists();
        MainWindowUi = nullptr;
    }
    // Reads OUT.LIB as the program reads DEVICE.LIB.
    const char* Read()
    {
        // No test here creates NONE.LIB, so only the device library supplies entries. The scripted
        // No must be in place before the call, ready for a message box raised during reading. The
        // result is null on success, otherwise the failure text.
        CopyString(deviceLib.path, "OUT.LIB");
        CopyString(userLib.path, "NONE.LIB");
        seam->messageAnswers = {kUiIdNo};
        return ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead);
    }
    ObjLib* Find(const char* name) const
    {
        // The list is circular with ObjLibHead as its sentinel, so an empty list ends the loop at
        // once. The match is case-sensitive and the first one wins.
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
            if (std::strcmp(e->Name, name) == 0) return e;
        return nullptr;
    }

    int frame = 0;
    ScriptedSeam* seam = nullptr;
    FileRecord deviceLib{};
    FileRecord userLib{};
};

// A missing text becomes an empty string, so a comparison fails cleanly instead of building a
// std::string from null.
std::string Text(const ObjLib* e, int32_t offset)
{
    const char* t = LibEntryText(e, offset);
    return t ? t : "";
}

TEST_F(LibraryBuilder, EveryFieldReadsBackAsWritten)
{
    WriteBytes("gates.txt",
               "device \"Two Gates\"\n"
               "  kind 2\n  class Digital Gates\n  ref 0 -16\n  flags 0x1b20\n"
               "  element-class 3\n  help-topic 77\n  macro-lock 1\n"
               "  letter U\n  prefix IC\n  parts 2 1 0\n"
               "  label 74LS00 at -20 14 20 22\n  designation U? at -20 24 20 32\n"
               "  description \"VCC=14 GND=7\" at -20 34 40 42\n"
               "  bus \"A=1 B=2\"\n  spice \"%D %1 %2 \\\"x\\\\y\\\"\"\n  fault F\n  parameters \"type:gate\"\n"
               "  package DIP14\n"
               "  pin 1 -20 -10 l name A\n  pin 2 -20 10 l\n  pin 3 26 0 r plus name Y\n"
               "  pin 4 0 0 x name \"text pin\"\n"
               "  pin-numbers 0 1 2 3 1 2 3 4 5 6\n"
               "  program\n    word 7 8 9\n  end-program\n"
               "  line -10 -10 -10 10\n"
               "  polygon color 0x1002 0 0 10 0 10 10 0 10 -5 5\n"
               "  control count 3 1 2\n"
               "end\n");
    // Build writes lib.txt only, so gates.txt has to exist already. The device after the include
    // line shows that reading resumes in the outer file.
    const BuildResult run = Build("library-version 4.5\nheader 10 10 4 4 2 2\ninclude gates.txt\n"
                                  "device Bare-\n  kind 168\n  pin 1 0 -10 u\nend\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(Read(), nullptr);
    EXPECT_FLOAT_EQ(DeviceLibVersion, 4.5f);

    const ObjLib* e = Find("Two Gates");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, 2);
    EXPECT_EQ(e->Source, kSourceDevice);
    EXPECT_EQ(e->RefX, 0);
    EXPECT_EQ(e->RefY, -16);
    EXPECT_EQ(e->Flags, 0x1b20u);
    EXPECT_EQ(e->ElementClass, 3);
    EXPECT_EQ(e->HelpTopic, 77);
    EXPECT_EQ(e->MacroLock, 1);
    EXPECT_EQ(e->SpiceLetter, 'U');
    EXPECT_STREQ(e->Prefix, "IC");
    EXPECT_EQ(e->PartsPerPackage, 2);
    EXPECT_EQ(e->PartNumber, 1);
    EXPECT_EQ(Text(e, e->LabelText), "74LS00");
    // Rectangles are given as left, top, right, bottom. The three text blocks check a different
    // edge each time, so a swapped pair would show.
    EXPECT_EQ(e->LabelRect.left, -20);
    EXPECT_EQ(e->LabelRect.bottom, 22);
    EXPECT_EQ(Text(e, e->DesignationText), "U?");
    EXPECT_EQ(e->DesignationRect.top, 24);
    EXPECT_EQ(Text(e, e->DescriptionText), "VCC=14 GND=7");
    EXPECT_EQ(e->DescriptionRect.right, 40);
    EXPECT_EQ(Text(e, e->BusDataText), "A=1 B=2");
    // Inside quotes the source escapes both the quote and the backslash: \"x\\y\" in the file is
    // stored as "x\y".
    EXPECT_EQ(Text(e, e->SpiceDataText), "%D %1 %2 \"x\\y\"");
    EXPECT_EQ(Text(e, e->FaultText), "F");
    EXPECT_EQ(Text(e, e->ParametersText), "type:gate");
    EXPECT_EQ(Text(e, e->PackageText), "DIP14");

    // Record 0 comes before the numbered pins, so four pins give five records and pin 1 is
    // Pins[1].
    ASSERT_EQ(e->PinCount, 5);
    EXPECT_EQ(e->PinsInUse, 4);
    EXPECT_STREQ(e->Pins[1].PinName, "A");
    EXPECT_EQ(e->Pins[1].Direction, 'l');
    EXPECT_EQ(e->Pins[2].Y, 10);
    EXPECT_EQ(e->Pins[3].PlusPin, '+');
    EXPECT_EQ(e->Pins[3].X, 26);
    EXPECT_STREQ(e->Pins[4].PinName, "text pin");
    EXPECT_EQ(e->Pins[4].Direction, 'x');
    // One leading word, a row in use and a row per part: the text pin with direction x takes no
    // number, so 3 pins and 2 parts need 1 + 3 + 2 * 3 = 10 words. Index 9 is the last pin of part
    // 2.
    ASSERT_EQ(e->PinTableCount, 10);
    EXPECT_EQ(e->PinTable[9], 6);
    ASSERT_EQ(e->SimCodeCount, 3);
    EXPECT_EQ(e->SimCode[2], 9);

    // The five-point polygon is one record of four points and one that
    // continues it; the control record keeps its count and colour 0.
    std::vector<const SymbolPrimitive*> shapes;
    for (const SymbolPrimitive* p = e->Primitives; p; p = p->Next) shapes.push_back(p);
    // Three source shapes make four records; the assertion also guards the indexing below.
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0]->Kind, kPrimLine);
    EXPECT_EQ(shapes[0]->Color, 1) << "a shape without a colour takes the Device colour";
    EXPECT_EQ(shapes[1]->Kind, kPrimPolygon);
    EXPECT_EQ(shapes[1]->Color, 0x1002);
    EXPECT_EQ(shapes[1]->Count, 4);
    // The fifth point, (-5, 5), sits alone in the continuing record, whose count reads back as -1
    // rather than 1.
    EXPECT_EQ(shapes[2]->Count, -1);
    EXPECT_EQ(shapes[2]->Points[0].x, -5);
    EXPECT_EQ(shapes[3]->Kind, kPrimControl);
    EXPECT_EQ(shapes[3]->Color, 0);
    EXPECT_EQ(shapes[3]->Count, 3);

    const ObjLib* bare = Find("Bare-");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Source, kSourceDeviceHidden);
    // Without a table the pins are numbered 1 up.
    ASSERT_EQ(bare->PinTableCount, 3);
    EXPECT_EQ(bare->PinTable[1], 1);
    EXPECT_EQ(bare->PinTable[2], 1);
}

TEST_F(LibraryBuilder, FaultySourcesStopWithTheirFileAndLine)
{
    const std::string good = "device A\n  kind 2\n  class Digital Gates\n  pin 1 -20 0 l\n";
    const struct {
        const char* name;
        std::string source;
        std::string error;
    } cases[] = {
        {"unknown keyword", good + "  colour 3\nend\n", "lib.txt:5: unknown keyword 'colour'"},
        {"name used twice", good + "end\n" + good + "end\n", "lib.txt:6: device 'A' is named twice"},
        {"no end", good, "lib.txt:1: device 'A' has no 'end'"},
        {"no kind", "device B\n  class Digital Gates\nend\n", "lib.txt:1: device 'B' has no kind"},
        {"unclosed quote", good + "  label \"74LS00\nend\n", "lib.txt:5: unclosed quote"},
        {"five points in a line", good + "  line 0 0 1 1 2 2 3 3 4 4\nend\n", "lib.txt:5: a shape holds at most four points"},
        {"bad direction", good + "  pin 2 0 0 q\nend\n", "lib.txt:5: direction is one of u d l r x"},
        {"pin table of the wrong length", good + "  pin-numbers 0 1\nend\n",
         "lib.txt:1: device 'A' needs 3 pin-number words"},
        {"a part row missing", good + "  parts 2 0 0\n  pin-numbers 0 1 1\nend\n",
         "lib.txt:1: device 'A' needs 4 pin-number words"},
        {"name too long", "device ABCDEFGHIJKLMNOP\n", "lib.txt:1: a device name has 1 to 15 characters"},
        {"missing include", "include nowhere.txt\n", "nowhere.txt:0: cannot open the source"},
        {"text outside a device", "label X\n", "lib.txt:1: expected 'device'"},
        {"a program's fault", good + "  program\n    ld 1\n    jz nowhere\n  end-program\nend\n",
         "lib.txt:7: label 'nowhere' is not defined"},
        {"a program without its end", good + "  program\n    end\nend\n", "lib.txt:5: 'program' has no 'end-program'"},
    };
    // The expectations do not abort, so one failing case leaves the rest to run, and the trace
    // names it. The message is searched for as a substring, so other output around it is allowed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("OUT.LIB", "kept");
        const BuildResult run = Build(c.source);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    }
}

TEST_F(LibraryBuilder, AFailedBuildLeavesTheOldLibrary)
{
    WriteBytes("OUT.LIB", "the library of the last good build");
    // The first three lines are valid, so the fault comes after the builder has already accepted
    // part of a device.
    WriteBytes("lib.txt", "device A\n  kind 2\n  class Digital Gates\n  nonsense\nend\n");
    // The command is run directly because Build would delete the OUT.LIB whose survival is being
    // checked.
    const std::string command = std::string(FQ_LIB_BUILDER) + " lib.txt OUT.LIB 2>errors.txt";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes("OUT.LIB"), "the library of the last good build");
}

}  // namespace
