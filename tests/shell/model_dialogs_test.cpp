// The model dialogs under Wine, driven by messages from a timer of the
// test's own thread: Edit/Select Model lists, preselects, selects, deletes
// and reloads after the subcircuit editor saved; the linking dialog opens a
// library file, adds, modifies and deletes links.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/model_link.h"
#include "library/device_class_tree.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/shell_handles_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_pictures_win.h"
#include "tests/support/scripted_seam.h"

namespace {

// One step of the user: done on the dialog of the caption once it shows.
struct Step {
    // The pointer is kept, not copied, so the string behind it must outlive Play. It has to equal
    // the whole window text; a part of it doesn't match.
    const char* caption;
    std::function<void(HWND)> act;
};
// A timer callback gets no pointer to data of the caller's, so the script and its progress live in
// globals that Play resets.
std::vector<Step> Steps;
size_t NextStep = 0;
std::vector<std::string> CaptionsSeen;

struct Search {
    const char* caption;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match. Hidden windows are passed over, so a
// step doesn't act on a dialog that isn't on screen yet.
BOOL CALLBACK TakeIfNamed(HWND window, LPARAM data)
{
    Search* search = reinterpret_cast<Search*>(data);
    char caption[128] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (!IsWindowVisible(window) || std::strcmp(caption, search->caption) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// A dialog the steps do not expect ends the test's dialogs instead of
// waiting for ever.
int TicksWithoutStep = 0;
// Counted in timer ticks of 30 ms, so 300 ticks are at least 9 seconds since the last step played.
constexpr int kPatienceTicks = 300;

// #32770 is the window class of Windows dialogs and message boxes; other windows of the thread are
// left alone. The result 99 is neither IDOK nor IDCANCEL, so a test that checks Play's result
// fails when patience ran out.
BOOL CALLBACK EndOurDialog(HWND window, LPARAM)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") == 0) EndDialog(window, 99);
    return TRUE;
}

VOID CALLBACK PlayUser(HWND, UINT, UINT_PTR, DWORD)
{
    // This stands before the check for remaining steps, so a dialog left open after the last step
    // is ended too. The count isn't reset here: each later tick ends whatever dialogs are still
    // open.
    if (++TicksWithoutStep > kPatienceTicks) EnumThreadWindows(GetCurrentThreadId(), EndOurDialog, 0);
    if (NextStep >= Steps.size()) return;
    Search search{Steps[NextStep].caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), TakeIfNamed, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return;
    TicksWithoutStep = 0;
    CaptionsSeen.push_back(Steps[NextStep].caption);
    // NextStep moves on before act is called. When act opens another modal dialog, that dialog's
    // own message loop delivers the next ticks, and they must find the following step while this
    // act is still running.
    Steps[NextStep++].act(search.found);
}

// Runs open, which blocks in its modal loop, while that loop dispatches the timer's messages to
// PlayUser on the same thread; hence no locking. A timer without a window gets its id from
// SetTimer, and KillTimer needs that id.
INT_PTR Play(INT_PTR (*open)(HWND), std::vector<Step> steps)
{
    Steps = std::move(steps);
    NextStep = 0;
    TicksWithoutStep = 0;
    CaptionsSeen.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, PlayUser);
    const INT_PTR result = open(nullptr);
    KillTimer(nullptr, timer);
    return result;
}

// Sent, not posted: the dialog has handled the click when this returns. The message goes to the
// dialog and not to the button, so it arrives even when the button is disabled; tests ask Enabled
// for that.
void Click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// LB_SETCURSEL doesn't notify the parent, so the LBN_SELCHANGE of a real click is sent by hand. An
// index of -1, RowOf's answer for no match, clears the selection.
void ChooseRow(HWND dialog, int list, int index)
{
    SendDlgItemMessageA(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
}

std::vector<std::string> Rows(HWND dialog, int list)
{
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size, so a row must stay below 512 characters.
        char row[512] = "";
        SendDlgItemMessageA(dialog, list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
        rows.push_back(row);
    }
    return rows;
}

// Finds the first row that begins with the prefix, ignoring case; the start index -1 searches from
// the top. Gives -1 when no row matches.
int RowOf(HWND dialog, int list, const char* prefix)
{
    return static_cast<int>(
        SendDlgItemMessageA(dialog, list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix)));
}

std::string WindowText(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

INT_PTR OpenSelectModel(HWND owner) { return SelectModelDialog(owner, 0, 0, 0); }

// Two models and a subcircuit, listed as 1N4148, 1N914 and CLAMP: the leading D or X and the ~
// don't show in the rows. The subcircuit names D1N914 itself, which matters to checks that search
// the file for that name.
const std::string kDiodes =
    "*Fast pkg:DO35\r\n"
    ".MODEL D1N4148~ D(IS=2.5n)\r\n"
    ".MODEL D1N914 D(IS=1n)\r\n"
    "*Clamp\r\n"
    ".SUBCKT XCLAMP 1 2\r\n"
    "D1 1 2 D1N914\r\n"
    ".ENDS XCLAMP\r\n";

class ModelDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        ProgramInstance = GetModuleHandleA(nullptr);
        ASSERT_TRUE(InitCircuitLists());
        dir = MakeScratchDir();
        // Both patterns point into the scratch folder, where ModelFile also lies, so the tests'
        // model files are found and changed there.
        CopyString(ModelFilePath, ScratchPath(dir, "*.MOD").c_str());
        CopyString(SubcircuitFilePath, ScratchPath(dir, "*.SUB").c_str());
        CircuitRestrictions = 0;
        ModelSelection = {0, 0, ""};
        DefaultModelName.clear();
        ChangedSinceRun = 0;
    }
    void TearDown() override
    {
        // Frees the one node that SelectedDiode allocated; in tests that select nothing the
        // pointer is null, which free accepts.
        std::free(SelectedDevices);
        SelectedDevices = nullptr;
        CircuitRestrictions = 0;
        FreeCircuitLists();
    }

