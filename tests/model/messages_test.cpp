/*
 * Checks the way of a numbered message to the user: its text is loaded by id, its placeholder is
 * filled with one argument, and the result is split at the tab into title and body for a message
 * box, or shown as the frame caption. The scripted seam records the user interface calls in order
 * and hands back queued answers, so a test installs it, queues answers, makes the call and then
 * reads the record. The caption code remembers the last id shown, so its test clears that first.
 * The last test covers the headless seam, which answers without a user.
 */
#include "model/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "model/model_state.h"
#include "model/string_table.h"
#include "resources/resource_ids.h"
#include "tests/support/scripted_seam.h"

namespace {

struct FormatCase {
    const char* format;
    MessageArg arg;
    const char* expected;
};

TEST(FormatMessageText, EveryPlaceholderTakesTheOneArgument)
{
    // The argument's own type decides how it is read, and the placeholder only shapes it: 2.9
    // through %d is cut to 2, and 3.14159 through %5.2f fills five places as " 3.14". No argument
    // or a null text gives an empty string. An unknown placeholder or a lone % at the end is
    // copied as it stands.
    const FormatCase cases[] = {
        {"Load Error\t%s", MessageArg("C:\\a.ckt"), "Load Error\tC:\\a.ckt"},
        {"%d items", MessageArg(5), "5 items"},
        {"%s", MessageArg(5), "5"},               // a number into a text placeholder
        {"[%d]", MessageArg("text"), "[text]"},   // a text is never read as a number
        {"100%%", MessageArg(), "100%"},
        {"%5.2f", MessageArg(3.14159), " 3.14"},
        {"%d", MessageArg(2.9), "2"},
        {"%g", MessageArg(4), "4"},
        {"%s and %s", MessageArg("a"), "a and a"},
        {"%ld of %u", MessageArg(7), "7 of 7"},
        {"%c!", MessageArg(65), "A!"},
        {"%s", MessageArg(), ""},
        {"%s", MessageArg(static_cast<const char*>(nullptr)), ""},
        {"50%", MessageArg(1), "50%"},
        {"%q", MessageArg(1), "%q"},
        {"%-4d|", MessageArg(12), "12  |"},
    };
    for (const FormatCase& c : cases) {
        char out[64];
        FormatMessageText(out, sizeof out, c.format, c.arg);
        EXPECT_STREQ(out, c.expected) << c.format;
    }
}

TEST(FormatMessageText, CutsToTheBuffer)
{
    // Eight bytes hold seven characters and the closing zero, whether the cut falls in the
    // format's own text or in the argument.
    char out[8];
    FormatMessageText(out, sizeof out, "Load Error\t%s", MessageArg("x"));
    EXPECT_STREQ(out, "Load Er");
    FormatMessageText(out, sizeof out, "%s", MessageArg("a very long argument"));
    EXPECT_STREQ(out, "a very ");
}

class MessageBoxIdTest : public ::testing::Test {
protected:
    void SetUp() override { seam = &InstallScriptedSeam(); }
    ScriptedSeam* seam = nullptr;
};

TEST_F(MessageBoxIdTest, SplitsTitleAndBodyAtTheTab)
{
    // The handle is only passed through and compared, so it need not belong to a window.
    UiHandle owner = reinterpret_cast<UiHandle>(0x1234);
    seam->messageAnswers.push_back(kUiIdYes);
    EXPECT_EQ(MessageBoxId(owner, IDS_LOAD_ERROR, kUiOk, "C:\\amp.ckt"), kUiIdYes);
    ASSERT_EQ(seam->calls.size(), 1u);  // no beep for an ordinary title
    const SeamCall& box = seam->calls[0];
    EXPECT_EQ(box.kind, SeamCall::kMessageBox);
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.title, "Load Error");
    EXPECT_EQ(box.text, "C:\\amp.ckt");
    EXPECT_EQ(box.style, kUiOk);
}

struct BadIdCase {
    int id;
    const char* body;
};

TEST_F(MessageBoxIdTest, ErrorTitlesBeepFirst)
{
    // The grid message has ERROR as the title in its own text. Ids 4001, 4999 and 7001 are refused
    // as numbers, while 6999 is accepted but has no string to load.
    const BadIdCase cases[] = {
        {IDS_GRID_RANGE, "This number must\rbe from 2 to 100."},
        {4999, "Invalid Message ID#"},
        {7001, "Invalid Message ID#"},
        {4001, "Invalid Message ID#"},
        {6999, "Cannot load message string"},
    };
    for (const BadIdCase& c : cases) {
        // A fresh seam for each case lets the count of two cover just this beep and its box.
        seam = &InstallScriptedSeam();
        MessageBoxId(nullptr, c.id, kUiIconExclamation);
        ASSERT_EQ(seam->calls.size(), 2u) << c.id;
        EXPECT_EQ(seam->calls[0].kind, SeamCall::kBeep);
        EXPECT_EQ(seam->calls[0].style, kUiBeepDefault);
        EXPECT_EQ(seam->calls[1].title, "ERROR") << c.id;
        EXPECT_EQ(seam->calls[1].text, c.body) << c.id;
        EXPECT_EQ(seam->calls[1].style, kUiIconExclamation);
    }
}

