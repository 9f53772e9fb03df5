/*
 * Feeds command lines to ParseCommandLine and compares the circuit path and the five switches it
 * leaves in a CommandLineOptions. Most lines come from one table; the length limit and the null
 * line have tests of their own. Each parse starts from a fresh options object, so nothing found in
 * one line can carry over to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"

namespace {

struct Case {
    const char* line;
    const char* file;
    int noWarnSave, noExit, project, noMaximize, runSim;
};

// Switch words count only outside the path: "C:\RunSims\NoExit\amp.ckt" sets none of them, and
// they match in either case.
const Case kCases[] = {
    {"", "", 0, 0, 0, 0, 0},
    {"C:\\Circuits\\amp.ckt", "C:\\Circuits\\amp.ckt", 0, 0, 0, 0, 0},
    {"\"C:\\My Circuits\\amp.ckt\"", "C:\\My Circuits\\amp.ckt", 0, 0, 0, 0, 0},
    {"\"C:\\My Circuits\\amp.ckt\" RunSim NoMaximize", "C:\\My Circuits\\amp.ckt", 0, 0, 0, 1, 1},
    {"\\\\server\\share\\amp.CKT", "\\\\server\\share\\amp.CKT", 0, 0, 0, 0, 0},
    {"C:\\Projects\\amp.ckt", "C:\\Projects\\amp.ckt", 0, 0, 0, 0, 0},
    {"C:\\RunSims\\NoExit\\amp.ckt", "C:\\RunSims\\NoExit\\amp.ckt", 0, 0, 0, 0, 0},
    {"NoExit file=amp.ckt", "amp.ckt", 0, 1, 0, 0, 0},
    {"file=..\\circuits\\amp.Ckt NoWarnSave", "..\\circuits\\amp.Ckt", 1, 0, 0, 0, 0},
    {"file=\"D:\\a b\\c.ckt\" Project", "D:\\a b\\c.ckt", 0, 0, 1, 0, 0},
    {"amp.ckt", "", 0, 0, 0, 0, 0},                      // a relative name needs "file="
    {"C:\\x\\amp.cktx", "", 0, 0, 0, 0, 0},              // ".CKT" must end the extension
    {"C:\\x\\amp.txt RunSim", "", 0, 0, 0, 0, 0},         // no ".CKT": the whole tail is the path
    {"noexit nowarnsave runsim project nomaximize", "", 1, 1, 1, 1, 1},
    {"RunSims NoExitNow", "", 0, 0, 0, 0, 0},            // words must stand alone
    {"file=C:\\Project\\RunSim.ckt", "C:\\Project\\RunSim.ckt", 0, 0, 0, 0, 0},
    {"  file=amp.ckt   ", "amp.ckt", 0, 0, 0, 0, 0},
};

TEST(CommandLine, TableOfLines)
{
    for (const Case& c : kCases) {
        CommandLineOptions options;
        ParseCommandLine(c.line, &options);
        SCOPED_TRACE(c.line);
        EXPECT_STREQ(options.CircuitFile, c.file);
        EXPECT_EQ(options.NoWarnSave, c.noWarnSave);
        EXPECT_EQ(options.NoExit, c.noExit);
        EXPECT_EQ(options.Project, c.project);
        EXPECT_EQ(options.NoMaximize, c.noMaximize);
        EXPECT_EQ(options.RunSim, c.runSim);
    }
}

TEST(CommandLine, ArgumentOf255CharactersIsIgnored)
{
    // 254 characters fit; 255 or more are dropped whole.
    for (size_t length : {254u, 255u, 400u}) {
        std::string line = "C:\\";
        // The 3 characters of "C:\" and the 4 of ".ckt" are taken off, so length 254 needs 247
        // letters.
        line += std::string(length - 3 - 4, 'a');
        line += ".ckt";
        ASSERT_EQ(line.size(), length);
        CommandLineOptions options;
        ParseCommandLine(line.c_str(), &options);
        // An empty result is demanded from 255 on, so a path cut to fit would fail too.
        EXPECT_EQ(std::string(options.CircuitFile), length < 255 ? line : std::string()) << length;
    }
}

// A null pointer must leave the same empty path as an empty line.
TEST(CommandLine, NullLineGivesNothing)
{
    CommandLineOptions options;
    ParseCommandLine(nullptr, &options);
    EXPECT_STREQ(options.CircuitFile, "");
    EXPECT_EQ(options.RunSim, 0);
}

}  // namespace
