/*
 * Edits free texts in a multi-line edit control laid over the circuit, then turns what was typed
 * into a list item. OpenTextEditorAt commits an open editor through EndTextEdit before it makes a
 * new control, and EndTextEdit collects text, font and rectangles with GetEditorText before it
 * destroys the window. Measuring goes through the shared EditorFont, so SetNewEditorRect and
 * RefitTextItemFont swap their font in and put the old one back. Item rectangles are in circuit
 * coordinates and are converted to device units for windows. InstallTextEditor puts the entry
 * points into the EditorWindow and ModelNotices slots.
 */
#include "editor/text_editor_win.h"

#include <commdlg.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/circuit_painting_services_win.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/mouse_loops_win.h"
#include "editor/palette_pens_win.h"
#include "editor/text_breaks.h"
#include "editor/text_items.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"

HFONT TextEditFont = nullptr;
LOGFONTA EditorFont{};
RECT EditorRect{};
int EditorOnItem = 0;
int FontChosen = 0;
LOGFONTA TextFont{};
LOGFONTA* TextFontChoice = nullptr;

namespace {

// Without ES_AUTOHSCROLL the control wraps long lines at its own width; those wraps are what the
// soft breaks record.
constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | WS_THICKFRAME | ES_WANTRETURN | ES_MULTILINE;
constexpr int kTabStops = 16;
constexpr int kEmptyWidth = 360;
constexpr int kTextRectSlack = 5;
constexpr int kNewEditorWidth = 200;
constexpr int kNewEditorRise = 10;
constexpr int kDragTopMargin = 10;

HWND Editor() { return static_cast<HWND>(TextEditWindow); }
HWND Frame() { return static_cast<HWND>(MainWindowUi); }

const LOGFONTA& ChosenFont() { return TextFontChoice ? *TextFontChoice : DefaultTextFont; }

// Owns TextEditFont: the old handle is deleted here, so an open control must be sent WM_SETFONT
// afterwards or it goes on with a dead handle.
void ReplaceEditFont(const LOGFONTA& font)
{
    if (TextEditFont) DeleteObject(TextEditFont);
    TextEditFont = CreateFontIndirectA(&font);
}

// A rectangle of circuit coordinates on the circuit window, in device units.
RECT ToDevice(const Rect32& r)
{
    RECT d{r.left - CircuitScrollX, r.top - CircuitScrollY, r.right - CircuitScrollX, r.bottom - CircuitScrollY};
    HDC dc = nullptr;
    if (CircuitWindow && GetZoomDC(CircuitWindow, &dc)) {
        // The RECT is passed as two points, its top-left and bottom-right corners. Without a zoom
        // DC the values stay scrolled but unscaled.
        LPtoDP(dc, reinterpret_cast<POINT*>(&d), 2);
        ReleaseDC(CircuitWindow, dc);
    }
    return d;
}

Rect32 ToCircuit(RECT r)
{
    HDC dc = nullptr;
    if (CircuitWindow && GetZoomDC(CircuitWindow, &dc)) {
        DPtoLP(dc, reinterpret_cast<POINT*>(&r), 2);
        ReleaseDC(CircuitWindow, dc);
    }
    return Rect32{r.left + CircuitScrollX, r.top + CircuitScrollY, r.right + CircuitScrollX, r.bottom + CircuitScrollY};
}

std::string ControlText(HWND edit)
{
    const int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(edit, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

// Line breaks count as blanks too, so a text of blank lines alone becomes empty and EndTextEdit
// makes no item of it.
void TrimTrailingBlanks(std::string* text)
{
    while (!text->empty() && std::isspace(static_cast<unsigned char>(text->back()))) text->pop_back();
}

void DrawItemNow(TextList* item, int element)
{
    if (!CircuitWindow || !item) return;
    HDC dc = nullptr;
    if (!GetZoomDC(CircuitWindow, &dc)) return;
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    DrawTextItemInColour(dc, item, ElementColor(element));
    ReleaseDC(CircuitWindow, dc);
}

void DrawAllNow()
{
    if (!CircuitWindow) return;
    HDC dc = nullptr;
    if (!GetZoomDC(CircuitWindow, &dc)) return;
    DrawAllTexts(dc, 0, 0);
    ReleaseDC(CircuitWindow, dc);
}

void Offset(Rect32* r, int dx, int dy)
{
    r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
}

// The outline of the draw rectangle follows the pointer; it stays 10 units
// below the window's top and right of its left edge.
bool TrackDragNow(Rect32* draw, Rect32* hit, int x, int y)
{
    if (!CircuitWindow) return false;
    HDC dc = nullptr;
    if (!GetZoomDC(CircuitWindow, &dc)) return false;
    // Drawing the same rectangle a second time in this mode restores the pixels, which is why
    // outline() runs both before and after each move.
    SetROP2(dc, R2_NOTXORPEN);
    int keep = 0;
    HPEN oldPen = SelectPalettePen(dc, ElementColor(kElemSelect), &keep);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HideCursor();
    auto outline = [&]() {
        Rectangle(dc, draw->left - CircuitScrollX, draw->top - CircuitScrollY, draw->right - CircuitScrollX,
                  draw->bottom - CircuitScrollY);
    };
    const Rect32 start = *draw;
    int px = x + CircuitScrollX, py = y + CircuitScrollY;
    outline();
    int down = 1;
    while (down) {
        int mx = 0, my = 0;
        DragMouseLoop(CircuitWindow, &down, &mx, &my, true);
        mx += CircuitScrollX, my += CircuitScrollY;
        if (mx == px && my == py) continue;
        outline();
        int dx = mx - px, dy = my - py;
        // The limits shorten the step itself. With top 130, scroll 100 and dy -25 the outline
        // would lie 5 below the window top, so dy becomes 10 - 30 = -20 and top ends at 110.
        if (draw->top + dy - CircuitScrollY < kDragTopMargin) dy = kDragTopMargin - (draw->top - CircuitScrollY);
        if (draw->left + dx - CircuitScrollX < 0) dx = -(draw->left - CircuitScrollX);
        Offset(draw, dx, dy);
        Offset(hit, dx, dy);
        px = mx, py = my;
        outline();
    }
    outline();
    ShowToolCursor();
    SelectObject(dc, oldBrush);
    SetROP2(dc, R2_COPYPEN);
    RestorePen(dc, oldPen, keep);
    ReleaseDC(CircuitWindow, dc);
    return draw->left != start.left || draw->top != start.top;
}

// The widest line of the text, measured with the editor's font and its
// tab stops, on the circuit window's zoom DC.
int WidestLine(const std::string& text, TEXTMETRICA* tm)
{
    HDC dc = nullptr;
    // *tm is left as the caller set it here, so FitEditorToText passes a cleared one.
    if (!CircuitWindow || !GetZoomDC(CircuitWindow, &dc)) return kEmptyWidth;
    HFONT font = CreateFontIndirectA(&EditorFont);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    GetTextMetricsA(dc, tm);
    int tabs[kTabStops];
    // The stops lie 8 average widths apart: with a width of 7 they are at 56, 112 and so on up to
    // 896.
    for (int i = 0; i < kTabStops; ++i) tabs[i] = 8 * tm->tmAveCharWidth * (i + 1);
    int widest = 0;
    for (const TextLine& line : SplitTextLines(text.c_str())) {
        if (!line.length) continue;
        const DWORD extent = GetTabbedTextExtentA(dc, text.c_str() + line.start, static_cast<int>(line.length),
                                                  kTabStops, tabs);
        const int width = LOWORD(extent);
        widest = width > widest ? width : widest;
    }
    if (old) SelectObject(dc, old);
    if (font) DeleteObject(font);
    ReleaseDC(CircuitWindow, dc);
    return widest ? widest : kEmptyWidth;
}

// Does nothing without an open control. The font goes along with the move because ReplaceEditFont
// has just deleted the handle the control held.
void MoveEditorTo(const Rect32& window)
{
    if (!Editor()) return;
    const RECT d = ToDevice(window);
    MoveWindow(Editor(), d.left, d.top, d.right - d.left, d.bottom - d.top, TRUE);
    SendMessageA(Editor(), WM_SETFONT, reinterpret_cast<WPARAM>(TextEditFont), TRUE);
}

// The control wraps by itself at its present width, so soft breaks from an earlier layout are
// dropped; EditorTextWithSoftBreaks puts in new ones when the text is read.
void SetEditorText(const char* text)
{
    const std::string plain = WithoutSoftBreaks(text ? text : "");
    SetWindowTextA(Editor(), plain.c_str());
}

void FocusFrame()
{
    if (Frame()) SetFocus(Frame());
}

}  // namespace

int CreateTextEditWindow(HINSTANCE instance, int show, int left, int top, int right, int bottom)
{
    HWND edit = CreateWindowExA(0, "edit", "", kEditorStyle, left, top, right - left, bottom - top, CircuitWindow,
                                nullptr, instance, nullptr);
    if (!edit) {
        MessageBoxId(MainWindowUi, IDS_TEXT_WINDOW_CREATE, kUiIconExclamation);
        return 0;
    }
    // The limit holds for typing; text set by SetWindowTextA may be longer.
    SendMessageA(edit, EM_LIMITTEXT, kEditorTextLimit, 0);
    ShowWindow(edit, show);
    TextEditWindow = edit;
    return 1;
}

void DestroyTextEditor()
{
    if (TextEditFont) DeleteObject(TextEditFont);
    TextEditFont = nullptr;
    if (Editor()) DestroyWindow(Editor());
    TextEditWindow = nullptr;
}

std::string EditorTextWithSoftBreaks(HWND edit)
{
    const std::string plain = ControlText(edit);
    const int lines = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    std::vector<size_t> starts;
    for (int i = 1; i < lines; ++i) {
        const LRESULT start = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
        if (start > 0) starts.push_back(static_cast<size_t>(start));
    }
    return WithSoftBreaks(plain, starts);
}

// Measures EditorFont, not the font the control has. The metrics are in the units of the zoom DC
// and stay zero when there is no window or DC.
void GetEditorFontMetrics(HWND window, TEXTMETRICA* metrics)
{
    *metrics = TEXTMETRICA{};
    HDC dc = nullptr;
    if (!window || !GetZoomDC(window, &dc)) return;
    HFONT font = CreateFontIndirectA(&EditorFont);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    GetTextMetricsA(dc, metrics);
    if (old) SelectObject(dc, old);
    if (font) DeleteObject(font);
    ReleaseDC(window, dc);
}

// Keeps left and top. With height 16, descent 3 and two lines the rectangle is 19 * 2 + 3 = 41
// high.
void SizeEditorRect(int lines, Rect32* rect, int width)
{
    TEXTMETRICA tm;
    GetEditorFontMetrics(CircuitWindow, &tm);
    rect->right = rect->left + width;
    rect->bottom = rect->top + (tm.tmHeight + tm.tmDescent) * lines + tm.tmDescent;
}

void GetEditorRects(Rect32* window, Rect32* text)
{
    RECT w{};
    GetWindowRect(Editor(), &w);
    MapWindowPoints(nullptr, CircuitWindow, reinterpret_cast<POINT*>(&w), 2);
    RECT t{};
    SendMessageA(Editor(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&t));
    t.right += t.left, t.bottom += t.top;
    MapWindowPoints(Editor(), CircuitWindow, reinterpret_cast<POINT*>(&t), 2);
    t.right += kTextRectSlack, t.bottom += kTextRectSlack;
    *window = ToCircuit(w);
    *text = ToCircuit(t);
}

// The text is read before anything changes, because its soft breaks depend on the control's
// present width and font. The top-left corners of both rectangles are kept; right and bottom are
// replaced.
void FitEditorToText(Rect32* window, Rect32* text)
{
    const std::string soft = Editor() ? EditorTextWithSoftBreaks(Editor()) : std::string();
    const int lines = CountTextLines(soft.c_str());
    TEXTMETRICA tm{};
    const int width = WidestLine(soft, &tm);
    ReplaceEditFont(EditorFont);
    SizeEditorRect(lines, text, width);
    // Takes the descents that SizeEditorRect added back out, leaving lines times the height: 41 -
    // 3 * 3 = 32 for two lines of 16.
    text->bottom -= (lines + 1) * tm.tmDescent;
    SizeEditorRect(lines, window, width);
    window->right += tm.tmAveCharWidth;
    MoveEditorTo(*window);
}

void SetNewEditorRect(int x, int y)
{
    const LOGFONTA keep = EditorFont;
    EditorFont = ChosenFont();
    TEXTMETRICA tm;
    GetEditorFontMetrics(CircuitWindow, &tm);
    EditorFont = keep;
    POINT p{x, y};
    HDC dc = nullptr;
    if (CircuitWindow && GetZoomDC(CircuitWindow, &dc)) {
        LPtoDP(dc, &p, 1);
        ReleaseDC(CircuitWindow, dc);
    }
    // With ascent 12 and descent 4, a click at device point 300, 150 gives left 300, top 140,
    // right 500 and bottom 182.
    EditorRect = RECT{p.x, p.y - kNewEditorRise, p.x + kNewEditorWidth, p.y + 2 * (tm.tmAscent + tm.tmDescent)};
}

// Moves the item's content into a new control and then removes the item; the text comes back as a
// new item when EndTextEdit commits it. If the control cannot be made, the item is not removed.
void EditExistingText(TextList* item)
{
    if (!item) return;
    const RECT at = ToDevice(item->HitRect);
    if (Editor()) DestroyTextEditor();
    const LOGFONTA font = LogFontOf(item);
    ReplaceEditFont(font);
    int breaks = 0;
    for (const char* c = item->Text; c && *c; ++c)
        if (*c == '\r' && c[1] != '\r') ++breaks;
    // A text of one line has no break, and 1 avoids a division by zero. The control opens half a
    // line taller: height 60 with two breaks gives 15 more.
    if (breaks < 1) breaks = 1;
    const int lower = (at.bottom - at.top) / breaks / 2;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(CircuitWindow, GWLP_HINSTANCE));
    // Held aside so that a failed creation leaves TextEditFont null and the handle is deleted just
    // once.
    HFONT keptFont = TextEditFont;
    TextEditFont = nullptr;
    if (!CreateTextEditWindow(instance, SW_SHOW, at.left, at.top, at.right, at.bottom + lower)) {
        DeleteObject(keptFont);
        return;
    }
    TextEditFont = keptFont;
    SendMessageA(Editor(), WM_SETFONT, reinterpret_cast<WPARAM>(TextEditFont), TRUE);
    EditorFont = TextFont = font;
    EditorOnItem = 1;
    SetFocus(Editor());
    SetEditorText(item->Text);
    SendMessageA(Editor(), EM_SETSEL, 0, -1);
    if (item->Flags & kFlagSelected) UnselectText(item);
    RemoveTextItem(item);
    SetCircuitModified();
}

void OpenTextEditorAt(int x, int y)
{
    // Commits first, since the new control takes over TextEditWindow and the text of the old one
    // would be lost.
    EndTextEdit();
    SetNewEditorRect(x, y);
    if (TextList* item = TextItemAt(x, y)) {
        EditExistingText(item);
        if (Editor()) SetFocus(Editor());
        return;
    }
    ReplaceEditFont(ChosenFont());
    EditorFont = ChosenFont();
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(CircuitWindow, GWLP_HINSTANCE));
    HFONT keptFont = TextEditFont;
    TextEditFont = nullptr;
    if (!CreateTextEditWindow(instance, SW_SHOW, EditorRect.left, EditorRect.top, EditorRect.right,
                              EditorRect.bottom)) {
        DeleteObject(keptFont);
        return;
    }
    TextEditFont = keptFont;
    SendMessageA(Editor(), WM_SETFONT, reinterpret_cast<WPARAM>(TextEditFont), TRUE);
    EditorOnItem = 0;
    SetFocus(Editor());
}

