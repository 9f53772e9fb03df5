// CVRT.EXE under Wine: it converts a binary circuit fixture that the test
// writes with the program's codecs, in a folder with a blank in its name,
// and reports to a hidden main frame of class "ZORFERQUILL".
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/binary_circuit_fixture.h"
#include "tests/support/frame_stand_in_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Runs the real converter as a separate process and judges it by the completion codes it sends and
// the files it leaves. Each test writes a binary circuit with WriteOldCircuit, passes a command
// line to RunCvrt and expects exactly one completion: 3901 for a finished conversion, 3900 for a
// refusal. The circuit reaches the converter only through the file on disk, so the lists built in
// the test process are freed before the run.
constexpr DWORD kCompletionWaitMs = 60000;
constexpr DWORD kAfterCompletionMs = 300;

// Runs CVRT with the arguments and collects the completions the stand-in
// frame receives.
std::vector<WPARAM> RunCvrt(const std::string& arguments)
{
    // Wine maps drive Z: to the root of the Unix file system, so the prefix turns the absolute
    // build path into one a Windows process can start.
    const std::string exe = WindowsPath(std::string("Z:") + FQ_CVRT_EXE);
    return RunAndCollectCompletions(exe, arguments, IDM_CONVERT_FAILED, IDM_CONVERT_DONE, kCompletionWaitMs,
                                    kAfterCompletionMs);
}

std::string WriteOldCircuit(const std::string& dir)
{
    InstallScriptedSeam();
    EXPECT_TRUE(InitCircuitLists());
    // MainWindowUi keeps this address beyond the call, so the variable must outlive it.
    static int window;
    MainWindowUi = &window;
    CopyString(DeviceLibRecord.path, (std::string(FQ_TEST_DIST_DIR) + "/DEVICE.LIB").c_str());
    CopyString(UserLibRecord.path, (std::string(FQ_TEST_DIST_DIR) + "/USER.LIB").c_str());
    EXPECT_EQ(nullptr, ReadLibraries(3, &DeviceLibRecord, &UserLibRecord, ObjLibHead));
    // The walk does not stop at a match: each entry named Resistor gets a device with the value
    // 330, which the first test looks for in the converted text.
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, "Resistor") == 0) {
            ObjList* r = NewObject(e, 40, 60, 0);
            SetDeviceStrings(r, "330", "R2", "", "", "", "", "", "");
        }
    const std::string path = ScratchPath(dir, "OLD.CIR");
    EXPECT_TRUE(WriteBinaryCircuitFixture(path, false));
    FreeCircuitLists();
    return path;
}

// The folder name contains a blank, so the path survives as one argument only through the quotes
// added around it.
TEST(CvrtRunTest, ConvertsABinaryCircuitAndReportsDone)
{
    const std::string dir = ScratchPath(MakeScratchDir(), "with blank");
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string binary = WriteOldCircuit(dir);
    const std::vector<WPARAM> completions = RunCvrt("\"" + binary + "\"");
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(1u, completions.size());
    EXPECT_EQ(3901u, completions[0]);
    const std::string text = ReadBytes(ScratchPath(dir, "OLD.CKT"));
    EXPECT_EQ(0u, text.rfind("FerrousQuill Text\r\n", 0));
    EXPECT_NE(std::string::npos, text.find("330"));
}

// Three refusals: a good file whose path lacks quotes, a quoted file cut to 40 bytes, and a good
// quoted path followed by extra text. The good file is used twice to show that the form of the
// command line alone is enough for refusal.
TEST(CvrtRunTest, RefusesWhatItCannotConvert)
{
    const std::string dir = MakeScratchDir();
    const std::string binary = WriteOldCircuit(dir);
    const std::string bytes = ReadBytes(binary);
    const std::string damaged = ScratchPath(dir, "BAD.CIR");
    WriteBytes(damaged, bytes.substr(0, 40));
    const std::string cases[] = {binary, "\"" + damaged + "\"", "\"" + binary + "\" extra"};
    for (const std::string& arguments : cases) {
        const std::vector<WPARAM> completions = RunCvrt(arguments);
        ASSERT_EQ(1u, completions.size()) << arguments;
        EXPECT_EQ(3900u, completions[0]) << arguments;
    }
    // Neither source may have gained a text version with content, whichever way it was refused.
    EXPECT_EQ("", ReadBytes(ScratchPath(dir, "OLD.CKT")));
    EXPECT_EQ("", ReadBytes(ScratchPath(dir, "BAD.CKT")));
}

}  // namespace
