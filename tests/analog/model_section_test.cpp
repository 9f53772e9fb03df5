// The model section of the netlist on a folder of small library files: file
// names, entries and redirections, parameterised copies, nested
// subcircuits, POLY sources and what cannot be found.
#include "analog/model_copy.h"
#include "analog/model_files.h"
#include "analog/model_section.h"
#include "analog/netlist_state.h"
#include "analog/poly_netlist.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "resources/resource_ids.h"
#include "tests/analog/shipped_circuit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes small library files into a scratch folder, runs the model section or one of its helpers
// on them and compares the text, problem mask and message boxes with exact expectations. SetUp
// points both library paths at that folder, so a test has to create its files with File before it
// calls Section. Section takes uses written as "file|entry," with a type letter before each name,
// and returns the bytes of the netlist it wrote. Tests of the lower-level functions load a
// LibraryCache themselves and read through a LibraryFile with its own position.
class ModelSection : public ShippedCircuit {
protected:
    void SetUp() override
    {
        ShippedCircuit::SetUp();
        CopyString(ModelFilePath, ScratchPath(dir, "*.MOD").c_str());
        CopyString(SubcircuitFilePath, ScratchPath(dir, "*.SUB").c_str());
    }
    void File(const char* name, const std::string& text) { WriteBytes(ScratchPath(dir, name), text); }

    // The model section of the used-model list; problems gets the mask.
    std::string Section(const char* used, uint32_t* problems = nullptr)
    {
        // Each call starts from a new state, so neither the problem mask nor the list of used
        // models carries over when a test calls Section twice.
        NetlistState state;
        CopyString(state.usedModels, used);
        const std::string path = ScratchPath(dir, "section.NET");
        EXPECT_EQ(kFileOk, FileCreate(path.c_str()));
        EXPECT_EQ(kFileOk, FileOpen(path.c_str(), &state.file, kFileModeWrite));
        WriteModelSection(state);
        FileClose(state.file);
        if (problems) *problems = state.problemMask;
        // The section can append uses of its own while it copies, so the list is kept for tests to
        // compare with what they passed in.
        usedAfter = state.usedModels;
        return ReadBytes(path);
    }
    std::string usedAfter;
};

// The heading starts with a blank line, and each copied entry brings another "\r\n" in front of
// its description. Expected texts therefore join the two without a separator.
constexpr const char* kHeading = "\r\n* Models/Subcircuits Used:\r\n";

TEST_F(ModelSection, ModelFileNameFollowsTheNameRules)
{
    // This file gives 2N2222 a match under its own name, while 2N3904 and 2N3906 fall back to the
    // files of their type. Other names show the shaping: ABCDEFGHIJ5 keeps seven characters and
    // its last one, op-amp~ loses its punctuation, and a leading quote marks a literal file name.
    File("2N2222.MOD", ".MODEL Q2N2222 NPN\r\n");
    struct Case {
        const char* name;
        char letter;
        int status;
        const char* file;
    } cases[] = {
        {"2N2222", 'Q', 0, "2N2222.MOD"},
        {"2N3904", 'Q', 0, "NPN.MOD"},
        {"2N3906", 'q', 0, "PNP.MOD"},
        {"\"Bjt.lib", 'Q', 0, "BJT.LIB"},
        {"ABCDEFGHIJ5", 'X', 0, "ABCDEFG5.SUB"},
        {"op-amp~", 'X', 0, "OPAMP.SUB"},
        {"~", 'Q', kModelNameEmpty, "*.MOD"},
        {"NOFILE", 'B', kModelNoFile, "NOFILE.MOD"},
    };
    for (const Case& c : cases) {
        // 99 is none of the expected results, so a call that leaves the status unset fails the
        // check.
        int status = 99;
        const std::string path = ModelFileName(c.name, c.letter, &status);
        EXPECT_EQ(c.status, status) << c.name;
        EXPECT_EQ(ScratchPath(dir, c.file), path) << c.name;
    }
}

