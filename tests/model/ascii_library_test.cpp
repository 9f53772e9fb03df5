// The ASCII library: export then import gives the same entries; picture
// symbols become rectangles; damaged text files are refused with the step
// that failed and never touch the library already on disk.
#include "model/ascii_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/body_reader.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/model/user_lib_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

// Runs the ASCII export and import on library files built in a scratch directory. Most tests write
// a binary library from fixture entries, export it to text, edit or search that text, import it
// into a second binary file and compare the outcome; a few call the record readers and writers
// directly. The lists, the reader's version numbers and the table of open files are globals shared
// with the code under test, so a test sets the version it needs before it reads.
class AsciiLibraryTest : public ::testing::Test {
protected:
    // Builds file names without creating the files, so a test can also check that an output file
    // was not made. A fatal assertion here makes gtest skip the test body, but TearDown still
    // runs.
    void SetUp() override
    {
        dir = MakeScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        userLib = ScratchPath(dir, "USER.LIB");
        ascii = ScratchPath(dir, "UserLib.asc");
        binary = ScratchPath(dir, "NewUser.lib");
        SeedLockField(7);
    }
    void TearDown() override { FreeCircuitLists(); }

    // A library of a symbol, a macro and a second symbol.
    void WriteThreeEntries()
    {
        // The macro must stay at index 1: later checks pick its body and its second device by
        // position, and the text edits count keyword occurrences in this order.
        std::vector<FixtureEntry> entries;
        entries.push_back(SymbolEntry("Symbol~"));
        entries.push_back(MacroEntry("Macro"));
        entries.push_back(SymbolEntry("Other"));
        WriteUserLibFile(userLib, entries);
    }

    // The exported text as the reader sees it (one "\n" per line end).
    std::string ExportedText() const
    {
        // Line ends are "\r\n" on disk; after the conversion the searches can use a plain "\n".
        const std::string bytes = ReadBytes(ascii);
        return TextModeText(bytes.data(), bytes.size());
    }

    // The counterpart of ExportedText: a test edits text with plain "\n" and the file gets the
    // line ends the importer expects on disk.
    void WriteAsciiText(const std::string& text) const { WriteBytes(ascii, TextModeBytes(text)); }

    ScriptedSeam* seam = nullptr;
    std::string dir, userLib, ascii, binary;
};

