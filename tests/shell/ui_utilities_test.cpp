// The window-free user-interface utilities: message boxes, context help,
// file dialog strings, ShortenPath and the small field, scroll and DIB
// rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/ui_utilities.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// The "C:\..." put in front takes six characters, so a maximum of 26 leaves 20 for the tail: in
// the 30-character path it may start at index 10 or later, and the next backslash is at 11. A
// length equal to the maximum stays whole. With no backslash late enough the tail is dropped, and
// then the maximum is no hard limit: "C:\x\y" with 2 still gives the six characters "C:\...".
TEST(ShortenPathTest, LongPathsKeepDriveAndTail)
{
    struct Case {
        const char* path;
        int maximum;
        const char* expected;
    } cases[] = {
        {"C:\\short.ckt", 20, "C:\\short.ckt"},
        {"C:\\exactly\\twenty.ck", 20, "C:\\exactly\\twenty.ck"},
        // 30 characters: the tail starts at the first backslash at or after 16.
        {"C:\\circuits\\labs\\week3\\amp.ckt", 20, "C:\\...\\week3\\amp.ckt"},
        {"C:\\circuits\\labs\\week3\\amp.ckt", 26, "C:\\...\\labs\\week3\\amp.ckt"},
        {"D:\\a\\verylongfilenamewithoutbreaks.ckt", 10, "D:\\..."},
        {"C:\\x\\y", 2, "C:\\..."},
    };
    for (const Case& c : cases) {
        char out[64];
        ShortenPath(out, sizeof out, c.path, c.maximum);
        EXPECT_STREQ(out, c.expected) << c.path << " " << c.maximum;
    }
}

// What the last file dialog was asked for, and the answer it is to give. The texts are held as
// copies because the recorder writes its answer over the request's path buffer.
UiFileDialog LastRequest;
std::string LastFolder, LastProposed, LastFilter;
std::string NextAnswer;

// Stands in for the file dialog. It must save the proposed name before it answers, as both use
// request->path.
int RecordingFileDialog(UiFileDialog* request)
{
    LastRequest = *request;
    LastFolder = request->initialDir ? request->initialDir : "(none)";
    LastProposed = request->path;
    // The filter holds NULs between its parts, so a fixed 30 characters are taken; a plain string
    // assignment would stop after the first description.
    LastFilter.assign(request->filter, 30);
    // An empty answer plays a cancelled dialog: 0 is returned and the path buffer stays as
    // proposed.
    if (NextAnswer.empty()) return 0;
    CopyString(request->path, request->pathSize, NextAnswer.c_str());
    return 1;
}

TEST(GetFileNameTest, ProposesTheRecordAndTakesTheChoice)
{
    InstallScriptedSeam();
    // Set after the seam is installed, so that the recorder is the one in force whatever the seam
    // puts there.
    Ui.AskFileName = RecordingFileDialog;
    FileRecord record{};
    CopyString(record.path, "C:\\circuits\\amp.ckt");

    NextAnswer = "";
    // A cancel returns 0 and must leave the record's path alone, although the dialog was given the
    // bare name to edit.
    EXPECT_EQ(GetFileName(nullptr, &record, IDS_OPEN_CIRCUIT, 1, 0), 0);
    EXPECT_STREQ(record.path, "C:\\circuits\\amp.ckt");
    // The path is split at its last backslash, which belongs to neither half.
    EXPECT_EQ(LastFolder, "C:\\circuits");
    EXPECT_EQ(LastProposed, "amp.ckt");
    EXPECT_FALSE(LastRequest.save);
    EXPECT_STREQ(LastRequest.title, "Open Circuit File");
    EXPECT_STREQ(LastRequest.defaultExt, "ckt");
    EXPECT_EQ(LastRequest.flags, kOfnFileMustExist | kOfnPathMustExist | kOfnHideReadOnly);
    // 22 visible characters and the NUL that ends the description make 23; the length is passed so
    // that the NUL is compared too.
    EXPECT_EQ(LastFilter.substr(0, 23), std::string("ASCII Exchange (*.ckt)\0", 23));

    NextAnswer = "D:\\other\\filter.ckt";
    EXPECT_EQ(GetFileName(nullptr, &record, IDS_SAVE_CIRCUIT, 0, 1), 1);
    EXPECT_STREQ(record.path, "D:\\other\\filter.ckt");
    EXPECT_TRUE(LastRequest.save);
    EXPECT_EQ(LastRequest.flags, kOfnOverwritePrompt | kOfnHideReadOnly);

    // A bare name is folder and name at once; a path of 256 or more starts empty.
    CopyString(record.path, "UNTITLED.CKT");
    NextAnswer = "";
    GetFileName(nullptr, &record, IDS_SAVE_CIRCUIT, 0, 0);
    EXPECT_EQ(LastFolder, "UNTITLED.CKT");
    EXPECT_EQ(LastProposed, "UNTITLED.CKT");
    std::memset(record.path, 'x', sizeof record.path);
    GetFileName(nullptr, &record, IDS_SAVE_CIRCUIT, 0, 0);
    // "(none)" is the recorder's mark for a null initialDir, so no folder is proposed here, not
    // even an empty one.
    EXPECT_EQ(LastFolder, "(none)");
    EXPECT_EQ(LastProposed, "");
}

