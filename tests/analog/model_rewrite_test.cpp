// The rewrite of a model file (replace, delete, append, "FILE:", failures
// of every file step) compared byte for byte, the damaged-file check, and
// the model family of a device.
#include "analog/analog_state.h"
#include "analog/model_rewrite.h"
#include "analog/model_selection.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

// Holds one of each form the rewrite has to copy unharmed: a comment belonging to the entry below
// it, the ~ of the default model, a continued line, a nested subcircuit with a call of the inner
// one, and a keyword in lower case. Lines end in CR LF throughout. The expected texts are cut from
// this string by length, so a change here reaches them.
const std::string kLibrary =
    "* Diodes\r\n"
    ".MODEL D1N914 D(IS=1n)\r\n"
    "*Fast pkg:DO35\r\n"
    ".MODEL D1N4148~ D(IS=2.5n\r\n"
    "+ RS=0.6)\r\n"
    ".SUBCKT XOUTER 1 2\r\n"
    ".SUBCKT XINNER 1 2\r\n"
    "R1 1 2 1k\r\n"
    ".ENDS XINNER\r\n"
    "X1 1 2 XINNER\r\n"
    ".ENDS XOUTER\r\n"
    ".model DLAST D\r\n";

class ModelRewrite : public ::testing::Test {
protected:
    // path is just a name at this point; each test writes the file it needs. DefaultModelName and
    // SelectedDevices outlive a test and are emptied, because a leftover default could make a
    // deletion refuse.
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        dir = MakeScratchDir();
        path = ScratchPath(dir, "DIODE.MOD");
        DefaultModelName.clear();
        SelectedDevices = nullptr;
    }
    // A fault left armed would strike the next test's file work. The write permission is given
    // back after the read-only test; for a test that left no file the call fails and nothing
    // depends on it.
    void TearDown() override
    {
        DisarmFileFaults();
        chmod(path.c_str(), 0644);
    }
    // A null text deletes the entry and any other text replaces or appends it. The result is 0 or
    // the string id of the message to show.
    int Replace(const char* name, const char* text) { return ReplaceModelInLibrary(nullptr, name, text, 'D', path.c_str()); }
    // The rewrite builds its copy as MODEL.TMP in the library's folder. It must be gone after each
    // outcome except the read-only one.
    bool TempLeft() const { return FileReadable(ScratchPath(dir, "MODEL.TMP").c_str()); }

    ScriptedSeam* seam = nullptr;
    std::string dir, path;
};

