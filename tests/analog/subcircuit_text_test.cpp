// The Subcircuit Data editor's text: how a subcircuit is shown, the checks
// of an edited text (5821 to 5824) and its save, which replaces the entry,
// appends a renamed one and writes nothing when nothing changed.
#include "analog/analog_state.h"
#include "analog/subcircuit_text.h"
#include "model/model_state.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two top-level entries, so a save that touched more than XAMP would show up in XBUF. XAMP's name
// carries the '~' of the default, its R1 line is indented, and a whole block XIN is nested in it:
// the first .ENDS met on the way down is XIN's, not the end of XAMP.
const std::string kFile =
    "*Amplifier\r\n"
    ".SUBCKT XAMP~ 1 2 3\r\n"
    "  R1 1 2 1k\r\n"
    ".SUBCKT XIN 1 2\r\n"
    "R2 1 2 2k\r\n"
    ".ENDS XIN\r\n"
    "X1 2 3 XIN\r\n"
    ".ENDS XAMP\r\n"
    ".SUBCKT XBUF 1 2\r\n"
    ".ENDS\r\n";

// What loading XAMP from kFile gives: R1 has lost its indent, the nested XIN is whole, XBUF is
// left out and no line end follows the last .ENDS.
const std::string kShown =
    "*Amplifier\r\n"
    ".SUBCKT XAMP~ 1 2 3\r\n"
    "R1 1 2 1k\r\n"
    ".SUBCKT XIN 1 2\r\n"
    "R2 1 2 2k\r\n"
    ".ENDS XIN\r\n"
    "X1 2 3 XIN\r\n"
    ".ENDS XAMP";

class SubcircuitText : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallScriptedSeam();
        dir = MakeScratchDir();
        // The path variable holds a pattern, not a file; the tests below expect the model's name
        // to take the place of the '*', so that "AMP" reads AMP.SUB.
        CopyString(SubcircuitFilePath, ScratchPath(dir, "*.SUB").c_str());
        path = ScratchPath(dir, "AMP.SUB");
        WriteBytes(path, kFile);
        // With no device selected the lookup falls back to ModelSelection, whose letter and name
        // together make the entry name: 'X' and "AMP" give XAMP.
        SelectedDevices = nullptr;
        ModelSelection = {0, 'X', "AMP"};
        DefaultModelName.clear();
    }
    std::string dir, path;
};

TEST_F(SubcircuitText, ShowsTheEntryWithItsCommentNestedBlocksAndDefault)
{
    std::string text, from;
    ASSERT_EQ(0, LoadSubcircuitText(nullptr, &text, &from));
    EXPECT_EQ(kShown, text);
    EXPECT_EQ(path, from);
    // Without a selected device the model's own name picks the file.
    WriteBytes(ScratchPath(dir, "BUF.SUB"), ".SUBCKT XBUF 1 2\r\n.ENDS\r\n");
    // BUF.SUB has no comment line, so the shown text starts with an empty line in its place, and
    // the bare .ENDS is completed with the entry's name.
    CopyString(ModelSelection.SelectedModelName, "BUF");
    ASSERT_EQ(0, LoadSubcircuitText(nullptr, &text, &from));
    EXPECT_EQ("\r\n.SUBCKT XBUF 1 2\r\n.ENDS XBUF", text);
    // The file exists here but holds no XNONE, and the MISSING case below has no file at all; both
    // give the same result, while an empty name gives one of its own.
    WriteBytes(ScratchPath(dir, "NONE.SUB"), ".SUBCKT XOTHER 1 2\r\n.ENDS\r\n");
    CopyString(ModelSelection.SelectedModelName, "NONE");
    EXPECT_EQ(IDS_MODEL_NOT_FOUND, LoadSubcircuitText(nullptr, &text, &from));
    CopyString(ModelSelection.SelectedModelName, "MISSING");
    EXPECT_EQ(IDS_MODEL_NOT_FOUND, LoadSubcircuitText(nullptr, &text, &from));
    ModelSelection.SelectedModelName[0] = '\0';
    EXPECT_EQ(IDS_MODEL_NOT_SELECTABLE, LoadSubcircuitText(nullptr, &text, &from));
}

TEST_F(SubcircuitText, AModelEntryIsNoSubcircuit)
{
    // The name XAMP matches, but it stands on a .MODEL line. The valid .SUBCKT after it has
    // another name and must not be taken instead.
    WriteBytes(path, ".MODEL XAMP D\r\n.SUBCKT XB 1\r\n.ENDS\r\n");
    std::string text, from;
    EXPECT_EQ(IDS_SUBCKT_INVALID, LoadSubcircuitText(nullptr, &text, &from));
}

