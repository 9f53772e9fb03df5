// The netlist's translation into one self-contained deck: the hostile
// netlists are refused, only the cards of a circuit pass, and every line
// of the deck knows where it came from.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "tests/zephran/deck_tables.h"
#include "zephran/dot_cards.h"
#include "zephran/netlist_translate.h"

namespace {

// A fake disk for includes: the netlist in C:\work\net, the raw file in
// C:\work\raw; a mapper that turns C:\ into /c/.
struct FakeFiles {
    // Reader looks paths up exactly as stored, so a key needs the full Windows spelling: drive,
    // backslashes and matching case.
    std::map<std::string, std::string> files;
    // Drops the first three characters and flips the slashes, so C:\data\wave.txt becomes
    // /c/data/wave.txt. The path must hold at least three characters, or substr throws; the drive
    // letter itself is not looked at.
    PathMapper mapper = [](const std::string& w, std::string* u) {
        std::string p = "/c/" + w.substr(3);
        for (char& ch : p) {
            if (ch == '\\') ch = '/';
        }
        *u = p;
        return true;
    };
    // The lambda holds this, so a FakeFiles must stay where it was built: the reader of a copy
    // would still search the files of the first object. A path that is not stored returns false
    // and leaves contents untouched.
    FileReader reader = [this](const std::string& path, std::string* contents) {
        auto it = files.find(path);
        if (it == files.end()) return false;
        *contents = it->second;
        return true;
    };
    // The netlist's folder is given without a closing backslash. A relative include such as
    // models.lib is looked up as C:\work\net\models.lib.
    TranslatedNetlist Translate(const std::string& text)
    {
        return TranslateNetlist(text, "C:\\work\\net", mapper, reader);
    }
};

std::string Upper(std::string text)
{
    // std::toupper is undefined for negative values, hence the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string WindowsName(std::string name)
{
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

TEST(ZephranTranslate, EveryHostileNetlistIsRefused)
{
    for (const decks::Hostile& h : decks::HostileDecks()) {
        // A new disk for each deck, so that an include cannot be met by a file left over from the
        // deck before.
        FakeFiles disk;
        for (const decks::File& f : h.files) {
            const char* dir = f.folder == decks::kNetlistFolder ? "C:\\work\\net\\" : "C:\\work\\raw\\";
            disk.files[dir + WindowsName(f.name)] = f.text;
        }
        const TranslatedNetlist t = disk.Translate(decks::WithFolders(h.netlist, "C:\\work\\net\\", "/c/work/net/"));
        EXPECT_TRUE(t.refused) << h.what;
        // A refusal must leave no text at all, so that a caller cannot run half a deck.
        EXPECT_TRUE(t.text.empty()) << h.what;
        EXPECT_NE(t.refusal.find(h.refusal), std::string::npos) << h.what << ": " << t.refusal;
        // rfind with position 0 can match only at the start, which makes this a prefix test: the
        // refusal has to open with its line.
        EXPECT_EQ(t.refusal.rfind("line ", 0), 0u) << h.what << ": " << t.refusal;
    }
}

TEST(ZephranTranslate, OnlyTheCardsOfACircuitPass)
{
    const char* allowed[] = {".ac", ".dc", ".disto", ".noise", ".op", ".pss", ".pz", ".sens", ".sp", ".tf",
                             ".tran", ".four", ".fourier", ".meas", ".measure", ".plot", ".print", ".probe",
                             ".save", ".width", ".model", ".subckt", ".ends", ".csparam", ".func", ".global",
                             ".param", ".temp", ".opt", ".option", ".options", ".ic", ".nodeset", ".if",
                             ".elseif", ".else", ".endif", ".title", ".end"};
    for (const char* card : allowed) {
        // Three forms of each card: followed by an argument, indented with nothing after it, and
        // in capitals with a parenthesis directly behind. For .ac these are ".ac x", "  .ac" and
        // ".AC(1)".
        for (const std::string& line : {std::string(card) + " x", "  " + std::string(card), Upper(card) + "(1)"}) {
            EXPECT_EQ(JudgeLine(line, false).kind, LineKind::kAllowed) << line;
        }
    }
    // Names are compared whole: .tranx is refused although it begins with .tran. The last entry
    // shows that neither a tab nor capitals hide a card.
    const char* refused[] = {".control", ".endc", ".osdi x.osdi", ".pre_osdi x", ".controlx", ".tranx 1 2",
                             ".endl", ".shell", ".newcard", "\t.CONTROL"};
    for (const char* line : refused) {
        const LineVerdict v = JudgeLine(line, false);
        EXPECT_EQ(v.kind, LineKind::kRefused) << line;
        // The reason must quote the card as written, checked by its first four characters after
        // the indent: "\t.CONTROL" looks for ".CON", capitals kept.
        EXPECT_NE(v.reason.find(SkipCardIndent(line).substr(0, 4)), std::string::npos) << v.reason;
    }
    struct Case {
        // A std::string and not a char pointer, because one case holds a zero byte, at which a C
        // string would end.
        std::string line;
        // Whether the line opens the netlist. The same *ng_script is refused there and a plain
        // comment further down.
        bool first;
        LineKind kind;
    };
    // The dot or star that opens a line decides, not the words in it: "shell touch x" and "+
    // .control" are plain. The last case passes its length, 8, because without it the string would
    // stop after "R1 1 0" and lose the zero byte under test.
    const Case cases[] = {
        {"*ng_script", true, LineKind::kRefused},   {"*NG_SCRIPTX", true, LineKind::kRefused},
        {"*ng_script", false, LineKind::kComment},  {" *# echo", false, LineKind::kRefused},
        {"* .control", false, LineKind::kComment},  {".incl x", false, LineKind::kInclude},
        {"\r\v.LIBRARY x y", false, LineKind::kInclude}, {"R1 shell 0 1k", false, LineKind::kPlain},
        {"shell touch x", false, LineKind::kPlain}, {"+ .control", false, LineKind::kPlain},
        {std::string("R1 1 0\0x", 8), false, LineKind::kRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(JudgeLine(c.line, c.first).kind, c.kind) << c.line;
}

TEST(ZephranTranslate, IncludesBecomeTheirTextAndKeepTheirLines)
{
    FakeFiles disk;
    // Two sections define the same q1, so taking the wrong one would show as pnp in the deck. The
    // include inside tt adds a second level of nesting.
    disk.files["C:\\work\\net\\models.lib"] = "* models\n.lib tt\n.model q1 npn\n.include deeper.inc\n.endl\n"
                                              ".lib ff\n.model q1 pnp\n.endl\n";
    disk.files["C:\\work\\net\\deeper.inc"] = ".model d1 d\n";
    disk.files["C:\\lib\\my parts\\cap.inc"] = "C9 2 0 1p\n";
    // The card asks for TT while the file says tt, so section names must match without regard to
    // case. The second include has a blank in its quoted path.
    const TranslatedNetlist t = disk.Translate("Circuit: t\n.LIB \"models.lib\" TT\n"
                                               ".include \"C:\\lib\\my parts\\cap.inc\"\nR1 1 0 1k\n.end\n");
    ASSERT_FALSE(t.refused) << t.refusal;
    // An include card stays as a comment with its text below it. The .lib and .endl lines around
    // the chosen section, and whatever lies outside it, leave no line in the deck.
    EXPECT_EQ(t.text,
              "Circuit: t\n*.LIB \"models.lib\" TT\n.model q1 npn\n*.include deeper.inc\n.model d1 d\n"
              "*.include \"C:\\lib\\my parts\\cap.inc\"\nC9 2 0 1p\nR1 1 0 1k\n.end\n");
    ASSERT_EQ(t.origins.size(), 9u);
    const char* names[] = {"1", "2", "2 (line 3 of C:\\work\\net\\models.lib)",
                           "2 (line 4 of C:\\work\\net\\models.lib)", "2 (line 1 of C:\\work\\net\\deeper.inc)", "3",
                           "3 (line 1 of C:\\lib\\my parts\\cap.inc)", "4", "5"};
    for (int line = 1; line <= 9; ++line) EXPECT_EQ(NetlistLineName(t, line), names[line - 1]) << line;
    // Past the last origin the deck's own number is returned, without reading beyond the list.
    EXPECT_EQ(NetlistLineName(t, 10), "10");
}

TEST(ZephranTranslate, IncludeProblemsNameTheFileAndLine)
{
    FakeFiles disk;
    disk.files["C:\\work\\net\\lib.lib"] = ".lib a\n.model x d\n";
    disk.files["C:\\work\\net\\whole.inc"] = ".lib a\n.model x d\n.endl\n";
    // Includes itself, so only the limit on nesting ends it.
    disk.files["C:\\work\\net\\loop.inc"] = "* again\n.include loop.inc\n";
    struct Case {
        const char* card;
        const char* refusal;
    };
    const Case cases[] = {
        {".include \"open.inc", "line 3: the quote of the file name is not closed"},
        {".include", "line 3: the include card names no file"},
        {".inc ;x", "line 3: the include card names no file"},
        {".lib lib.lib", "line 3: the library card names no section"},
        {".lib lib.lib b", "line 3: the library C:\\work\\net\\lib.lib has no section b"},
        {".lib lib.lib a", "line 3: the section a of C:\\work\\net\\lib.lib has no .endl"},
        {".include whole.inc", "line 3 (line 1 of C:\\work\\net\\whole.inc): the library card names no section"},
        {".include absent.inc", "line 3: the included file cannot be read: C:\\work\\net\\absent.inc"},
        {".include loop.inc", "line 3 (line 2 of C:\\work\\net\\loop.inc): includes are nested deeper than 8"},
        {".include /etc/x", "line 3: an include may not name a Unix path"},
        {".include \\x.inc", "line 3: an include may not name a Unix path or a path without its drive"},
        {".include //host/x", "line 3: an include may not name a network path"},
    };
    for (const Case& c : cases) {
        const TranslatedNetlist t = disk.Translate(std::string("Circuit: t\nR1 1 0 1k\n") + c.card + "\n.end\n");
        EXPECT_TRUE(t.refused) << c.card;
        // Only the start is compared, so an expected text may stop before the end of the message,
        // as the one for /etc/x may.
        EXPECT_EQ(t.refusal.rfind(c.refusal, 0), 0u) << c.card << ": " << t.refusal;
    }
}

TEST(ZephranTranslate, TitleMayHoldTheWordsButNotAScriptMark)
{
    FakeFiles disk;
    // The first line is the title, so a card name or a Windows path in it is neither refused nor
    // mapped.
    const TranslatedNetlist t =
        disk.Translate("Circuit: C:\\shell\\.control ERROR_AMP filesource.CKT\nR1 1 0 1k\n.end\n");
    EXPECT_FALSE(t.refused) << t.refusal;
    EXPECT_EQ(t.text.rfind("Circuit: C:\\shell\\.control ERROR_AMP filesource.CKT\n", 0), 0u);
    EXPECT_TRUE(disk.Translate("*ng_script\nshell ls\n").refused);
}

TEST(ZephranTranslate, DialectIsMappedAndEveryLineKeepsItsPlace)
{
    FakeFiles disk;
    const std::string netlist =
        "Circuit: C:\\a b\\rc.CKT\r\n"
        "A1 [1 ] [2 ] adc_mod\r\n"
        ".model adc_mod xadc\r\n"
        ".MODEL dac_mod XDAC\r\n"
        ".model dav_mod xdav\r\n"
        "V2 3 0 PWL file=C:\\data\\wave.txt\r\n"
        ".PROBE\r\n"
        ".PROBE V(1)\r\n"
        "*PLOT TRAN 0 5 A=V(2)|2 B=@r1[i]\r\n"
        "*BKGND=RGB 255 255 192\r\n"
        "*MONO\r\n"
        "*STOP-WHEN-DONE\r\n"
        "*BINARY RAW FILE\r\n"
        "* Selected Circuit Analyses :\r\n"
        ".TRAN 1u 1m\r\n"
        ".end\r\n";
    const TranslatedNetlist t = disk.Translate(netlist);
    ASSERT_FALSE(t.refused) << t.refusal;
    // Sixteen lines go in and sixteen come out, which keeps line numbers valid. That is why the
    // bare .PROBE becomes a comment instead of vanishing. The carriage returns are dropped, file=
    // gets the mapped path, and xdac and xdav both end as the same dac_bridge.
    EXPECT_EQ(t.text,
              "Circuit: C:\\a b\\rc.CKT\n"
              "A1 [1 ] [2 ] adc_mod\n"
              ".model adc_mod adc_bridge(in_low=0.8 in_high=2.0)\n"
              ".model dac_mod dac_bridge(out_low=0.0 out_high=5.0)\n"
              ".model dav_mod dac_bridge(out_low=0.0 out_high=5.0)\n"
              "V2 3 0 PWL file=/c/data/wave.txt\n"
              "*.PROBE\n"
              ".PROBE V(1)\n"
              "*PLOT TRAN 0 5 A=V(2)|2 B=@r1[i]\n"
              "*BKGND=RGB 255 255 192\n"
              "*MONO\n"
              "*STOP-WHEN-DONE\n"
              "*BINARY RAW FILE\n"
              "* Selected Circuit Analyses :\n"
              ".TRAN 1u 1m\n"
              ".end\n");
    // These settings are read from the star lines, which still remain in the deck as comments.
    const SteeringOptions& s = t.steering;
    EXPECT_TRUE(s.binaryRaw);
    EXPECT_TRUE(s.mono);
    EXPECT_TRUE(s.stopWhenDone);
    ASSERT_TRUE(s.hasBackground);
    EXPECT_EQ(s.background[2], 192);
    ASSERT_EQ(s.plots.size(), 1u);
    EXPECT_EQ(s.plots[0].analysis, "TRAN");
    // In "*PLOT TRAN 0 5 A=V(2)|2" the 5 is the maximum, and the number after the bar becomes the
    // entry's third value.
    EXPECT_DOUBLE_EQ(s.plots[0].maximum, 5.0);
    ASSERT_EQ(s.plots[0].entries.size(), 2u);
    EXPECT_EQ(s.plots[0].entries[0].key, "A");
    EXPECT_EQ(s.plots[0].entries[0].vector, "V(2)");
    EXPECT_DOUBLE_EQ(s.plots[0].entries[0].third, 2.0);
    EXPECT_EQ(s.plots[0].entries[1].vector, "@r1[i]");
}

}  // namespace

namespace {

struct SimCodeCase {
    const char* what;
    // Must carry its own newline, since it is joined directly in front of the model line.
    const char* options;  // a .OPTIONS line, or ""
    // Counts from 0 while the options count from 1: tp=2 and TPMNTYMX=3 both pick 15n from
    // 5n,10n,15n. The device's choice wins over the option, and with neither the middle value is
    // taken. tp and ld are settled separately, so in the last case tp=0 gives 5n while LDMNTYMX=1
    // gives 0.5p.
    const char* items;    // the device's timing selection
    const char* model;    // the line ngspice gets
};

TEST(ZephranTranslate, SimCodeModelsBecomeTheirCodeModelsWithTheChosenTiming)
{
    const SimCodeCase cases[] = {
        {"device minimum", "", "tp=0 ", ".model A74LS00#0 d_nand(rise_delay=5n fall_delay=5n input_load=1p)"},
        {"device maximum", "", "tp=2 ld=2 ",
         ".model A74LS00#0 d_nand(rise_delay=15n fall_delay=15n input_load=1.5p)"},
        {"no choice: typical", "", "", ".model A74LS00#0 d_nand(rise_delay=10n fall_delay=10n input_load=1p)"},
        {"option maximum", ".OPTIONS TPMNTYMX=3\n", "",
         ".model A74LS00#0 d_nand(rise_delay=15n fall_delay=15n input_load=1p)"},
        {"device over option", ".OPTIONS TPMNTYMX=3 LDMNTYMX=1\n", "tp=0 ",
         ".model A74LS00#0 d_nand(rise_delay=5n fall_delay=5n input_load=0.5p)"},
    };
    for (const SimCodeCase& c : cases) {
        FakeFiles disk;
        // tp can stand twice in one card: first the list of three values, then, from items, the
        // choice among them.
        const std::string model = std::string(".MODEL A74LS00#0 xsimcode(code=d_nand tp=5n,10n,15n ld=0.5p,1p,1.5p ") +
                                  c.items + ")";
        const TranslatedNetlist t = disk.Translate(std::string("Circuit: t\n") + c.options + model + "\n.end\n");
        ASSERT_FALSE(t.refused) << c.what << ": " << t.refusal;
        // The added newline makes the match fail if anything follows the closing parenthesis.
        EXPECT_NE(std::string::npos, t.text.find(std::string(c.model) + "\n")) << c.what << "\n" << t.text;
        // The old card may not remain even as a comment, unlike an include card.
        EXPECT_EQ(std::string::npos, t.text.find("xsimcode")) << c.what;
    }
}

TEST(ZephranTranslate, SimCodeModelWithoutACodeModelIsRefusedByName)
{
    FakeFiles disk;
    // The model has timing values but no code= entry, so there is nothing to translate it into;
    // the refusal must give both its line and its name.
    const TranslatedNetlist t = disk.Translate("Circuit: t\nR1 1 0 1k\n.MODEL A74LS93 xsimcode(tp=1n,2n,3n)\n.end\n");
    ASSERT_TRUE(t.refused);
    EXPECT_NE(std::string::npos, t.refusal.find("line 3: the SimCode model A74LS93 names no code model")) << t.refusal;
}

}  // namespace
