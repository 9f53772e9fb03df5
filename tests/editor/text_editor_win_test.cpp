// The in-place text editor under Wine, over a window of its own: blank
// texts make no item, a committed text becomes the first item, wrapped
// lines are stored with soft breaks and drawn as they were typed (counted
// in a metafile), an old file's text is wrapped on reading, and a new font
// at 200 % on a scrolled view keeps the item where it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/circuit_painting_services_win.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/editor_window_win.h"
#include "editor/text_editor_win.h"
#include "editor/text_items.h"
#include "editor/undo.h"
#include "model/circuit_settings.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/support/scripted_seam.h"

namespace {

// Serves both the frame and the circuit window, leaving each message to the system's default
// handling.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Counts the CR CR LF sequences that mark a wrapped line; a typed break is CR LF and does not
// match. The step of 3 moves past the whole match, so "a\r\r\nb\r\r\nc" gives 2.
int SoftBreaks(const char* text)
{
    int n = 0;
    for (const char* c = text; (c = std::strstr(c, "\r\r\n")) != nullptr; c += 3) ++n;
    return n;
}

// The y of every line a metafile's text outputs put down.
std::vector<int> TextRows;
// EnumMetaFile calls this once per record. Only text output records add a row, so TextRows ends up
// in drawing order, one entry per output call.
int CALLBACK CollectRows(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM)
{
    if (record->rdFunction == META_TEXTOUT) {
        const WORD count = record->rdParm[0];
        // The string comes straight after its length and is padded to whole words, so the y
        // follows at a distance that depends on it. For 5 characters, words is 3 and y is
        // rdParm[4].
        const int words = (count + 1) / 2;
        TextRows.push_back(static_cast<short>(record->rdParm[1 + words]));
    } else if (record->rdFunction == META_EXTTEXTOUT) {
        // This record type stores y first, ahead of the string, so no offset is needed. The cast
        // to short keeps the sign of a negative coordinate.
        TextRows.push_back(static_cast<short>(record->rdParm[0]));
    }
    // A nonzero result keeps the enumeration going; zero would stop it after the first record.
    return 1;
}

class TextEditor : public ::testing::Test {
protected:
    HWND frame = nullptr;