TEST_F(ModelSection, CopiesAModelFromTheTypeFileWithItsDescription)
{
    // The comment directly above the entry becomes its description, behind the name without its
    // type letter. The text from the semicolon on is dropped along with the blank before it, the
    // '+' line belongs to the model, and the next .MODEL ends the copy.
    File("NPN.MOD", "* defaults {}\r\n*A small NPN\r\n.MODEL QBC547 NPN(BF=100 ; gain\r\n+ IS=1f)\r\n.MODEL QX NPN\r\n");
    // Starting at 1 makes the later check for 0 prove that the mask was really written.
    uint32_t problems = 1;
    EXPECT_EQ(std::string(kHeading) + "\r\n*BC547 A small NPN\r\n.MODEL QBC547 NPN(BF=100\r\n+ IS=1f)\r\n",
              Section("Q2N2222|QBC547,", &problems));
    EXPECT_EQ(0u, problems);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ModelSection, FollowsAFileRedirectionAndKeepsTheFullName)
{
    // The .PARAM line sends the search to Bjt.lib, where the entry is called BC547 without its Q.
    // The netlist must still define QBC547, the name its devices refer to. The description comes
    // from the redirecting file, so "vendor text" must not appear.
    File("2N2222.MOD", "*BC547 from the vendor\r\n.PARAM QBC547 File:Bjt.lib\r\n");
    File("Bjt.lib", "*vendor text\r\n.MODEL BC547 NPN(BF=200)\r\n");
    EXPECT_EQ(std::string(kHeading) + "\r\n*BC547 BC547 from the vendor\r\n.MODEL QBC547 NPN(BF=200)\r\n",
              Section("Q2N2222|QBC547,"));
}

TEST_F(ModelSection, RefusesARedirectionOutOfTheFolder)
{
    File("2N2222.MOD", ".PARAM QBC547 File:..\\x\r\n");
    // The scratch folder itself holds an x with a matching entry. Dropping the "..\" and opening
    // the bare name would therefore succeed and fail this test.
    File("x", ".MODEL BC547 NPN\r\n");
    uint32_t problems = 0;
    const std::string text = Section("Q2N2222|QBC547,", &problems);
    EXPECT_EQ(0x100u, problems);
    EXPECT_NE(std::string::npos, text.find("* (.MODEL  QBC547 is not in the selected model file: "));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("Load Error", Messages()[0].title);
}

TEST_F(ModelSection, CopyReceivesTheLinesInFrontOfTheEntryButItsDescription)
{
    File("LIB.MOD", "*file head\r\n\r\n.MODEL QA NPN\r\n*A's text\r\n.MODEL QB~ PNP\r\n.MODEL QC NPN\r\n");
    LibraryCache cache;
    // The 0 is the starting line. Each search goes on from where the last one stopped, so the
    // order of the calls below matters.
    LibraryFile file{cache.Load(ScratchPath(dir, "LIB.MOD")), 0};
    ASSERT_TRUE(file.IsOpen());
    LibraryEntry entry;
    std::vector<std::string> copy;
    ASSERT_TRUE(FindLibraryEntry(file, &entry, "QB", &copy));
    EXPECT_EQ((std::vector<std::string>{"*file head", "", ".MODEL QA NPN"}), copy) << "blank lines are kept";
    // The '~' behind the name becomes a blank, which with the blank already there makes two, and
    // the entry is found as plain QB.
    EXPECT_EQ(".MODEL QB  PNP", entry.line);
    EXPECT_EQ("*A's text", entry.previous);
    copy.clear();
    // QA exists but lies before the current position, so the search runs to the end of the file
    // and hands over the lines it passed.
    EXPECT_FALSE(FindLibraryEntry(file, &entry, "QA", &copy));
    EXPECT_EQ((std::vector<std::string>{".MODEL QC NPN"}), copy) << "a missing entry copies the rest";
    copy.clear();
    File("2N2222.MOD", "*head\r\n*BC547 from the vendor\r\n.PARAM QBC547 File:Bjt.lib\r\n");
    File("Bjt.lib", "*other\r\n.MODEL BC547 NPN(BF=200)\r\n");
    std::string redirection;
    CopyString(ModelFilePath, ScratchPath(dir, "2N2222.MOD").c_str());
    LibraryFile first{cache.Load(ModelFilePath), 0};
    // The search starts in 2N2222.MOD and ends in Bjt.lib. Neither "*other" from the second file
    // nor the description of the redirecting line may reach the copy.
    LibraryFile found = OpenLibraryEntry(cache, first, &entry, "QBC547", &redirection, 'Q', true, &copy);
    ASSERT_TRUE(found.IsOpen());
    EXPECT_EQ((std::vector<std::string>{"*head"}), copy) << "only the file given is copied";
    // The result is in the form of a used file name: the type letter, then a quote that marks the
    // rest as a literal file name.
    EXPECT_EQ("Q\"Bjt.lib", redirection);
}