// Joins left, top, right and bottom into one string, so a mismatch prints the whole rectangle and
// a test can compare against a literal such as "5 6 7 8".
std::string RectText(const Rect32& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

// Compares texts through their offsets and not the offsets themselves, as two records may lay out
// the same strings differently. Both arrays must list the fields in the same order; the index
// printed on failure is the place in that order, 0 for the label to 7 for the package.
void ExpectSameTexts(const ObjLib& a, const ObjLib& b)
{
    const int32_t offsetsA[] = {a.LabelText, a.DesignationText, a.DescriptionText, a.BusDataText,
                                a.SpiceDataText, a.FaultText, a.ParametersText, a.PackageText};
    const int32_t offsetsB[] = {b.LabelText, b.DesignationText, b.DescriptionText, b.BusDataText,
                                b.SpiceDataText, b.FaultText, b.ParametersText, b.PackageText};
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(LibEntryText(&a, offsetsA[i]), LibEntryText(&b, offsetsB[i])) << i;
    EXPECT_EQ(RectText(a.LabelRect), RectText(b.LabelRect));
    EXPECT_EQ(RectText(a.DesignationRect), RectText(b.DesignationRect));
    EXPECT_EQ(RectText(a.DescriptionRect), RectText(b.DescriptionRect));
}

// Compares an original record with its read-back copy. The arguments can't be swapped, since the
// copy is expected to have the larger pin count. The ASSERT lines leave just this helper, so the
// calling test goes on to its next comparison.
void ExpectSameRecord(const ObjLib& a, const ObjLib& b)
{
    EXPECT_STREQ(a.Name, b.Name);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.RefX, b.RefX);
    EXPECT_EQ(a.RefY, b.RefY);
    EXPECT_EQ(a.PinsInUse, b.PinsInUse);
    // The text form names the highest pin index, the reader makes room
    // for one pin more.
    EXPECT_EQ(a.PinCount + 1, b.PinCount);
    // Pins are numbered from 1, so slot 0 is skipped. The second bound keeps the loop inside the
    // copy's pins when the counts above already differ, because an EXPECT failure doesn't stop the
    // function.
    for (int i = 1; i <= a.PinsInUse && i < b.PinCount; ++i) {
        EXPECT_EQ(a.Pins[i].X, b.Pins[i].X);
        EXPECT_EQ(a.Pins[i].Y, b.Pins[i].Y);
        EXPECT_EQ(a.Pins[i].Direction, b.Pins[i].Direction);
        // Compares whether each pin has the plus mark, not the raw characters: two different
        // values that are both not '+' count as equal.
        EXPECT_EQ(a.Pins[i].PlusPin == '+', b.Pins[i].PlusPin == '+');
        EXPECT_STREQ(a.Pins[i].PinName, b.Pins[i].PinName);
    }
    ExpectSameTexts(a, b);
    // The counts must agree before the loop, which indexes both tables with one limit.
    ASSERT_EQ(a.PinTableCount, b.PinTableCount);
    // The table holds one word more than its count, hence "<=": a count of 25 stands for the words
    // 0 to 25.
    for (int i = 0; i <= a.PinTableCount; ++i) EXPECT_EQ(a.PinTable[i], b.PinTable[i]) << i;
    EXPECT_EQ(a.Source, b.Source);
    EXPECT_EQ(a.ElementClass, b.ElementClass);
    EXPECT_EQ(a.Flags, b.Flags);
    EXPECT_EQ(a.SpiceLetter, b.SpiceLetter);
    EXPECT_EQ(a.Reserved1, b.Reserved1);
    EXPECT_EQ(a.HelpTopic, b.HelpTopic);
    EXPECT_EQ(a.PartsPerPackage, b.PartsPerPackage);
    EXPECT_EQ(a.PartNumber, b.PartNumber);
    EXPECT_EQ(a.PackageNumber, b.PackageNumber);
    EXPECT_STREQ(a.Prefix, b.Prefix);
    ASSERT_EQ(a.SimCodeCount, b.SimCodeCount);
    for (int i = 0; i < a.SimCodeCount; ++i) EXPECT_EQ(a.SimCode[i], b.SimCode[i]);
    EXPECT_EQ(a.MacroLock, b.MacroLock);
    ASSERT_EQ(a.ExtIntCount, b.ExtIntCount);
    for (int i = 0; i < a.ExtIntCount; ++i) EXPECT_EQ(a.ExtInts[i], b.ExtInts[i]);
    ASSERT_EQ(a.ExtRealCount, b.ExtRealCount);
    // The reals have gone through decimal text, so they are compared with gtest's small rounding
    // tolerance and not bit for bit.
    for (int i = 0; i < a.ExtRealCount; ++i) EXPECT_DOUBLE_EQ(a.ExtReals[i], b.ExtReals[i]);
    ASSERT_EQ(a.ExtTextCount, b.ExtTextCount);
    for (int i = 0; i < a.ExtTextCount; ++i) EXPECT_STREQ(a.ExtTexts[i], b.ExtTexts[i]);
}

// Compares the placed devices of a macro or symbol body. Texts are looked up through each device's
// own offsets, as for library records.
void ExpectSameDevice(const BodyDevice& a, const BodyDevice& b)
{
    EXPECT_STREQ(a.libraryName, b.libraryName);
    const ObjList& x = a.device;
    const ObjList& y = b.device;
    EXPECT_EQ(x.Kind, y.Kind);
    EXPECT_EQ(x.X, y.X);
    EXPECT_EQ(x.Y, y.Y);
    EXPECT_EQ(x.Delay, y.Delay);
    ASSERT_EQ(x.StateCount, y.StateCount);
    for (int i = 0; i < x.StateCount; ++i) EXPECT_EQ(x.State[i], y.State[i]) << i;
    EXPECT_STREQ(x.Name, y.Name);
    EXPECT_EQ(x.Flags, y.Flags);
    EXPECT_EQ(x.Orientation, y.Orientation);
    EXPECT_EQ(x.Status, y.Status);
    EXPECT_STREQ(GetLabelValue(&x), GetLabelValue(&y));
    EXPECT_STREQ(DeviceText(&x, x.SpiceDataText), DeviceText(&y, y.SpiceDataText));
    EXPECT_STREQ(DeviceText(&x, x.PackageText), DeviceText(&y, y.PackageText));
    ASSERT_EQ(x.PinTableCount, y.PinTableCount);
    for (int i = 0; i < x.PinTableCount; ++i) EXPECT_EQ(x.PinTable[i], y.PinTable[i]);
    EXPECT_EQ(x.MacroLock, y.MacroLock);
    EXPECT_STREQ(x.Prefix, y.Prefix);
    ASSERT_EQ(x.ExtIntCount, y.ExtIntCount);
    // Just the size of the data has to survive; the contents are checked separately at the end of
    // the round-trip test.
    ASSERT_EQ(a.data.size(), b.data.size());
}