TEST_F(ModelRewrite, ReplacesDeletesAndAppendsOneEntry)
{
    // A comment above an entry goes with it: deleting D1N914 takes "* Diodes" too, and a
    // replacement brings its own. A text of comment lines alone changes the comment and keeps the
    // model. Names compare with their case, and a name not found is appended, or reported when
    // deleting. New text may end its lines in \n or in nothing; it is stored with the file's CR
    // LF.
    struct Case {
        const char* what;
        const char* name;
        const char* text;
        int result;
        std::string after;
    } cases[] = {
        {"replace with its comment", "D1N4148", "*Faster\n.MODEL D1N4148~ D(IS=3n)\n", 0,
         "* Diodes\r\n.MODEL D1N914 D(IS=1n)\r\n*Faster\r\n.MODEL D1N4148~ D(IS=3n)\r\n"
         ".SUBCKT XOUTER 1 2\r\n.SUBCKT XINNER 1 2\r\nR1 1 2 1k\r\n.ENDS XINNER\r\nX1 1 2 XINNER\r\n.ENDS XOUTER\r\n"
         ".model DLAST D\r\n"},
        {"delete takes the comment along", "D1N914", nullptr, 0, kLibrary.substr(std::string("* Diodes\r\n.MODEL D1N914 D(IS=1n)\r\n").size())},
        {"append a new name", "DNEW", ".MODEL DNEW D(IS=4n)", 0, kLibrary + ".MODEL DNEW D(IS=4n)\r\n"},
        {"delete a missing name", "DNONE", nullptr, IDS_MODEL_NOT_IN_SELECTED_FILE, kLibrary},
        {"names compare exactly", "d1n914", nullptr, IDS_MODEL_NOT_IN_SELECTED_FILE, kLibrary},
        {"a nested block goes whole", "XOUTER", nullptr, 0,
         "* Diodes\r\n.MODEL D1N914 D(IS=1n)\r\n*Fast pkg:DO35\r\n.MODEL D1N4148~ D(IS=2.5n\r\n+ RS=0.6)\r\n.model DLAST D\r\n"},
        {"a nested block is replaced whole", "XOUTER", ".SUBCKT XOUTER 1 2\r\nR9 1 2 9\r\n.ENDS XOUTER\r\n", 0,
         "* Diodes\r\n.MODEL D1N914 D(IS=1n)\r\n*Fast pkg:DO35\r\n.MODEL D1N4148~ D(IS=2.5n\r\n+ RS=0.6)\r\n"
         ".SUBCKT XOUTER 1 2\r\nR9 1 2 9\r\n.ENDS XOUTER\r\n.model DLAST D\r\n"},
        {"only the comment", "D1N4148", "*Slow pkg:SOD80\n", 0,
         "* Diodes\r\n.MODEL D1N914 D(IS=1n)\r\n*Slow pkg:SOD80\r\n.MODEL D1N4148~ D(IS=2.5n\r\n+ RS=0.6)\r\n"
         ".SUBCKT XOUTER 1 2\r\n.SUBCKT XINNER 1 2\r\nR1 1 2 1k\r\n.ENDS XINNER\r\nX1 1 2 XINNER\r\n.ENDS XOUTER\r\n"
         ".model DLAST D\r\n"},
        {"its own lines leave it as it was", "D1N4148", "*Fast pkg:DO35\r\n.MODEL D1N4148~ D(IS=2.5n\r\n+ RS=0.6)\r\n", 0,
         kLibrary},
        {"the last entry, without a line end", "DLAST", ".model DLAST D(N=2)", 0,
         kLibrary.substr(0, kLibrary.size() - std::string(".model DLAST D\r\n").size()) + ".model DLAST D(N=2)\r\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from the whole library, so no case depends on the one before.
        WriteBytes(path, kLibrary);
        EXPECT_EQ(c.result, Replace(c.name, c.text)) << c.what;
        // The whole file is compared, which shows damage to neighbouring entries as well.
        EXPECT_EQ(c.after, ReadBytes(path)) << c.what;
        EXPECT_FALSE(TempLeft()) << c.what;
    }
}

// A model of a subcircuit's own is not the file's entry of that name: the
// list shows the one outside, and Delete and Edit reach only that one.
TEST_F(ModelRewrite, AModelInsideASubcircuitIsLeftToIt)
{
    // The subcircuit comes first in the file, so a search by name alone would meet its DMOD before
    // the file's own.
    const std::string inner = ".SUBCKT XOPA 1 2\r\n.MODEL DMOD D(IS=1p)\r\nD1 1 2 DMOD\r\n.ENDS XOPA\r\n";
    const std::string library = inner + ".MODEL DMOD D(IS=1e-14)\r\n";
    WriteBytes(path, library);
    EXPECT_EQ(0, Replace("DMOD", nullptr));
    EXPECT_EQ(inner, ReadBytes(path));
    WriteBytes(path, library);
    EXPECT_EQ(0, Replace("DMOD", ".MODEL DMOD D(IS=2e-14)"));
    EXPECT_EQ(inner + ".MODEL DMOD D(IS=2e-14)\r\n", ReadBytes(path));
    // With just the nested DMOD left, the name counts as missing and the file stays untouched.
    WriteBytes(path, inner);
    EXPECT_EQ(IDS_MODEL_NOT_IN_SELECTED_FILE, Replace("DMOD", nullptr));
    EXPECT_EQ(inner, ReadBytes(path));
}

TEST_F(ModelRewrite, TheDefaultModelIsNotDeleted)
{
    WriteBytes(path, kLibrary);
    // The default is kept without its family letter and here in another case, and still protects
    // D1N4148. This comparison is looser than the one that finds an entry.
    DefaultModelName = "1n4148";
    EXPECT_EQ(IDS_DEFAULT_MODEL_KEPT, Replace("D1N4148", nullptr));
    EXPECT_EQ(kLibrary, ReadBytes(path));
    EXPECT_EQ(0, Replace("D1N914", nullptr)) << "another model can go";
}

TEST_F(ModelRewrite, KeepsBareLineFeeds)
{
    // The file decides the line ends: the CR LF of the new text becomes LF, so the file does not
    // end up with both.
    WriteBytes(path, ".MODEL DA D\n.MODEL DB D\n");
    EXPECT_EQ(0, Replace("DA", ".MODEL DA D(IS=1)\r\n+ N=2\r\n"));
    EXPECT_EQ(".MODEL DA D(IS=1)\n+ N=2\n.MODEL DB D\n", ReadBytes(path));
}

TEST_F(ModelRewrite, ARedirectedEntryIsEditedInItsOwnFile)
{
    // The entry names another file, relative to the library's own folder. There the model is
    // called 1N4148, without the letter D.
    WriteBytes(path, ".MODEL D1N4148 FILE:diodes.lib\r\n");
    const std::string lib = ScratchPath(dir, "diodes.lib");
    WriteBytes(lib, "* vendor\r\n.MODEL 1N4148 D(IS=1n)\r\n.MODEL 1N914 D\r\n");
    // The new model text goes to diodes.lib under the name used there. The text brings no comment,
    // so the vendor line above the old entry goes, while the redirection itself stays as it was.
    EXPECT_EQ(0, Replace("D1N4148", ".MODEL D1N4148 D(IS=2n)\n"));
    EXPECT_EQ(".MODEL D1N4148 FILE:diodes.lib\r\n", ReadBytes(path));
    EXPECT_EQ(".MODEL 1N4148 D(IS=2n)\r\n.MODEL 1N914 D\r\n", ReadBytes(lib));
    EXPECT_EQ(0, Replace("D1N4148", "*Redirected\n")) << "a comment belongs to the redirection";
    EXPECT_EQ("*Redirected\r\n.MODEL D1N4148 FILE:diodes.lib\r\n", ReadBytes(path));
    // This text has a FILE: of its own, so it replaces the redirecting entry. Nothing is written
    // to either library, and other.lib need not exist.
    EXPECT_EQ(0, Replace("D1N4148", "*Elsewhere\n.MODEL D1N4148 FILE:other.lib\n")) << "so is a new redirection";
    EXPECT_EQ("*Elsewhere\r\n.MODEL D1N4148 FILE:other.lib\r\n", ReadBytes(path));
    EXPECT_EQ(".MODEL 1N4148 D(IS=2n)\r\n.MODEL 1N914 D\r\n", ReadBytes(lib));
    EXPECT_EQ(0, Replace("D1N4148", nullptr)) << "deleting removes the redirection itself";
    // The redirection was the file's single entry and its comment goes with it, leaving an empty
    // file and not a missing one.
    EXPECT_EQ("", ReadBytes(path));
}

TEST_F(ModelRewrite, AReadOnlyFileKeepsItsContentAndTheCopyStays)
{
    WriteBytes(path, kLibrary);
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    EXPECT_EQ(IDS_MODEL_FILE_READ_ONLY, Replace("D1N914", nullptr));
    EXPECT_EQ(kLibrary, ReadBytes(path));
    // This failure alone keeps MODEL.TMP. It holds the finished result, here the library without
    // D1N914, so the edit is not lost.
    ASSERT_TRUE(TempLeft());
    EXPECT_EQ(kLibrary.substr(std::string("* Diodes\r\n.MODEL D1N914 D(IS=1n)\r\n").size()),
              ReadBytes(ScratchPath(dir, "MODEL.TMP")));
}

TEST_F(ModelRewrite, EveryFailingFileStepLeavesTheFileWhole)
{
    // Goes through each kind of file step, and within a kind through each time a rewrite performs
    // it, so a step added to the rewrite is tested without a change here.
    for (int step = kFileStepOpen; step < kFileStepCount; ++step) {
        WriteBytes(path, kLibrary);
        // With 0 no step fails and the steps are just counted, which is why this first deletion
        // must succeed. A kind the rewrite does not use counts 0 and skips the inner loop.
        ArmFileFault(step, 0);
        ASSERT_EQ(0, Replace("D1N914", nullptr));
        const long steps = FileStepsCounted(step);
        for (long nth = 1; nth <= steps; ++nth) {
            // Written before the fault is armed, so that the count starts with the rewrite's own
            // steps.
            WriteBytes(path, kLibrary);
            ArmFileFault(step, nth);
            EXPECT_EQ(IDS_MODEL_LIBRARY_UNOPENED, Replace("D1N914", nullptr)) << step << " " << nth;
            // Disarmed before the checks, which read files themselves and would otherwise meet the
            // fault.
            DisarmFileFaults();
            EXPECT_EQ(kLibrary, ReadBytes(path)) << step << " " << nth;
            EXPECT_FALSE(TempLeft()) << step << " " << nth;
        }
    }
}

TEST_F(ModelRewrite, WithoutAFileThereIsNothingToRewrite)
{
    // Neither deleting nor appending creates a library, and the empty folder shows that no
    // temporary copy was started either.
    EXPECT_EQ(IDS_MODEL_LIBRARY_UNOPENED, Replace("D1N914", nullptr));
    EXPECT_EQ(IDS_MODEL_LIBRARY_UNOPENED, Replace("D1N914", ".MODEL D1N914 D\n"));
    EXPECT_TRUE(FolderNames(dir).empty());
}

TEST_F(ModelRewrite, ADamagedFileIsNeitherListedPastTheDamageNorRewritten)
{
    // line counts from 1 and is the place to look: for a missing .ENDS the .SUBCKT left open, not
    // the end of the file.
    struct Case {
        const char* what;
        std::string bytes;
        size_t line;
        int fault;
    } cases[] = {
        {"no .ENDS", ".MODEL D1N914 D\r\n.SUBCKT XA 1\r\nR1 1 0 1\r\n", 2, IDS_MODEL_FAULT_NO_ENDS},
        {"too deep", std::string(".MODEL D1N914 D\r\n") + [] {
             std::string s;
             for (int i = 0; i < 17; ++i) s += ".SUBCKT XN 1\r\n";
             for (int i = 0; i < 17; ++i) s += ".ENDS\r\n";
             return s;
         }(), 18, IDS_MODEL_FAULT_NESTING},
        {"1000 levels", [] {
             std::string s = ".MODEL D1N914 D\n";
             for (int i = 0; i < 1000; ++i) s += ".subckt XN 1\n";
             return s;
         }(), 18, IDS_MODEL_FAULT_NESTING},
        {"a long line", ".MODEL D1N914 D\r\n* " + std::string(1 << 20, 'x') + "\r\n", 2, IDS_MODEL_FAULT_LONG_LINE},
        {"a NUL", [] {
             const char bytes[] = ".MODEL D1N914 D\r\n.MODEL DB D(IS=1\0)\r\n";
             // The length keeps the NUL inside the text and leaves off the terminator the array
             // adds.
             return std::string(bytes, sizeof bytes - 1);
         }(), 2, IDS_MODEL_FAULT_NUL},
    };
    for (const Case& c : cases) {
        LibraryText text;
        ReadLibraryText(c.bytes, &text);
        const ModelFileFault fault = FindModelFileFault(text);
        EXPECT_EQ(c.line, fault.line) << c.what;
        EXPECT_EQ(c.fault, fault.fault) << c.what;
        WriteBytes(path, c.bytes);
        // Deleting and appending are both refused, though D1N914 itself stands before the damage,
        // and the bytes must stay as they were.
        EXPECT_EQ(IDS_MODEL_FILE_DAMAGED, Replace("D1N914", nullptr)) << c.what;
        EXPECT_EQ(IDS_MODEL_FILE_DAMAGED, Replace("DNEW", ".MODEL DNEW D\n")) << c.what;
        EXPECT_EQ(c.bytes, ReadBytes(path)) << c.what;
        // The path is remembered on failure, so that the message shown later can name the file.
        EXPECT_EQ(path, LastModelFilePath) << c.what;
    }
    seam->calls.clear();
    ShowModelFileMessage(nullptr, IDS_MODEL_FILE_DAMAGED);
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find("DIODE.MOD")) << boxes[0].text;
    EXPECT_NE(std::string::npos, boxes[0].text.find("line 2")) << boxes[0].text;
    EXPECT_NE(std::string::npos, boxes[0].text.find("NUL")) << boxes[0].text;
}

