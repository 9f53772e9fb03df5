/*
 * Runs the reaction to a bad dialog field against real windows, while message boxes and beeps are
 * recorded by the scripted seam instead of being shown. Each test makes one call with a different
 * mix of text and message id, then reads the recorded calls and the keyboard focus. The fixture
 * builds the window and its two controls anew for each test, with the focus away from the field
 * under test.
 */
#include "model/field_error.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/support/scripted_seam.h"

namespace {

constexpr int kFieldId = 100;

// A window with a plain edit field and the symbol editor's text box, the
// two controls the reaction to a bad field touches.
class DialogFieldErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        dialog = CreateWindowExA(0, "STATIC", "dialog", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(dialog, nullptr);
        field = CreateChild(kFieldId, "12");
        editText = CreateChild(IDC_SYMBOL_EDIT_TEXT, "LINE 1 2 3 4\r\nRECT 0 0 8 8");
        // The focus starts on the other control, so finding it on the field later proves that the
        // call moved it.
        SetFocus(editText);
    }
    // Destroying the parent also destroys both child controls, so they need no call of their own.
    void TearDown() override { DestroyWindow(dialog); }

    // For a child window the menu argument carries the control id, hence the cast through INT_PTR
    // to pointer width. EXPECT is used because ASSERT returns without a value and would not
    // compile in a function that returns a handle.
    HWND CreateChild(int id, const char* text)
    {
        HWND child = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 200, 40, dialog,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                     nullptr);
        EXPECT_NE(child, nullptr);
        return child;
    }

    ScriptedSeam* seam = nullptr;
    HWND dialog = nullptr;
    HWND field = nullptr;
    HWND editText = nullptr;
};

TEST_F(DialogFieldErrorTest, MessageFromTheTableThenFocusOnTheField)
{
    // Without a text of its own, the call takes title and message from the string table by id.
    DialogFieldError(dialog, nullptr, IDS_GRID_RANGE, kFieldId);
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, dialog);
    EXPECT_EQ(boxes[0].title, "ERROR");
    EXPECT_EQ(boxes[0].text, "This number must\rbe from 2 to 100.");
    EXPECT_EQ(boxes[0].style, kUiIconExclamation);
    EXPECT_EQ(seam->CallsOf(SeamCall::kBeep).size(), 1u);  // the ERROR title beeps
    EXPECT_EQ(GetFocus(), field);
    // The start values 1 and 0 differ from the expected selection, so a query that writes nothing
    // fails. The text box must be selected whole, 0 to 26 for the text set above, although the
    // focus is on the field.
    DWORD start = 1, end = 0;
    SendMessageA(editText, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthA(editText)));
}

TEST_F(DialogFieldErrorTest, GivenTextHasTheDefaultTitle)
{
    DialogFieldError(dialog, "Delay must be\nfrom 1 to 14", 0, kFieldId);
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // The recorder keeps a null title apart from an empty one; null asks for the default title,
    // and without the ERROR title there is no beep.
    EXPECT_TRUE(boxes[0].titleWasNull);
    EXPECT_EQ(boxes[0].text, "Delay must be\nfrom 1 to 14");
    EXPECT_EQ(boxes[0].style, kUiIconExclamation);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kBeep).empty());
    EXPECT_EQ(GetFocus(), field);
}

TEST_F(DialogFieldErrorTest, NegativeIdOnlyBeeps)
{
    // The negative id wins over the text: no box appears even though a message is given, but the
    // focus still moves to the field.
    DialogFieldError(dialog, "ignored", -1, kFieldId);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    const std::vector<SeamCall> beeps = seam->CallsOf(SeamCall::kBeep);
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].style, kUiBeepSimple);
    EXPECT_EQ(GetFocus(), field);
}

}  // namespace
