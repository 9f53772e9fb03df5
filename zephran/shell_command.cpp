#include "zephran/shell_command.h"

#include <cctype>
#include <cstdio>

std::string ShellQuote(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string WrapperScript(const NgspiceRun& run)
{
    const std::string seconds = std::to_string(run.timeoutSeconds);
    // SPICE_ASCIIRAWFILE from the environment would make ngspice write the
    // slow text form; stdin from /dev/null so ngspice never waits for input.
    return "# ZEPHRAN's wrapper of one ngspice run\n"
           ": >" + ShellQuote(run.started) + "\n"
           "PATH=\"$PATH:/usr/bin:/bin\"\n"
           "unset SPICE_ASCIIRAWFILE\n"
           "if cd " + ShellQuote(run.workDir) + " 2>/dev/null; then\n"
           "  timeout -k " + std::to_string(kKillGraceSeconds) + " " + seconds + " " + ShellQuote(run.ngspice) +
           " -b -n -r " + ShellQuote(run.rawOut) + " " + ShellQuote(run.deck) + " </dev/null >" + ShellQuote(run.log) +
           " 2>&1\n"
           "  status=$?\n"
           "else\n"
           "  status=" + kNoFolderMark + "\n"
           "fi\n"
           "echo \"$status\" >" + ShellQuote(run.markerTemp) + " && mv -f " + ShellQuote(run.markerTemp) + " " +
           ShellQuote(run.marker) + "\n";
}

std::string WrapperCommandLine(const std::string& scriptPath)
{
    std::string escaped;
    for (char c : scriptPath) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '.' || c == '_' || c == '-') {
            escaped += c;
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", u);
            escaped += octal;
        }
    }
    // Inside the double quotes of the Windows command line \" is a quote;
    // the octal escapes' backslashes stand before digits and stay as they are.
    return "/bin/sh -c \"exec /bin/sh \\\"$(printf '" + escaped + "')\\\"\"";
}