TEST_F(SubcircuitText, ATextPastTheLimitIsRefused)
{
    // The body alone grows past the limit, so the entry is too long however its .SUBCKT and .ENDS
    // lines are counted.
    std::string body;
    while (body.size() <= kSubcircuitTextMax) body += "R1 1 2 1k\r\n";
    WriteBytes(path, ".SUBCKT XAMP 1 2\r\n" + body + ".ENDS\r\n");
    std::string text, from;
    EXPECT_EQ(IDS_SUBCKT_LOAD_MEMORY, LoadSubcircuitText(nullptr, &text, &from));
}

TEST_F(SubcircuitText, EditedTextsAreChecked)
{
    // The second row lacks the blank after .SUBCKT and so has no beginning. In the last row the
    // keywords and the .ENDS name match without regard to case, and the name comes back without
    // its '~'.
    struct Case {
        const char* text;
        int result;
        const char* name;
    } cases[] = {
        {"*c\r\nR1 1 2 1\r\n.ENDS XA", IDS_SUBCKT_NO_BEGINNING, ""},
        {".SUBCKTXA 1\n.ENDS XA", IDS_SUBCKT_NO_BEGINNING, ""},
        {".SUBCKT AMP 1 2\r\n.ENDS AMP", IDS_SUBCKT_NAME_NOT_X, ""},
        {".SUBCKT XAMP 1 2\r\nR1 1 2 1", IDS_SUBCKT_NO_ENDING, "XAMP"},
        {".SUBCKT XAMP 1 2\r\n.ENDS XOTHER", IDS_SUBCKT_NO_ENDING, "XAMP"},
        {"\r\n.subckt xamp~ 1 2\r\n.ends XAMP", 0, "xamp"},
    };
    for (const Case& c : cases) {
        std::string name, entry;
        EXPECT_EQ(c.result, CheckSubcircuitText(c.text, &name, &entry)) << c.text;
        // The empty names of the first three rows are placeholders: the name is compared only once
        // the check has got past the .SUBCKT line.
        if (c.result == IDS_SUBCKT_NO_ENDING || c.result == 0) {
            EXPECT_EQ(c.name, name) << c.text;
        }
        if (c.result == 0) {
            // The entry to be stored differs from the typed text: the leading empty line is gone,
            // CR LF has become LF and the last line has gained an LF. The '~' stays, unlike in the
            // name.
            EXPECT_EQ(".subckt xamp~ 1 2\n.ends XAMP\n", entry);
        }
    }
}

TEST_F(SubcircuitText, SavesReplaceAppendOrWriteNothing)
{
    std::string text, from;
    ASSERT_EQ(0, LoadSubcircuitText(nullptr, &text, &from));
    ModelTextChanged = 0;
    // The second argument is the edited text and the third the text as first shown; passing the
    // same one twice is what an unchanged editor does.
    EXPECT_EQ(0, SaveSubcircuitText(nullptr, text, text, from, 'X'));
    EXPECT_EQ(0, ModelTextChanged) << "nothing changed, nothing written";
    EXPECT_EQ(kFile, ReadBytes(path));

    std::string edited = text;
    edited.replace(edited.find("R1 1 2 1k"), 9, "R1 1 2 5k");
    EXPECT_EQ(0, SaveSubcircuitText(nullptr, edited, text, from, 'X'));
    EXPECT_EQ(1, ModelTextChanged);
    std::string expected = kFile;
    // Eleven characters go, two blanks and the nine of the resistor line, because the shown text
    // had already lost the indent. Everything else in the file, XBUF included, must stay byte for
    // byte.
    expected.replace(expected.find("  R1 1 2 1k"), 11, "R1 1 2 5k");
    EXPECT_EQ(expected, ReadBytes(path)) << "the default keeps its '~'";

    std::string renamed = edited;
    // Both names have to change together, as a .ENDS with the old name would be refused with
    // IDS_SUBCKT_NO_ENDING. The edit also drops the '~', so the appended entry is not a second
    // default.
    renamed.replace(renamed.find("XAMP~"), 5, "XAMP2");
    renamed.replace(renamed.rfind("XAMP"), 4, "XAMP2");
    EXPECT_EQ(0, SaveSubcircuitText(nullptr, renamed, text, from, 'X'));
    const std::string after = ReadBytes(path);
    EXPECT_EQ(expected, after.substr(0, expected.size())) << "the old entry stays";
    EXPECT_EQ("*Amplifier\r\n.SUBCKT XAMP2 1 2 3\r\n", after.substr(expected.size(), 33));

    // The checks run on a save too, and their result code is handed back.
    EXPECT_EQ(IDS_SUBCKT_NO_ENDING, SaveSubcircuitText(nullptr, ".SUBCKT XAMP 1\r\n", text, from, 'X'));
}

}  // namespace