// Must run while the control exists. The text is taken before FitEditorToText resizes the control,
// which could move its wraps.
int GetEditorText(std::string* text, Rect32* hit, Rect32* draw, LOGFONTA* font)
{
    *text = EditorTextWithSoftBreaks(Editor());
    TrimTrailingBlanks(text);
    // A new text, or one whose font was confirmed in the dialog, takes the chosen font; an
    // existing item otherwise keeps its own.
    if (EditorOnItem == 0 || FontChosen == 1) {
        *font = ChosenFont();
    } else {
        *font = EditorFont;
        EditorOnItem = 0;
    }
    GetEditorRects(hit, draw);
    FitEditorToText(hit, draw);
    FontChosen = 0;
    EditorOnItem = 0;
    return static_cast<int>(text->size());
}

// Without an open editor nothing happens, not even a change of focus. A text that trims to nothing
// leaves no item, so clearing an existing item's text in the editor removes it for good.
void EndTextEdit()
{
    if (!Editor()) return;
    std::string text;
    Rect32 hit{}, draw{};
    LOGFONTA font{};
    const int n = GetEditorText(&text, &hit, &draw, &font);
    DestroyTextEditor();
    if (n > 0 && TLHead) {
        TextList* item = NewTextItem(TLHead);
        char* copy = item ? static_cast<char*>(std::calloc(static_cast<size_t>(n) + 2, 1)) : nullptr;
        if (!copy) {
            if (item) {
                // NewTextItem has already put the item right behind TLHead, so it is unlinked
                // there before it is freed.
                TLHead->Next = item->Next;
                std::free(item);
            }
            MessageBoxId(MainWindowUi, IDS_NO_MEMORY_TEXT, kUiIconExclamation);
        } else {
            std::memcpy(copy, text.data(), static_cast<size_t>(n));
            item->HitRect = hit;
            item->DrawRect = draw;
            item->Text = copy;
            item->Length = n;
            item->Font = FontRecordOf(font);
            EditorOnItem = 0;
            SetCircuitModified();
        }
    }
    FocusFrame();
}

