// The check of the simulator's messages after a run, over fixture files of
// each kind of outcome and the user's answers.
#include "analog/simulator_errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/model_state.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Runs CheckSimulatorErrors over files laid out as a simulator run leaves them, and checks its
// result, the box shown, the start of Notepad and which files remain. A table drives the first
// test: each case gets its own folder, circuit path and seam, with the user's answers queued
// before the call. The second test covers a Notepad that fails to start.
bool Exists(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

struct OutcomeCase {
    const char* what;
    // An empty text still makes a file, of no length; both that and a missing file count as a run
    // without messages.
    const char* err;  // null: no file
    bool raw;
    // Passed straight to the check; with 0 no box appears, even for an error or a missing raw
    // file.
    int offer;
    std::vector<int> answers;
    // 1 when the results are to be used, 0 after an error or without a raw file, -1 for warnings
    // the user has not waved through with No.
    int result;
    const char* message;  // start of the one message shown, "" for none
    bool notepad;
    bool rawAfter;
    bool errAfter;  // the error file is kept (with the further messages)
};

// Written as the .SIM file in all cases, the clean ones too. It holds ERROR_AMP, so text copied
// from here must not turn a warning into an error.
const char kSim[] = "Circuit: ERROR_AMP\r\nfull log\r\n";

// An error outranks a warning and costs the raw file, while a warning keeps it. Upper and lower
// case both match, yet the circuit name ERROR_AMP does not count as an error.
const OutcomeCase kCases[] = {
    {"clean", "", true, 1, {}, 1, "", false, true, false},
    {"no error file", nullptr, true, 1, {}, 1, "", false, true, false},
    {"a circuit named ERROR_AMP", "Circuit: ERROR_AMP\r\n", true, 1, {}, 1, "", false, true, false},
    {"error, not offered", "Error: unknown subckt\r\n", true, 0, {}, 0, "", false, false, true},
    {"error, view", "error on line 3\r\n", true, 1, {kUiIdYes}, 0,
     "One or more errors occured", true, false, true},
    {"errors counts as error", "2 errors\r\n", true, 1, {kUiIdNo}, 0, "One or more errors occured",
     false, false, true},
    {"aborted", "simulation aborted\r\n", true, 1, {kUiIdNo}, 0, "One or more errors occured", false,
     false, true},
    {"warning, not offered", "Warning: gmin stepping\r\n", true, 0, {}, -1, "", false, true, true},
    {"warning, no: results used", "warning: x\r\n", true, 1, {kUiIdNo}, 1,
     "One or more warnings occured", false, true, true},
    {"warning, view", "warning: x\r\n", true, 1, {kUiIdYes}, -1, "One or more warnings occured",
     true, true, true},
    {"error after a warning", "warning: x\r\nerror: y\r\n", true, 1, {kUiIdNo}, 0,
     "One or more errors occured", false, false, true},
    {"warning in ERROR_AMP", "warning: bad model in ERROR_AMP\r\n", true, 0, {}, -1, "", false, true,
     true},
    {"missing raw file", "", false, 1, {}, 0, "Can not find the simulation data file:", false, false,
     false},
    {"missing raw file, not offered", "", false, 0, {}, 0, "", false, false, false},
};

TEST(SimulatorErrors, OutcomesGiveTheirResultsMessagesAndFiles)
{
    for (const OutcomeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeScratchDir();
        const std::string circuit = ScratchPath(dir, "amp.CKT");
        const std::string err = ScratchPath(dir, "amp.ERR"), sim = ScratchPath(dir, "amp.SIM");
        const std::string raw = ScratchPath(dir, "amp.RAW");
        // Cases with a null err or with raw false depend on these files being absent.
        std::remove(err.c_str());
        std::remove(raw.c_str());
        CopyString(CircuitFileRecord.path, circuit.c_str());
        if (c.err) WriteBytes(err, c.err);
        WriteBytes(sim, kSim);
        if (c.raw) WriteBytes(raw, "raw");
        ScriptedSeam& seam = InstallScriptedSeam();
        for (int answer : c.answers) seam.messageAnswers.push_back(answer);

        EXPECT_EQ(c.result, CheckSimulatorErrors(c.offer));

        const std::vector<SeamCall> messages = seam.CallsOf(SeamCall::kMessageBox);
        if (c.message[0]) {
            // A failed ASSERT leaves the test at once, which keeps messages[0] from being read out
            // of an empty vector; the cases after it are then not run.
            ASSERT_EQ(1u, messages.size());
            // Position 0 means the box begins with the expected text; what follows it may differ.
            EXPECT_EQ(0u, messages[0].text.find(c.message)) << messages[0].text;
        } else {
            EXPECT_TRUE(messages.empty());
        }
        const std::vector<SeamCall> starts = seam.CallsOf(SeamCall::kStart);
        ASSERT_EQ(c.notepad ? 1u : 0u, starts.size());
        if (c.notepad) {
            EXPECT_EQ("NOTEPAD \"" + err + "\"", starts[0].text);
        }
        EXPECT_EQ(c.rawAfter, Exists(raw.c_str()));
        EXPECT_EQ(c.errAfter, Exists(err.c_str()));
        if (c.errAfter) {
            // The further messages follow, and their own file is gone.
            EXPECT_EQ(std::string(c.err) + kSim, ReadBytes(err));
            EXPECT_FALSE(Exists(sim.c_str()));
        }
    }
}

TEST(SimulatorErrors, NotepadThatCannotStartIsReported)
{
    const std::string dir = MakeScratchDir();
    CopyString(CircuitFileRecord.path, ScratchPath(dir, "amp.CKT").c_str());
    WriteBytes(ScratchPath(dir, "amp.ERR"), "error: x\r\n");
    ScriptedSeam& seam = InstallScriptedSeam();
    seam.messageAnswers.push_back(kUiIdYes);
    // The start of Notepad gives 2, which the check has to treat as a failure. The first box is
    // the question answered with Yes, the second reports the failed start and names the error
    // file, and the result stays 0.
    seam.startResult = 2;
    EXPECT_EQ(0, CheckSimulatorErrors(1));
    const std::vector<SeamCall> messages = seam.CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(0u, messages[1].text.find("Unable to run NOTEPAD.EXE")) << messages[1].text;
    EXPECT_NE(std::string::npos, messages[1].text.find("amp.ERR"));
}

}  // namespace
