// The run a ZEPHRAN belongs to: FERQUILL gives each run a tag and names its
// main frame in ZEPHRAN's environment (FERQUILL_RUN_TAG, FERQUILL_FRAME).
// ZEPHRAN names its work files by the tag, so two runs of one circuit never
// share them; it claims the circuit's results in a small tag file beside the
// raw file, writes the final .RAW, .ERR, .SIM and .$$$ only while its claim
// is the newest, and posts its completion with the tag. Without a tag (an
// older caller) it works and reports as before.
#pragma once
#include <string>

struct RunTag {
    long tag = 0;              // 0: no tag given
    unsigned long frame = 0;   // the frame's window handle, 0: find it by class
};

// The tag and the frame from the two variables' texts (null when unset); a
// text that is not a whole positive number counts as unset.
RunTag RunTagFromEnvironment(const char* tagText, const char* frameText);

// A work file of the run: the raw file's name with "-<tag>" before the
// extension, or the bare name without a tag.
std::string TaggedWorkPath(const std::string& rawPath, const RunTag& run, const char* extension);

// The tag file beside the raw file, and the claim a run writes into it.
// ZEPHRAN leaves it for the newest run; the program deletes it with the
// run's other side files.
std::string ClaimPath(const std::string& rawPath);
std::string ClaimText(const RunTag& run);