TEST_F(AsciiLibraryTest, ExportThenImportGivesTheSameEntries)
{
    WriteThreeEntries();
    // Export and import return 0 for success and a step code otherwise, so the failing step shows
    // up in the message.
    ASSERT_EQ(0, ExportUserLibAscii(nullptr, userLib.c_str(), ascii.c_str()));
    ASSERT_EQ(0, ImportUserLibAscii(nullptr, ascii.c_str(), binary.c_str()));
    const auto before = ReadUserLibFile(userLib);
    const auto after = ReadUserLibFile(binary);
    ASSERT_EQ(3u, before.size());
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Puts the entry's name into each failure below, including those raised inside the
        // helpers.
        SCOPED_TRACE(before[i]->entry.Name);
        const ReadBackEntry& a = *before[i];
        const ReadBackEntry& b = *after[i];
        ExpectSameRecord(a.entry, b.entry);
        const SymbolPrimitive* p = a.symbol.primitives;
        const SymbolPrimitive* q = b.symbol.primitives;
        // Walks both primitive chains in step and stops at the end of the shorter one; the check
        // after the loop then fails unless both ended together.
        for (; p && q; p = p->Next, q = q->Next) {
            EXPECT_EQ(p->Kind, q->Kind);
            EXPECT_EQ(p->Color, q->Color);
            // Compares the whole point array, so slots beyond those a primitive uses have to match
            // too.
            EXPECT_EQ(0, std::memcmp(p->Points, q->Points, sizeof p->Points));
            EXPECT_EQ(p->Count, q->Count);
        }
        EXPECT_TRUE(!p && !q) << "primitive counts differ";
        ASSERT_EQ(a.devices.size(), b.devices.size());
        for (size_t d = 0; d < a.devices.size(); ++d) ExpectSameDevice(*a.devices[d], *b.devices[d]);
        ASSERT_EQ(a.wires.size(), b.wires.size());
        for (size_t w = 0; w < a.wires.size(); ++w) {
            const WireList& x = a.wires[w].wire;
            const WireList& y = b.wires[w].wire;
            EXPECT_EQ(x.Pin1, y.Pin1);
            EXPECT_EQ(x.Pin2, y.Pin2);
            EXPECT_EQ(x.Node, y.Node);
            EXPECT_EQ(x.MacroId, y.MacroId);
            EXPECT_EQ(x.Flags, y.Flags);
            EXPECT_EQ(x.SavedNode, y.SavedNode);
            EXPECT_EQ(0, std::memcmp(a.wires[w].refs, b.wires[w].refs, sizeof a.wires[w].refs));
            ASSERT_EQ(a.wires[w].points.size(), b.wires[w].points.size());
            for (size_t k = 0; k < a.wires[w].points.size(); ++k) {
                EXPECT_EQ(a.wires[w].points[k].x, b.wires[w].points[k].x);
                EXPECT_EQ(a.wires[w].points[k].y, b.wires[w].points[k].y);
            }
        }
        ASSERT_EQ(a.texts.size(), b.texts.size());
        for (size_t t = 0; t < a.texts.size(); ++t) {
            // A byte comparison of the font record, which covers the whole face name field and not
            // just the characters before its terminator.
            EXPECT_EQ(0, std::memcmp(&a.texts[t].Font, &b.texts[t].Font, sizeof(FontRecord)));
            EXPECT_EQ(a.texts[t].Length, b.texts[t].Length);
            EXPECT_STREQ(a.texts[t].Text, b.texts[t].Text);
            EXPECT_EQ(RectText(a.texts[t].HitRect), RectText(b.texts[t].HitRect));
            EXPECT_EQ(RectText(a.texts[t].DrawRect), RectText(b.texts[t].DrawRect));
            EXPECT_EQ(a.texts[t].MacroId, b.texts[t].MacroId);
        }
    }
    // The data bytes of the kind-80 device have no place in the text: the
    // binary body gets zeros of the same size, and the items after them
    // still read.
    const BodyDevice& memory = *after[1]->devices[1];
    // Confirms that this is the device meant before its data is judged.
    ASSERT_EQ(80, memory.device.Kind);
    EXPECT_EQ(std::vector<unsigned char>(32, 0), memory.data);
    // The source data must be non-zero, or the zeros found after the import would prove nothing.
    EXPECT_NE(std::vector<unsigned char>(32, 0), before[1]->devices[1]->data);
    // Only the progress captions were shown, and the caption was reset.
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    const std::vector<SeamCall> captions = seam->CallsOf(SeamCall::kCaption);
    // Must be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ("FerrousQuill", captions.back().text);
}