TEST_F(ModelSection, DefaultEntryMarkerBecomesABlank)
{
    File("NPN.MOD", ".MODEL QDEF~ NPN(BF=50)\r\n");
    // Without a comment above the entry, the description line still appears, with just the name
    // and a trailing blank.
    EXPECT_EQ(std::string(kHeading) + "\r\n*DEF \r\n.MODEL QDEF  NPN(BF=50)\r\n", Section("QNPN|QDEF,"));
}

TEST_F(ModelSection, ParameterisedUsesGetDefinitionsOfTheirOwn)
{
    // Braces on the first line hold the defaults. Both uses with values get a numbered copy and
    // take IS from the defaults, while the use without values keeps the plain name with BF=10.
    // Values are rewritten as numbers, so 2f comes out as 2E-15.
    File("NPN.MOD", "* {BF=10 IS=2f}\r\n*param npn\r\n.MODEL QP NPN(BF={BF} IS={IS})\r\n");
    const std::string text = Section("QNPN|QP{BF=300},QNPN|QP{BF=400},QNPN|QP,");
    EXPECT_NE(std::string::npos, text.find(".MODEL QP#0 NPN(BF=300 IS=2E-15)\r\n"));
    EXPECT_NE(std::string::npos, text.find(".MODEL QP#1 NPN(BF=400 IS=2E-15)\r\n"));
    EXPECT_NE(std::string::npos, text.find(".MODEL QP NPN(BF=10 IS=2E-15)\r\n"));
}

TEST_F(ModelSection, UnknownParameterCommentsTheLineAndGoesOn)
{
    // The blank line keeps the defaults comment from being taken as the description of QP. NAME
    // has no default, so its line is commented out and followed by the error text, yet the next
    // line still gets IS=1.
    File("NPN.MOD", "* {IS=1}\r\n\r\n.MODEL QP NPN(BF={NAME})\r\n+ IS={IS}\r\n");
    uint32_t problems = 0;
    EXPECT_EQ(std::string(kHeading) + "\r\n*P \r\n*.MODEL QP NPN(BF={NAME})"
                                      "\r\n* Error in preceding PARAM line: No match for parameter in: {NAME}\r\n"
                                      "\r\n+ IS=1\r\n",
              Section("QNPN|QP,", &problems));
    EXPECT_EQ(kProblemParameters, problems);
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("WARNING", Messages()[0].title);
}

TEST_F(ModelSection, TimingAndDataExpressionsMayStayEmptyInTheirModels)
{
    // The same expression without a value is used in two kinds of model: the xsimcode one accepts
    // it and leaves it empty, the NPN one reports a parameter problem.
    File("SIMCODE.MOD", ".MODEL AGATE xsimcode(file={MODEL_PATH}g.scb func=nand {mntymx})\r\n");
    File("NPN.MOD", ".MODEL QP NPN({mntymx})\r\n");
    uint32_t problems = 0;
    const std::string text = Section("ASIM|AGATE,", &problems);
    EXPECT_NE(std::string::npos, text.find(".MODEL AGATE xsimcode(file=" + ScratchPath(dir, "g.scb") + " func=nand )"));
    EXPECT_EQ(0u, problems);
    Section("QNPN|QP,", &problems);
    EXPECT_EQ(kProblemParameters, problems);
}

