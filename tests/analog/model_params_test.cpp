/*
 * Checks the parameter table of a model from reading to writing: rows are loaded from string
 * resources, a model line is parsed into them, values are edited, and the items are built back
 * into text. Rows are tab-separated fields of name, description and value, with a final * while
 * the value is the default. A list must be filled before a line is parsed into it, since parsing
 * looks for the names of its rows. Values are shown in a rounded form but written back as they
 * were read until edited. Alias models go the same way with rows taken from comments in the
 * library file.
 */
#include "analog/model_params.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/model_param_tables.h"
#include "model/circuit_settings.h"
#include "model/string_table.h"
#include "resources/resource_ids.h"
#include "tests/support/scripted_seam.h"

namespace {

// Loads one string resource; the table rows, family headings and .MODEL templates are reached this
// way by their ids.
std::string Row(int id)
{
    char text[512];
    LoadStringText(id, text, sizeof text);
    return text;
}

// A row without a colon comes back whole, since find then gives npos.
std::string NameOf(const std::string& row) { return row.substr(0, row.find(':')); }

class ModelParams : public ::testing::Test {
protected:
    // ModelTextChanged is raised by edits and ModelClauseText is read when alias rows are filled.
    // Both outlive a test, so they are cleared here, and a new seam starts with no recorded
    // messages.
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        ModelTextChanged = 0;
        ModelClauseText.clear();
    }
    // The list of a family read from one model text.
    ParamList Read(char letter, const char* text)
    {
        // The ids first + 1 to last hold the family's rows, so there are last - first of them. The
        // parser takes the index of the last row instead: 14 for the 15 rows of 'D'.
        int first = 0, last = 0;
        ModelParamRange(letter, &first, &last);
        ParamList list;
        FillModelParamList(&list, first, last);
        ParseModelLine(&list, text, last - first - 1, nullptr);
        return list;
    }
    std::string Items(char letter, const ParamList& list)
    {
        // Uses the same id range as Read, so the list must come from the same letter. The final
        // false asks for the form of a model line; alias clauses are built with true.
        int first = 0, last = 0;
        ModelParamRange(letter, &first, &last);
        return BuildModelText(list, first, last, false);
    }
    // Searches the reference rows, and the index serves list.rows as well because both keep the
    // table's order, with unknown items added after it. A missing name records a failure and gives
    // -1, which the other helpers use as an index unchecked, so pass names the table has.
    int RowIndex(const ParamList& list, const std::string& name)
    {
        for (size_t i = 0; i < list.reference.size(); ++i)
            if (NameOf(list.reference[i]) == name) return static_cast<int>(i);
        ADD_FAILURE() << "no row " << name;
        return -1;
    }
    // Returns the last field together with its tab, as "\t1.752". For a row at its default that
    // field is the star, so use this for rows holding a value of their own.
    std::string ValueOf(const ParamList& list, const std::string& name)
    {
        return list.rows[static_cast<size_t>(RowIndex(list, name))].substr(
            list.rows[static_cast<size_t>(RowIndex(list, name))].rfind('\t', std::string::npos));
    }
    // A final "\t*" marks a row at its default. A value typed or read that differs from the
    // default takes the star away.
    bool Starred(const ParamList& list, const std::string& name)
    {
        const std::string& row = list.rows[static_cast<size_t>(RowIndex(list, name))];
        return row.size() > 2 && row.compare(row.size() - 2, 2, "\t*") == 0;
    }
    // Gathers the message boxes since SetUp. They are not cleared between two reads in one test,
    // so a count of 1 after a second read means that read raised none.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const SeamCall& call : seam->CallsOf(SeamCall::kMessageBox)) texts.push_back(call.text);
        return texts;
    }
    ScriptedSeam* seam = nullptr;
};

// Every family's rows in order, each with the default the simulator itself
// uses ("~": none, it computes or ignores the value; "?": computed), so an
// item equal to it can be left out of the model line.
struct FamilyDefaults {
    // The family letter as ModelParamRange takes it; rows pair a name with its default, in the
    // order of the string ids.
    char letter;
    std::vector<std::pair<const char*, const char*>> rows;
};