TEST_F(AsciiLibraryTest, ExportWritesTheKeywordsInOrder)
{
    WriteThreeEntries();
    ASSERT_EQ(0, ExportUserLibAscii(nullptr, userLib.c_str(), ascii.c_str()));
    const std::string bytes = ReadBytes(ascii);
    // A result of 0 means the file begins with these lines. Each string is preceded by its length:
    // "FERROUS QUILL USER LIB" has 22 characters and "*** Symbol ***" has 14. The 3 after the 11
    // is the number of entries. The raw bytes are searched here, so the "\r\n" line ends are
    // checked as well.
    EXPECT_EQ(0u, bytes.find("22 FERROUS QUILL USER LIB\r\n11 3\r\n14 *** Symbol ***\r\n7 Symbol~\r\n"));
    const std::string text = ExportedText();
    size_t at = 0;
    // The first symbol has no wires and so no point lists; the macro has two wires and gives two
    // "*** XYPairs". The last "*** Symbol ***" opens the third entry.
    for (const char* keyword : {"*** Symbol ***", "*** Devices", "*** Wires", "*** Fields", "*** Symbol ***",
                                "*** Devices", "*** Wires", "*** XYPairs", "*** XYPairs", "*** Fields",
                                "*** Symbol ***"}) {
        at = text.find(keyword, at);
        // Must be fatal: adding 1 to npos wraps round to 0, and the search would start again from
        // the top of the text.
        ASSERT_NE(std::string::npos, at) << keyword;
        // Steps past the start of this match, so that a repeated keyword such as the second "***
        // XYPairs" has to be a new occurrence.
        ++at;
    }
    // The macro's body counts and the points of its first wire.
    EXPECT_NE(std::string::npos, text.find("3 11 *** Devices\n"));
    // A count comes first, then the length-prefixed keyword: 2 wires, and "*** Wires" is 9
    // characters long. The points line below it likewise announces 3 points, each on its own line
    // as x and y.
    EXPECT_NE(std::string::npos, text.find("2 9 *** Wires\n1 2 5 0 3 32 6 2 3 0 2\n"));
    EXPECT_NE(std::string::npos, text.find("3 11 *** XYPairs\n120 -40\n300 -40\n300 200\n"));
    EXPECT_NE(std::string::npos, text.find("1 10 *** Fields\n-13 0 0 0 700 1 0 0 255 0 0 0 34\n5 Arial\n0 0 3 10\n"));
}

