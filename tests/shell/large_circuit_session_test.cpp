// A user's big board in FERQUILL.EXE: a circuit of 100,000 resistors and
// 200,000 wires, written by this test, opened through the Open dialog and
// saved again with Save. Read beside the shipped library (whose own
// Resistor the devices then are), the saved file holds the same records as
// the file opened: the model writes the same bytes for both (a save's lock
// fields are drawn at random, so both are written with one seed). How long the
// open (from the dialog's OK to the circuit's title) and the save (from the
// command to the file's replacement) took is written to
// large_session_times.txt in the build tree for a reader to compare; it is
// not checked, as a time on a shared machine proves nothing. Photographed
// into the build tree (large_<step>.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "model/circuit_reader.h"
#include "model/circuit_writer.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "tests/support/ferquill_program_win.h"
#include "tests/support/frame_stand_in_win.h"
#include "tests/support/generated_circuits.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/shipped_library_read.h"

namespace {

constexpr int kDevices = 100000;
constexpr int kWires = 200000;

std::string BuildTreePath(const char* name) { return WindowsPath(std::string(FQ_TEST_PICTURE_DIR) + "/" + name); }

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The circuit is made and saved by the same code the program runs, with
// library entries of its own and the program's own colours (a file carries
// its colours, and this process has no others).
bool WriteLargeCircuit(const std::string& path)
{
    InstallHeadlessSeam();
    DefaultElementColors(ElementColors);
    InitCircuitLists();
    BuildGridCircuit(kDevices, kWires);
    CopyString(CircuitFileRecord.path, path.c_str());
    const bool saved = SaveCircuit(nullptr) == nullptr;
    FreeCircuitLists();
    return saved;
}

// What the model writes, with a fixed seed for the lock fields, for the
// file read as the program reads it, behind the shipped library; empty when
// the library or the file cannot be read.
std::string ResavedAsTheProgramReadsIt(const std::string& path, const std::string& resaved)
{
    InitCircuitLists();
    std::string bytes;
    if (!ReadShippedLibraries(FQ_TEST_DIST_DIR)) {
        CopyString(CircuitFileRecord.path, path.c_str());
        ReadCircuit(nullptr, kReadReplace);
        CopyString(CircuitFileRecord.path, resaved.c_str());
        SeedLockField(1);
        if (!SaveCircuit(nullptr)) bytes = FileBytes(resaved);
    }
    FreeCircuitLists();
    DeleteFileA(resaved.c_str());
    return bytes;
}

FILETIME LastWritten(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Waits (bounded) until the file was written after the time given.
bool WaitForRewrite(const std::string& path, const FILETIME& before)
{
    for (int tries = 0; tries < 1200; ++tries) {
        const FILETIME now = LastWritten(path);
        if (CompareFileTime(&before, &now) < 0) return true;
        Sleep(50);
    }
    return false;
}

// Where two texts part, with the lines around it from each, for the message
// of a failed comparison.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at > 60 ? at - 60 : 0;
    return "at byte " + std::to_string(at) + ":\n" + a.substr(from, 120) + "\n---- saved:\n" + b.substr(from, 120);
}

double SecondsSince(ULONGLONG startMs) { return static_cast<double>(GetTickCount64() - startMs) / 1000.0; }

TEST(LargeCircuitSession, OpensAndSavesWithNothingLost)
{
    const std::string path = BuildTreePath("large_session.CKT");
    ASSERT_TRUE(WriteLargeCircuit(path));
    const std::string resaved = BuildTreePath("large_session_model.CKT");
    const std::string expected = ResavedAsTheProgramReadsIt(path, resaved);
    ASSERT_GT(expected.size(), 10'000'000u);

    Program program(FQ_TEST_DIST_DIR, FQ_TEST_PICTURE_DIR, "large");
    ASSERT_TRUE(program.Start());
    PostMessageA(program.frame, WM_COMMAND, IDM_OPEN, 0);
    ASSERT_TRUE(AnswerFileDialog(program.ProcessId(), path)) << "the Open dialog took the name";
    const ULONGLONG openStart = GetTickCount64();
    HWND opened = WaitForCircuitTitled(program.frame, "LARGE_SESSION", 60000);
    const double openSeconds = SecondsSince(openStart);
    if (!opened) program.Photograph("1_not_read");
    ASSERT_NE(nullptr, opened) << "the circuit read carries its name";
    program.circuit = opened;
    Sleep(1000);  // the first paint of every device and wire
    EXPECT_EQ(nullptr, FindDialog(program.ProcessId())) << "the circuit opened without a message";
    EXPECT_TRUE(program.Photograph("1_opened"));

    Sleep(1100);  // a rewrite within the same second must still show
    const FILETIME before = LastWritten(path);
    const ULONGLONG saveStart = GetTickCount64();
    PostMessageA(program.frame, WM_COMMAND, IDM_SAVE, 0);
    ASSERT_TRUE(WaitForRewrite(path, before)) << "Save rewrote the file";
    const double saveSeconds = SecondsSince(saveStart);
    EXPECT_TRUE(program.Photograph("2_saved"));
    const size_t savedSize = FileBytes(path).size();
    const std::string again = ResavedAsTheProgramReadsIt(path, resaved);
    EXPECT_TRUE(expected == again) << "the saved file holds the records opened, but differs "
                                   << FirstDifference(expected, again);
    EXPECT_EQ(0u, program.Stop());
    DeleteFileA(path.c_str());  // 30 MB the build tree need not keep

    const std::string times = std::string(FQ_TEST_PICTURE_DIR) + "/large_session_times.txt";
    if (FILE* out = std::fopen(times.c_str(), "w")) {
        std::fprintf(out, "devices %d wires %d bytes %zu open_s %.3f save_s %.3f\n", kDevices, kWires,
                     savedSize, openSeconds, saveSeconds);
        std::fclose(out);
    }
    std::printf("open %.3f s, save %.3f s\n", openSeconds, saveSeconds);
}

}  // namespace