// Rows are matched by position, so a row added to the resources needs its entry at the same place
// here. LEN has an empty default, meaning there is none to return to, and RBM's default names
// another parameter, RB.
const std::vector<FamilyDefaults> kSimulatorDefaults = {
    {'C', {{"CJ", "~"}, {"CJSW", "~"}, {"DEFW", "1e-6"}, {"NARROW", "0"}}},
    {'D', {{"IS", "1e-14"}, {"RS", "0"}, {"N", "1"}, {"TT", "0"}, {"CJO", "0"}, {"VJ", "1"}, {"M", "0.5"},
           {"EG", "1.11"}, {"XTI", "3"}, {"KF", "0"}, {"AF", "1"}, {"FC", "0.5"}, {"BV", "~"}, {"IBV", "1e-3"},
           {"TNOM", "27"}}},
    {'J', {{"VTO", "-2"}, {"BETA", "1e-4"}, {"LAMBDA", "0"}, {"RD", "0"}, {"RS", "0"}, {"CGS", "0"}, {"CGD", "0"},
           {"PB", "1"}, {"IS", "1e-14"}, {"B", "1"}, {"KF", "0"}, {"AF", "1"}, {"FC", "0.5"}, {"TNOM", "27"}}},
    {'M', {{"LEVEL", "1"}, {"VTO", "0"},    {"KP", "2e-5"}, {"GAMMA", "0"}, {"PHI", "0.6"},  {"LAMBDA", "0"},
           {"RD", "0"},    {"RS", "0"},     {"CBD", "0"},   {"CBS", "0"},   {"IS", "1e-14"}, {"PB", "0.8"},
           {"CGSO", "0"},  {"CGDO", "0"},   {"CGBO", "0"},  {"RSH", "0"},   {"CJ", "0"},     {"MJ", "0.5"},
           {"CJSW", "0"},  {"MJSW", "0.5"}, {"JS", "?"},    {"TOX", "1e-7"}, {"NSUB", "0"},  {"NSS", "0"},
           {"NFS", "0"},   {"TPG", "1"},    {"XJ", "0"},    {"LD", "0"},    {"UO", "600"},   {"UCRIT", "1e4"},
           {"UEXP", "0"},  {"UTRA", "0"},   {"VMAX", "0"},  {"NEFF", "1"},  {"KF", "0"},     {"AF", "1"},
           {"FC", "0.5"},  {"DELTA", "0"},  {"THETA", "0"}, {"ETA", "0"},   {"KAPPA", "0.2"}, {"TNOM", "27"}}},
    {'O', {{"R", "0"}, {"L", "0"}, {"G", "0"}, {"C", "0"}, {"LEN", ""}, {"REL", "1"}, {"ABS", "1"},
           {"NOSTEPLIMIT", "NO"}, {"LININTERP", "NO"}, {"MIXEDINTERP", "NO"}, {"TRUNCNR", "NO"},
           {"TRUNCDONTCUT", "NO"}}},
    {'Q', {{"IS", "1e-16"}, {"BF", "100"}, {"NF", "1"},    {"VAF", "~"},  {"IKF", "~"},   {"ISE", "0"},
           {"NE", "1.5"},   {"BR", "1"},   {"NR", "1"},    {"VAR", "~"},  {"IKR", "~"},   {"ISC", "0"},
           {"NC", "2"},     {"RB", "0"},   {"IRB", "~"},   {"RBM", "RB"}, {"RE", "0"},    {"RC", "0"},
           {"CJE", "0"},    {"VJE", "0.75"}, {"MJE", "0.33"}, {"TF", "0"}, {"XTF", "0"},   {"VTF", "~"},
           {"ITF", "0"},    {"PTF", "0"},  {"CJC", "0"},   {"VJC", "0.75"}, {"MJC", "0.33"}, {"XCJC", "1"},
           {"TR", "0"},     {"CJS", "0"},  {"VJS", "0.75"}, {"MJS", "0"}, {"XTB", "0"},   {"EG", "1.11"},
           {"XTI", "3"},    {"KF", "0"},   {"AF", "1"},    {"FC", "0.5"}, {"TNOM", "27"}}},
    {'R', {{"TC1", "0"}, {"TC2", "0"}, {"RSH", "~"}, {"DEFW", "1e-6"}, {"NARROW", "0"}, {"TNOM", "27"}}},
    {'S', {{"VT", "0"}, {"VH", "0"}, {"RON", "1"}, {"ROFF", "?"}}},
    {'U', {{"K", "2"}, {"FMAX", "1.0GHz"}, {"RPERL", "1000"}, {"CPERL", "1e-15"}, {"ISPERL", "0"}, {"RSPERL", "0"}}},
    {'W', {{"IT", "0"}, {"IH", "0"}, {"RON", "1"}, {"ROFF", "?"}}},
    {'Z', {{"VTO", "-2"}, {"BETA", "1e-4"}, {"B", "0.3"}, {"ALPHA", "2"}, {"LAMBDA", "0"}, {"RD", "0"}, {"RS", "0"},
           {"CGS", "0"}, {"CGD", "0"}, {"PB", "1"}, {"KF", "0"}, {"AF", "1"}, {"FC", "0.5"}}},
};

