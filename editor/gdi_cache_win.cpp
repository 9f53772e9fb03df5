/*
 * Keeps the fonts, pens and brushes made while a paint is open, so that equal descriptions share
 * one handle. The GdiPaintCache constructor raises OpenPaints, which turns the acquire functions
 * from making a new object to a Lookup in one of three lists; the outermost destructor empties the
 * lists. The lists and the counter are plain globals without locking, so painting and drawing must
 * stay on one thread.
 */
#include "editor/gdi_cache_win.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "model/gdi_objects_win.h"

namespace {

template <typename Description>
struct Cached {
    Description description;
    GdiObject<HGDIOBJ> object;
};

// Open paints nest (a paint may draw a device that paints again); the
// objects belong to the outermost one.
int OpenPaints = 0;
std::vector<Cached<LOGFONTA>> Fonts;
std::vector<Cached<LOGPEN>> Pens;
std::vector<Cached<LOGBRUSH>> Brushes;

// LOGFONTA ends in a name whose bytes after its terminator are noise:
// compare the fields, then the name as a string.
bool SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    // The fields ahead of the name are five LONGs and eight BYTEs, with no padding between them,
    // so a byte compare is exact.
    return std::memcmp(&a, &b, offsetof(LOGFONTA, lfFaceName)) == 0 &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

bool SamePen(const LOGPEN& a, const LOGPEN& b)
{
    // Only the x part of the width counts; GDI ignores lopnWidth.y.
    return a.lopnStyle == b.lopnStyle && a.lopnWidth.x == b.lopnWidth.x && a.lopnColor == b.lopnColor;
}

bool SameBrush(const LOGBRUSH& a, const LOGBRUSH& b)
{
    return a.lbStyle == b.lbStyle && a.lbColor == b.lbColor && a.lbHatch == b.lbHatch;
}

template <typename Description, typename Same, typename Make>
HGDIOBJ Lookup(std::vector<Cached<Description>>& cache, const Description& d, Same same, Make make)
{
    for (const Cached<Description>& c : cache)
        if (same(c.description, d)) return c.object.Get();
    GdiObject<HGDIOBJ> made(make(d));
    // A failed creation is not stored, so the next request for the same description tries again.
    if (!made) return nullptr;
    cache.push_back(Cached<Description>{d, std::move(made)});
    return cache.back().object.Get();
}

bool IsCachedFont(HFONT font)
{
    for (const Cached<LOGFONTA>& c : Fonts)
        if (c.object.Get() == font) return true;
    return false;
}

}  // namespace

GdiPaintCache::GdiPaintCache() : outermost(OpenPaints == 0) { ++OpenPaints; }

GdiPaintCache::~GdiPaintCache()
{
    --OpenPaints;
    // An inner paint leaves the lists alone, because the outer paint may still be drawing with
    // these handles.
    if (!outermost) return;
    Fonts.clear();
    Pens.clear();
    Brushes.clear();
}

HFONT AcquireDrawingFont(const LOGFONTA& font)
{
    if (!OpenPaints) return CountGdiObject(CreateFontIndirectA(&font));
    return static_cast<HFONT>(
        Lookup(Fonts, font, SameFont, [](const LOGFONTA& f) -> HGDIOBJ { return CreateFontIndirectA(&f); }));
}

void ReleaseDrawingFont(HFONT font)
{
    // A cached font stays alive for the next user. A font made before the paint opened is not in
    // the list and is deleted here as usual.
    if (font && !IsCachedFont(font)) DeleteGdiObject(font);
}

HPEN AcquireDrawingPen(const LOGPEN& pen, int* cached)
{
    *cached = OpenPaints ? 1 : 0;
    if (!OpenPaints) return CountGdiObject(CreatePenIndirect(&pen));
    return static_cast<HPEN>(
        Lookup(Pens, pen, SamePen, [](const LOGPEN& p) -> HGDIOBJ { return CreatePenIndirect(&p); }));
}

HBRUSH AcquireDrawingBrush(const LOGBRUSH& brush, int* cached)
{
    *cached = OpenPaints ? 1 : 0;
    if (!OpenPaints) return CountGdiObject(CreateBrushIndirect(&brush));
    return static_cast<HBRUSH>(
        Lookup(Brushes, brush, SameBrush, [](const LOGBRUSH& b) -> HGDIOBJ { return CreateBrushIndirect(&b); }));
}

int CachedDrawingObjects()
{
    return OpenPaints ? static_cast<int>(Fonts.size() + Pens.size() + Brushes.size()) : 0;
}