void RelayoutTextEditor()
{
    if (!Editor()) return;
    Rect32 window{}, text{};
    GetEditorRects(&window, &text);
    FitEditorToText(&window, &text);
    SetFocus(Editor());
}

bool RefitTextItemFont(TextList* item, const LOGFONTA& font)
{
    item->Font = FontRecordOf(font);
    // Room for the new font to wrap in before the refit.
    if (item->HitRect.right < 8000) {
        // Left 50 and right 150 become 50 and 350. The control wraps at this width, and
        // FitEditorToText then shrinks the rectangle to the lines it finds.
        item->HitRect.right = item->HitRect.left + 3 * (item->HitRect.right - item->HitRect.left);
        item->HitRect.bottom = item->HitRect.top + 3 * (item->HitRect.bottom - item->HitRect.top);
    }
    const RECT at = ToDevice(item->HitRect);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(CircuitWindow, GWLP_HINSTANCE));
    if (!CreateTextEditWindow(instance, SW_SHOW, at.left, at.top, at.right, at.bottom)) return false;
    const LOGFONTA keep = EditorFont;
    EditorFont = font;
    ReplaceEditFont(font);
    SendMessageA(Editor(), WM_SETFONT, reinterpret_cast<WPARAM>(TextEditFont), FALSE);
    SetEditorText(item->Text);
    FitEditorToText(&item->HitRect, &item->DrawRect);
    DestroyTextEditor();
    EditorFont = keep;
    return true;
}