TEST_F(ModelParams, EveryRowHasTheSimulatorsNameAndDefault)
{
    int total = 0;
    for (const FamilyDefaults& family : kSimulatorDefaults) {
        int first = 0, last = 0;
        ModelParamRange(family.letter, &first, &last);
        // Must hold before the loop, which reads one string id for each entry; with unequal counts
        // it would run into the template or the next family.
        ASSERT_EQ(static_cast<int>(family.rows.size()), last - first) << family.letter;
        for (size_t i = 0; i < family.rows.size(); ++i) {
            const std::string row = Row(first + 1 + static_cast<int>(i));
            SCOPED_TRACE(row);
            EXPECT_EQ(NameOf(row), family.rows[i].first);
            // The default is the third field, what remains after two are skipped.
            EXPECT_EQ(std::string(SkipTabFields(row.c_str(), 2)), family.rows[i].second);
            // Makes sure the third field exists at all. LEN's default is "", which the line above
            // would also get from a row with too few fields.
            EXPECT_EQ(std::string(SkipTabFields(row.c_str(), 1)).find('\t') != std::string::npos, true);
        }
        EXPECT_FALSE(Row(first).empty());
        // The string after the last row is the family's .MODEL template. rfind from position 0 can
        // match just at the start of the text.
        EXPECT_EQ(Row(last + 1).rfind(".MODEL ", 0), 0u) << family.letter;
        total += last - first;
    }
    // The eleven families have 4, 15, 14, 42, 12, 41, 6, 4, 6, 4 and 13 rows. The sum notices a
    // family dropped from the table above, which the loop would pass over.
    EXPECT_EQ(total, 161);
    // These families come in two polarities, so they have a second heading before the first one
    // and a second template after the N one.
    for (char letter : {'J', 'M', 'Q', 'Z'}) {
        int first = 0, last = 0;
        ModelParamRange(letter, &first, &last);
        EXPECT_NE(Row(first - 1).find("P"), std::string::npos);
        EXPECT_EQ(Row(last + 2).rfind(".MODEL ", 0), 0u);
    }
}

TEST_F(ModelParams, TabFieldsAndRanges)
{
    EXPECT_STREQ(SkipTabFields("a\tb\tc", 0), "a\tb\tc");
    EXPECT_STREQ(SkipTabFields("a\tb\tc", 2), "c");
    // Skipping more fields than the text has ends at its terminator and gives "".
    EXPECT_STREQ(SkipTabFields("a\tb", 5), "");
    // A range is looked for in the description field alone, so the [1,2] after the tab in the
    // unclosed case does not count. Brackets around ordinary words are no range, while [C8] is
    // one. The brackets themselves are not part of the result.
    struct Case {
        const char* row;
        int found;
        const char* range;
    } cases[] = {
        {"RS:\tOhmic resistance [0,]\t0", 1, "0,"},
        {"LEVEL:\tModel index number [1,3]\t1", 1, "1,3"},
        {"NOSTEPLIMIT:\tTimestep not limited [Y/N]\tNO", 1, "Y/N"},
        {"RSHUNT:\tAnalog node resistor to ground value [0=NONE,]\t0.0", 1, "0=NONE,"},
        {"BV:\tReverse breakdown voltage\t~", 0, ""},
        {"X:\tA note [not a range]\t0", 0, ""},
        {"X:\tUnclosed [0,\t[1,2]", 0, ""},
        {"PKG:\tPackage [C8]\tDIP8", 1, "C8"},
    };
    for (const Case& c : cases) {
        // A row without a range must empty the string, not leave the earlier text in it.
        std::string range = "stale";
        EXPECT_EQ(ParseParamRange(&range, c.row), c.found) << c.row;
        EXPECT_EQ(range, c.range) << c.row;
    }
}

