// Fonts, pens and brushes shared by all the drawing of one paint.
//
// Every drawing routine makes the GDI objects it draws with and deletes them
// again, so that nothing outlives one drawing. Painting a whole circuit that
// way makes and realises a dozen fonts for every device, which under Wine
// costs more than the drawing itself. While a GdiPaintCache is open the
// routines below hand out one object per distinct description instead and
// delete them all when the paint ends; without one they make and delete as
// before.
#pragma once
#include <windows.h>

class GdiPaintCache {
public:
    GdiPaintCache();
    ~GdiPaintCache();
    GdiPaintCache(const GdiPaintCache&) = delete;
    GdiPaintCache& operator=(const GdiPaintCache&) = delete;

private:
    bool outermost;
};

// A font for the description: the cached one during a paint, else a new
// one. Release it with ReleaseDrawingFont once it is no longer selected.
HFONT AcquireDrawingFont(const LOGFONTA& font);
void ReleaseDrawingFont(HFONT font);

// A drawing font for one scope: acquired at the start, released at the end.
// Declare its selection into a DC (SelectedObject) after it.
class DrawingFont {
public:
    explicit DrawingFont(const LOGFONTA& font) : font_(AcquireDrawingFont(font)) {}
    ~DrawingFont() { ReleaseDrawingFont(font_); }
    DrawingFont(const DrawingFont&) = delete;
    DrawingFont& operator=(const DrawingFont&) = delete;

    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

// The same for pens and solid brushes. A cached object reports itself kept
// (*cached = 1) so that the caller's restore does not delete it.
HPEN AcquireDrawingPen(const LOGPEN& pen, int* cached);
HBRUSH AcquireDrawingBrush(const LOGBRUSH& brush, int* cached);

// How many objects the open paint holds (0 without a paint).
int CachedDrawingObjects();
