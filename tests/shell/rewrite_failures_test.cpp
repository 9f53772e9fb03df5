// Every rewrite of a user's file, failed at each of its steps in turn (each
// open, write, close and rename the file layer counts for it): the old file
// keeps its bytes, no temporary file is left beside it, no file stays open,
// and the caller reports the failure as it always does, by its answer or by
// a message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analog/netlist_writer.h"
#include "library/device_class_tree.h"
#include "library/library_state.h"
#include "model/ascii_library.h"
#include "model/circuit_writer.h"
#include "model/file_layer.h"
#include "model/user_library_writer.h"
#include "shell/hot_keys.h"
#include "shell/program_options.h"
#include "shell/settings_record.h"
#include "tests/analog/shipped_circuit.h"
#include "tests/support/circuit_builder.h"

namespace {

// What a rewrite's caller let the user know.
struct Outcome {
    bool succeeded;
    bool reported;
};

struct RewriteCase {
    const char* name;
    const char* target;            // in the scratch folder
    std::function<void()> prepare;  // makes the inputs, and the old target where it must be real
    std::function<Outcome()> run;
};

class RewriteFailures : public ShippedCircuit {
protected:
    void SetUp() override
    {
        ShippedCircuit::SetUp();
        BuildRcLowPass();
        CopyString(CircuitFileRecord.path, ScratchPath(dir, "rc filter.CKT").c_str());
        CopyString(ProjectFilePath, ScratchPath(dir, "FERQUILL.DAT").c_str());
        CopyString(UserLibRecord.path, ScratchPath(dir, "USER.LIB").c_str());
        CopyString(ProgramFolder, (std::string(FQ_TEST_DIST_DIR) + "/").c_str());
    }
    void TearDown() override
    {
        DisarmFileFaults();
        FreeDeviceMenuTree(&DeviceMenuTree);
        FreeHotKeys();
        OpenMacro = nullptr;
        ProjectFilePath[0] = UserLibRecord.path[0] = ProgramFolder[0] = '\0';
        ShippedCircuit::TearDown();
    }

    std::string Path(const char* name) const { return ScratchPath(dir, name); }

    // A caller that reports by its answer (a failure text or number).
    static Outcome ByAnswer(bool succeeded) { return {succeeded, !succeeded}; }
    // A caller that reports by a message: exactly one.
    Outcome ByMessage(bool succeeded) const { return {succeeded, Messages().size() == 1}; }

    FileRecord Library(const char* name) const
    {
        FileRecord record{};
        CopyString(record.path, Path(name).c_str());
        return record;
    }