TEST_F(ModelSection, SubcircuitsCopyTheSubcircuitsTheyUse)
{
    // XINNER is defined inside XAMP, so its .ENDS must not end the copy; only the closing .ENDS
    // gets the name XAMP added. The X1 line uses XBUF, which the section then has to find in the
    // same file.
    File("OPAMP.SUB", "*op amp\r\n.SUBCKT XAMP 1 2 3\r\nE1 3 0 POLY(2) 1 0 2 0 0 1 1\r\n"
                      "X1 1 3 XBUF\r\n.SUBCKT XINNER 1\r\nR1 1 0 1k\r\n.ENDS\r\n.ENDS\r\n"
                      "*buffer\r\n.SUBCKT XBUF 1 2\r\nR1 1 2 1\r\n.ENDS XBUF\r\n");
    uint32_t problems = 1;
    EXPECT_EQ(std::string(kHeading) +
                  "\r\n*AMP op amp\r\n.SUBCKT XAMP 1 2 3\r\n*\r\n*E1 3 0 POLY(2) 1 0 2 0 0 1 1\r\n"
                  "BE1 3 0 V=V(1)+V(2)\r\nX1 1 3 XBUF\r\n.SUBCKT XINNER 1\r\nR1 1 0 1k\r\n.ENDS\r\n.ENDS XAMP\r\n"
                  "\r\n*BUF buffer\r\n.SUBCKT XBUF 1 2\r\nR1 1 2 1\r\n.ENDS XBUF\r\n",
              Section("XOPAMP|XAMP,", &problems));
    EXPECT_EQ(0u, problems);
    // XBUF was added to the list during the copy, under the file of the subcircuit that uses it.
    EXPECT_EQ("XOPAMP|XAMP,XOPAMP|XBUF,", usedAfter);
}

TEST_F(ModelSection, PolyProblemsFollowTheLineAndWarnOnce)
{
    // The polynomial runs over a continuation line: 1, 2 and 3 become the constant, linear and
    // square terms. The IC= value has no place in the result, so a note follows the converted line
    // and the copy goes on to .ENDS.
    File("AMP.SUB", ".SUBCKT XAMP 1 2\r\nE1 2 0 POLY(1) 1 0 1 2\r\n+ 3 IC=1\r\n.ENDS\r\n");
    const std::string text = Section("XAMP|XAMP,");
    EXPECT_NE(std::string::npos,
              text.find("BE1 2 0 V=1+2*V(1)+3*(V(1)^2)\r\n"
                        "* Conversion problem in preceding POLY statement: IC= data not used.\r\n.ENDS XAMP\r\n"));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].text.find("subcircuit: AMP."));
}

TEST_F(ModelSection, WhatCannotBeFoundIsReportedAndTheRestCopied)
{
    File("OPAMP.SUB", ".SUBCKT XAMP 1\r\n.ENDS\r\n");
    File("NPN.MOD", ".MODEL QX NPN\r\n");
    uint32_t problems = 0;
    // The first use names a missing entry and the last a missing file, with a good one between
    // them. A failure must not stop the uses after it.
    const std::string text = Section("XOPAMP|XNONE,QNOPE|QX,BNOFILE|BX,", &problems);
    EXPECT_EQ(0x200u, problems & 0x200u);
    EXPECT_EQ(0x400u, problems & 0x400u);
    EXPECT_NE(std::string::npos,
              text.find("* (.SUBCKT XNONE is not in the selected subcircuit file: " + ScratchPath(dir, "OPAMP.SUB") +
                        ")\r\n"));
    EXPECT_NE(std::string::npos, text.find(".MODEL QX NPN\r\n"));
    // Two uses fail, but a single message box appears, the one for XNONE.
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("SUBCKT XNONE is not in the selected\rsubcircuit file: " + ScratchPath(dir, "OPAMP.SUB"),
              Messages()[0].text);
}

TEST_F(ModelSection, LongLinesAreKeptWhole)
{
    // The complete line is 318 characters long and must come through without being cut or wrapped.
    const std::string parameters(300, 'A');
    File("NPN.MOD", ".MODEL QLONG NPN(" + parameters + ")\r\n");
    EXPECT_NE(std::string::npos, Section("QNPN|QLONG,").find(".MODEL QLONG NPN(" + parameters + ")\r\n"));
}

TEST_F(ModelSection, NameWithoutLettersAsksForTheFileAtOnce)
{
    // An empty answer stands for a cancelled file dialog. It has to be queued before the call that
    // opens the dialog.
    seam->fileAnswers.push_back("");
    LibraryCache cache;
    EXPECT_FALSE(OpenModelFile(cache, &frame, 'Q', "~").IsOpen());
    const std::vector<SeamCall> dialogs = seam->CallsOf(SeamCall::kFileDialog);
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ("Select Model Library File", dialogs[0].text);
}