// The first character alone decides between the full length and 0: "-1" gives 0 although a digit
// follows.
TEST(DlgCharFieldTest, FirstCharacterMustBeALetterOrADigit)
{
    struct Case {
        const char* text;
        int length;
    } cases[] = {{"n", 1}, {"7", 1}, {"abc", 3}, {"", 0}, {"-1", 0}, {"_x", 0}, {".5", 0}, {"Z9", 2}};
    for (const Case& c : cases) EXPECT_EQ(DlgCharFieldLength(c.text), c.length) << c.text;
}

// The rectangle runs from 10, 20 to 200, 150 and its edges already count as outside: x 200
// scrolls, and so does y 20. The horizontal test comes first, so a point past a corner such as -5,
// -5 scrolls sideways only.
TEST(AutoScrollTest, EdgeGivesThePageScroll)
{
    struct Case {
        int x, y;
        unsigned message;
        int code;
    } cases[] = {
        {100, 50, 0, -1},                    // inside: unchanged
        {200, 50, kWmHScroll, kSbPageDown},  // on the right edge
        {250, 300, kWmHScroll, kSbPageDown}, // right wins over bottom
        {10, 50, kWmHScroll, kSbPageUp},
        {-5, -5, kWmHScroll, kSbPageUp},
        {100, 150, kWmVScroll, kSbPageDown},
        {100, 20, kWmVScroll, kSbPageUp},
    };
    for (const Case& c : cases) {
        // Both results are preset in each round, so the inside case proves that the call leaves
        // them untouched.
        unsigned message = 0;
        int code = -1;
        AutoScrollDirection(c.x, c.y, 10, 20, 200, 150, &message, &code);
        EXPECT_EQ(message, c.message) << c.x << "," << c.y;
        EXPECT_EQ(code, c.code) << c.x << "," << c.y;
    }
}

// Builds just enough of a bitmap header for the count. A 12-byte header keeps its bit count at
// offset 10 and has no field for colours used, so that argument is dropped; the longer kinds keep
// them at 14 and 32. The buffer is 40 bytes even when the size field says 124.
std::vector<unsigned char> InfoHeader(int32_t size, uint16_t bits, int32_t used)
{
    std::vector<unsigned char> header(40, 0);
    std::memcpy(&header[0], &size, 4);
    if (size == 12) {
        std::memcpy(&header[10], &bits, 2);
    } else {
        std::memcpy(&header[14], &bits, 2);
        std::memcpy(&header[32], &used, 4);
    }
    return header;
}