TEST_F(AsciiLibraryTest, PictureSymbolBecomesARectangleShrunkToItsPins)
{
    // A 100 x 60 one-bit bitmap with an 'l' pin at x 10 and an 'r' pin at
    // x 90.
    std::vector<unsigned char> dib(40 + 8 + 16 * 60, 0);
    // Size of the header, width and height, the first three fields of a bitmap header. In the
    // buffer above, 40 bytes are this header, 8 are two palette colours, and a row of 100 one-bit
    // pixels takes 13 bytes, padded to 16, for 60 rows.
    const int32_t header[] = {40, 100, 60};
    std::memcpy(dib.data(), header, sizeof header);
    dib[12] = 1;   // planes
    dib[14] = 1;   // bits per pixel
    std::vector<FixtureEntry> entries;
    FixtureEntry f;
    // The entry starts as kind 163; the export has to write it as kind 94.
    f.entry = MakeFixtureEntry(163, "Picture", 2);
    f.entry->PictureForm = 0;
    f.entry->Pins[1].X = 10;
    f.entry->Pins[1].Direction = 'l';
    f.entry->Pins[2].X = 90;
    f.entry->Pins[2].Direction = 'r';
    f.picture = dib;
    f.deviceNames.push_back("Picture");
    f.devices.push_back(MakeFixtureDevice(f.entry, 0, 0));
    entries.push_back(std::move(f));
    WriteUserLibFile(userLib, entries);

    ASSERT_EQ(0, ExportUserLibAscii(nullptr, userLib.c_str(), ascii.c_str()));
    const std::string text = ExportedText();
    // The kind is already 94 in the text, so the change is made by the export and not by the
    // import. A failure prints the start of the text.
    EXPECT_NE(std::string::npos, text.find("7 Picture\n94 7 -3 2 3\n")) << text.substr(0, 200);
    // One primitive whose corners are (10, 0) and (90, 60). The sides come from the x of the two
    // pins and not from the bitmap's 0 and 100, while the full height of 60 is kept.
    EXPECT_NE(std::string::npos, text.find("1\n5 1 10 0 90 60 0 0 0 0 0\n"));
    ASSERT_EQ(0, ImportUserLibAscii(nullptr, ascii.c_str(), binary.c_str()));
    const auto after = ReadUserLibFile(binary);
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(94, after[0]->entry.Kind);
    EXPECT_EQ(0, after[0]->entry.PictureForm);
    ASSERT_NE(nullptr, after[0]->symbol.primitives);
    EXPECT_EQ(kPrimRectangle, after[0]->symbol.primitives->Kind);
    // The second corner's x is the right-hand pin's place, so the shrunken width survives the
    // import too.
    EXPECT_EQ(90, after[0]->symbol.primitives->Points[1].x);
}

TEST_F(AsciiLibraryTest, PinTableRunsTenToALine)
{
    ObjLib* e = MakeFixtureEntry(94, "Wide", 12);
    // Twelve pins give two rows of 12 after word 0, so the last index is 2 * 12 + 1 = 25.
    ASSERT_EQ(25, e->PinTableCount);
    TextSink sink;
    // The record functions return 1 for success, unlike the file-level export and import, which
    // return 0.
    ASSERT_EQ(1, WriteLibRecordText(&sink, e));
    const std::string& t = SinkFinish(&sink);
    // Finds the count on a line of its own; the table starts four characters later, after
    // "\n25\n".
    const size_t start = t.find("\n25\n");
    ASSERT_NE(std::string::npos, start);
    // The innermost search finds the end of the first table line and the outer two the ends of the
    // second and third. The slice therefore holds three lines without the last line end.
    const size_t end = t.find('\n', t.find('\n', t.find('\n', start + 4) + 1) + 1);
    const std::string lines = t.substr(start + 4, end - start - 4);
    // Ten words, ten words and six make 26, one more than the count.
    EXPECT_EQ("0 101 102 103 104 105 106 107 108 109\n110 111 112 101 102 103 104 105 106 107\n108 109 110 111 112 0",
              lines);
    FreeLibEntry(e);
}

