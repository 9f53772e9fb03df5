#include "shell/shell_fonts_win.h"

#include <cstring>

#include "editor/editor_state_win.h"
#include "model/gdi_objects_win.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"

LOGFONTA WaveLabelFont;
TEXTMETRICA WaveLabelFontMetrics;

namespace {

constexpr int kLabelHeight = -11;
constexpr int kTitleBoxHeight = -13;
constexpr int kDefaultTextFaceLimit = 30;
constexpr size_t kFontEntrySize = 64;

// The family's entry as the font lists show it: its kind, a colon, a blank
// and its face. False for a family of none of the three kinds.
bool FontEntry(const LOGFONTA& font, DWORD fontType, char* out, size_t size)
{
    const char* kind = (fontType & RASTER_FONTTYPE)     ? "Raster: "
                       : (fontType & DEVICE_FONTTYPE)   ? "Device: "
                       : (fontType & TRUETYPE_FONTTYPE) ? "TrueType: "
                                                        : nullptr;
    if (!kind) return false;
    CopyString(out, size, kind);
    AppendString(out, size, font.lfFaceName);
    return true;
}

LOGFONTA LabelFont(int height, int escapement)
{
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfEscapement = escapement;
    CopyString(font.lfFaceName, PlotFontName);
    return font;
}

// Measures the font on the DC, and reads the face the DC then uses when
// face is given: when the font cannot be made the warning names its face
// (unless warn is off because an earlier font of the same face warned) and
// the DC's own font is measured instead.
void Measure(HDC dc, const LOGFONTA& font, TEXTMETRICA* metrics, bool warn, char* face = nullptr, int faceSize = 0)
{
    OwnedFont made(CreateFontIndirectA(&font));
    if (!made && warn) MessageBoxId(MainWindowUi, IDS_FONT_NOT_CREATED, kUiOk | kUiIconExclamation, font.lfFaceName);
    SelectedObject selected(dc, made.Get());
    GetTextMetricsA(dc, metrics);
    if (face) GetTextFaceA(dc, faceSize, face);
}

bool SameFace(const LOGFONTA& a, const LOGFONTA& b)
{
    return std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

}  // namespace

int CALLBACK FontExistsEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM wanted)
{
    char* text = reinterpret_cast<char*>(wanted);
    char entry[kFontEntrySize];
    if (!FontEntry(*font, fontType, entry, sizeof entry)) return 1;
    if (std::strcmp(entry, text) != 0) return 1;
    text[0] = '\0';
    return 0;
}

void CheckDeviceFont()
{
    char wanted[kFontEntrySize];
    CopyString(wanted, PlotFontType);
    AppendString(wanted, ": ");
    AppendString(wanted, PlotFontName);
    char shown[kFontEntrySize];
    CopyString(shown, wanted);
    EnumFontFamiliesA(WindowDc(MainWindow).Get(), nullptr, reinterpret_cast<FONTENUMPROCA>(FontExistsEnumProc),
                      reinterpret_cast<LPARAM>(wanted));
    if (wanted[0]) MessageBoxId(MainWindowUi, IDS_DEVICE_FONT_MISSING, kUiOk | kUiIconExclamation, shown);
}

void MakeLabelFonts()
{
    LabelFont0 = LabelFont(kLabelHeight, 0);
    LabelFont90 = LabelFont(kLabelHeight, 900);
    LabelFont180 = LabelFont(kLabelHeight, 1800);
    LabelFont270 = LabelFont(kLabelHeight, 2700);
    WaveLabelFont = LabelFont(kLabelHeight, 0);
    TitleBoxFont = LabelFont(kTitleBoxHeight, 0);
    WindowDc screen(nullptr);
    Measure(screen.Get(), LabelFont0, &LabelFontMetrics, true);
    Measure(screen.Get(), WaveLabelFont, &WaveLabelFontMetrics, !SameFace(WaveLabelFont, LabelFont0));
}

void MakeTitleBoxFont()
{
    WindowDc screen(nullptr);
    const bool newFace = !SameFace(TitleBoxFont, WaveLabelFont) && !SameFace(TitleBoxFont, LabelFont0);
    DefaultTextFont = LOGFONTA{};
    Measure(screen.Get(), TitleBoxFont, &TitleBoxFontMetrics, newFace, DefaultTextFont.lfFaceName,
            kDefaultTextFaceLimit + 1);
    DefaultTextFont.lfHeight = TitleBoxFontMetrics.tmHeight;
    DefaultTextFont.lfWidth = TitleBoxFontMetrics.tmAveCharWidth;
    DefaultTextFont.lfPitchAndFamily = TitleBoxFontMetrics.tmPitchAndFamily;
}