TEST_F(ModelParams, ALineShowsItsItemsAndStarsTheRest)
{
    const ParamList list = Read('D', ".MODEL D1N4148 D(IS=2.52n N=1.752)");
    ASSERT_EQ(list.rows.size(), 15u);
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const std::string name = NameOf(list.rows[i]);
        // Each row except the two named in the line is still at its default.
        EXPECT_EQ(Starred(list, name), name != "IS" && name != "N") << list.rows[i];
    }
    EXPECT_EQ(ValueOf(list, "N"), "\t1.752");
    EXPECT_TRUE(Messages().empty());
    // IS comes back as 2.52n, the text that was read, with a blank after each item. Rows at their
    // default are left out, which keeps the line short.
    EXPECT_EQ(Items('D', list), "IS=2.52n N=1.752 ");
}

TEST_F(ModelParams, WholeNamesAndDuplicates)
{
    // The first value of a name stays and the second is reported. RS must not match the start of
    // RSH, whose row keeps its star.
    const ParamList mos = Read('M', ".MODEL MX NMOS(RS=1 RS=2)");
    EXPECT_FALSE(Starred(mos, "RS"));
    EXPECT_TRUE(Starred(mos, "RSH"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Invalid/duplicate parameter name: RS"), std::string::npos);
    EXPECT_EQ(Items('M', mos), "RS=1 ");

    // B=0.3 is the table's default, yet the row has no star because the line gave it. It is still
    // left out when the items are built. BETA must not be taken for B.
    const ParamList mesfet = Read('Z', ".MODEL ZX NMF(B=0.3 BETA=1m)");
    EXPECT_EQ(ValueOf(mesfet, "BETA"), "\t1.000m");
    EXPECT_FALSE(Starred(mesfet, "B"));
    // Still the one message from the first model, so the second was read without complaint.
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Items('Z', mesfet), "BETA=1m ");
}

TEST_F(ModelParams, AValueMustFollowItsName)
{
    // RS is followed by a blank and another name, so N is not taken as its value. The row keeps
    // its default and reading goes on with N=2.
    const ParamList list = Read('D', ".MODEL DX D(RS N=2)");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Value expected after RS parameter."), std::string::npos);
    EXPECT_TRUE(Starred(list, "RS"));
    EXPECT_EQ(ValueOf(list, "N"), "\t2.000");
}

TEST_F(ModelParams, WhatTheTablesDoNotShowIsWrittenBackAsRead)
{
    // TC1 and TC2 have no row in the 'C' table. They are added after its rows, without a reference
    // row, and written back even where the value is 0, since no default is known for them.
    ParamList cap = Read('C', ".MODEL CX7R C(TC1=-0.5m TC2=0)");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(cap.rows.size(), cap.reference.size() + 2);
    EXPECT_EQ(Items('C', cap), "TC1=-0.5m TC2=0 ");

    // ISR has no row, and an expression in braces cannot be shown as a number, so the IS row stays
    // at its default. Both are carried along and written after the table's items. RS keeps its six
    // digits although the list would show fewer, and the "\n+ " reads as a blank.
    ParamList diode = Read('D', ".MODEL DX D(ISR=1p IS={(A*2)} RS=1.23456e-14\n+ N=1.5)");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Starred(diode, "IS"));
    EXPECT_EQ(Items('D', diode), "RS=1.23456e-14 N=1.5 ISR=1p IS={(A*2)} ");
    // An edited value is written as the number it now is.
    ASSERT_EQ(EditModelParamValue(&diode, RowIndex(diode, "RS"), "2").changed, 1);
    // RS was edited and is written from its new value; N and the carried items keep the text they
    // were read with.
    EXPECT_EQ(Items('D', diode), "RS=2 N=1.5 ISR=1p IS={(A*2)} ");
    EXPECT_EQ(ModelTextChanged, 1);
    // A braced value beside a plain one is no second value of the name.
    const ParamList both = Read('D', ".MODEL DX D(IS=1n IS={A})");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Items('D', both), "IS=1n IS={A} ");
    // An unclosed expression takes the rest of its line, and reads back so.
    const ParamList open = Read('D', ".MODEL DX D(N=2 IS={A*(2 \n");
    // The trailing blank and line end are not part of the expression. The one blank after it is
    // the usual one after an item.
    EXPECT_EQ(Items('D', open), "N=2 IS={A*(2 ");
    // Reads the built items again and builds them once more: the text must not change, or each
    // save would alter the entry.
    EXPECT_EQ(Items('D', Read('D', Items('D', open).c_str())), "N=2 IS={A*(2 ");
}