    // Saves the open macro (a macro device of its own entry in the RC
    // circuit) into the library of the folder under the name.
    void SaveMacro(const char* libraryName, const char* macroName)
    {
        if (!OpenMacro) OpenMacro = NewObject(AddTestLibEntry(94, "Mac", 2), 0, 0, 0);
        ASSERT_NE(nullptr, OpenMacro);
        FileRecord library = Library(libraryName);
        ASSERT_EQ(nullptr, SaveMacroToUserLib(nullptr, 0, &library, 0, macroName, 0));
    }
};

TEST_F(RewriteFailures, EveryStepOfEveryRewriteFailsSafely)
{
    uint8_t settings[kSettingsRecordSize] = {1, 2, 3};
    const RewriteCase cases[] = {
        {"circuit save", "rc filter.CKT", [] {},
         [] { return ByAnswer(SaveCircuit(nullptr) == nullptr); }},
        {"settings", "FERQUILL.DAT", [] {}, [&] { return ByMessage(WritePreferences(settings, 0) == 1); }},
        {"hot keys", "HOTKEYDB.DAT",
         [] {
             for (const char* text : {"a And", "b Buffer", "7 Seven"}) {
                 const int slot = HotKeySlot(text[0]);
                 HotKeyOverrides[slot] = static_cast<char*>(std::calloc(std::strlen(text) + 1, 1));
                 std::strcpy(HotKeyOverrides[slot], text);
             }
         },
         [&] { return ByAnswer(WriteHotKeyFile(Path("HOTKEYDB.DAT").c_str()) == 1); }},
        {"class tree", "DEVICEDB.DAT",
         [&] {
             // The shipped tree, read before the folder has one of its own.
             DeviceMenuTree = LoadDeviceDatabase(&frame);
             ASSERT_NE(nullptr, DeviceMenuTree);
         },
         [&] { return ByMessage(SaveDeviceDatabase(&frame) == 1); }},
        {"netlist", "rc filter.NET", [] {}, [&] { return ByMessage(WriteSpiceNetlist(&frame, 0, nullptr) == 1); }},
        {"USER.LIB rewrite", "USER.LIB",
         [&] { SaveMacro("USER.LIB", "First"); },
         [&] {
             FileRecord library = Library("USER.LIB");
             return ByAnswer(SaveMacroToUserLib(nullptr, 0, &library, 0, "Second", 1) == nullptr);
         }},
        {"ASCII export", "EXPORT.ASC",
         [&] { SaveMacro("SOURCE.LIB", "Exported"); },
         [&] {
             return ByAnswer(ExportUserLibAscii(nullptr, Path("SOURCE.LIB").c_str(), Path("EXPORT.ASC").c_str()) == 0);
         }},
        {"ASCII import", "IMPORT.LIB",
         [&] {
             SaveMacro("SOURCE.LIB", "Imported");
             ASSERT_EQ(0, ExportUserLibAscii(nullptr, Path("SOURCE.LIB").c_str(), Path("SOURCE.ASC").c_str()));
         },
         [&] {
             return ByAnswer(ImportUserLibAscii(nullptr, Path("SOURCE.ASC").c_str(), Path("IMPORT.LIB").c_str()) == 0);
         }},
    };
    const char* const kStepNames[kFileStepCount] = {"open", "write", "close", "rename"};
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const std::string target = Path(c.target);
        // A target the inputs did not make gets old contents of its own.
        if (!std::filesystem::exists(target)) WriteBytes(target, std::string("old contents of ") + c.name + "\r\n");
        const std::string old = ReadBytes(target);
        const std::vector<std::string> names = FolderNames(dir);

        // A clean run: it succeeds, and tells how many steps of each kind
        // the rewrite takes.
        ClearSeamCalls();
        ArmFileFault(kFileStepOpen, 0);
        const Outcome clean = c.run();
        long counted[kFileStepCount];
        for (int step = 0; step < kFileStepCount; ++step) counted[step] = FileStepsCounted(step);
        DisarmFileFaults();
        ASSERT_TRUE(clean.succeeded);
        EXPECT_FALSE(clean.reported);
        ASSERT_TRUE(old != ReadBytes(target)) << "the rewrite wrote nothing new";
        EXPECT_EQ(names, FolderNames(dir));
        // Every rewrite goes through the layer, up to its one replace.
        EXPECT_GE(counted[kFileStepOpen], 2);
        EXPECT_GE(counted[kFileStepWrite], 1);
        EXPECT_GE(counted[kFileStepClose], 1);
        EXPECT_EQ(counted[kFileStepRename], 1);

        for (int step = 0; step < kFileStepCount; ++step) {
            for (long n = 1; n <= counted[step]; ++n) {
                SCOPED_TRACE(std::string(kStepNames[step]) + " " + std::to_string(n));
                WriteBytes(target, old);
                ClearSeamCalls();
                ArmFileFault(step, n);
                const Outcome failed = c.run();
                DisarmFileFaults();
                EXPECT_FALSE(failed.succeeded);
                EXPECT_TRUE(failed.reported);
                EXPECT_TRUE(old == ReadBytes(target)) << "the old file changed";
                EXPECT_EQ(names, FolderNames(dir));
                for (int slot = 0; slot < kRefNumCount; ++slot) ASSERT_EQ(nullptr, RefNumTable[slot]) << slot;
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