TEST_F(ModelRewrite, SoundFilesHaveNoFault)
{
    LibraryText text;
    // An .ENDS without a .SUBCKT leaves nothing open and is accepted.
    ReadLibraryText(kLibrary + ".ENDS stray\r\n", &text);
    EXPECT_EQ(0, FindModelFileFault(text).fault);
}

class DeviceModelKind : public ::testing::Test {
protected:
    // Devices are placed in the circuit's lists, so these must be set up before Device is called.
    void SetUp() override
    {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        SelectedDevices = nullptr;
    }
    // A test may put its own node in SelectedDevices. It is released with free, so it has to come
    // from malloc or calloc, and a null pointer is fine.
    void TearDown() override
    {
        std::free(SelectedDevices);
        SelectedDevices = nullptr;
        FreeCircuitLists();
    }
    // Makes a library entry, places a device from it and gives it the two strings that matter
    // here: the SPICE template and the parameters. The other strings stay empty. The circuit's
    // lists own the result.
    ObjList* Device(const char* name, char letter, const char* spice, const char* parameters)
    {
        ObjLib* entry = AddTestLibEntry(219, name);
        ObjList* device = PlaceLast(entry);
        device->SpiceLetter = letter;
        SetDeviceStrings(device, "", "", "", "", spice, "", parameters, "");
        return device;
    }
};

