/*
 * Turns two texts into a run's tag and frame, and builds from these the run's work file names and
 * the claim that tells it from other runs.
 */
#include "zephran/run_tag.h"

#include <cctype>
#include <cstdlib>

#include "zephran/command_line.h"

namespace {

// A whole positive decimal number; 0 for anything else.
unsigned long PositiveNumber(const char* text)
{
    if (!text || !*text) return 0;
    // strtoul alone would accept leading spaces and a sign, so "-1" would become a huge number.
    for (const char* p = text; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return end && *end == '\0' ? value : 0;
}

}  // namespace

RunTag RunTagFromEnvironment(const char* tagText, const char* frameText)
{
    RunTag run;
    const unsigned long tag = PositiveNumber(tagText);
    // Keeps the tag within a 32-bit signed long; a larger number, or one that overflowed in
    // strtoul, counts as no tag.
    if (tag > 0 && tag <= 0x7fffffffUL) run.tag = static_cast<long>(tag);
    run.frame = PositiveNumber(frameText);
    return run;
}

std::string TaggedWorkPath(const std::string& rawPath, const RunTag& run, const char* extension)
{
    if (!run.tag) return WithExtension(rawPath, extension);
    return WithExtension(rawPath, "") + "-" + std::to_string(run.tag) + extension;
}

std::string ClaimPath(const std::string& rawPath) { return WithExtension(rawPath, ".ZTAG"); }

std::string ClaimText(const RunTag& run)
{
    return std::to_string(run.frame) + " " + std::to_string(run.tag) + "\n";
}
