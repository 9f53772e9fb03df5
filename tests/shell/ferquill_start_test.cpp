// FERQUILL.EXE started as a user starts it: from its program folder, with
// no modal box in the way, showing the frame, its bars and the circuit window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;

bool VisibleChild(HWND parent, const char* className)
{
    HWND child = FindWindowExA(parent, nullptr, className, nullptr);
    return child && IsWindowVisible(child);
}

TEST(FerquillStart, FrameBarsAndCircuitWindowThenCloseEndsWithZero)
{
    StartedProgram ferquill(kDist, "FERQUILL.EXE", "NoMaximize");
    ASSERT_TRUE(ferquill.Started());

    HWND frame = ferquill.WaitForFrame();
    EXPECT_NE(frame, nullptr);
    if (frame) {
        Sleep(500);  // let the start-up finish painting before looking
        EXPECT_EQ(FindDialog(ferquill.ProcessId()), nullptr);
        HWND circuit = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
        ASSERT_NE(circuit, nullptr);
        char title[64] = {};
        GetWindowTextA(circuit, title, sizeof title);
        EXPECT_EQ(std::string(title).rfind("UNTITLED.CKT", 0), 0u) << title;
        EXPECT_TRUE(IsWindowVisible(circuit));
        EXPECT_TRUE(VisibleChild(frame, "ToolBarxxx"));
        EXPECT_TRUE(VisibleChild(frame, "ToolBigxxx"));
    }
    EXPECT_EQ(ferquill.Close(), 0u);
}

HWND WaitForDialog(DWORD processId)
{
    for (int tries = 0; tries < 100; ++tries) {
        if (HWND box = FindDialog(processId)) return box;
        Sleep(50);
    }
    return nullptr;
}

// An empty circuit with a title, saved as the program saves circuits.
void SaveSmallCircuit(const std::string& path)
{
    InstallScriptedSeam();
    ASSERT_TRUE(InitCircuitLists());
    CopyString(CircuitFileRecord.path, path.c_str());
    CopyString(TitleBlock.Texts[0], "Start-up test");
    ASSERT_EQ(SaveCircuit(nullptr), nullptr);
    FreeCircuitLists();
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length && length < sizeof full ? std::string(full) : path;
}

TEST(FerquillStart, TheCircuitNamedOnTheCommandLineIsRead)
{
    // Only a file that reads as a circuit starts without a box; one of a
    // version no reader knows and a missing one show the reader's own box,
    // so the name reached the reader each time.
    const std::string dir = MakeScratchDir();
    const std::string good = FullPath(ScratchPath(dir, "SMALL.CKT"));
    const std::string damaged = FullPath(ScratchPath(dir, "DAMAGED.CKT"));
    SaveSmallCircuit(good);
    WriteBytes(damaged, "FerrousQuill Text\r\n99\r\n");
    const struct {
        const char* name;
        std::string argument;
        const char* boxTitle;  // null: no box
    } cases[] = {
        {"small circuit", good + " NoMaximize", nullptr},
        {"unknown version", damaged + " NoMaximize", "ERROR"},
        {"missing file, quoted", "\"" + FullPath(ScratchPath(dir, "GONE.ckt")) + "\" NoMaximize", "Load Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram ferquill(kDist, "FERQUILL.EXE", c.argument);
        ASSERT_TRUE(ferquill.Started());
        HWND frame = ferquill.WaitForFrame();
        EXPECT_NE(frame, nullptr);
        if (frame) {
            HWND box = c.boxTitle ? WaitForDialog(ferquill.ProcessId()) : nullptr;
            if (!c.boxTitle) {
                Sleep(1000);  // time for a box to come up if the read failed
                box = FindDialog(ferquill.ProcessId());
            }
            char title[64] = {};
            if (box) GetWindowTextA(box, title, sizeof title);
            if (c.boxTitle) {
                EXPECT_STREQ(title, c.boxTitle);
            } else {
                EXPECT_EQ(box, nullptr) << title;
            }
            if (box) SendMessageA(box, WM_COMMAND, IDOK, 0);
            HWND circuit = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
            EXPECT_NE(circuit, nullptr);
            // The circuit window names the file it shows.
            char caption[160] = {};
            if (circuit) GetWindowTextA(circuit, caption, sizeof caption);
            EXPECT_EQ(std::string(caption).find("SMALL.CKT") != std::string::npos, c.boxTitle == nullptr) << caption;
        }
        EXPECT_EQ(ferquill.Close(), 0u);
    }
}

}  // namespace