TEST_F(DeviceModelKind, PolarityLetterAndName)
{
    // The case of the letter gives the polarity for Q and M: upper case is N, lower case P. The
    // model letter is always the capital, while letter keeps the device's own. An alias replaces
    // the device name: "ADLY|Delays" gives what follows the bar, and "QBC547" loses its Q. A
    // resistor has a model when its template contains %m.
    struct Case {
        const char* name;
        char letter;
        const char* spice;
        const char* parameters;
        int result;
        char polarity, modelLetter;
        const char* model;
    } cases[] = {
        {"Diode~", 'D', "", "", 0, 0, 'D', "Diode"},
        {"NPN", 'Q', "", "", 0, 'N', 'Q', "NPN"},
        {"PNP", 'q', "", "", 0, 'P', 'Q', "PNP"},
        {"PMOS", 'm', "", "", 0, 'P', 'M', "PMOS"},
        {"Opamp", 'X', "", "", 0, 0, 'X', "Opamp"},
        {"Switch", 's', "", "", 0, 0, 'S', "Switch"},
        {"Gate", 'A', "", "alias:ADLY|Delays", 0, 0, 'A', "Delays"},
        {"Bjt", 'Q', "", "alias:QBC547", 0, 'N', 'Q', "BC547"},
        {"SemiR", 'R', "%D %1 %2 %m", "", 0, 0, 'R', "SemiR"},
        {"Resistor", 'R', "%D %1 %2 %V", "", IDS_MODEL_NOT_SELECTABLE, 0, 0, ""},
        {"Source", 'V', "", "", IDS_MODEL_NOT_SELECTABLE, 0, 0, ""},
    };
    for (const Case& c : cases) {
        ObjList* device = Device(c.name, c.letter, c.spice, c.parameters);
        // The lookup is given the library entry and not the device, so the strings set on the
        // device have to be copied there first.
        CopyDeviceToLibEntry(device->Lib, device);
        ModelSelectionState selection = {0, 0, ""};
        char name[64] = "";
        char letter = 0;
        EXPECT_EQ(c.result, GetDeviceModelKind(device->Lib, &selection, name, sizeof name, &letter)) << c.name;
        // Without a model kind there are no further results to compare.
        if (c.result) continue;
        EXPECT_EQ(c.polarity, selection.polarity) << c.name;
        EXPECT_EQ(c.modelLetter, selection.letter) << c.name;
        EXPECT_EQ(c.letter, letter) << c.name;
        EXPECT_STREQ(c.model, name) << c.name;
    }
}

TEST_F(DeviceModelKind, WithoutAnEntryTheSelectedDeviceCounts)
{
    ModelSelectionState selection = {0, 0, ""};
    char name[64] = "";
    char letter = 0;
    // Neither an entry nor a selected device leaves nothing to take a model from.
    EXPECT_EQ(IDS_MODEL_NOT_SELECTABLE, GetDeviceModelKind(nullptr, &selection, name, sizeof name, &letter));
    ObjList* device = Device("NPN", 'q', "", "");
    // Allocated with calloc to match the free in TearDown; the fields not set here are zero.
    SelectedDevices = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    SelectedDevices->Item = device;
    EXPECT_EQ(0, GetDeviceModelKind(nullptr, &selection, name, sizeof name, &letter));
    // P although the device is called NPN: the lower-case q decides, not the name.
    EXPECT_EQ('P', selection.polarity);
    EXPECT_EQ('Q', selection.letter);
    EXPECT_STREQ("NPN", name);
}

}  // namespace