TEST_F(ModelParams, EditingChecksRangesAndDefaults)
{
    // changed counts a real change alone: typing the default over a default gives 0, and so does
    // text that is no number, which is dropped without a message. arg is the limit named in the
    // message, in the list's number form, such as 3.000 for a LEVEL of 4 against [1,3]. A refused
    // edit leaves the row as it was.
    struct Case {
        char letter;
        const char* name;
        const char* typed;
        int changed;
        int message;
        const char* arg;
        const char* shown;  // the row's value field after the edit
    } cases[] = {
        {'D', "BV", "*", 0, 0, "", "\t0.000\t*"},
        {'O', "LEN", "*", 0, IDS_NO_DEFAULT_VALUE, "", "\t0.000\t*"},
        {'D', "RS", "-1", 0, IDS_VALUE_BELOW_MINIMUM, "0.000", "\t0.000\t*"},
        {'M', "LEVEL", "4", 0, IDS_VALUE_ABOVE_MAXIMUM, "3.000", "\t1.000\t*"},
        {'M', "LEVEL", "3", 1, 0, "", "\t3.000"},
        {'D', "RS", "abc", 0, 0, "", "\t0.000\t*"},
        {'D', "RS", "0", 0, 0, "", "\t0.000\t*"},
        {'D', "RS", "  10k  ", 1, 0, "", "\t10.00k"},
        {'O', "NOSTEPLIMIT", "maybe", 0, IDS_FLAG_YES_OR_NO, "", "\tNO\t*"},
        {'O', "NOSTEPLIMIT", "y", 1, 0, "", "\tYES"},
        {'O', "NOSTEPLIMIT", "no", 0, 0, "", "\tNO\t*"},
    };
    for (const Case& c : cases) {
        // An empty line leaves the family's rows at their defaults, the starting point for each
        // case.
        ParamList list = Read(c.letter, "");
        const int index = RowIndex(list, c.name);
        const ParamEdit edit = EditModelParamValue(&list, index, c.typed);
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        EXPECT_EQ(edit.changed, c.changed);
        EXPECT_EQ(edit.message, c.message);
        EXPECT_EQ(edit.arg, c.arg);
        const std::string& row = list.rows[static_cast<size_t>(index)];
        // Cuts from the second tab, so the value is compared together with its star: "\t0.000\t*"
        // at the default and "\t10.00k" after an edit.
        EXPECT_EQ(row.substr(row.find('\t', row.find('\t') + 1)), c.shown);
    }
}

TEST_F(ModelParams, StarRestoresTheDefault)
{
    ParamList list = Read('Q', ".MODEL Q2N3904 NPN(BF=416.4 VAF=74.03)");
    // Typing * drops the value read from the line. BF then equals the default and is no longer
    // written, while VAF stays.
    ASSERT_EQ(EditModelParamValue(&list, RowIndex(list, "BF"), "*").changed, 1);
    EXPECT_TRUE(Starred(list, "BF"));
    EXPECT_EQ(Items('Q', list), "VAF=74.03 ");
}

