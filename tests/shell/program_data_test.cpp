// The start-up data as the program loads it: the settings file made or kept,
// the libraries found or asked for, the system steps in their place, and
// the start values left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/plot_windows.h"
#include "digital/digital_state.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "library/device_class_tree.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "library/hot_keys.h"
#include "shell/program_options.h"
#include "shell/settings_record.h"
#include "shell/shell_state.h"
#include "shell/startup_platform.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Runs InitProgramData in a scratch folder and checks the globals, files and dialogs it leaves
// behind. A null result means the start succeeded, and a text is the reason it stopped. The state
// under test is global, so the fixture resets the StartupPlatform hooks before and after a test
// and frees the loaded hot keys and device tree. Tests that need a full start copy the libraries
// in first, because a missing DEVICE.LIB ends it early. Settings records are built in plain form,
// scrambled and written, and Plain turns stored bytes back for checking.
const std::string kDist = FQ_TEST_DIST_DIR;

// A program folder of its own: the shipped libraries beside the settings
// file, the seam scripted, the system steps empty.
struct StartupData : ::testing::Test {
    std::string dir = EnterScratchDir();
    ScriptedSeam& seam = InstallScriptedSeam();
    void SetUp() override
    {
        // The table is global, so hooks set by one test would still run in the next without this
        // reset.
        StartupPlatform = StartupPlatformTable{};
        MainWindowUi = &seam;  // the libraries are read only once a frame exists
        CopyString(ProjectFilePath, "FERQUILL.DAT");
        IsColorDisplay = 1;
    }
    void TearDown() override
    {
        StartupPlatform = StartupPlatformTable{};
        MainWindowUi = nullptr;
        // InitProgramData leaves the hot keys and the device tree in globals, so they are released
        // here and the next test loads its own.
        FreeHotKeys();
        FreeDeviceMenuTree(&DeviceMenuTree);
    }
    // Puts copies into the scratch folder, so a run works on these and not on the shipped files. A
    // test that skips this call gets the start without DEVICE.LIB.
    static void ShipLibraries()
    {
        WriteBytes("DEVICE.LIB", ReadBytes(kDist + "/DEVICE.LIB"));
        WriteBytes("USER.LIB", ReadBytes(kDist + "/USER.LIB"));
        WriteBytes("DEVICEDB.DAT", ReadBytes(kDist + "/DEVICEDB.DAT"));
    }
    // Undoes the scrambling by applying it a second time: the tests use the same function to make
    // a stored record and to read one.
    static std::string Plain(const std::string& stored)
    {
        uint8_t record[kSettingsRecordSize] = {};
        // The smaller size bounds the copy, so stored data of another length neither overruns the
        // record nor is read past its end.
        std::memcpy(record, stored.data(), std::min(stored.size(), sizeof record));
        ScrambleSettingsRecord(record);
        // The explicit length keeps the zero bytes; building from the pointer alone would end the
        // string at the first one.
        return std::string(reinterpret_cast<char*>(record), sizeof record);
    }
};