// A colours-used value other than 0 replaces the count from the bit depth, but only its low 16
// bits matter: 0x10005 gives 5. Without it, 1, 4 and 8 bits give 2, 16 and 256, and deeper bitmaps
// have no table. The 99 of the 12-byte case never reaches the header, hence 256.
TEST(DibColorCountTest, ByHeaderKindAndBitCount)
{
    struct Case {
        int32_t size;
        uint16_t bits;
        int32_t used;
        int count;
    } cases[] = {
        {40, 1, 0, 2},   {40, 4, 0, 16}, {40, 8, 0, 256}, {40, 24, 0, 0}, {40, 16, 0, 0},
        {40, 8, 17, 17}, {40, 24, 0x10005, 5},            {12, 1, 0, 2},  {12, 8, 99, 256},
        {12, 24, 0, 0},  {124, 4, 0, 16},
    };
    for (const Case& c : cases) {
        const auto header = InfoHeader(c.size, c.bits, c.used);
        EXPECT_EQ(DibColorCount(header.data()), c.count) << c.size << " " << c.bits << " " << c.used;
    }
}

TEST(UtilMessageBoxTest, StringWithTheAppendedTextUnderTheProgramTitle)
{
    ScriptedSeam& seam = InstallScriptedSeam();
    seam.messageAnswers = {kUiIdCancel};
    EXPECT_EQ(UtilMessageBoxId(nullptr, IDS_CANNOT_CREATE_DIALOG, "GRIDSETUP", kUiIconHand), kUiIdCancel);
    // One blank of the text and the one joined on.
    EXPECT_EQ(seam.calls.back().text, "Cannot create dialog box  GRIDSETUP");
    EXPECT_EQ(seam.calls.back().title, "FerrousQuill");
    EXPECT_EQ(seam.calls.back().style, kUiIconHand);

    // Joined to the 19 characters of the string this would make 210 with the blank; the appended
    // text is then left out whole, not cut, and the joining blank goes with it.
    const std::string longText(190, 'x');
    UtilMessageBoxId(nullptr, IDS_CANNOT_LOAD_BITMAP, longText.c_str(), kUiOk);
    EXPECT_EQ(seam.calls.back().text, "Cannot load bitmap ");

    // Id 0 means no string of its own, yet the joining blank still comes before the text.
    UtilMessageBoxId(nullptr, 0, "alone", kUiOk);
    EXPECT_EQ(seam.calls.back().text, " alone");

    // An id with no string changes the whole box: the appended text and the caller's style are
    // replaced, and the result is 0.
    EXPECT_EQ(UtilMessageBoxId(nullptr, 4999, "x", kUiOk), 0);
    EXPECT_EQ(seam.calls.back().text, "Cannot load string.");
    EXPECT_EQ(seam.calls.back().style, kUiSystemModal | kUiIconHand);
}

struct HelpCall {
    std::string file;
    unsigned command;
    uintptr_t data;
};
std::vector<HelpCall> HelpCalls;

int RecordingHelp(UiHandle, const char* file, unsigned command, uintptr_t data)
{
    HelpCalls.push_back({file, command, data});
    return 1;
}

// Gives each test a scratch program folder with a help file in it, no selection and no hover
// topic, and records help calls instead of opening a viewer.
class ContextHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        Ui.ShowHelp = RecordingHelp;
        HelpCalls.clear();
        // Lets the missing-file notice be given again, so the tests do not depend on the order
        // they run in.
        ResetHelpNotice();
        folder = MakeScratchDir();
        // The folder is stored with its closing separator, as the help file's name is appended to
        // it directly.
        CopyString(ProgramFolder, ScratchPath(folder, "").c_str());
        WriteBytes(ScratchPath(folder, "ferquill.hlp"), "help");
        HoverHelpTopic = 0;
        PlotWindowsShown = 0;
        CurrentPlotWindow = -2;
        SelectedDevices = SelectedWires = SelectedTexts = nullptr;
        CircuitWindowOpen = 1;
    }
    void TearDown() override
    {
        // The lists point at nodes that are locals of the test body, gone by now; a later reader
        // must not follow them.
        SelectedDevices = SelectedWires = SelectedTexts = nullptr;
        ProgramFolder[0] = '\0';
    }
    // Takes the one help call made since the last check and clears the record, so a loop can check
    // round by round. -1 means that no call came.
    int TopicShown()
    {
        EXPECT_EQ(HelpCalls.size(), 1u);
        if (HelpCalls.empty()) return -1;
        const int topic = static_cast<int>(HelpCalls.back().data);
        HelpCalls.clear();
        return topic;
    }

    ScriptedSeam* seam = nullptr;
    std::string folder;
};