TEST_F(ModelSection, MissingFileAsksWhetherToLookForIt)
{
    // Answering No ends the search, so the returned file is not open.
    seam->messageAnswers.push_back(kUiIdNo);
    LibraryCache cache;
    EXPECT_FALSE(OpenSubcircuitFile(cache, &frame, "NOSUCH").IsOpen());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].text.find("Could not find the sub-circuit file:"));
}

TEST_F(ModelSection, ConvertPolyNetlistRewritesTheOutputAndNamesEachFailure)
{
    File("in.cir", "title\r\nG2 4 0 POLY(1) 1 2 0.5 -1 2\r\n.END\r\n");
    File("empty.cir", "");
    File("old.cir", "kept\r\n");
    const std::string in = ScratchPath(dir, "in.cir"), out = ScratchPath(dir, "out.cir");
    // The request holds the input and output paths with a tab between them. The second controlling
    // node is 2 and not ground, so the terms use V(1,2), and a G source becomes a current, I=.
    EXPECT_EQ(1, ConvertPolyNetlist((in + "\t" + out).c_str()));
    EXPECT_EQ("title\r\n*\r\n*G2 4 0 POLY(1) 1 2 0.5 -1 2\r\nBG2 4 0 I=0.5-1*V(1,2)+2*(V(1,2)^2)\r\n.END\r\n",
              ReadBytes(out));
    // Input and output are the same path, so the input must have been read before the output is
    // replaced.
    EXPECT_EQ(1, ConvertPolyNetlist((out + "\t" + out).c_str())) << "a file may replace itself";
    const std::string old = ScratchPath(dir, "old.cir");
    struct Case {
        std::string request;
        int result;
    } cases[] = {
        {in, 0},
        {in + "\t", 0},
        {ScratchPath(dir, "none.cir") + "\t" + old, -1},
        {in + "\t" + ScratchPath(dir, "no folder/x.cir"), -2},
        {ScratchPath(dir, "empty.cir") + "\t" + old, -3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, ConvertPolyNetlist(c.request.c_str())) << c.request;
    // Two of the failing requests above name this file as their output.
    EXPECT_EQ("kept\r\n", ReadBytes(old)) << "a failed conversion leaves the output as it was";
    // {X} is not a number and no parameters are given here, so the source cannot be converted.
    File("bad.cir", "title\r\nE1 1 0 POLY(1) 2 0 {X}\r\n");
    EXPECT_EQ(-4, ConvertPolyNetlist((ScratchPath(dir, "bad.cir") + "\t" + out).c_str()));
}

TEST_F(ModelSection, WholeFileModeConvertsEveryPolySource)
{
    File("in.cir", "title\r\nE1 3 0 POLY(2) 1 0 2 0 0 1 1\r\nR1 1 0 1k\r\n.END\r\n");
    LibraryCache cache;
    LibraryFile file{cache.Load(ScratchPath(dir, "in.cir")), 0};
    std::string first;
    // CopyModelText takes the current line as an argument and reads on from the file's position.
    // The title therefore has to be read first and handed over, or it would be missing from the
    // output.
    ASSERT_TRUE(file.ReadLine(&first));
    NetlistState state;
    const std::string path = ScratchPath(dir, "out.cir");
    ASSERT_EQ(kFileOk, FileCreate(path.c_str()));
    ASSERT_EQ(kFileOk, FileOpen(path.c_str(), &state.file, kFileModeWrite));
    // The "?" takes the place of an entry name, and the copy runs to the end of the file instead
    // of stopping after one model.
    EXPECT_EQ(0u, CopyModelText(file, state, "?", first, nullptr, nullptr, nullptr, nullptr));
    FileClose(state.file);
    EXPECT_EQ("title\r\n*\r\n*E1 3 0 POLY(2) 1 0 2 0 0 1 1\r\nBE1 3 0 V=V(1)+V(2)\r\nR1 1 0 1k\r\n.END\r\n",
              ReadBytes(path));
}

}  // namespace