TEST_F(StartupData, SettingsFileWithoutPathsIsWrittenAsAFullRecord)
{
    // Missing is the first start and no error; short files keep what they
    // hold (here the element colours of a 2047-byte file).
    uint8_t colored[kSettingsRecordSize] = {};
    // Colours are set in the plain record, before scrambling, so the loader must unscramble the
    // short file to see 12.
    for (int i = 0; i < kSettingsColorCount; ++i) colored[kSetColors + i] = static_cast<uint8_t>(12);
    ScrambleSettingsRecord(colored);
    const struct {
        const char* name;
        bool exists;
        std::string bytes;
        int element0;
    } cases[] = {
        {"missing", false, "", 13},
        {"empty", true, "", 13},
        {"2047 bytes", true, std::string(reinterpret_cast<char*>(colored), 2047), 12},
    };
    ShipLibraries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run writes a full record, so the file of the previous case has to go before this
        // one sets up its own.
        std::remove("FERQUILL.DAT");
        if (c.exists) WriteBytes("FERQUILL.DAT", c.bytes);
        ScriptedSeam& run = InstallScriptedSeam();
        ASSERT_EQ(InitProgramData(), nullptr);
        const std::string stored = ReadBytes("FERQUILL.DAT");
        // Stops here on a wrong size, since the checks below index into the record by offset.
        ASSERT_EQ(stored.size(), static_cast<size_t>(kSettingsRecordSize));
        const std::string plain = Plain(stored);
        // The stored colour and the colour in use can differ: with no file or an empty one the
        // record holds 0 while ElementColors[0] is 13. With the 2047-byte file both are 12.
        EXPECT_EQ(static_cast<uint8_t>(plain[kSetColors]), c.exists && !c.bytes.empty() ? 12 : 0);
        EXPECT_EQ(ElementColors[0], c.element0);
        EXPECT_EQ(static_cast<uint8_t>(plain[kSetIntegers]), 10);  // the default grid
        // The folders come from where the user library was found: the
        // whole path of this folder.
        const std::string folder = ProjectFolder;
        // Guards the look at folder[1] and folder.back() below.
        ASSERT_GT(folder.size(), 2u);
        EXPECT_TRUE(folder[0] == '/' || folder[1] == ':') << folder;
        EXPECT_TRUE(folder.back() == '\\' || folder.back() == '/') << folder;
        EXPECT_EQ(std::string(UserLibRecord.path), folder + "USER.LIB");
        EXPECT_EQ(std::string(plain.data() + kSetUserLibPath), folder + "USER.LIB");
        EXPECT_EQ(std::string(CircuitFileRecord.path), folder + "CIRCUITS\\UNTITLED.CKT");
        // The class tree beside the user library was read over the entries.
        EXPECT_NE(DeviceMenuTree, nullptr);
        // The start-up told the user nothing.
        for (const SeamCall& box : run.CallsOf(SeamCall::kMessageBox)) ADD_FAILURE() << box.text;
    }
}

TEST_F(StartupData, StoredPathsAreKeptAndTheFileIsNotRewritten)
{
    ShipLibraries();
    uint8_t plain[kSettingsRecordSize] = {};
    plain[kSetIntegers] = 20;
    // The 14 bytes are the 13 characters of the path and its closing zero. This stored path is
    // what sets the test apart from the one before, where the file is written anew.
    std::memcpy(plain + kSetCircuitPath, "D:\\WORK\\*.CKT", 14);
    // A marker with no closing zero, well away from the fields set above; the byte comparison
    // after the run would show its loss.
    std::memcpy(plain + 3000, "keep", 4);
    ScrambleSettingsRecord(plain);
    const std::string stored(reinterpret_cast<char*>(plain), sizeof plain);
    // As the program names it: with its whole path, whose folder becomes the
    // folder of the data.
    CopyString(ProjectFilePath, ScratchPath(dir, "FERQUILL.DAT").c_str());
    WriteBytes(ProjectFilePath, stored);
    ASSERT_EQ(InitProgramData(), nullptr);
    EXPECT_EQ(ReadBytes(ProjectFilePath), stored);
    EXPECT_EQ(GridX, 20);
    // The folder of the stored path is kept and its wildcard gives way to the default name:
    // D:\WORK\*.CKT becomes D:\WORK\UNTITLED.CKT.
    EXPECT_STREQ(CircuitFileRecord.path, "D:\\WORK\\UNTITLED.CKT");
    EXPECT_EQ(std::string(ProjectFolder) + "FERQUILL.DAT", ProjectFilePath);
    // No model path was stored, so it is built from the project folder.
    EXPECT_EQ(std::string(ModelFilePath), std::string(ProjectFolder) + "MODELS\\*.MOD");
}

