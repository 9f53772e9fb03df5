// ZEPHRAN's pieces with the real /bin/sh and ngspice of this machine,
// natively: the translated deck gives ngspice's own results, and the
// wrapper script runs ngspice in any folder, bounded in time, and tells
// how it ended. (Under Wine the same runs go through ZEPHRAN.EXE.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/zephran/deck_tables.h"
#include "tests/zephran/raw_compare.h"
#include "zephran/diagnostics.h"
#include "zephran/dot_cards.h"
#include "zephran/netlist_translate.h"
#include "zephran/shell_command.h"

namespace {

// The real disk as ZEPHRAN sees it under Wine: Z:\ is the Linux root.
std::string ToWindows(const std::string& unixPath)
{
    std::string p = "Z:" + unixPath;
    for (char& c : p) {
        if (c == '/') c = '\\';
    }
    return p;
}

// The inverse of ToWindows: the first two characters, "Z:", are dropped unread, so "Z:\tmp\a"
// becomes "/tmp/a". A path without a drive would lose its first two letters.
std::string ToUnix(const std::string& windowsPath)
{
    std::string p = windowsPath.substr(2);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

// Deck and raw are names relative to dir, since the cd comes first; the log opens after it too, so
// it lands beside the deck. Empty standard input keeps ngspice from waiting at a prompt. A failed
// cd also gives false.
bool RunNgspice(const std::string& dir, const std::string& deck, const std::string& raw)
{
    const std::string command = "cd '" + dir + "' && ngspice -b -n -r '" + raw + "' '" + deck + "' </dev/null >'" +
                                deck + ".log' 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(ZephranTranslate, LegitimateDecksGiveNgspicesOwnResults)
{
    const std::string root = MakeScratchDir();
    int n = 0;
    for (const decks::Legit& l : decks::LegitDecks()) {
        SCOPED_TRACE(l.what);
        const std::string dir = ScratchPath(root, "deck" + std::to_string(++n));
        for (const decks::File& f : l.files) {
            const std::string path = ScratchPath(dir, f.name);
            // A file's name may hold a subfolder, so its parent must exist before the write.
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            WriteBytes(path, f.text);
        }
        // A deck without files of its own has no folder yet; for the others this does nothing.
        std::filesystem::create_directories(dir);
        WriteBytes(ScratchPath(dir, "netlist.cir"), decks::WithFolders(l.netlist, dir + "/", dir + "/"));
        ASSERT_TRUE(RunNgspice(dir, "netlist.cir", "direct.raw")) << ReadBytes(ScratchPath(dir, "netlist.cir.log"));

        // The mapper accepts every path, so a refusal below cannot come from the mapping of names.
        PathMapper mapper = [](const std::string& w, std::string* u) {
            *u = ToUnix(w);
            return true;
        };
        FileReader reader = [](const std::string& w, std::string* contents) {
            // A folder or a missing file must count as unreadable instead of giving empty
            // contents.
            if (!std::filesystem::is_regular_file(ToUnix(w))) return false;
            *contents = ReadBytes(ToUnix(w));
            return true;
        };
        // The same netlist as the direct run's, but with its first folder in Windows form, as a
        // program under Wine would name it.
        const std::string netlist = decks::WithFolders(l.netlist, ToWindows(dir) + "\\", dir + "/");
        const TranslatedNetlist t = TranslateNetlist(netlist, ToWindows(dir), mapper, reader);
        ASSERT_FALSE(t.refused) << t.refusal;
        WriteBytes(ScratchPath(dir, "deck.cir"), t.text);
        ASSERT_TRUE(RunNgspice(dir, "deck.cir", "deck.raw")) << ReadBytes(ScratchPath(dir, "deck.cir.log"));
        const std::string direct = ReadBytes(ScratchPath(dir, "direct.raw"));
        // Without this, two empty raw files would compare equal and the test would pass on
        // nothing.
        EXPECT_GT(direct.size(), 200u);
        const std::string translated = ReadBytes(ScratchPath(dir, "deck.raw"));
        EXPECT_TRUE(Comparable(translated, false) == Comparable(direct, false))
            << translated.size() << " bytes from the deck, " << direct.size() << " from the netlist";
        // No include is left for ngspice, and the netlist's lines keep their places.
        size_t start = 0;
        // The origins are walked in step with the deck's text, one entry to one line, so each of
        // those lines must end in a newline.
        int netlistLines = 0;
        for (const LineOrigin& o : t.origins) {
            const size_t end = t.text.find('\n', start);
            EXPECT_NE(JudgeLine(t.text.substr(start, end - start), false).kind, LineKind::kInclude);
            // A negative file marks a line of the netlist itself. These must count 1, 2, 3 without
            // a gap, while lines brought in by an include leave the counter alone.
            if (o.file < 0) {
                EXPECT_EQ(o.netlistLine, ++netlistLines);
            }
            start = end + 1;
        }
        // Together with the count above, this means that an include line, too, leaves one line of
        // its own in the deck.
        EXPECT_EQ(netlistLines, static_cast<int>(std::count(l.netlist.begin(), l.netlist.end(), '\n')));
    }
}

// The third word of the wrapper's command line as Wine hands it to
// /bin/sh: the text inside the outer quotes, \" made ".
std::string ShellArgument(const std::string& commandLine)
{
    // The length leaves out both outer quotes, so the closing one must be the last character. In
    // /bin/sh -c "a \"b\"" the quote is at 11 of 20 characters: 7 remain, a \"b\", which become a
    // "b".
    const size_t open = commandLine.find('"');
    std::string inner = commandLine.substr(open + 1, commandLine.size() - open - 2);
    // Erasing the backslash moves the quote to its place; the search goes on behind that quote.
    for (size_t at = inner.find("\\\""); at != std::string::npos; at = inner.find("\\\"", at + 1)) inner.erase(at, 1);
    return inner;
}

// The wrapper run by the real /bin/sh, with a stand-in for ngspice.
struct WrapperRun {
    std::string dir;
    NgspiceRun run;

    WrapperRun(const std::string& folderName, const std::string& fakeNgspice)
    {
        dir = ScratchPath(MakeScratchDir(), folderName);
        std::filesystem::create_directories(dir);
        // The blank makes each run test the quoting of the program's path as well.
        run.ngspice = ScratchPath(dir, "fake ngspice");
        WriteBytes(run.ngspice, "#!/bin/sh\n" + fakeNgspice);
        // The shell can start the script by its name only with the execute bit set.
        std::filesystem::permissions(run.ngspice, std::filesystem::perms::owner_all);
        run.workDir = dir;
        run.deck = ScratchPath(dir, "x.ZCIR");
        run.rawOut = ScratchPath(dir, "x.ZRAW");
        run.log = ScratchPath(dir, "x.SIM");
        run.started = ScratchPath(dir, "x.ZBEG");
        run.markerTemp = ScratchPath(dir, "x.ZSTA");
        run.marker = ScratchPath(dir, "x.ZEND");
        run.timeoutSeconds = 1;
    }

    // Runs the script through the command line ZEPHRAN gives Wine.
    std::string Marker()
    {
        const std::string script = ScratchPath(dir, "x.ZSH");
        // The script is built here and not in the constructor, so a test may still change run
        // beforehand, as those with the missing program and folder do.
        WriteBytes(script, WrapperScript(run));
        const std::string argument = ShellArgument(WrapperCommandLine(script));
        // std::system starts a shell of its own, so the argument needs one more layer of quoting
        // to reach the inner /bin/sh unchanged.
        const std::string command = "/bin/sh -c " + ShellQuote(argument);
        // The wrapper itself must exit with 0 even if ngspice fails: the outcome is told by the
        // marker alone.
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(std::filesystem::exists(run.started));
        EXPECT_FALSE(std::filesystem::exists(run.markerTemp));
        return ReadBytes(run.marker);
    }
};

TEST(ZephranShell, WrapperRunsNgspiceInTheFolderWhateverItsName)
{
    WrapperRun w("Circuits de l'\xC3\xA9t\xC3\xA9 100% $HOME", "pwd >\"$5.where\"\necho \"$@\" >\"$5.args\"\n");
    EXPECT_EQ(w.Marker(), "0\n");
    EXPECT_EQ(ReadBytes(w.run.deck + ".where"), w.dir + "\n");
    EXPECT_EQ(ReadBytes(w.run.deck + ".args"), "-b -n -r " + w.run.rawOut + " " + w.run.deck + "\n");
}

TEST(ZephranShell, WrapperReportsTimeOutsCrashesAndMissingPrograms)
{
    struct Case {
        const char* what;
        std::string ngspice;  // the stand-in's script, or a path that does not exist
        const char* problem;
    };
    // An ignored TERM is inherited by the sleep, so that case ends early only by a signal that
    // cannot be ignored. The two kill cases signal the script's own shell, so the program itself
    // dies by the signal.
    const Case cases[] = {
        {"time-out", "sleep 30\n", "ngspice did not finish within 1 second and was stopped"},
        {"deaf to the stop signal", "trap '' TERM\nsleep 30\n", "ngspice did not finish within 1 second"},
        {"crash", "kill -SEGV $$\n", "ngspice crashed: signal 11 (segmentation fault)"},
        {"abort", "kill -ABRT $$\n", "ngspice crashed: signal 6 (abort)"},
        {"ordinary failure", "exit 1\n", ""},
    };
    for (const Case& c : cases) {
        WrapperRun w("run", c.ngspice);
        RunEnd end;
        end.status = w.Marker();
        end.timeoutSeconds = w.run.timeoutSeconds;
        // The marker does not supply this flag; the test sets it for the one case that needs it.
        end.overTime = std::string(c.what) == "deaf to the stop signal";
        // Searching at position 0 only makes this a test of the beginning; an empty problem would
        // match any text, hence the second check.
        EXPECT_EQ(RunEndProblem(end).rfind(c.problem, 0), 0u) << c.what << ": " << end.status;
        EXPECT_EQ(RunEndProblem(end).empty(), std::string(c.problem).empty()) << c.what;
    }
    WrapperRun missing("run", "");
    missing.run.ngspice = ScratchPath(missing.dir, "no such ngspice");
    RunEnd end;
    end.status = missing.Marker();
    end.ngspice = missing.run.ngspice;
    EXPECT_EQ(RunEndProblem(end), "ngspice could not be started: " + end.ngspice + " or timeout(1) was not found");
    WrapperRun noFolder("run", "");
    // Nothing creates this folder, so the wrapper cannot change into it. The Windows path set
    // below shows that the message takes its folder from RunEnd, not from the script.
    noFolder.run.workDir = ScratchPath(noFolder.dir, "gone");
    end.status = noFolder.Marker();
    end.workDir = "C:\\gone";
    EXPECT_EQ(RunEndProblem(end), "ngspice cannot enter the netlist's folder: C:\\gone");
    // 3221225477 is 0xC0000005 in decimal, a Windows exception code, which no Linux exit status
    // can reach.
    end.status = "3221225477";
    EXPECT_EQ(RunEndProblem(end), "ngspice crashed: exception 0xC0000005");
    end.status = "";
    EXPECT_EQ(RunEndProblem(end), "the wrapper of ngspice ended without an exit status");
}

}  // namespace
