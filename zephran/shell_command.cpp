#include "zephran/shell_command.h"

bool ShellQuote(const std::string& word, std::string* quoted)
{
    if (word.empty()) return false;
    for (char c : word) {
        const unsigned char u = static_cast<unsigned char>(c);
        // A single quote would end the quoting; a double quote or a
        // backslash would change how Wine splits the command line.
        if (u < 0x20 || u == 0x7F || c == '\'' || c == '"' || c == '\\') return false;
    }
    *quoted = "'" + word + "'";
    return true;
}

bool BuildShellCommandLine(const NgspiceRun& run, std::string* commandLine)
{
    std::string program, dir, netlist, raw, log, temp, marker;
    if (!ShellQuote(run.ngspice, &program) || !ShellQuote(run.workDir, &dir) || !ShellQuote(run.netlist, &netlist) ||
        !ShellQuote(run.rawOut, &raw) || !ShellQuote(run.log, &log) || !ShellQuote(run.markerTemp, &temp) ||
        !ShellQuote(run.marker, &marker))
        return false;
    // The raw file in text form whatever the netlist's options; stdin from
    // /dev/null so ngspice never waits for input.
    const std::string script = "cd " + dir + " && SPICE_ASCIIRAWFILE=1 " + program + " -b -n -r " + raw + " " +
                               netlist + " </dev/null >" + log + " 2>&1; echo $? >" + temp + " && mv -f " + temp +
                               " " + marker;
    *commandLine = "/bin/sh -c \"" + script + "\"";
    return true;
}
