// CVRT's command line (one quoted path, nothing else) and its conversion of
// a binary circuit file that the test writes with the program's codecs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cvrt/conversion.h"
#include "model/circuit_reader.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/support/binary_circuit_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Checks the converter's argument parser and its file conversion in-process, without starting the
// program. The parser test runs a table of command lines. The conversion tests first call
// WriteOldCircuit, which builds a small circuit in the global lists, writes it as a binary file
// and frees the lists, then pass that file to ConvertCircuitFile and inspect the OLD.CKT beside
// it. The library paths that WriteOldCircuit stores in global records are used again when the
// result is read back.
TEST(CvrtArgumentsTest, TakesExactlyOneQuotedPath) {
    struct Case {
        const char* line;
        const char* path;  // null: refused
    };
    // Blanks inside the quotes belong to the path and blanks around them are dropped, so the
    // second line yields just a.cir. Anything else after the closing quote, a missing quote, an
    // empty path or a tab inside the path is refused.
    const Case cases[] = {
        {"\"C:\\circuits\\old one.cir\"", "C:\\circuits\\old one.cir"},
        {"  \"a.cir\"  ", "a.cir"},
        {"a.cir", nullptr},
        {"\"a.cir\" \"b.cir\"", nullptr},
        {"\"a.cir\" & del x", nullptr},
        {"\"a.cir", nullptr},
        {"\"\"", nullptr},
        {"", nullptr},
        {"\"a\tb.cir\"", nullptr},
    };
    for (const Case& c : cases) {
        char path[64] = "untouched";
        const bool parsed = ParseConverterArguments(c.line, path, sizeof path);
        EXPECT_EQ(c.path != nullptr, parsed) << c.line;
        if (c.path) {
            EXPECT_STREQ(c.path, path) << c.line;
        }
    }
    // The path abcd needs five bytes with its terminator, so a four-byte buffer must lead to
    // refusal and not to a shortened path.
    char small[4];
    EXPECT_FALSE(ParseConverterArguments("\"abcd\"", small, sizeof small));
}

// A circuit of library devices written as a binary file.
std::string WriteOldCircuit(const std::string& dir) {
    InstallScriptedSeam();
    EXPECT_TRUE(InitCircuitLists());
    // Static because MainWindowUi still holds this address after the function returns.
    static int window;
    MainWindowUi = &window;
    CopyString(DeviceLibRecord.path, (std::string(FQ_TEST_DIST_DIR) + "/DEVICE.LIB").c_str());
    CopyString(UserLibRecord.path, (std::string(FQ_TEST_DIST_DIR) + "/USER.LIB").c_str());
    // A null result means success; otherwise the call returns a failure text.
    EXPECT_EQ(nullptr, ReadLibraries(3, &DeviceLibRecord, &UserLibRecord, ObjLibHead));
    ObjLib* resistor = nullptr;
    // The list is a ring closed by its head, so reaching ObjLibHead again ends the walk.
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, "Resistor") == 0) resistor = e;
    EXPECT_NE(nullptr, resistor);
    // One device carries strings that can be searched for in the converted text; the second keeps
    // what NewObject gave it and is there for the device count.
    ObjList* r = NewObject(resistor, 120, 80, 0);
    SetDeviceStrings(r, "4K7", "R9", "", "", "", "", "", "");
    NewObject(resistor, 300, 80, 0);
    const std::string path = ScratchPath(dir, "OLD.CIR");
    EXPECT_TRUE(WriteBinaryCircuitFixture(path, true));
    FreeCircuitLists();
    return path;
}

TEST(CvrtConversionTest, WritesTheTextFormBesideTheBinaryFile) {
    const std::string dir = MakeScratchDir();
    const std::string binary = WriteOldCircuit(dir);
    const std::string folder = std::string(FQ_TEST_DIST_DIR) + "/";
    ASSERT_TRUE(ConvertCircuitFile(folder.c_str(), binary.c_str()));
    const std::string text = ReadBytes(ScratchPath(dir, "OLD.CKT"));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix, including its CR LF line end.
    ASSERT_EQ(0u, text.rfind("FerrousQuill Text\r\n", 0));
    EXPECT_NE(std::string::npos, text.find("4K7"));
    // The copy reads back with both devices.
    FreeCircuitLists();
    // Reading back starts from new lists with the libraries loaded again, so the two devices
    // counted below can come only from the converted file.
    ASSERT_TRUE(InitCircuitLists());
    ASSERT_EQ(nullptr, ReadLibraries(3, &DeviceLibRecord, &UserLibRecord, ObjLibHead));
    ASSERT_TRUE(ReadCircuitFile(nullptr, ScratchPath(dir, "OLD.CKT").c_str(), kReadReplace, false));
    int devices = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) ++devices;
    EXPECT_EQ(2, devices);
    FreeCircuitLists();
}

// Covers two failures, a file cut to its first eighth and a path that was never written. Both must
// return false, and no text may turn up in OLD.CKT.
TEST(CvrtConversionTest, ADamagedFileWritesNothing) {
    const std::string dir = MakeScratchDir();
    const std::string binary = WriteOldCircuit(dir);
    const std::string bytes = ReadBytes(binary);
    WriteBytes(binary, bytes.substr(0, bytes.size() / 8));
    const std::string folder = std::string(FQ_TEST_DIST_DIR) + "/";
    EXPECT_FALSE(ConvertCircuitFile(folder.c_str(), binary.c_str()));
    EXPECT_FALSE(ConvertCircuitFile(folder.c_str(), ScratchPath(dir, "MISSING.CIR").c_str()));
    EXPECT_EQ("", ReadBytes(ScratchPath(dir, "OLD.CKT")));
    FreeCircuitLists();
}

}  // namespace