int ChooseTextFont()
{
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = CircuitWindow;
    // The dialog starts from the first selected text's font unless an editor is open; then, as
    // without a selection, it starts from TextFont, or the default before the first use.
    if (SelectedTexts && !Editor()) TextFont = LogFontOf(static_cast<TextList*>(SelectedTexts->Item));
    else if (!TextFontChoice) TextFont = DefaultTextFont;
    choose.lpLogFont = &TextFont;
    TextFontChoice = &TextFont;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    choose.rgbColors = GetPaletteColor(ElementColor(kElemText));
    choose.nFontType = SCREEN_FONTTYPE;
    if (!ChooseFontA(&choose)) return 0;
    // Tells GetEditorText to prefer the chosen font even over that of an existing item; the flag
    // is cleared there at the commit.
    FontChosen = 1;
    SetCircuitModified();
    EditorFont = TextFont;
    if (Editor()) {
        ReplaceEditFont(TextFont);
        RelayoutTextEditor();
        SendMessageA(Editor(), WM_SETFONT, reinterpret_cast<WPARAM>(TextEditFont), TRUE);
        return 1;
    }
    if (!SelectedTexts) return 1;
    for (SelectionNode* n = SelectedTexts; n; n = n->Next)
        if (!RefitTextItemFont(static_cast<TextList*>(n->Item), TextFont)) break;
    EditorWindow.RepaintCircuit();
    return 1;
}