    ObjLib* Entry(const char* name, char letter, int pins)
    {
        ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
        e->Kind = 219;
        CopyString(e->Name, name);
        e->SpiceLetter = letter;
        // Pins are numbered from 1 and slot 0 stays zeroed, so the count is one higher than the
        // number of pins: a diode's 2 pins give PinCount 3.
        e->PinCount = pins + 1;
        e->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(pins) + 1, sizeof(PinRecord)));
        for (int i = 1; i <= pins; ++i) e->Pins[i].Direction = 'l';
        LinkLibEntryLast(ObjLibHead, e);
        return e;
    }
    // Call it at most once in a test: it overwrites SelectedDevices, and TearDown frees only the
    // node it finds there.
    ObjList* SelectedDiode(const char* value)
    {
        ObjList* d = NewObject(Entry("Diode", 'D', 2), 0, 0, 0);
        d->SpiceLetter = 'D';
        std::string label = value;
        SetDeviceStrings(d, &label[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        SelectedDevices = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
        SelectedDevices->Item = d;
        return d;
    }
    std::string ModelFile() const { return ScratchPath(dir, "DIODE.MOD"); }

    ScriptedSeam* seam = nullptr;
    std::string dir;
};

std::string Title(int id)
{
    char title[128] = "";
    LoadStringText(id, title, sizeof title);
    return title;
}

TEST_F(ModelDialogs, SelectModelListsPreselectsSelectsAndDeletes)
{
    WriteBytes(ModelFile(), kDiodes);
    // Lower case on purpose of the check below: the row 1N914 must be preselected all the same.
    ObjList* diode = SelectedDiode("1n914");
    std::string title;
    std::vector<std::string> rows;
    bool selectOff = false, deleteOffForDefault = false, deleteOnForOther = false;
    int preselected = -1;
    seam->messageAnswers = {kUiIdYes};
    // The caption changes on opening: the family's title and " Selections".
    const std::string caption = Title(6000) + Title(IDS_MODEL_SELECTIONS);
    const INT_PTR ended = Play(OpenSelectModel,
        {{caption.c_str(), [&](HWND d) {
              title = WindowText(d);
              rows = Rows(d, IDC_SELECTMODEL_LIST);
              preselected = static_cast<int>(SendDlgItemMessageA(d, IDC_SELECTMODEL_LIST, LB_GETCURSEL, 0, 0));
              deleteOnForOther = Enabled(d, IDC_SELECTMODEL_DELETE);
              ChooseRow(d, IDC_SELECTMODEL_LIST, RowOf(d, IDC_SELECTMODEL_LIST, "1N4148"));
              deleteOffForDefault = !Enabled(d, IDC_SELECTMODEL_DELETE);
              Click(d, IDC_SELECTMODEL_SELECT);
              ChooseRow(d, IDC_SELECTMODEL_LIST, RowOf(d, IDC_SELECTMODEL_LIST, "1N914"));
              Click(d, IDC_SELECTMODEL_DELETE);
              selectOff = !Enabled(d, IDC_SELECTMODEL_SELECT);
              // Parts the rows before the deletion from those after it, so one comparison covers
              // both.
              rows.push_back("--");
              for (const std::string& row : Rows(d, IDC_SELECTMODEL_LIST)) rows.push_back(row);
              Click(d, IDCANCEL);
          }}});
    EXPECT_EQ(IDCANCEL, ended);
    EXPECT_EQ(caption, title);
    EXPECT_EQ((std::vector<std::string>{"1N4148\t*Fast pkg:DO35", "1N914", "CLAMP\tx Clamp", "--",
                                        "1N4148\t*Fast pkg:DO35", "CLAMP\tx Clamp"}),
              rows);
    EXPECT_EQ(1, preselected) << "the device's label-value is preselected";
    EXPECT_TRUE(deleteOnForOther);
    EXPECT_TRUE(deleteOffForDefault);
    EXPECT_TRUE(selectOff);
    EXPECT_STREQ("1N4148", GetLabelValue(diode));
    EXPECT_EQ(1, ChangedSinceRun);
    // Searches for the model's definition and not just its name, since the subcircuit's D1 line
    // still holds D1N914 after the deletion.
    EXPECT_EQ(std::string::npos, ReadBytes(ModelFile()).find("D1N914 D(IS=1n)"));
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(std::string::npos, boxes.back().text.find("Once a model is deleted")) << boxes.back().text;
}

TEST_F(ModelDialogs, EditingASubcircuitSavesAndReloads)
{
    WriteBytes(ModelFile(), kDiodes);
    SelectedDiode("CLAMP");
    const std::string caption = Title(6000) + Title(IDS_MODEL_SELECTIONS);
    std::string text;
    int selectedAfter = -1;
    std::vector<std::string> rowsAfter;
    // The first and third steps share a caption; their order in the script tells them apart, as a
    // step is looked for only after the one before it was started.
    Play(OpenSelectModel,
         {{caption.c_str(), [&](HWND d) { Click(d, IDC_SELECTMODEL_EDIT); }},
          {"Subcircuit Data",
           [&](HWND d) {
               char buffer[1024] = "";
               GetDlgItemTextA(d, IDC_SUBCIRCUITDATA_TEXT, buffer, sizeof buffer);
               text = buffer;
               std::string edited = text;
               // The first D1N914 in the text is the one on the D1 line; its 6 characters give way
               // to the 7 of D1N4148.
               edited.replace(edited.find("D1N914"), 6, "D1N4148");
               SetDlgItemTextA(d, IDC_SUBCIRCUITDATA_TEXT, edited.c_str());
               Click(d, IDOK);
           }},
          {caption.c_str(), [&](HWND d) {
               rowsAfter = Rows(d, IDC_SELECTMODEL_LIST);
               selectedAfter = static_cast<int>(SendDlgItemMessageA(d, IDC_SELECTMODEL_LIST, LB_GETCURSEL, 0, 0));
               Click(d, IDCANCEL);
           }}});
    // The editor shows the text without the line end after .ENDS, while the saved file must have
    // it again.
    EXPECT_EQ("*Clamp\r\n.SUBCKT XCLAMP 1 2\r\nD1 1 2 D1N914\r\n.ENDS XCLAMP", text);
    EXPECT_NE(std::string::npos, ReadBytes(ModelFile()).find("D1 1 2 D1N4148\r\n.ENDS XCLAMP\r\n"));
    // Still three rows: the edited subcircuit replaces the old one instead of being added beside
    // it.
    EXPECT_EQ(3u, rowsAfter.size());
    EXPECT_EQ(2, selectedAfter) << "the edited row is selected again";
    EXPECT_EQ('D', ModelSelection.letter) << "the family's letter is back";
}

TEST_F(ModelDialogs, WithoutItsFileTheDeviceDataDialogOpens)
{
    // DIODE.MOD is deliberately not written here, which is what leads to the other dialog.
    SelectedDiode("1N914");
    const INT_PTR ended = Play(OpenSelectModel, {{"Edit Device Data", [](HWND d) { Click(d, IDCANCEL); }}});
    EXPECT_EQ(IDCANCEL, ended);
    EXPECT_EQ((std::vector<std::string>{"Edit Device Data"}), CaptionsSeen);
}

TEST_F(ModelDialogs, ALockedModelSelectionNeedsTheFaultPassword)
{
    // The file exists, so the password dialog can't be explained by a missing model file.
    WriteBytes(ModelFile(), kDiodes);
    SelectedDiode("1N914");
    CircuitRestrictions = 0x10000;
    const INT_PTR ended = Play(OpenSelectModel, {{"Access Faults", [](HWND d) { Click(d, IDCANCEL); }}});
    EXPECT_EQ(IDCANCEL, ended);
}

INT_PTR OpenLinks(HWND owner) { return OpenModelData(owner); }

TEST_F(ModelDialogs, LinkingOpensALibraryAndAddsModifiesAndDeletes)
{
    ObjLib* entry = Entry("Q2N2222", 'Q', 3);
    DeviceMenuNode node{"Q2N2222", 4, entry, nullptr, nullptr};
    // The global points at a local of this test and is set back to null after Play, before the
    // node goes out of scope.
    ModelDataNode = &node;
    const std::string linking = ScratchPath(dir, "Q2N2222.MOD");
    WriteBytes(linking, "* Q2N2222 linking file\r\n");
    WriteBytes(ScratchPath(dir, "BJTS.LIB"), ".MODEL Q2N2222 NPN(BF=200)\r\n.MODEL Q2N3906 PNP\r\n");
    // One answer for each click on Open: the first lies in another folder, the second in the
    // scratch folder.
    seam->fileAnswers = {"C:\\elsewhere\\BJTS.LIB", ScratchPath(dir, "BJTS.LIB")};
    std::vector<std::string> source, added, modified, deleted;
    std::string title;
    bool photographed = false;
    const INT_PTR ended = Play(OpenLinks,
        {{"Model Type: NPN", [&](HWND d) {
              title = WindowText(d);
              Click(d, IDC_MODELDATA_OPEN);  // another folder: refused
              Click(d, IDC_MODELDATA_OPEN);
              source = Rows(d, IDC_MODELDATA_SOURCE_LIST);
              ChooseRow(d, IDC_MODELDATA_SOURCE_LIST, RowOf(d, IDC_MODELDATA_SOURCE_LIST, "Q2N2222"));
              SetDlgItemTextA(d, IDC_MODELDATA_DESCRIPTION, "Small NPN");
              SetDlgItemTextA(d, IDC_MODELDATA_PACKAGE, "TO92");
              SendDlgItemMessageA(d, IDC_MODELDATA_PINS, LB_SETCURSEL, 0, 0);
              SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_MODELDATA_PINS, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_MODELDATA_PINS)));
              for (int row = 0; row < 3; ++row) {
                  SendDlgItemMessageA(d, IDC_MODELDATA_PINS, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                  SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_MODELDATA_PINS, LBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_MODELDATA_PINS)));
                  // The key goes to the dialog as a list box would pass it on: row 0 gets '1', row
                  // 1 '2' and row 2 '3', which end up as "1,2,3" in the link.
                  SendMessageA(d, WM_VKEYTOITEM, MAKEWPARAM('1' + row, 0),
                               reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_MODELDATA_PINS)));
              }
              Click(d, IDC_MODELDATA_ADD);
              added = Rows(d, IDC_MODELDATA_LINK_LIST);
              ChooseRow(d, IDC_MODELDATA_LINK_LIST, 0);
              SetDlgItemTextA(d, IDC_MODELDATA_DESCRIPTION, "Smaller NPN");
              Click(d, IDC_MODELDATA_MODIFY);
              modified = Rows(d, IDC_MODELDATA_LINK_LIST);
              ChooseRow(d, IDC_MODELDATA_LINK_LIST, 0);
              // Paints now, because the message loop can't deliver a pending paint while this step
              // is running.
              UpdateWindow(d);
              photographed = PhotographAsWineSees(FQ_SCREENSHOT_DIR, "model_linking.png");
              ChooseRow(d, IDC_MODELDATA_LINK_LIST, 0);
              Click(d, IDC_MODELDATA_DELETE);
              deleted = Rows(d, IDC_MODELDATA_LINK_LIST);
              Click(d, IDCANCEL);
          }}});
    ModelDataNode = nullptr;
    EXPECT_EQ(IDCANCEL, ended);
    EXPECT_EQ("Model Type: NPN", title);
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(std::string::npos, boxes[0].text.find("MODEL directory")) << boxes[0].text;
    EXPECT_EQ((std::vector<std::string>{"Q2N2222\tNPN", "Q2N3906\tPNP"}), source);
    EXPECT_EQ((std::vector<std::string>{"Q2N2222\tFile:Bjts.lib\t*Small NPN pkg:TO92 1,2,3"}), added);
    std::string shown;
    // The texts of all message boxes are joined, so a failed Modify shows what the dialog
    // complained about.
    for (const SeamCall& box : boxes) shown += box.text + "|";
    EXPECT_EQ((std::vector<std::string>{"Q2N2222\tFile:Bjts.lib\t*Smaller NPN pkg:TO92 1,2,3"}), modified) << shown;
    EXPECT_TRUE(deleted.empty());
    EXPECT_TRUE(photographed);
    // After adding, modifying and deleting, the linking file must hold exactly its first bytes
    // again.
    EXPECT_EQ("* Q2N2222 linking file\r\n", ReadBytes(linking));
}

TEST_F(ModelDialogs, LinkingWithoutANodeEndsAtOnce)
{
    ModelDataNode = nullptr;
    // Called without Play, so no timer runs: the call has to return by itself, without opening a
    // dialog.
    EXPECT_EQ(IDOK, OpenModelData(nullptr));
}

}  // namespace
