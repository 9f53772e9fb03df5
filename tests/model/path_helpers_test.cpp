/*
 * Runs ChangeExtension and DirectoryOf over drive, network and slash paths and compares the text
 * left in the caller's buffer. Further cases cover a buffer too short for the result and one that
 * is both source and target.
 */
#include "model/path_helpers.h"

#include <gtest/gtest.h>

namespace {

struct ExtensionCase {
    const char* path;
    const char* extension;
    const char* expected;
};

TEST(ChangeExtension, ReplacesTheExtensionOfTheFileName)
{
    // A dot in a folder name is no extension, so "C:\A.B\c" gains .NET at its end.
    const ExtensionCase cases[] = {
        {"C:\\A\\B\\c.ckt", ".NET", "C:\\A\\B\\c.NET"},
        {"C:\\A.B\\c", ".NET", "C:\\A.B\\c.NET"},
        {"c.x.ckt", "", "c.x"},
        {"amp", ".RAW", "amp.RAW"},
        {"/home/u/amp.ckt", ".ERR", "/home/u/amp.ERR"},
        {"C:amp.ckt", ".SIM", "C:amp.SIM"},
        {"", ".NET", ".NET"},
    };
    for (const ExtensionCase& c : cases) {
        char out[64];
        ChangeExtension(c.path, out, c.extension);
        EXPECT_STREQ(out, c.expected) << c.path;
    }
}

TEST(ChangeExtension, StaysInsideASmallBuffer)
{
    // Room for seven characters and the terminator, so the result is cut to "C:\long".
    char out[8];
    ChangeExtension("C:\\long\\name.ckt", out, ".NET");
    EXPECT_STREQ(out, "C:\\long");
}

TEST(ChangeExtension, WorksInPlace)
{
    char path[32] = "C:\\A\\c.ckt";
    ChangeExtension(path, path, sizeof path, ".RAW");
    EXPECT_STREQ(path, "C:\\A\\c.RAW");
}

struct DirectoryCase {
    const char* path;
    const char* expected;
};

TEST(DirectoryOf, KeepsDriveAndFolderWithTheClosingSeparator)
{
    // A bare drive counts as the folder: "C:c.ckt" gives "C:" with no separator added.
    const DirectoryCase cases[] = {
        {"C:\\A\\B\\c.ckt", "C:\\A\\B\\"}, {"c.ckt", ""},     {"C:c.ckt", "C:"}, {"\\\\srv\\s\\c.ckt", "\\\\srv\\s\\"},
        {"/tmp/x/c.ckt", "/tmp/x/"},       {"C:\\", "C:\\"}, {"", ""},
    };
    for (const DirectoryCase& c : cases) {
        char out[64];
        DirectoryOf(c.path, out);
        EXPECT_STREQ(out, c.expected) << c.path;
    }
}

}  // namespace