TEST_F(StartupData, MissingDeviceLibraryAsksThroughTheSeamAndStopsStartUp)
{
    // The answers are used up by the message box and the files by the Open dialog. No leads to no
    // dialog, an empty name is a cancelled dialog, and NOWHERE.LIB is a choice that does not
    // exist. That last case still expects one question and one dialog, so a bad choice is not
    // asked about again.
    const struct {
        const char* name;
        std::vector<int> answers;
        std::vector<std::string> files;
        size_t dialogs;
    } cases[] = {
        {"declined", {kUiIdNo}, {}, 0},
        {"looked for, cancelled", {kUiIdYes}, {""}, 1},
        {"looked for, missing again", {kUiIdYes}, {"NOWHERE.LIB"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("FERQUILL.DAT");
        ScriptedSeam& s = InstallScriptedSeam();
        s.messageAnswers.assign(c.answers.begin(), c.answers.end());
        s.fileAnswers.assign(c.files.begin(), c.files.end());
        const char* failure = InitProgramData();
        ASSERT_NE(failure, nullptr);
        EXPECT_STREQ(failure, "Can not open the\rDEVICE library file.");
        const auto boxes = s.CallsOf(SeamCall::kMessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find("DEVICE.LIB"), std::string::npos) << boxes[0].text;
        // Only the button bits are compared, so other style bits may vary.
        EXPECT_EQ(boxes[0].style & kUiButtonMask, kUiYesNo);
        EXPECT_EQ(s.CallsOf(SeamCall::kFileDialog).size(), c.dialogs);
        // Start-up ends before the settings file would be made.
        EXPECT_TRUE(ReadBytes("FERQUILL.DAT").empty());
    }
}

// What each system step sees when it runs.
std::vector<std::string> Steps;
// Filled in by the hooks while start-up runs. They live outside the test because the hooks capture
// nothing and can reach only names like these.
std::string FontAtCheck, FontAtLabels;
int HotKeysAtLabels;

TEST_F(StartupData, SystemStepsRunInOrderWithTheSettingsFont)
{
    ShipLibraries();
    uint8_t plain[kSettingsRecordSize] = {};
    plain[kSetIntegers] = 10;
    // Seven bytes, the six letters and the closing zero.
    std::memcpy(plain + kSetFontFace, "Tahoma", 7);
    ScrambleSettingsRecord(plain);
    WriteBytes("FERQUILL.DAT", std::string(reinterpret_cast<char*>(plain), sizeof plain));
    WriteBytes("HOTKEYDB.DAT", "rResistor\t1K\r\n");
    // Steps outlives the test, so a repeated run in the same process would otherwise add to the
    // old list.
    Steps.clear();
    StartupPlatform.PlatformId = [] {
        Steps.push_back("platform");
        return 2;
    };
    StartupPlatform.CheckDeviceFont = [] {
        Steps.push_back("check font");
        // Copies the name at this moment; a check after InitProgramData could not tell whether the
        // font was set before or after this step.
        FontAtCheck = PlotFontName;
    };
    StartupPlatform.MakeLabelFonts = [] {
        Steps.push_back("label fonts");
        FontAtLabels = PlotFontName;
        // Records whether the entry for r from HOTKEYDB.DAT is already loaded, which proves that
        // the hot keys are read before the label fonts are made.
        HotKeysAtLabels = HotKeyOverrides[HotKeySlot('r')] != nullptr;
    };
    StartupPlatform.MeasureScreen = [] { Steps.push_back("screen"); };
    StartupPlatform.MakeTitleBoxFont = [] { Steps.push_back("title font"); };
    ASSERT_EQ(InitProgramData(), nullptr);
    const std::vector<std::string> order = {"platform", "check font", "label fonts", "screen", "title font"};
    EXPECT_EQ(Steps, order);
    EXPECT_EQ(FontAtCheck, "Tahoma");
    EXPECT_EQ(FontAtLabels, "Tahoma");
    EXPECT_EQ(HotKeysAtLabels, 1);
    EXPECT_EQ(WindowsPlatform, 2);
    EXPECT_EQ(IsWin32s, 0);
}

TEST_F(StartupData, PlatformIdsSetThePlatformGlobals)
{
    ShipLibraries();
    // Static, so the hook below can read it without a capture and sees the value of the current
    // case.
    static int id;
    const struct {
        int id, platform, win32s;
    } cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 2, 0}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        id = c.id;
        StartupPlatform.PlatformId = [] { return id; };
        // 7 is expected in no case, so a global that start-up fails to set shows up.
        WindowsPlatform = IsWin32s = 7;
        ASSERT_EQ(InitProgramData(), nullptr);
        EXPECT_EQ(WindowsPlatform, c.platform);
        EXPECT_EQ(IsWin32s, c.win32s);
    }
}