TEST_F(ModelParams, FlagsAreBareNamesAndDefaultsEmptyParentheses)
{
    // A flag is set by its name alone and shown as YES. It is written as the bare name, and
    // setting it to N, its default, takes it out of the line.
    ParamList line = Read('O', ".MODEL OX LTRA(LEN=1 NOSTEPLIMIT)");
    EXPECT_EQ(ValueOf(line, "NOSTEPLIMIT"), "\tYES");
    EXPECT_EQ(Items('O', line), "LEN=1 NOSTEPLIMIT ");
    ASSERT_EQ(EditModelParamValue(&line, RowIndex(line, "NOSTEPLIMIT"), "N").changed, 1);
    EXPECT_EQ(Items('O', line), "LEN=1 ");

    const ParamList plain = Read('D', ".MODEL DX D()");
    // The template supplies the type word and the letter, so X becomes DX. Without items the
    // parentheses stay, empty.
    EXPECT_EQ(PlainModelEntryText("desc", Row(IDS_MODEL_TEMPLATE_D).c_str(), "X", Items('D', plain)),
              "*desc\n.MODEL DX D()\n");
    // An empty description gives no comment line, and the blank after the last item is removed
    // before the closing parenthesis.
    EXPECT_EQ(PlainModelEntryText("", Row(IDS_MODEL_TEMPLATE_Q_P).c_str(), "Y", "BF=50 "), ".MODEL QY PNP(BF=50)\n");
}

TEST_F(ModelParams, LongItemsAreContinued)
{
    // Eighteen values, each different from its default, so that none is left out and the items
    // outgrow one line.
    const ParamList list = Read('Q', ".MODEL QX NPN(IS=1f BF=200 NF=1.1 VAF=50 IKF=1 ISE=1f NE=2 BR=2 NR=1.1 VAR=9 "
                                     "IKR=1 ISC=1f NC=1.5 RB=3 IRB=1m RBM=1 RE=1 RC=2)");
    const std::string items = Items('Q', list);
    // A continuation line starts with "+ ". The first break has to fall between columns 66 and 79,
    // on an item boundary, since the text must read back.
    const size_t wrap = items.find("\n+ ");
    ASSERT_NE(wrap, std::string::npos);
    EXPECT_GE(wrap, 66u);
    EXPECT_LT(wrap, 80u);
    // The parser takes the items alone, without .MODEL and a name before them. Building again
    // gives the same text, breaks included.
    ParamList again = Read('Q', items.c_str());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Items('Q', again), items);
}

TEST_F(ModelParams, TheOptionsTableKnowsRshunt)
{
    ParamList list;
    // The options use the same code as a model family: IDS_OPTIONS_KEYWORD stands before the first
    // row as a family's heading does.
    FillModelParamList(&list, IDS_OPTIONS_KEYWORD, IDS_SPICE_OPTION_LAST);
    EXPECT_EQ(list.tabStops[1], 240);
    ParseModelLine(&list, "RELTOL=1e-4 RSHUNT=1e9 KEEPOPINFO", IDS_SPICE_OPTION_LAST - IDS_OPTIONS_KEYWORD - 1,
                   nullptr);
    // Cleared so that the build below is what sets it. Building reports in RshuntOptionSet whether
    // RSHUNT was written, and sets it back to 0 when it was not.
    RshuntOptionSet = 0;
    // Items come out in the order of the table and not of the line: RSHUNT was read before
    // KEEPOPINFO and is written after it.
    EXPECT_EQ(BuildModelText(list, IDS_OPTIONS_KEYWORD, IDS_SPICE_OPTION_LAST, false),
              "RELTOL=1e-4 KEEPOPINFO RSHUNT=1e9 ");
    EXPECT_EQ(RshuntOptionSet, 1);
    // A row's index is its id less the heading's id less one.
    ASSERT_EQ(EditModelParamValue(&list, IDS_SPICE_OPTION_RSHUNT - IDS_OPTIONS_KEYWORD - 1, "*").changed, 1);
    EXPECT_EQ(BuildModelText(list, IDS_OPTIONS_KEYWORD, IDS_SPICE_OPTION_LAST, false), "RELTOL=1e-4 KEEPOPINFO ");
    EXPECT_EQ(RshuntOptionSet, 0);
}