    void SetUp() override
    {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // A null result means success here, unlike the list setup before it, which returns true.
        ASSERT_EQ(nullptr, AllocUndoLists());
        WNDCLASSA plain{};
        plain.lpfnWndProc = PlainProc;
        plain.hInstance = GetModuleHandleA(nullptr);
        plain.lpszClassName = "TextEditorTestWindow";
        // The class stays registered after the first test, so later calls fail. The result is
        // ignored because CreateWindowExA only needs the class to exist.
        RegisterClassA(&plain);
        frame = CreateWindowExA(0, "TextEditorTestWindow", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                                600, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        CircuitWindow = CreateWindowExA(0, "TextEditorTestWindow", "circuit", WS_CHILD | WS_VISIBLE, 20, 20, 600,
                                        500, frame, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(frame && CircuitWindow);
        MainWindowUi = frame;
        DefaultTextFont = LOGFONTA{};
        DefaultTextFont.lfHeight = 16;
        lstrcpyA(DefaultTextFont.lfFaceName, "Arial");
        // With no font chosen, a new text has DefaultTextFont, Arial at height 16, to go by.
        TextFontChoice = nullptr;
        InstallEditorWindowSeam();
        ZoomPercent = 100;
        CircuitScrollX = CircuitScrollY = 0;
        ModifiedCount = 0;
    }
    void TearDown() override
    {
        // The editor goes first, while its windows still exist. Destroying the frame then destroys
        // the circuit window as its child, so that handle only has to be cleared.
        DestroyTextEditor();
        DestroyWindow(frame);
        CircuitWindow = nullptr;
        MainWindowUi = nullptr;
        InstallHeadlessEditorWindow();
        InstallDefaultModelNotices();
        FreeUndoLists();
        FreeCircuitLists();
    }
    static HWND Edit() { return static_cast<HWND>(TextEditWindow); }
    // The list is a ring closed by TLHead, which is not an item itself; an empty list has the head
    // pointing to itself and gives 0.
    static int Items()
    {
        int n = 0;
        for (TextList* t = TLHead->Next; t != TLHead; t = t->Next) ++n;
        return n;
    }
    // Types the text into a new editor at the point and commits it.
    static void Commit(int x, int y, const char* text)
    {
        OpenTextEditorAt(x, y);
        // A failed assertion leaves only this helper, not the test that called it, so the tests
        // check the item count afterwards.
        ASSERT_NE(nullptr, Edit());
        SetWindowTextA(Edit(), text);
        EndTextEdit();
    }
    // A text of words that the new editor wraps into exactly three lines.
    static std::string ThreeLineText()
    {
        OpenTextEditorAt(10, 40);
        std::string text;
        // The text grows by one short word at a time and stops as soon as the control reports a
        // third line, so the last line holds little. The result depends on the font and window
        // size and is measured, not fixed.
        for (int words = 1; words < 80; ++words) {
            text += words == 1 ? "word" : " word";
            SetWindowTextA(Edit(), text.c_str());
            if (SendMessageA(Edit(), EM_GETLINECOUNT, 0, 0) == 3) break;
        }
        // Closing without EndTextEdit commits nothing, so the measuring leaves no item behind.
        DestroyTextEditor();
        return text;
    }
};

TEST_F(TextEditor, BlankTextMakesNoItemAndTheFocusGoesBack)
{
    // Spaces and a line break count as blank, not only an empty string.
    Commit(50, 50, "   \r\n  ");
    EXPECT_EQ(0, Items());
    EXPECT_EQ(nullptr, Edit());
    EXPECT_EQ(frame, GetFocus());
    EXPECT_EQ(0, ModifiedCount);
}

TEST_F(TextEditor, ACommittedTextBecomesTheFirstItem)
{
    Commit(200, 200, "Old");
    // The second point is well away from the first text, so this opens a new editor and does not
    // reopen "Old".
    Commit(50, 50, "Hi");
    ASSERT_EQ(2, Items());
    // New items go in right after the head, so the latest commit is found first.
    TextList* first = TLHead->Next;
    EXPECT_STREQ("Hi", first->Text);
    EXPECT_EQ(2, first->Length);
    EXPECT_EQ(2, ModifiedCount);
    EXPECT_LE(first->HitRect.left, 50);
    EXPECT_GT(first->HitRect.right, first->HitRect.left);
    // The stored rectangle must also be the one the hit test uses; 2 units inside the corner
    // avoids its edge.
    EXPECT_EQ(first, TextItemAt(first->HitRect.left + 2, first->HitRect.top + 2));
}

TEST_F(TextEditor, WrappedLinesAreStoredDrawnAndReopenedAsTyped)
{
    const std::string text = ThreeLineText();
    Commit(10, 40, text.c_str());
    ASSERT_EQ(1, Items());
    TextList* item = TLHead->Next;
    // Three lines on screen have two breaks between them.
    EXPECT_EQ(2, SoftBreaks(item->Text)) << item->Text;

    HDC meta = CreateMetaFileA(nullptr);
    ASSERT_NE(nullptr, meta);
    DrawAllTexts(meta, 1, 0);
    // Closing ends the recording and turns the device context into a picture that can be
    // enumerated.
    HMETAFILE picture = CloseMetaFile(meta);
    // The rows are shared by all tests, so what an earlier enumeration left must go.
    TextRows.clear();
    EnumMetaFile(nullptr, picture, CollectRows, 0);
    DeleteMetaFile(picture);
    ASSERT_EQ(3u, TextRows.size());
    // Equal steps show that the soft breaks advance by one line height each, with no extra empty
    // line for the second CR.
    EXPECT_EQ(TextRows[1] - TextRows[0], TextRows[2] - TextRows[1]);
    EXPECT_GT(TextRows[1], TextRows[0]);

    // Opened again, the editor holds the text without its soft breaks.
    OpenTextEditorAt(item->HitRect.left + 2, item->HitRect.top + 2);
    ASSERT_NE(nullptr, Edit());
    // The item leaves the list while its text is in the editor.
    EXPECT_EQ(0, Items());
    char back[2000] = {};
    GetWindowTextA(Edit(), back, sizeof back);
    EXPECT_EQ(text, std::string(back));
}

TEST_F(TextEditor, BreaksAndEmptyLinesAreDrawnAsLines)
{
    // An empty line between two breaks is a line of its own; CRs before one
    // LF are one break. Empty lines output nothing, so the gap tells.
    const char* const texts[] = {"A\r\n\r\nB", "A\r\r\nB"};
    int gaps[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Empties the ring left by the previous round, so that only one text is drawn.
        FreeTextList(TLHead);
        TextList* t = NewTextItem(TLHead);
        t->Text = DuplicateText(texts[i]);
        t->Length = static_cast<int32_t>(std::strlen(texts[i]));
        t->Font.Height = 16;
        lstrcpyA(t->Font.FaceName, "Arial");
        t->DrawRect = {10, 10, 100, 100};
        HDC meta = CreateMetaFileA(nullptr);
        DrawAllTexts(meta, 1, 0);
        HMETAFILE picture = CloseMetaFile(meta);
        TextRows.clear();
        EnumMetaFile(nullptr, picture, CollectRows, 0);
        DeleteMetaFile(picture);
        ASSERT_EQ(2u, TextRows.size()) << i;
        // The first line starts at the top of DrawRect.
        EXPECT_EQ(10, TextRows[0]);
        gaps[i] = TextRows[1] - TextRows[0];
    }
    EXPECT_GT(gaps[1], 0);
    // With line height h, the first text puts B at 10 + 2h and the second at 10 + h, so the gaps
    // are 2h and h.
    EXPECT_EQ(2 * gaps[1], gaps[0]);
}

TEST_F(TextEditor, AnOldFilesTextIsWrappedAtItsRectangle)
{
    TextList* t = NewTextItem(TLHead);
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    t->Text = DuplicateText(text.c_str());
    t->Length = static_cast<int32_t>(text.size());
    t->Font.Height = 16;
    lstrcpyA(t->Font.FaceName, "Arial");
    // The width of 120 is too narrow for the twelve words in one line, so at least one soft break
    // has to appear.
    t->HitRect = {0, 0, 120, 60};
    RewrapTextItem(t);
    EXPECT_GT(SoftBreaks(t->Text), 0) << t->Text;
    // The added breaks lengthen the text, so the stored length must be counted again.
    EXPECT_EQ(static_cast<int32_t>(std::strlen(t->Text)), t->Length);
}

TEST_F(TextEditor, ANewFontAtTwiceTheSizeOnAScrolledViewKeepsTheItemsCorner)
{
    ZoomPercent = 200;
    CircuitScrollX = 300, CircuitScrollY = 120;
    TextList* t = NewTextItem(TLHead);
    t->Text = DuplicateText("Keep me here");
    t->Length = 12;
    t->Font.Height = 16;
    lstrcpyA(t->Font.FaceName, "Arial");
    t->HitRect = {400, 200, 480, 230};
    t->DrawRect = {402, 202, 478, 228};
    LOGFONTA bigger = DefaultTextFont;
    bigger.lfHeight = 30;
    ASSERT_TRUE(RefitTextItemFont(t, bigger));
    // The corners are in circuit coordinates. Zoom 200 and the scroll offsets must cancel out
    // exactly, or 400 and 200 would come back shifted or scaled.
    EXPECT_EQ(400, t->HitRect.left);
    EXPECT_EQ(200, t->HitRect.top);
    EXPECT_EQ(402, t->DrawRect.left);
    EXPECT_EQ(202, t->DrawRect.top);
    EXPECT_EQ(30, t->Font.Height);
    // The old rectangle was exactly 30 high, so a larger value proves that it was measured again
    // with the new font.
    EXPECT_GT(t->HitRect.bottom - t->HitRect.top, 30);
}

}  // namespace