TEST_F(AsciiLibraryTest, OlderEntryFormsReadAsTheCurrentOne)
{
    // A version-8 entry: no pin-count number, six texts (the third is the
    // package), a short table, four numbers in place of the extensions.
    const std::string text =
        "3 Old\n94 1 2 1\n5 6 108 1\n2 A1\n\n2 0 0 4096\n"
        "2 4k\n1 2 3 4\n0\n4 DIP4\n1 4 1 2\n0\n0\n0\n"
        "2\n0 7 9\n82 0 0 0 1 0 0 0 0 1 R\n"
        "\n0 0 0 5\n";
    struct Case {
        int version;
        bool ok;
    };
    // The same text is read twice: as version 8 it must succeed, as version 11 it must be refused,
    // since the layout follows from the version alone.
    for (const Case c : {Case{8, true}, Case{11, false}}) {
        SCOPED_TRACE(c.version);
        // The record carries no version of its own, so the global has to be set before the read.
        UserLibVersion = c.version;
        TextSource source;
        source.text = text;
        ObjLib e{};
        ASSERT_EQ(c.ok ? 1 : 0, ReadLibRecordText(&source, &e));
        if (c.ok) {
            EXPECT_STREQ("Old", e.Name);
            EXPECT_EQ(65, e.PinCount);
            // The pin line "5 6 108 1" holds x, y, the direction as a character code (108 is 'l')
            // and a 1 that becomes the '+' mark.
            EXPECT_EQ('l', e.Pins[1].Direction);
            EXPECT_EQ('+', e.Pins[1].PlusPin);
            EXPECT_STREQ("A1", e.Pins[1].PinName);
            // The third text, "DIP4", lands in the package field, and the description stays empty
            // with a zero rectangle even though the file has "1 4 1 2" after that text.
            EXPECT_STREQ("DIP4", LibEntryText(&e, e.PackageText));
            EXPECT_STREQ("", LibEntryText(&e, e.DescriptionText));
            EXPECT_EQ("0 0 0 0", RectText(e.DescriptionRect));
            EXPECT_STREQ("4k", LibEntryText(&e, e.LabelText));
            // Padded to 65 words, then made two rows for the one part.
            EXPECT_EQ(3, e.PinTableCount);
            // The file's table is "0 7 9" with a count of 2. For one pin, two rows need the last
            // index 2 * 1 + 1 = 3, and both rows carry the 7.
            EXPECT_EQ(7, e.PinTable[1]);
            EXPECT_EQ(7, e.PinTable[2]);
            // The first number of its line, 82, is the character code of 'R'; the prefix comes
            // from the "1 R" that ends the same line.
            EXPECT_EQ('R', e.SpiceLetter);
            EXPECT_STREQ("R", e.Prefix);
            EXPECT_EQ(0, e.MacroLock);
            EXPECT_EQ(0, e.ExtIntCount);
        }
        // Runs after the refused read too, to release what a partly read record already holds. The
        // record is a local, so it is cleared and not freed.
        ClearLibEntry(&e);
    }
}

TEST_F(AsciiLibraryTest, TextsOfCircuitFilesFollowTheFileVersion)
{
    // Circuit files before 4.0 keep six texts, the third being the package.
    const std::string eight = "1 L\n1 2 3 4\n1 D\n5 6 7 8\n5 Descr\n9 9 9 9\n1 B\n1 S\n1 F\n1 P\n3 Pkg\n1\n4 5\n";
    const std::string six = "1 L\n1 2 3 4\n1 D\n5 6 7 8\n3 Pkg\n9 9 9 9\n1 B\n1 S\n1 F\n1\n4 5\n";
    struct Case {
        float version;
        const std::string* text;
        const char* description;
        const char* parameters;
        int tableCount;
    };
    // Version 3.9 lies just under the limit of 4.0. Its text has no description and no parameters,
    // so both must come back empty.
    for (const Case c : {Case{5.0f, &eight, "Descr", "P", 1}, Case{3.9f, &six, "", "", 64}}) {
        SCOPED_TRACE(c.version);
        ReadFileVersion = c.version;
        TextSource source;
        source.text = *c.text;
        ObjList d{};
        // The table pointer, count and allocation size are passed by address; the device starts
        // zeroed and the reader fills them in.
        ASSERT_TRUE(ReadLibPinsText(&source, DeviceTextFields(&d), &d.PinTableCount, &d.PinTable, &d.PinTableAlloc, 0));
        EXPECT_STREQ("L", DeviceText(&d, d.LabelText));
        EXPECT_STREQ("D", DeviceText(&d, d.DesignationText));
        EXPECT_STREQ(c.description, DeviceText(&d, d.DescriptionText));
        EXPECT_STREQ(c.parameters, DeviceText(&d, d.ParametersText));
        EXPECT_STREQ("Pkg", DeviceText(&d, d.PackageText));
        EXPECT_STREQ("F", DeviceText(&d, d.FaultText));
        EXPECT_EQ("5 6 7 8", RectText(d.DesignationRect));
        EXPECT_EQ(c.tableCount, d.PinTableCount);
        // The file's last word, 5, must end up in the last slot: index 1 for the new form and
        // index 64 for the old one, whose table is made larger.
        EXPECT_EQ(5, d.PinTable[d.PinTableCount]);
        ClearObject(&d);
    }
    // The version is a global that outlives this test, so it is put back to the value used for
    // current files.
    ReadFileVersion = 5.0f;
}

