// The rows of the model list: names without their letter, comments with
// their markers, defaults, "pkg:" variants, the family filter, nested
// subcircuits skipped whole and damaged files listed up to the damage.
#include "analog/analog_state.h"
#include "analog/model_list.h"
#include "analog/model_rewrite.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Runs one file's bytes through the reader and the lister. The lister's own result goes to sound
// and the tab stop to tabStop, where the caller gave a place for them.
Rows List(const std::string& bytes, char letter, char polarity, bool* sound = nullptr, int* tabStop = nullptr)
{
    LibraryText text;
    ReadLibraryText(bytes, &text);
    ModelListRows rows;
    const bool ok = ListModelEntries(text, letter, polarity, &rows);
    if (sound) *sound = ok;
    if (tabStop) *tabStop = rows.tabStop;
    return rows.rows;
}

TEST(ModelList, NamesCommentsAndTheDefault)
{
    DefaultModelName = "stale";
    int tabStop = 0;
    // The ~ marks the default: it is taken off the row, and the name is kept in DefaultModelName
    // without its letter D.
    EXPECT_EQ((Rows{"1N4148\t*Fast pkg:DO35", "1N914"}),
              List("*Fast pkg:DO35\r\n.MODEL D1N4148~ D(IS=2.5n)\r\n.MODEL D1N914 D(IS=1n)\r\n", 'D', 0, nullptr,
                   &tabStop));
    EXPECT_EQ("1N4148", DefaultModelName);
    // The longest name, 1N4148, has six characters; five units for each and five more give 35.
    EXPECT_EQ(5 * 6 + 5, tabStop);
    List(".MODEL D1N914 D\r\n", 'D', 0);
    EXPECT_EQ("", DefaultModelName) << "each listing starts without a default";
}

TEST(ModelList, EachFamilyAndMode)
{
    // The first comment belongs to Q2N3904 alone, so Q2N3906 shows none. qlower is not listed
    // because its letter is in lower case. QINNER and QDEEP lie inside XAMP, whose block ends at
    // its own .ENDS and not at the one closing XDEEP.
    const std::string file =
        "* small signal\n"
        ".MODEL Q2N3904 NPN(BF=300)\n"
        ".MODEL Q2N3906 PNP(BF=200)\n"
        ".model qlower NPN\n"
        ".MODEL D1N914 D\n"
        "*DLY: delays\n"
        ".PARAM ADLY1 1n\n"
        ".PARAM XPAR 2\n"
        ".SUBCKT XAMP 1 2\n"
        ".MODEL QINNER NPN\n"
        ".SUBCKT XDEEP 1\n"
        ".MODEL QDEEP NPN\n"
        ".ENDS\n"
        ".ENDS XAMP\n"
        "*Buffer\n"
        ".SUBCKT XBUF 1 2\n"
        ".ENDS XBUF\n";
    // Entries with the letters A and X follow in each family, marked p and x. Without a comment an
    // X entry reads "Subcircuit"; a commented one has the * marker when X itself is the family
    // listed.
    struct Case {
        const char* what;
        char letter, polarity;
        Rows rows;
    } cases[] = {
        {"NPN: type words beginning with N", 'Q', 'N',
         {"2N3904\t* small signal", "DLY1\tp DLY: delays", "PAR\tx Subcircuit", "AMP\tx Subcircuit", "BUF\tx Buffer"}},
        {"PNP", 'Q', 'P', {"2N3906", "DLY1\tp DLY: delays", "PAR\tx Subcircuit", "AMP\tx Subcircuit", "BUF\tx Buffer"}},
        {"diodes", 'D', 0, {"1N914", "DLY1\tp DLY: delays", "PAR\tx Subcircuit", "AMP\tx Subcircuit", "BUF\tx Buffer"}},
        {"subcircuits", 'X', 0, {"DLY1\tp DLY: delays", "PAR\tx Subcircuit", "AMP\tx Subcircuit", "BUF\t*Buffer"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rows, List(file, c.letter, c.polarity)) << c.what;
}

TEST(ModelList, TwoPackageClausesGiveTwoRows)
{
    EXPECT_EQ((Rows{"1N4148\t*Fast pkg:DO35", "1N4148\t*Fast pkg:SOD80"}),
              List("*Fast pkg:DO35 pkg:SOD80\n.MODEL D1N4148 D\n", 'D', 0));
}

TEST(ModelList, ADamagedFileListsWhatPrecedesTheDamage)
{
    bool sound = true;
    // XA is never closed, so the model after it cannot be told from one inside the subcircuit, and
    // the listing ends before XA.
    EXPECT_EQ((Rows{"1N914"}), List(".MODEL D1N914 D\n.SUBCKT XA 1\n.MODEL D1N4148 D\n", 'D', 0, &sound));
    EXPECT_FALSE(sound);
    // The length is given because the string would otherwise end at the NUL. 40 bytes reach
    // through the D of DB, leaving off just the last line feed. The line holding the NUL is not
    // listed either.
    const std::string nul(".MODEL D1N914 D\n.MODEL DA D\0\n.MODEL DB D\n", 40);
    EXPECT_EQ((Rows{"1N914"}), List(nul, 'D', 0, &sound));
    EXPECT_FALSE(sound);
}

TEST(ModelList, RowNamesAndClauses)
{
    // The clause is the type: or alias: part up to pkg:, braces included. The marker is the
    // character after the tab, or NUL when the row is a bare name.
    struct Case {
        const char* row;
        const char* name;
        const char* clause;
        char marker;
    } cases[] = {
        {"1N4148\t*Fast pkg:DO35", "1N4148", "", '*'},
        {"74LS00\t*Nand type:digital pkg:DIP14", "74LS00", "type:digital", '*'},
        {"DLY\tp alias:DLY {TD=1n} pkg:SO8", "DLY", "alias:DLY {TD=1n}", 'p'},
        {"1N914", "1N914", "", '\0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, ModelRowName(c.row)) << c.row;
        EXPECT_EQ(c.clause, ModelRowClause(c.row)) << c.row;
        EXPECT_EQ(c.marker, ModelRowMarker(c.row)) << c.row;
    }
}

}  // namespace
