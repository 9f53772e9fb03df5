// The Digital Options dialog under Wine: what it shows, its arrows, and
// what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include <windows.h>

#include "digital/digital_state.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "resources/resource_ids.h"
#include "shell/digital_options_dialog_win.h"
#include "shell/shell_handles_win.h"
#include "tests/support/scripted_seam.h"

namespace {

// Opens the real Digital Options dialog without a modal loop and works it by sending the messages
// its controls would send. SetUp must put the simulator settings in place before creating the
// dialog, because its fields are filled from them. A plain window takes the waveform window's
// place, and its pending repaint shows whether closing the dialog asked for a redraw. TearDown
// restores the shared settings.
class DigitalOptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallScriptedSeam();
        ProgramInstance = GetModuleHandleA(nullptr);
        SetSimulatorStartValues();
        SimSpeed = 30;
        // A window standing in for the waveform window, to see its repaints.
        wave = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               ProgramInstance, nullptr);
        WaveWindowHandle = wave;
        WaveWindowOpen = 1;
        dialog = CreateDialogParamA(ProgramInstance, "DB_RUNOPTIONS", nullptr, DbRunOptionsDlgProc, 0);
        ASSERT_NE(dialog, nullptr);
        // Creating the window leaves a repaint pending. It is discarded here so that only a
        // repaint caused by the dialog counts.
        ValidateRect(wave, nullptr);
    }
    void TearDown() override
    {
        // The dialog may have failed to open or already be gone, so the handle is checked first.
        if (IsWindow(dialog)) DestroyWindow(dialog);
        DestroyWindow(wave);
        WaveWindowHandle = nullptr;
        WaveWindowOpen = 0;
        SetSimulatorStartValues();
        SimSpeed = 30;
    }
    int Field(int id) { return static_cast<int>(GetDlgItemInt(dialog, id, nullptr, FALSE)); }
    void Arrow(int id, int code)
    {
        // A scroll control reports with the code in the low word and its own handle in lParam,
        // which tells the dialog which arrow was pressed.
        SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    // Asking does not clear the pending area, so the check can be repeated.
    bool WaveRepaintPending() { return GetUpdateRect(wave, nullptr, FALSE) != 0; }
    HWND dialog = nullptr, wave = nullptr;
};

TEST_F(DigitalOptionsDialogTest, ShowsTheSettingsAndStopsTheArrowsAtTheEnds)
{
    EXPECT_EQ(Field(IDC_DB_RUNOPTIONS_STEP_SIZE), 1);
    EXPECT_EQ(Field(IDC_DB_RUNOPTIONS_SPEED), 30);
    EXPECT_EQ(Field(IDC_DB_RUNOPTIONS_MAGNIFICATION), 8);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_DB_RUNOPTIONS_AND), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_DB_RUNOPTIONS_LEVEL), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_DB_RUNOPTIONS_TICKS), BST_CHECKED);
    // The speed already stands at its upper end of 30, so up changes nothing and down gives 29.
    // The step size of 1 is likewise its lower end.
    Arrow(IDC_DB_RUNOPTIONS_SPEED_ARROWS, SB_LINEUP);
    EXPECT_EQ(Field(IDC_DB_RUNOPTIONS_SPEED), 30);
    Arrow(IDC_DB_RUNOPTIONS_SPEED_ARROWS, SB_LINEDOWN);
    EXPECT_EQ(Field(IDC_DB_RUNOPTIONS_SPEED), 29);
    Arrow(IDC_DB_RUNOPTIONS_STEP_ARROWS, SB_LINEDOWN);
    EXPECT_EQ(Field(IDC_DB_RUNOPTIONS_STEP_SIZE), 1);
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_MAGNIFICATION, 100, FALSE);
    Arrow(IDC_DB_RUNOPTIONS_MAGNIFICATION_ARROWS, SB_LINEUP);
    EXPECT_EQ(Field(IDC_DB_RUNOPTIONS_MAGNIFICATION), 100);
}

TEST_F(DigitalOptionsDialogTest, OkStoresAndRepaintsOnlyForANewMagnification)
{
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_STEP_SIZE, 30, FALSE);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(SimStepSize, 30);
    // The column width follows the magnification: 10 at 8 and 20 at 4, a product of 80 both times.
    EXPECT_EQ(WaveColumnWidth, 10);
    EXPECT_FALSE(WaveRepaintPending());

    DestroyWindow(dialog);
    // A fresh dialog reads the settings just stored, so only the fields changed below differ from
    // them.
    dialog = CreateDialogParamA(ProgramInstance, "DB_RUNOPTIONS", nullptr, DbRunOptionsDlgProc, 0);
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_MAGNIFICATION, 4, FALSE);
    CheckRadioButton(dialog, IDC_DB_RUNOPTIONS_AND, IDC_DB_RUNOPTIONS_OR, IDC_DB_RUNOPTIONS_OR);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaveXMagnification, 4);
    EXPECT_EQ(WaveColumnWidth, 20);
    EXPECT_EQ(BreakAndCondition, 0);
    EXPECT_TRUE(WaveRepaintPending());
}

TEST_F(DigitalOptionsDialogTest, CancelKeepsEverything)
{
    // Two number fields and a radio button are changed, so a value stored before OK would be
    // noticed.
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_MAGNIFICATION, 2, FALSE);
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_SPEED, 5, FALSE);
    CheckRadioButton(dialog, IDC_DB_RUNOPTIONS_LEVEL, IDC_DB_RUNOPTIONS_EDGE, IDC_DB_RUNOPTIONS_EDGE);
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(WaveXMagnification, 8);
    EXPECT_EQ(SimSpeed, 30);
    EXPECT_EQ(BreakLevelMode, 1);
    EXPECT_FALSE(WaveRepaintPending());
}

}  // namespace