TEST_F(AsciiLibraryTest, DamagedAsciiFilesAreRefusedAndLeaveTheLibrary)
{
    WriteThreeEntries();
    ASSERT_EQ(0, ExportUserLibAscii(nullptr, userLib.c_str(), ascii.c_str()));
    const std::string good = ExportedText();
    // Returns a copy of the good text with one occurrence changed; nth is the number of matches to
    // skip, so 1 picks the second.
    auto replaced = [&good](const std::string& what, const std::string& with, size_t nth = 0) {
        size_t at = good.find(what);
        while (nth-- > 0 && at != std::string::npos) at = good.find(what, at + 1);
        // An edit that matches nothing would leave a good file and a meaningless case, so it is
        // reported here by the text it looked for.
        EXPECT_NE(std::string::npos, at) << what;
        std::string bad = good;
        if (at != std::string::npos) bad.replace(at, what.size(), with);
        return bad;
    };
    struct Case {
        const char* name;
        std::string text;
        int failure;
    };
    // Each case pairs one damaged text with the step that has to report it. A count can be well
    // formed and still too large: an entry count of 2000000000 is reported at the symbol step and
    // a huge device count at the device step, but a huge primitive count at the count itself.
    // "12O" ends in the letter O, not a zero.
    const Case cases[] = {
        {"other magic", replaced("FERROUS QUILL USER LIB", "FERROUS QUILL USER LIX"), kAsciiOpenFailed},
        {"empty file", "", kAsciiOpenFailed},
        {"old magic, no header", "22 AMBER KESTREL USER LIB\n", kAsciiBadHeader},
        {"bad entry count", replaced("11 3\n", "11 x\n"), kAsciiBadHeader},
        {"negative entry count", replaced("11 3\n", "11 -3\n"), kAsciiBadHeader},
        {"huge entry count", replaced("11 3\n", "11 2000000000\n"), kAsciiBadSymbol},
        {"no symbol keyword", replaced("*** Symbol ***", "*** Simbol ***", 1), kAsciiBadSymbol},
        {"empty name", replaced("5 Macro\n", "0\n"), kAsciiBadSymbol},
        {"bad primitive", replaced("\n5 3 0 0 40 20", "\n5 3 0 0 forty 20"), kAsciiBadPrimitive},
        {"huge primitive count", replaced("\n2\n5 3 0 0 40 20", "\n99999999\n5 3 0 0 40 20"), kAsciiBadPrimitiveCount},
        {"no devices keyword", replaced("*** Devices", "*** Device"), kAsciiBadDeviceCount},
        {"huge device count", replaced("3 11 *** Devices", "999999999 11 *** Devices"), kAsciiBadDevice},
        {"bad device number", replaced("\n80 120 -40", "\n80 12O -40"), kAsciiBadDevice},
        {"no wires keyword", replaced("*** Wires", "*** Wired", 1), kAsciiBadWireCount},
        {"short wire line", replaced("1 2 5 0 3 32 6 2 3 0 2\n", "1 2 5 0 3 32\n"), kAsciiBadWire},
        {"no points keyword", replaced("*** XYPairs", "*** XY"), kAsciiBadPointCount},
        {"bad point", replaced("300 -40\n", "300 -\n"), kAsciiBadPoint},
        {"no fields keyword", replaced("*** Fields", "*** Fieldz"), kAsciiBadTextCount},
        {"bad font line", replaced("-13 0 0 0 700", "-13 0 zero 0 700"), kAsciiBadTextItem},
        {"text longer than the file", replaced("10 Two\r", "99999 Two\r"), kAsciiBadText},
        {"truncated in a keyword", good.substr(0, good.find("*** Wires") + 3), kAsciiBadWireCount},
        {"truncated before the last fields", good.substr(0, good.rfind("0 10 *** Fields")), kAsciiBadTextCount},
    };
    const std::string libraryBefore = ReadBytes(userLib);
    // Known contents in the target file show whether a failed import replaced or shortened it.
    WriteBytes(binary, "the old binary library");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsciiText(c.text);
        EXPECT_EQ(c.failure, ImportUserLibAscii(nullptr, ascii.c_str(), binary.c_str()));
        EXPECT_EQ("the old binary library", ReadBytes(binary));
        // The temporary file next to the target must be gone after a failure as well.
        EXPECT_FALSE(std::filesystem::exists(binary + ".$$$"));
        EXPECT_EQ(libraryBefore, ReadBytes(userLib));
        // An occupied slot would mean that the failed import left a file open.
        for (int slot = 0; slot < kRefNumCount; ++slot) EXPECT_EQ(nullptr, RefNumTable[slot]) << slot;
    }
}