TEST_F(StartupData, LeftoversOfAnEarlierRunAreCleared)
{
    ShipLibraries();
    // The leftovers differ from the start values checked below, so a check passes only if
    // InitProgramData wrote the value. A new entry needs the same care.
    AnalysisSettings.Analyses = 0x19;
    AnalysisSettings.TranStop = 1.0f;
    CopyString(PendingDeviceLine, "rResistor");
    PlaceOrientation = 3;
    CircuitRestrictions = 0x40;
    CopyString(FaultPassword, sizeof FaultPassword, "secret");
    ModifiedCount = ResultsModifiedCount = 4;
    HoverHelpTopic = 305;
    CursorTool = 5;
    ExportFormat = kExportDib;
    PrintLedState = ExportLedState = kLedStateOn;
    PrintColor = ExportColor = 1;
    SimSpeed = 3;
    CopyString(TitleBlock.Texts[2], "yesterday");
    CopyString(DvccText, "3.3 V");
    CopyString(DgndText, "0");
    ZoomPercent = 400;
    PenWidth = BusPenWidth = 7;
    ScaleStepPercent = 0;
    PrintScale = 50.0;
    DrawInColor = 0;
    PrintInProgress = DrawLedState = 1;
    CurrentSlot = NowRow = BeforeRow = WriteRow = 9;
    SimStepSize = 100;
    SimStepUnitCycles = 1;
    BreakAndCondition = 0;
    BreakLevelMode = 3;
    WaveXMagnification = WaveColumnWidth = WaveSampleIndex = 2;
    SimTickCount = 99;
    RubberBandRect = Rect32{10, 10, 90, 90};
    MacroInstanceCounter = 12;
    // A local object: the pointer to it must be cleared by start-up, or it would dangle once the
    // test returns.
    ObjLib symbol{};
    NewMacroSymbol = &symbol;
    SavedPlotWindows[3].flags = PlotWindows[3].flags = kPlotTransient | kPlotShown;
    ASSERT_EQ(InitProgramData(), nullptr);
    // The leftover box was 80 wide, from 10 to 90.
    EXPECT_EQ(RubberBandRect.right - RubberBandRect.left, 0) << "no zoom box is left";
    EXPECT_EQ(MacroInstanceCounter, 0);
    EXPECT_EQ(NewMacroSymbol, nullptr);
    EXPECT_EQ(SavedPlotWindows[3].flags, 0u) << "no plot window of the last circuit";
    EXPECT_EQ(PlotWindows[3].flags, 0u);
    EXPECT_EQ(ZoomPercent, 100);
    // Both widths were set to 7 but start at different values, so one shared assignment would not
    // pass.
    EXPECT_EQ(PenWidth, 1);
    EXPECT_EQ(BusPenWidth, 3);
    EXPECT_EQ(ScaleStepPercent, 25);
    EXPECT_EQ(PrintScale, 100.0);
    EXPECT_EQ(DrawInColor, 1);
    EXPECT_EQ(PrintInProgress, 0);
    EXPECT_EQ(DrawLedState, 0);
    // The slot and the three rows start at 1, not 0.
    EXPECT_EQ(CurrentSlot, 1);
    EXPECT_EQ(NowRow, 1);
    EXPECT_EQ(BeforeRow, 1);
    EXPECT_EQ(WriteRow, 1);
    EXPECT_EQ(SimStepSize, 1);
    EXPECT_EQ(SimStepUnitCycles, 0);
    EXPECT_EQ(BreakAndCondition, 1);
    EXPECT_EQ(BreakLevelMode, 1);
    EXPECT_EQ(WaveXMagnification, 8);
    EXPECT_EQ(WaveColumnWidth, 10);
    EXPECT_EQ(WaveSampleIndex, 1);
    EXPECT_EQ(SimTickCount, 0);
    EXPECT_EQ(AnalysisSettings.Analyses, 0x800);
    EXPECT_EQ(AnalysisSettings.TranStop, 0.0f);
    EXPECT_STREQ(PendingDeviceLine, "");
    EXPECT_EQ(PlaceOrientation, 0u);
    EXPECT_EQ(CircuitRestrictions, 0);
    // Checks the whole buffer, since an empty string alone could leave the letters of the old
    // password behind its first zero.
    for (char c : FaultPassword) EXPECT_EQ(c, 0);
    EXPECT_EQ(ModifiedCount, 0);
    EXPECT_EQ(ResultsModifiedCount, 0);
    EXPECT_EQ(HoverHelpTopic, 0);
    EXPECT_EQ(CursorTool, 0);
    EXPECT_EQ(ExportFormat, kExportMetafile);
    EXPECT_EQ(PrintLedState, kLedStateSimulation);
    EXPECT_EQ(ExportLedState, kLedStateSimulation);
    EXPECT_EQ(PrintColor, 0);
    EXPECT_EQ(ExportColor, 0);
    EXPECT_EQ(SimSpeed, 30);
    EXPECT_STREQ(TitleBlock.Texts[2], "");
    EXPECT_STREQ(DvccText, "5.000 V");
    EXPECT_STREQ(DvddText, "5.000 V");
    EXPECT_STREQ(DgndText, "GND");
}

}  // namespace