void RewrapTextItem(TextList* item)
{
    if (!CircuitWindow || !item || !item->Text) return;
    const RECT at = ToDevice(item->HitRect);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(CircuitWindow, GWLP_HINSTANCE));
    // A hidden control of its own, so TextEditWindow and an open editor are not touched.
    HWND edit = CreateWindowExA(0, "edit", "", kEditorStyle & ~WS_VISIBLE, at.left, at.top, at.right - at.left,
                                at.bottom - at.top, CircuitWindow, nullptr, instance, nullptr);
    if (!edit) return;
    const LOGFONTA l = LogFontOf(item);
    HFONT font = CreateFontIndirectA(&l);
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextA(edit, WithoutSoftBreaks(item->Text).c_str());
    const std::string wrapped = EditorTextWithSoftBreaks(edit);
    // The window goes before the font it still uses.
    DestroyWindow(edit);
    if (font) DeleteObject(font);
    char* text = static_cast<char*>(std::calloc(wrapped.size() + 2, 1));
    // Without memory the item keeps its old text, which is freed once the new copy is filled.
    if (!text) return;
    std::memcpy(text, wrapped.data(), wrapped.size());
    std::free(item->Text);
    item->Text = text;
    item->Length = static_cast<int32_t>(wrapped.size());
}

void InstallTextEditor()
{
    if (!TextFontChoice) TextFont = DefaultTextFont;
    EditorWindow.DrawTextItem = DrawItemNow;
    EditorWindow.DrawAllTexts = DrawAllNow;
    EditorWindow.TrackTextDrag = TrackDragNow;
    EditorWindow.BeginTextEdit = OpenTextEditorAt;
    EditorWindow.ChooseTextFont = ChooseTextFont;
    ModelNotices.EndTextEdit = EndTextEdit;
    ModelNotices.RewrapTextItem = RewrapTextItem;
}
