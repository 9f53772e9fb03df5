// The start-wait-close helper of the tests that run a program under Wine,
// tried on a stand-in program whose answers the test chooses.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>

#include "tests/support/program_windows_win.h"

namespace {

const char kStubFolder[] = FQ_STUB_DIR;
const char kStub[] = "started_program_stub.exe";

// The path as Windows spells it, to compare: '\' for '/', in one case.
std::string Canonical(std::string path)
{
    // The cast to unsigned char comes first because tolower is undefined for the negative values a
    // plain char can hold. "C:/Stub/" becomes "c:\stub\" here, and the loop below then drops the
    // last backslash.
    for (char& c : path) c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// Looks the process up by its id, so it needs no handle from the helper. An id that can't be
// opened counts as not running.
bool Running(DWORD processId)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return false;
    // A process handle is signalled once the process ends, so a wait of zero that times out means
    // it is still alive.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

TEST(StartedProgram, RunsInTheFolderWithTheArgumentsAndGivesItsExitCode)
{
    StartedProgram stub(kStubFolder, kStub, "frame 7", "StubFrame");
    ASSERT_TRUE(stub.Started());
    HWND frame = stub.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    char title[MAX_PATH] = {};
    GetWindowTextA(frame, title, sizeof title);
    EXPECT_EQ(Canonical(title), Canonical(kStubFolder));
    // The 7 comes from the "frame 7" argument.
    EXPECT_EQ(stub.Close(), 7u);
    EXPECT_EQ(stub.Close(), 7u) << "a second close reports the same";
    EXPECT_FALSE(Running(stub.ProcessId()));
}

TEST(StartedProgram, AProgramThatIgnoresTheCloseIsKilled)
{
    StartedProgram stub(kStubFolder, kStub, "stubborn 0", "StubFrame");
    ASSERT_NE(stub.WaitForFrame(), nullptr);
    EXPECT_EQ(stub.Close(500), StartedProgram::kKilled);
    EXPECT_FALSE(Running(stub.ProcessId()));
}

TEST(StartedProgram, AFrameOfAnotherClassIsNotTakenAndTheProgramStillEnds)
{
    StartedProgram stub(kStubFolder, kStub, "frame 3", "NoSuchFrame");
    ASSERT_TRUE(stub.Started());
    EXPECT_EQ(stub.WaitForFrame(300), nullptr);
    // The result is kKilled and not the 3 of the arguments, since no frame was found.
    EXPECT_EQ(stub.Close(300), StartedProgram::kKilled);
    EXPECT_FALSE(Running(stub.ProcessId()));
}

TEST(StartedProgram, LeavingTheTestClosesTheProgram)
{
    // Declared outside the block because the id is needed after the helper is destroyed.
    DWORD processId = 0;
    {
        StartedProgram stub(kStubFolder, kStub, "frame 0", "StubFrame");
        ASSERT_NE(stub.WaitForFrame(), nullptr);
        processId = stub.ProcessId();
    }
    // Nothing called Close, so the destructor alone must have ended the process.
    EXPECT_FALSE(Running(processId));
}

TEST(StartedProgram, AMissingProgramDoesNotStart)
{
    StartedProgram missing(kStubFolder, "NO_SUCH_PROGRAM.EXE", "", "StubFrame");
    EXPECT_FALSE(missing.Started());
    // Both calls must also return when nothing was started.
    EXPECT_EQ(missing.WaitForFrame(), nullptr);
    EXPECT_EQ(missing.Close(), StartedProgram::kNotStarted);
}

}  // namespace
