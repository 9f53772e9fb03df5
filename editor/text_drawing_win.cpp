// Text items on a device context: each line output from the item's draw
// rectangle down, in the Text, Select or background colour.
#include <cstring>

#include "editor/circuit_painting_services_win.h"
#include "editor/editor_seam.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "editor/text_breaks.h"
#include "editor/text_editor_win.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"

namespace {

LOGFONTA ToLogFont(const FontRecord& f)
{
    LOGFONTA l{};
    l.lfHeight = f.Height, l.lfWidth = f.Width, l.lfEscapement = f.Escapement;
    l.lfOrientation = f.Orientation, l.lfWeight = f.Weight;
    l.lfItalic = f.Italic, l.lfUnderline = f.Underline, l.lfStrikeOut = f.StrikeOut;
    l.lfCharSet = f.CharSet, l.lfOutPrecision = f.OutPrecision, l.lfClipPrecision = f.ClipPrecision;
    l.lfQuality = f.Quality, l.lfPitchAndFamily = f.PitchAndFamily;
    static_assert(sizeof l.lfFaceName == sizeof f.FaceName, "face names of one size");
    std::memcpy(l.lfFaceName, f.FaceName, sizeof l.lfFaceName);
    // The copied bytes may fill the whole field, so the last one is forced to zero for
    // CreateFontIndirectA.
    l.lfFaceName[sizeof l.lfFaceName - 1] = '\0';
    return l;
}

// Selected items are left to DrawSelectedTexts, which picks their colour; deleted ones and those
// at level -1 are not drawn here.
bool Drawable(const TextList* t) { return t->Level != -1 && !(t->Flags & (kFlagSelected | kFlagDeleted)); }

}  // namespace

LOGFONTA LogFontOf(const TextList* item) { return ToLogFont(item->Font); }

FontRecord FontRecordOf(const LOGFONTA& l)
{
    FontRecord f{};
    f.Height = l.lfHeight, f.Width = l.lfWidth, f.Escapement = l.lfEscapement;
    f.Orientation = l.lfOrientation, f.Weight = l.lfWeight;
    f.Italic = l.lfItalic, f.Underline = l.lfUnderline, f.StrikeOut = l.lfStrikeOut;
    f.CharSet = l.lfCharSet, f.OutPrecision = l.lfOutPrecision, f.ClipPrecision = l.lfClipPrecision;
    f.Quality = l.lfQuality, f.PitchAndFamily = l.lfPitchAndFamily;
    std::memcpy(f.FaceName, l.lfFaceName, sizeof f.FaceName);
    return f;
}

// The caller keeps the font: it is selected into dc for the output and the previous one is put
// back, so the caller can delete it afterwards.
void DrawTextLines(HDC dc, const TextList* item, HFONT font, int x, int y)
{
    if (!item->Text) return;
    // Measured on the screen: a metafile or printer DC may not say.
    TEXTMETRICA tm{};
    HDC plain = GetDC(CircuitWindow);
    HGDIOBJ kept = SelectObject(plain, font);
    GetTextMetricsA(plain, &tm);
    SelectObject(plain, kept);
    ReleaseDC(CircuitWindow, plain);
    HGDIOBJ old = SelectObject(dc, font);
    const int step = tm.tmHeight + tm.tmExternalLeading;
    for (const TextLine& line : SplitTextLines(item->Text)) {
        // An empty line outputs nothing yet still moves y down by one step: with height 16 and
        // leading 1, the third line starts 34 below the first.
        if (line.length) TextOutA(dc, x, y, item->Text + line.start, static_cast<int>(line.length));
        y += step;
    }
    SelectObject(dc, old);
}

// Leaves the text colour, background mode and background colour changed on dc, so a caller that
// draws other text must set its own.
void DrawTextItemInColour(HDC dc, const TextList* item, int colour)
{
    SetTextColor(dc, GetPaletteColor(colour));
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetPaletteColor(ElementColor(kElemCircuitBkgnd)));
    const LOGFONTA l = LogFontOf(item);
    HFONT font = CreateFontIndirectA(&l);
    if (!font) return;
    // DrawRect is in circuit coordinates; taking off the scroll gives window ones, so left 500
    // with a scroll of 120 draws at 380.
    DrawTextLines(dc, item, font, item->DrawRect.left - CircuitScrollX, item->DrawRect.top - CircuitScrollY);
    DeleteObject(font);
}

// Erasing wins over plain. The Select colour needs highlight mode with plain 0; the remaining
// cases give the Text colour.
void DrawSelectedTexts(HDC dc, int plain, int drawMode)
{
    int colour = ElementColor(kElemSelect);
    if (drawMode == kDrawErase) colour = ElementColor(kElemCircuitBkgnd);
    else if (plain || drawMode != kDrawHighlight) colour = ElementColor(kElemText);
    for (SelectionNode* n = SelectedTexts; n; n = n->Next) {
        TextList* t = static_cast<TextList*>(n->Item);
        if (!(t->Flags & kFlagSelected)) break;
        DrawTextItemInColour(dc, t, colour);
    }
    SetTextColor(dc, GetPaletteColor(ElementColor(kElemText)));
}

// TLHead is the list's sentinel, not a text, so the ring is walked from its Next until it comes
// round. Selected items are drawn last and so lie over the others.
void DrawAllTexts(HDC dc, int plain, int erase)
{
    if (!TLHead) return;
    const int colour = ElementColor(erase ? kElemCircuitBkgnd : kElemText);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (TextList* t = TLHead->Next; t != TLHead; t = t->Next)
        if (Drawable(t)) DrawTextItemInColour(dc, t, colour);
    DrawSelectedTexts(dc, plain, kDrawHighlight);
}