TEST_F(AsciiLibraryTest, WrongMagicCreatesNoBinaryFile)
{
    // Here no target exists beforehand, unlike in the damage cases, so even an empty file left by
    // the import would show. A missing text file gives the same code as a wrong magic line.
    WriteAsciiText("22 SOMETHING ELSE ALTOGETHER\n11 0\n");
    EXPECT_EQ(kAsciiOpenFailed, ImportUserLibAscii(nullptr, ascii.c_str(), binary.c_str()));
    EXPECT_FALSE(std::filesystem::exists(binary));
    EXPECT_EQ(kAsciiOpenFailed, ImportUserLibAscii(nullptr, ScratchPath(dir, "missing.asc").c_str(), binary.c_str()));
    EXPECT_FALSE(std::filesystem::exists(binary));
}

TEST_F(AsciiLibraryTest, ImportAddsTheLibraryEntrysSimulationFlags)
{
    ObjLib* analog = AddTestLibEntry(94, "Symbol~", 2);
    // Sets one simulation flag and one display flag on the library entry; just the analog one may
    // reach the imported device.
    analog->Flags = kFlagAnalog | kFlagNameShown;
    std::vector<FixtureEntry> entries;
    entries.push_back(SymbolEntry("Symbol~"));
    // No library entry has this name, so its device must keep exactly the flags it was written
    // with.
    entries.push_back(SymbolEntry("Plain"));
    entries[0].devices[0]->Flags = kFlagLabelShown;
    entries[1].devices[0]->Flags = kFlagLabelShown | kFlagDigital;
    WriteUserLibFile(userLib, entries);
    ASSERT_EQ(0, ExportUserLibAscii(nullptr, userLib.c_str(), ascii.c_str()));
    ASSERT_EQ(0, ImportUserLibAscii(nullptr, ascii.c_str(), binary.c_str()));
    const auto after = ReadUserLibFile(binary);
    ASSERT_EQ(2u, after.size());
    // The device's own label flag stays, the analog flag is added, and the entry's name-shown flag
    // is not copied.
    EXPECT_EQ(kFlagLabelShown | kFlagAnalog, after[0]->devices[0]->device.Flags);
    EXPECT_EQ(kFlagLabelShown | kFlagDigital, after[1]->devices[0]->device.Flags);
}

TEST_F(AsciiLibraryTest, ExportOfADamagedLibraryFailsAndKeepsTheOldText)
{
    WriteThreeEntries();
    const std::string good = ReadBytes(userLib);
    WriteBytes(ascii, "old text");
    struct Case {
        const char* name;
        std::string bytes;
        int failure;
    };
    std::string backwards = good;
    // Overwrites the four bytes at offset 30 with 4, low byte first. The explicit length is needed
    // because the zero bytes would otherwise end the string after one character.
    backwards.replace(30, 4, std::string("\x04\0\0\0", 4));
    const Case cases[] = {
        {"missing", "", kAsciiOpenFailed},
        {"other magic", good.substr(0, 8) + "Something else entire", kAsciiOpenFailed},
        {"truncated", good.substr(0, good.size() - 7), kAsciiUserLibReadFailed},
        {"entry points backwards", backwards, kAsciiUserLibReadFailed},
    };
    WriteBytes(userLib, good);
    // The library is whole here, so the failure comes from the output path alone, whose folder
    // doesn't exist.
    EXPECT_EQ(kAsciiOpenFailed,
              ExportUserLibAscii(nullptr, userLib.c_str(), ScratchPath(dir, "no/folder/UserLib.asc").c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty bytes stand for a library that isn't there, so the file is removed and not written
        // empty.
        if (c.bytes.empty()) {
            std::filesystem::remove(userLib);
        } else {
            WriteBytes(userLib, c.bytes);
        }
        EXPECT_EQ(c.failure, ExportUserLibAscii(nullptr, userLib.c_str(), ascii.c_str()));
        // The export has to find the damage before it replaces an existing text file.
        EXPECT_EQ("old text", ReadBytes(ascii));
        for (int slot = 0; slot < kRefNumCount; ++slot) EXPECT_EQ(nullptr, RefNumTable[slot]) << slot;
    }
}

}  // namespace