TEST_F(MessageBoxIdTest, TextWithoutATabIsAllTitle)
{
    MessageBoxId(nullptr, IDS_PRODUCT_NAME, kUiOk);
    ASSERT_EQ(seam->calls.size(), 1u);
    EXPECT_EQ(seam->calls[0].title, "FerrousQuill");
    EXPECT_EQ(seam->calls[0].text, "");
}

TEST(StringTable, LoadsTheSameTextsInBothBuilds)
{
    char text[kMessageTextSize];
    // The result is the length without the closing zero: 10 + 1 + 2 = 13 here. An id without a
    // string gives 0 and empties the buffer, and a small buffer gives the length after the cut.
    EXPECT_EQ(LoadStringText(IDS_LOAD_ERROR, text, sizeof text), 13);
    EXPECT_STREQ(text, "Load Error\t%s");
    EXPECT_EQ(LoadStringText(IDS_GRID_RANGE, text, sizeof text), 40);
    EXPECT_STREQ(text, "ERROR\tThis number must\rbe from 2 to 100.");
    EXPECT_EQ(LoadStringText(6999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    char small[5];
    EXPECT_EQ(LoadStringText(IDS_PRODUCT_NAME, small, sizeof small), 4);
    EXPECT_STREQ(small, "Ferr");
}

// Each hot-key device line starts with the key that reaches it: digits for
// 5300 to 5309, then a lower- and an upper-case letter per pair of ids.
TEST(StringTable, EveryHotKeyLineStartsWithItsKey)
{
    char text[kMessageTextSize];
    for (int id = IDS_DEVICE_LINE_FIRST; id <= IDS_HOT_KEY_LAST; ++id) {
        const int slot = id - IDS_DEVICE_LINE_FIRST;
        // Id 5344 is slot 44: even, so 'a' + 34 / 2 = 'r'. Id 5323 is slot 23: odd, so 'A' + 13 /
        // 2 = 'G', the half being dropped.
        const char key = slot < 10 ? static_cast<char>('0' + slot)
                                   : static_cast<char>((slot % 2 ? 'A' : 'a') + (slot - 10) / 2);
        ASSERT_GT(LoadStringText(id, text, sizeof text), 1) << id;
        EXPECT_EQ(text[0], key) << id;
    }
    // The lines after the last hot key need a text, but no key in front.
    for (int id = IDS_HOT_KEY_LAST + 1; id <= IDS_DEVICE_LINE_LAST; ++id)
        EXPECT_GT(LoadStringText(id, text, sizeof text), 1) << id;
    EXPECT_GT(LoadStringText(IDS_LADDER_SECOND, text, sizeof text), 1);
    LoadStringText(5344, text, sizeof text);
    EXPECT_STREQ(text, "rResistor\t1k\tpkg:AXIAL0.4 1,2");
    LoadStringText(5323, text, sizeof text);
    EXPECT_STREQ(text, "GData Seq\tDIGSRC\ttype:source");
}

TEST(SetFrameCaption, ShowsEachProgressTextOnce)
{
    ScriptedSeam& seam = InstallScriptedSeam();
    // The id outlives a single test, so a leftover value could swallow the first caption.
    LastCaptionId = 0;
    SetFrameCaption(IDS_LOADING_CIRCUIT, "amp.ckt");
    SetFrameCaption(IDS_LOADING_CIRCUIT, "other.ckt");  // the same id again: nothing
    SetFrameCaption(0);                                 // nothing shown, but the next shows again
    SetFrameCaption(IDS_LOADING_CIRCUIT, "third.ckt");
    SetFrameCaption(IDS_PRODUCT_NAME);
    const std::vector<SeamCall> captions = seam.CallsOf(SeamCall::kCaption);
    // The first, fourth and fifth calls get through. A repeated id is dropped even when its
    // argument differs, and id 0 only clears the memory.
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0].text, "Loading circuit file: amp.ckt...");
    EXPECT_EQ(captions[1].text, "Loading circuit file: third.ckt...");
    EXPECT_EQ(captions[2].text, "FerrousQuill");
    EXPECT_EQ(LastCaptionId, IDS_PRODUCT_NAME);
}

TEST(HeadlessSeam, DeclinesEveryQuestion)
{
    InstallHeadlessSeam();
    // Cancel is the answer where it is offered, then No, and OK only when there is nothing to
    // decline; an icon in the style changes nothing.
    EXPECT_EQ(Ui.ShowMessageBox(nullptr, "t", "b", kUiYesNoCancel), kUiIdCancel);
    EXPECT_EQ(Ui.ShowMessageBox(nullptr, "t", "b", kUiYesNo | kUiIconQuestion), kUiIdNo);
    EXPECT_EQ(Ui.ShowMessageBox(nullptr, "t", "b", kUiOk), kUiIdOk);
    char path[16] = "x";
    UiFileDialog request = {nullptr, false, "Open", nullptr, nullptr, nullptr, 0, path, sizeof path};
    EXPECT_EQ(Ui.AskFileName(&request), 0);
    // Results below 32 mean that the program was not started, as with WinExec on Windows.
    EXPECT_LT(Ui.StartProgram("CVRT x", 1), 32u);
}

}  // namespace
