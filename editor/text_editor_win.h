// The in-place editor of free texts: a multi-line edit control laid over
// the circuit window, opened on a new text or on an existing item (which it
// then holds), committed into a new item at the front of the list. Also the
// font of new and selected texts and the drawing of text items.
#pragma once
#include <windows.h>

#include <string>

struct TextList;
struct Rect32;

// The editor's font handle, the font it works with, where a new editor
// opens (device units), whether it holds an existing item, and whether the
// font dialog was confirmed since the last commit.
extern HFONT TextEditFont;
extern LOGFONTA EditorFont;
extern RECT EditorRect;
extern int EditorOnItem;
extern int FontChosen;
// The font of new items after the first use of the font dialog, and the
// font new items take (DefaultTextFont until then).
extern LOGFONTA TextFont;
extern LOGFONTA* TextFontChoice;

// The text typed takes at most this many characters.
constexpr int kEditorTextLimit = 1999;

// 1 when the control was made, else 0 after message 5029.
int CreateTextEditWindow(HINSTANCE instance, int show, int left, int top, int right, int bottom);
void DestroyTextEditor();
// The text tool's click: the item under the window point, or a new text.
void OpenTextEditorAt(int x, int y);
void EditExistingText(TextList* item);
// Commits the open editor's text as a new item and closes it.
void EndTextEdit();
// The control's text with a soft break at every wrapped line start.
std::string EditorTextWithSoftBreaks(HWND edit);
// The committed text (trailing blanks cut), its rectangles in circuit
// coordinates and its font; the length.
int GetEditorText(std::string* text, Rect32* hit, Rect32* draw, LOGFONTA* font);
void GetEditorRects(Rect32* window, Rect32* text);
// Both rectangles sized to the text's widest line and its lines; the open
// control follows the window rectangle.
void FitEditorToText(Rect32* window, Rect32* text);
void SizeEditorRect(int lines, Rect32* rect, int width);
void GetEditorFontMetrics(HWND window, TEXTMETRICA* metrics);
void SetNewEditorRect(int x, int y);
void RelayoutTextEditor();
// The item takes the font and both its rectangles are refitted to its
// text, keeping their top-left corners; false when no editor could be made
// to measure it.
bool RefitTextItemFont(TextList* item, const LOGFONTA& font);
// Edit > Select Font...: 0 when cancelled.
int ChooseTextFont();
// A text read from an old file gets the soft breaks the editor would give
// it at its rectangle and font.
void RewrapTextItem(TextList* item);

// A text item's font as a LOGFONT, and back.
LOGFONTA LogFontOf(const TextList* item);
struct FontRecord;
FontRecord FontRecordOf(const LOGFONTA& font);

// Drawing: the lines of an item from (x, y) down; one item in a palette
// colour; every item (selected ones highlighted unless plain).
void DrawTextLines(HDC dc, const TextList* item, HFONT font, int x, int y);
void DrawTextItemInColour(HDC dc, const TextList* item, int colour);
void DrawSelectedTexts(HDC dc, int plain, int drawMode);
// Fills the editor's slots of the editor window seam and the model's
// notices.
void InstallTextEditor();