// An alias model describes its rows in the file's comments.
constexpr char kAliasFile[] =
    "* Delay lines\r\n"
    "*DLY: Delay Line Parameters\r\n"
    "*dly: TD:|Delay time [0,]|10n\r\n"
    "*DLY: INV:|Inverted output [Y/N]|NO\r\n"
    "*DLY: PKG:|Package name [C8]|DIP8\r\n"
    "*Slow one alias:DLY {TD=20n INV=1} pkg:DIP14\r\n"
    ".PARAM ADLY20\r\n";

TEST_F(ModelParams, AliasRowsComeFromTheFileComments)
{
    std::string row;
    // Index 0 is the title line, 1 is TD and 2 is INV; the bars of the comment become tabs, which
    // gives the row the form of a resource row.
    ASSERT_EQ(ParseModelParamComment(kAliasFile, "DLY", &row, 2), 1);
    EXPECT_EQ(row, "INV:\tInverted output [Y/N]\tNO");
    // PKG at index 3 is the last description, so 4 finds nothing. The name has to match whole: DL
    // does not find the lines of DLY.
    EXPECT_EQ(ParseModelParamComment(kAliasFile, "DLY", &row, 4), 0);
    EXPECT_EQ(ParseModelParamComment(kAliasFile, "DL", &row, 0), 0);

    // XTD has no row and ends in a name that has one; its 5 must not reach TD.
    ModelClauseText = "alias:DLY {TD=20n INV=1 XTD=5}";
    ParamList list;
    std::string title;
    // The result counts the title too, so 4 means three rows. TD is among them although its
    // comment says dly, so the name is compared without regard to case.
    ASSERT_EQ(FillAliasParamList(&list, kAliasFile, "DLY", &title), 4);
    EXPECT_EQ(title, "Delay Line Parameters");
    EXPECT_EQ(list.tabStops[0], 58);
    ASSERT_EQ(list.rows.size(), 3u);
    // TD and INV have their values from the clause, with 1 shown as YES for a flag. PKG is not in
    // the clause and keeps the default from its comment, with the star.
    EXPECT_EQ(list.rows[0], "TD:\tDelay time [0,]\t20.00n");
    EXPECT_EQ(list.rows[1], "INV:\tInverted output [Y/N]\tYES");
    EXPECT_EQ(list.rows[2], "PKG:\tPackage name [C8]\tDIP8\t*");

    // [C8] allows eight characters. SOIC-8-WIDE has eleven and is refused; SO8 fits and makes PKG
    // a written item.
    EXPECT_EQ(EditModelParamValue(&list, 2, "SOIC-8-WIDE").message, IDS_TOO_MANY_CHARACTERS);
    ASSERT_EQ(EditModelParamValue(&list, 2, "SO8").changed, 1);
    // The range 0 to 3 covers the three rows, counted like the string ids of a family. With true,
    // a text value is put in quotes.
    const std::string items = BuildModelText(list, 0, 3, true);
    EXPECT_EQ(items, "TD=20n INV=1 PKG=\"SO8\" ");
    // The new items replace what stood between the braces, and the description before and pkg:
    // after stay. The entry's name gets the letter A.
    EXPECT_EQ(AliasModelEntryText("Slow one alias:DLY {TD=20n INV=1} pkg:DIP14", "DLY", items, "DLY20"),
              "*Slow one alias:DLY {TD=20n INV=1 PKG=\"SO8\"} pkg:DIP14\n.PARAM ADLY20\n");
    // Read back, the quoted text is the row's value again.
    ModelClauseText = "alias:DLY {TD=20n INV=1 PKG=\"SO8\"}";
    FillAliasParamList(&list, kAliasFile, "DLY", &title);
    EXPECT_EQ(list.rows[2], "PKG:\tPackage name [C8]\tSO8");
    // With each row back at its default there are no items, so the clause is written without
    // braces.
    for (int i = 0; i < 3; ++i) EditModelParamValue(&list, i, "*");
    EXPECT_EQ(AliasModelEntryText("", "DLY", BuildModelText(list, 0, 3, true), "D2"), "*alias:DLY\n.PARAM AD2\n");
}

}  // namespace
