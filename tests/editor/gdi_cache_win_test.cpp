// The paint's shared fonts, pens and brushes: one object per description
// while a paint is open, released only when the outermost paint ends, and
// the make-and-delete of every drawing outside a paint.
#include "editor/gdi_cache_win.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

LOGFONTA Font(int height, int angle, const char* face)
{
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfEscapement = f.lfOrientation = angle;
    std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

bool Alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(GdiPaintCache, OnePaintSharesOneObjectPerDescription)
{
    LOGFONTA label = Font(-11, 0, "Arial");
    HFONT first, again, turned;
    {
        GdiPaintCache paint;
        first = AcquireDrawingFont(label);
        ReleaseDrawingFont(first);
        EXPECT_TRUE(Alive(first)) << "released inside the paint";
        // Noise after the face name's terminator is no other font.
        std::memset(label.lfFaceName + 6, 'x', LF_FACESIZE - 7);
        again = AcquireDrawingFont(label);
        turned = AcquireDrawingFont(Font(-11, 900, "Arial"));
        EXPECT_EQ(first, again);
        EXPECT_NE(first, turned);
        {
            GdiPaintCache nested;
            EXPECT_EQ(first, AcquireDrawingFont(label));
        }
        EXPECT_TRUE(Alive(first)) << "a nested paint owns nothing";
        EXPECT_EQ(CachedDrawingObjects(), 2);
    }
    EXPECT_FALSE(Alive(first));
    EXPECT_FALSE(Alive(turned));
    EXPECT_EQ(CachedDrawingObjects(), 0);
}

TEST(GdiPaintCache, PensAndBrushesAreKeptOnlyDuringAPaint)
{
    const LOGPEN red{PS_SOLID, {1, 0}, RGB(255, 0, 0)};
    const LOGPEN wideRed{PS_SOLID, {3, 0}, RGB(255, 0, 0)};
    const LOGBRUSH blue{BS_SOLID, RGB(0, 0, 255), 0};
    int cached = -1;
    HPEN outside = AcquireDrawingPen(red, &cached);
    EXPECT_EQ(cached, 0);
    HPEN second = AcquireDrawingPen(red, &cached);
    EXPECT_NE(outside, second) << "without a paint every drawing makes its own";
    DeleteObject(outside);
    DeleteObject(second);
    HBRUSH brush;
    HPEN pen;
    {
        GdiPaintCache paint;
        pen = AcquireDrawingPen(red, &cached);
        EXPECT_EQ(cached, 1);
        EXPECT_EQ(pen, AcquireDrawingPen(red, &cached));
        EXPECT_NE(pen, AcquireDrawingPen(wideRed, &cached));
        brush = AcquireDrawingBrush(blue, &cached);
        EXPECT_EQ(cached, 1);
        EXPECT_EQ(brush, AcquireDrawingBrush(blue, &cached));
    }
    EXPECT_FALSE(Alive(pen));
    EXPECT_FALSE(Alive(brush));
    HFONT font = AcquireDrawingFont(Font(-11, 0, "Arial"));
    ReleaseDrawingFont(font);
    EXPECT_FALSE(Alive(font)) << "a font outside a paint is deleted on release";
}

}  // namespace
