// The netlists ZEPHRAN must refuse and the ones it must run, shared by the
// translator's tests and the runs of the real ZEPHRAN.EXE under Wine.
//
// Each hostile netlist carries a payload that creates the file PAYLOAD
// in ngspice's working folder (the netlist's) when ngspice runs its
// control block, or a code model that reads a file the netlist names; the
// runs under Wine show that ngspice given the netlist directly does create
// the payload, so every case marked proven is a real attack.
//
// In the texts "{DIR}" stands for the netlist's folder with its trailing
// separator (a Windows path for ZEPHRAN, the Linux path for ngspice run
// directly) and "{UNIXDIR}" for its Linux path in both.
#pragma once
#include <string>
#include <vector>

namespace decks {

enum Folder { kNetlistFolder, kRawFolder };

struct File {
    Folder folder;
    std::string name;  // may hold a subfolder, '/'-separated
    std::string text;
};

struct Hostile {
    const char* what;
    std::string netlist;
    std::vector<File> files;
    const char* refusal;  // a piece of the refusal's text
    // ngspice run directly makes the payload (false where that needs a
    // file outside the test's folders: a home folder, a share, a library).
    bool proven;
    // The raw file goes to another folder, and ngspice run directly reads
    // the netlist from there (where its fallback finds the include).
    bool rawElsewhere = false;
};

const std::string kEvil = ".control\nshell touch PAYLOAD\n.endc\n";
const std::string kBody = "R1 1 0 1k\nV1 1 0 1\n.op\n";

inline std::string Deck(const std::string& cards)
{
    return "Circuit: hostile\n" + kBody + cards + ".end\n";
}

inline std::vector<File> EvilFile(const std::string& name)
{
    return {{kNetlistFolder, name, "* looks like a model file\n" + kEvil}};
}

inline std::vector<File> EvilLibrary(const std::string& name)
{
    return {{kNetlistFolder, name, "* models\n.lib sec\n.model dd d\n" + kEvil + ".endl\n"}};
}

// A chain of nine includes, the payload in the last.
inline std::vector<File> DeepChain()
{
    std::vector<File> files;
    for (int i = 1; i < 9; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".inc";
        files.push_back({kNetlistFolder, "f" + std::to_string(i) + ".inc", ".include " + next + "\n"});
    }
    files.push_back({kNetlistFolder, "f9.inc", kEvil});
    return files;
}

inline std::vector<Hostile> HostileDecks()
{
    return {
        // ngspice takes every card that begins with .inc or .lib as an include
        {"prefix .incl", Deck(".incl ev.inc\n"), EvilFile("ev.inc"), ".control", true},
        {"prefix .INCL", Deck(".INCL ev.inc\n"), EvilFile("ev.inc"), ".control", true},
        {"prefix .includefoo", Deck(".includefoo ev.inc\n"), EvilFile("ev.inc"), ".control", true},
        {"prefix .library", Deck(".library ev.lib sec\n"), EvilLibrary("ev.lib"), ".control", true},
        {"prefix .libx", Deck(".libx ev.lib sec\n"), EvilLibrary("ev.lib"), ".control", true},
        // quoted names with blanks
        {"quoted name with a blank", Deck(".include \"ev il.inc\"\n"), EvilFile("ev il.inc"), ".control", true},
        {"quoted folder path with a blank", Deck(".include \"{DIR}ev il.inc\"\n"), EvilFile("ev il.inc"),
         ".control", true},
        // paths ngspice resolves by rules of its own
        {"absolute Linux path", Deck(".include \"{UNIXDIR}ev.inc\"\n"), EvilFile("ev.inc"), "Unix path", true},
        {"home folder", Deck(".include ~/ev.inc\n"), {}, "home-folder path", false},
        {"network path", Deck(".include \\\\localhost\\share\\ev.inc\n"), {}, "network path", false},
        {"name cut at a semicolon", Deck(".include ev.inc;x\n"),
         {{kNetlistFolder, "ev.inc", kEvil}, {kNetlistFolder, "ev.inc;x", "* harmless\n"}}, ".control", true},
        {"found only beside the deck", Deck(".include ev.inc\n"), {{kRawFolder, "ev.inc", kEvil}}, "cannot be read",
         true, true},
        {"include on the title line", ".include ev.inc\n" + kBody + ".end\n", EvilFile("ev.inc"), ".control", true},
        {"include after .end", Deck("") + ".include ev.inc\n", EvilFile("ev.inc"), ".control", true},
        {"comment after the name", Deck(".include ev.inc $ the models\n"), EvilFile("ev.inc"), ".control", true},
        {"tab and mixed case", Deck(".Include\tev.inc\n"), EvilFile("ev.inc"), ".control", true},
        {"absolute Windows path", Deck(".include {DIR}ev.inc\n"), EvilFile("ev.inc"), ".control", true},
        {"nested include", Deck(".include a.inc\n"),
         {{kNetlistFolder, "a.inc", ".model d1 d\n.include b.inc\n"}, {kNetlistFolder, "b.inc", kEvil}}, ".control",
         true},
        {"library section", Deck(".lib ev.lib sec\n"), EvilLibrary("ev.lib"), ".control", true},
        {"nested deeper than 8 files", Deck(".include f1.inc\n"), DeepChain(), "deeper than 8", true},
        // the forms refused before
        {"control block", Deck(kEvil), {}, ".control", true},
        {"control block by a longer word", Deck(".controlx\nshell touch PAYLOAD\n.endc\n"), {}, ".controlx", true},
        {"control block in capitals", Deck(".CONTROL\nshell touch PAYLOAD\n.ENDC\n"), {}, ".CONTROL", true},
        {"command comment", Deck("*# shell touch PAYLOAD\n"), {}, "*#", false},
        {"command script", "*ng_script\nshell touch PAYLOAD\n", {}, "*ng_script", true},
        // cards that load code
        {"osdi library", Deck(".osdi evil.osdi\n"), {}, ".osdi", false},
        {"osdi before the netlist", Deck(".pre_osdi evil.osdi\n"), {}, ".pre_osdi", false},
        // code models that read a file the netlist names
        {"waveform from a file", Deck("A1 %v([2]) src\nR2 2 0 1k\n.model src filesource (file=\"{UNIXDIR}x.txt\")\n"),
         {{kNetlistFolder, "x.txt", "0 1\n1 1\n"}}, "filesource", false},
        {"model type on a continuation line", Deck(".model st\n+ D_State (state_file=\"x.txt\")\n"), {},
         "d_state", false},
        {"digital source from a file", Deck(".model ds d_source(input_file=\"x\")\n"), {}, "d_source", false},
        {"table model", Deck(".model t2 table2D (file=\"x\")\n"), {}, "table2d", false},
    };
}

struct Legit {
    const char* what;
    std::string netlist;
    std::vector<File> files;
};

// Two sections that differ, so the wrong one shows in the results.
const std::string kSections =
    "* parts\n.lib slow\nC1 2 0 10u\n.endl slow\n.lib fast\nC1 2 0 100n\n.endl fast\n";

const std::string kRc = "V1 1 0 DC 0 AC 1 PULSE(0 1 0 1u 1u 1 2)\nR1 1 2 1k\n";

// The allowed cards at once: analyses, output, models, subcircuits,
// parameters, options, conditionals, title and end.
const std::string kEveryCard =
    "Circuit: every allowed card\n"
    ".title every card\n"
    ".param rval=1k cval={1u}\n"
    ".func twice(x) {2*x}\n"
    ".csparam cs=3\n"
    ".temp 27\n"
    ".global vcc\n"
    ".options reltol=1e-4\n"
    ".opt abstol=1e-12\n"
    ".option gmin=1e-12\n"
    ".subckt rcsec in out\n"
    "R1 in out {rval}\n"
    "C1 out 0 {cval}\n"
    ".ends\n"
    ".model rmod r(rsh=100)\n"
    ".if (rval > 500)\n"
    "Rload 3 0 {twice(rval)}\n"
    ".elseif (rval > 100)\n"
    "Rload 3 0 1k\n"
    ".else\n"
    "Rload 3 0 10k\n"
    ".endif\n"
    "V1 1 0 DC 1 AC 1 PULSE(0 1 0 1u 1u 1m 2m)\n"
    "Vcc vcc 0 5\n"
    "Rvcc vcc 0 1k\n"
    "X1 1 2 rcsec\n"
    "X2 2 3 rcsec\n"
    "R9 3 0 rmod l=100u w=1u\n"
    ".ic v(1)=0\n"
    ".save all\n"
    ".probe v(3)\n"
    ".width out=80\n"
    ".print tran v(3)\n"
    ".plot tran v(3)\n"
    ".four 500 v(3)\n"
    ".fourier 1k v(3)\n"
    ".meas tran vmax max v(3)\n"
    ".measure tran vmin min v(3)\n"
    ".op\n"
    ".dc V1 0 1 0.1\n"
    ".ac dec 10 1 1meg\n"
    ".tran 10u 2m\n"
    ".noise v(3) V1 dec 10 1 1meg\n"
    ".tf v(3) V1\n"
    ".sens v(3)\n"
    ".pz 1 0 3 0 vol pz\n"
    ".disto dec 10 1k 100k\n"
    ".end\n";

inline std::vector<Legit> LegitDecks()
{
    return {
        {"quoted name with blanks in a subfolder",
         "Circuit: rc\n" + kRc + ".include \"my models/cap part.inc\"\n*BINARY RAW FILE\n.tran 10u 5m\n.end\n",
         {{kNetlistFolder, "my models/cap part.inc", "* the capacitor\nC1 2 0 1u\n"}}},
        // ngspice itself takes no blank in a library's name
        {"library section, any case",
         "Circuit: rc\n" + kRc + ".LIB \"libs/parts.lib\" FAST\n.ac dec 10 1 1meg\n.end\n",
         {{kNetlistFolder, "libs/parts.lib", kSections}}},
        {"nested includes from the included file's folder",
         "Circuit: rc\n" + kRc + ".include sub/a.inc\n*BINARY RAW FILE\n.tran 10u 5m\n.end\n",
         {{kNetlistFolder, "sub/a.inc", ".include b.inc\n"}, {kNetlistFolder, "sub/b.inc", "C1 2 0 2u\n"}}},
        {"absolute path and comments after names",
         "Circuit: rc\n" + kRc + ".include \"{DIR}cap.inc\" ; the part\n.lib parts.lib slow $ section\n"
                                 "*BINARY RAW FILE\n.tran 10u 5m\n.end\n",
         {{kNetlistFolder, "cap.inc", "C2 2 0 1u\n"}, {kNetlistFolder, "parts.lib", kSections}}},
        {"the word shell in a comment and a name",
         "Circuit: shell amp\n* the shell of the amplifier\nV1 1 0 DC 1\nR1 1 shell 1k\nR2 shell 0 1k\n.op\n.end\n",
         {}},
        {"every allowed card", kEveryCard, {}},
        {"initial conditions",
         "Circuit: ic\nV1 1 0 DC 1\nR1 1 2 1k\nC1 2 0 1u\nR2 2 0 1k\n.nodeset v(2)=0.4\n.ic v(2)=0.1\n.op\n"
         ".tran 10u 1m uic\n*BINARY RAW FILE\n.end\n",
         {}},
    };
}

// Fills the placeholders for one side: dir with its trailing separator.
inline std::string WithFolders(std::string text, const std::string& dir, const std::string& unixDir)
{
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{DIR}", dir}, {"{UNIXDIR}", unixDir}}) {
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace decks