TEST_F(ContextHelpTest, TopicByStateFollowsTheSelection)
{
    ObjLib withTopic{}, plain{}, picture{};
    withTopic.HelpTopic = 777;
    picture.PictureForm = 1;
    ObjList device{};
    WireList bus{}, wire{}, onBus{};
    bus.Flags = kWireBus;
    // This wire has no bus flag itself; its join to a bus alone must give topic 483.
    onBus.Join1 = &bus;
    TextList text{};
    SelectionNode deviceNode{&device, nullptr}, wireNode{nullptr, nullptr}, textNode{&text, nullptr};

    struct Case {
        const char* name;
        ObjLib* entry;
        int kind;
        WireList* selectedWire;
        bool textSelected;
        int topic;
    } cases[] = {
        {"device with its own topic", &withTopic, 30, nullptr, false, 777},
        {"macro", &plain, 94, nullptr, false, 488},
        {"picture form 1", &picture, 163, nullptr, false, 491},
        {"plain device", &plain, 30, nullptr, false, 0},
        {"bus wire", nullptr, 0, &bus, false, 482},
        {"wire on a bus", nullptr, 0, &onBus, false, 483},
        {"plain wire", nullptr, 0, &wire, false, 484},
        {"text item", nullptr, 0, nullptr, true, 485},
        {"nothing", nullptr, 0, nullptr, false, 1},
    };
    // One list at most is filled per case, so the order between kinds of selection is not tested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Lib = c.entry;
        device.Kind = c.kind;
        SelectedDevices = c.entry ? &deviceNode : nullptr;
        wireNode.Item = c.selectedWire;
        SelectedWires = c.selectedWire ? &wireNode : nullptr;
        SelectedTexts = c.textSelected ? &textNode : nullptr;
        ShowContextHelp(nullptr, kHelpContext, kTopicByState);
        EXPECT_EQ(TopicShown(), c.topic);
        EXPECT_EQ(HelpCalls.size(), 0u);
    }
}

TEST_F(ContextHelpTest, HoverTopicWinsAndExplicitTopicsPassThrough)
{
    ShowContextHelp(nullptr, kHelpContext, 156);
    EXPECT_EQ(TopicShown(), 156);
    HoverHelpTopic = 305;
    ShowContextHelp(nullptr, kHelpContext, 156);
    EXPECT_EQ(TopicShown(), 305);
    ShowContextHelp(nullptr, kHelpContext, kTopicByState);
    EXPECT_EQ(TopicShown(), 305);
}

TEST_F(ContextHelpTest, HelpGoesToTheFileBesideTheProgram)
{
    ShowContextHelp(nullptr, kHelpFinder, 0);
    ASSERT_EQ(HelpCalls.size(), 1u);
    EXPECT_EQ(HelpCalls[0].file, std::string(ProgramFolder) + "ferquill.hlp");
    EXPECT_EQ(HelpCalls[0].command, kHelpFinder);
}

// Two requests for help and one to quit reach no viewer and together raise a single box.
TEST_F(ContextHelpTest, MissingHelpFileIsSaidOnceAndNeverBlocksAgain)
{
    std::remove(ScratchPath(folder, "ferquill.hlp").c_str());
    ShowContextHelp(nullptr, kHelpContext, 90);
    ShowContextHelp(nullptr, kHelpContext, 91);
    ShowContextHelp(nullptr, kHelpQuit, 0);
    EXPECT_TRUE(HelpCalls.empty());
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("ferquill.hlp"), std::string::npos);
    EXPECT_EQ(boxes[0].style, kUiOk | kUiIconAsterisk);
}

}  // namespace
