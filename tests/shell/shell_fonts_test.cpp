// The device-font check and the fonts start-up makes, on Wine's own fonts
// (Arial stands for Liberation Sans in the test prefix).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "editor/editor_state_win.h"
#include "model/text_helpers.h"
#include "shell/shell_fonts_win.h"
#include "shell/shell_state.h"
#include "tests/support/scripted_seam.h"

namespace {

// Fields other than the face name stay zero.
LOGFONTA Face(const char* name)
{
    LOGFONTA font{};
    CopyString(font.lfFaceName, name);
    return font;
}

TEST(FontExistsEnumProc, MatchesTheTypeAndFaceExactly)
{
    const struct {
        const char* face;
        DWORD type;
        const char* wanted;
        bool match;
    } cases[] = {
        {"Arial", TRUETYPE_FONTTYPE, "TrueType: Arial", true},
        {"Arial", TRUETYPE_FONTTYPE, "TrueType: arial", false},  // case counts
        {"Arial", RASTER_FONTTYPE | TRUETYPE_FONTTYPE, "TrueType: Arial", false},  // raster comes first
        {"System", RASTER_FONTTYPE, "Raster: System", true},
        {"Printer", DEVICE_FONTTYPE, "Device: Printer", true},
        {"Arial", 0, ": Arial", false},  // a family of no known kind is skipped
        {"Arial", TRUETYPE_FONTTYPE, "TrueType: Arial Black", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        // A writable copy, because the callback empties the string on a match. The table's text
        // must stay intact for the comparison below.
        char wanted[64];
        CopyString(wanted, c.wanted);
        const LOGFONTA font = Face(c.face);
        TEXTMETRICA metrics{};
        // Called directly with the arguments Windows would pass while listing fonts. Returning 0
        // ends such a listing and 1 asks for the next font, so the emptied string is what tells
        // the caller that a match was found.
        const int goOn = FontExistsEnumProc(&font, &metrics, c.type, reinterpret_cast<LPARAM>(wanted));
        EXPECT_EQ(goOn, c.match ? 0 : 1);
        EXPECT_STREQ(wanted, c.match ? "" : c.wanted);
    }
}

TEST(CheckDeviceFont, WarnsOnlyWhenNoFamilyHasTheFace)
{
    const struct {
        const char* type;
        const char* face;
        bool warned;
    } cases[] = {
        {"TrueType", "Arial", false},
        {"TrueType", "No Such Face Here", true},
        {"Raster", "Arial", true},  // installed, but of another kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        // Installed anew for each case: the second and third both expect exactly one box, so calls
        // recorded earlier must not count.
        ScriptedSeam& seam = InstallScriptedSeam();
        CopyString(PlotFontType, c.type);
        CopyString(PlotFontName, c.face);
        CheckDeviceFont();
        const auto boxes = seam.CallsOf(SeamCall::kMessageBox);
        // Has to stop the test on a mismatch, because the checks below read the first box.
        ASSERT_EQ(boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(boxes[0].title, "ERROR");
            EXPECT_NE(boxes[0].text.find(std::string(c.type) + ": " + c.face), std::string::npos) << boxes[0].text;
            // The mask keeps the icon bits of the message box style, so the choice of buttons does
            // not matter here.
            EXPECT_EQ(boxes[0].style & 0xF0u, static_cast<unsigned>(MB_ICONEXCLAMATION));
        }
        // The face stays what the settings named.
        EXPECT_STREQ(PlotFontName, c.face);
    }
}

TEST(StartupFonts, LabelAndTitleFontsTakeTheDeviceFace)
{
    ScriptedSeam& seam = InstallScriptedSeam();
    // The face has to be set before the fonts are made, since they take their name from it.
    CopyString(PlotFontName, "Arial");
    MakeLabelFonts();
    MakeTitleBoxFont();
    EXPECT_TRUE(seam.CallsOf(SeamCall::kMessageBox).empty());
    const struct {
        const LOGFONTA* font;
        int height, escapement;
    } fonts[] = {
        {&LabelFont0, -11, 0},  {&LabelFont90, -11, 900},   {&LabelFont180, -11, 1800},
        {&LabelFont270, -11, 2700}, {&WaveLabelFont, -11, 0}, {&TitleBoxFont, -13, 0},
    };
    // A negative height asks GDI for the height of the characters without internal leading, so -11
    // means 11 pixels. Escapement counts tenths of a degree, so 900 turns the text by 90 degrees.
    for (const auto& f : fonts) {
        EXPECT_EQ(f.font->lfHeight, f.height);
        EXPECT_EQ(f.font->lfEscapement, f.escapement);
        EXPECT_EQ(f.font->lfWeight, FW_NORMAL);
        EXPECT_STREQ(f.font->lfFaceName, "Arial");
    }
    // Measured with the fonts themselves: characters of 11 and 13 pixels,
    // not the screen's default font.
    auto characterHeight = [](const TEXTMETRICA& m) { return m.tmHeight - m.tmInternalLeading; };
    EXPECT_GT(LabelFontMetrics.tmAscent, 0);
    // Subtracting the internal leading gives the same measure that a negative lfHeight requests.
    // The tolerance of one pixel allows for rounding when the font is scaled.
    EXPECT_NEAR(characterHeight(LabelFontMetrics), 11, 1);
    EXPECT_NEAR(characterHeight(WaveLabelFontMetrics), 11, 1);
    EXPECT_NEAR(characterHeight(TitleBoxFontMetrics), 13, 1);
    // New text items start with the title-box font as the screen made it.
    EXPECT_EQ(DefaultTextFont.lfHeight, TitleBoxFontMetrics.tmHeight);
    // The height checked above is positive, which GDI takes as the whole cell including internal
    // leading. It therefore differs in meaning from the negative heights requested for the fonts
    // in the table.
    EXPECT_EQ(DefaultTextFont.lfWidth, TitleBoxFontMetrics.tmAveCharWidth);
    EXPECT_EQ(DefaultTextFont.lfPitchAndFamily, TitleBoxFontMetrics.tmPitchAndFamily);
    // Zero is FW_DONTCARE, which leaves the weight to the font mapper, unlike the FW_NORMAL of the
    // fonts above.
    EXPECT_EQ(DefaultTextFont.lfWeight, 0);
    EXPECT_GT(std::strlen(DefaultTextFont.lfFaceName), 0u);
    // Tighter than the field itself, which has room for 31 characters and a terminator.
    EXPECT_LE(std::strlen(DefaultTextFont.lfFaceName), 30u);
}

}  // namespace
