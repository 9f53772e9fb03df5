/*
 * Draws picture symbols, which are either packed DIBs or Windows metafiles. DrawPictureEntry
 * chooses by the entry's form; the normal mode paints the image, while the other modes it knows
 * outline or erase its rectangle. A DIB takes its size from its own header, but a metafile's
 * stored extents must first go through PictureExtentToPixels. CopyGlobalBlock stands apart and
 * duplicates global memory. During static initialisation the last lines also install
 * CircuitWindowDpi as ScreenDpiSource, without any call from outside.
 */
#include "editor/picture_drawing_win.h"

#include <cstring>
#include <optional>

#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "editor/symbol_primitives.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/gdi_objects_win.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/picture_layout.h"
#include "model/records.h"
#include "resources/resource_ids.h"

void DrawPictureOutline(HDC dc, int left, int top, int right, int bottom, int mode)
{
    if (mode == kDrawXorOutline || mode == kDrawHighlight) {
        int keep;
        // Only the pen is chosen here. The raster operation and the brush that fills the rectangle
        // are whatever the caller left in the DC.
        HPEN old = SelectPalettePen(dc, ElementColor(kElemSelect), &keep);
        Rectangle(dc, left, top, right, bottom);
        RestorePen(dc, old, keep);
    } else if (mode == kDrawErase) {
        DrawPaletteRect(dc, left, top, right, bottom, ElementColor(kElemCircuitBkgnd));
    }
}

void DrawDibPicture(HDC dc, const unsigned char* dib, size_t size, int x, int y, int mode)
{
    DibLayout layout;
    if (!ReadDibLayout(dib, size, &layout)) return;
    // A top-down DIB has a negative height, so -48 means 48 rows; outline and image both need the
    // positive figure.
    const int height = layout.Height < 0 ? -layout.Height : layout.Height;
    if (mode != kDrawNormal) {
        DrawPictureOutline(dc, x, y, x + layout.Width, y + height, mode);
        return;
    }
    // Source and target sizes are equal, so scaling comes only from the DC's mapping. A packed DIB
    // begins with its header, which is why the same pointer also serves as the BITMAPINFO.
    StretchDIBits(dc, x, y, layout.Width, height, 0, 0, layout.Width, height,
                  dib + layout.BitsOffset, reinterpret_cast<const BITMAPINFO*>(dib),
                  DIB_RGB_COLORS, SRCCOPY);
}

void PictureExtentToPixels(HDC dc, int mapMode, int* value, int capsIndex)
{
    HDC measureDc = dc;
    // The optional takes the window's DC only when it is needed and holds it until the function
    // ends, so measureDc stays valid for the query below.
    std::optional<WindowDc> screen;
    if (MeasureTextOnScreen && CircuitWindow) measureDc = screen.emplace(CircuitWindow).Get();
    const int dpi = measureDc ? GetDeviceCaps(measureDc, capsIndex) : 96;
    *value = PictureExtentPixels(mapMode, *value, dpi, PrintInProgress);
}

namespace {

void PlayMetafileAt(HDC dc, const ObjLib* entry, int x, int y, int width, int height)
{
    if (!entry->Metafile || entry->MetafileSize <= 0) return;
    // This makes a new metafile from the bytes, which must be deleted below; the entry keeps its
    // own data.
    HMETAFILE metafile = SetMetaFileBitsEx(UINT(entry->MetafileSize), entry->Metafile);
    if (!metafile) return;
    // The mapping set here and the metafile's own records both change the DC, so its whole state
    // is saved and put back afterwards.
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, width, height, nullptr);
    // The zoom is worked into the viewport by hand because this mapping replaces the DC's zoomed
    // one. At 150 percent a width of 80 covers 120 pixels and an x of 40 starts at pixel 60;
    // fractions are dropped.
    SetViewportExtEx(dc, width * ZoomPercent / 100, height * ZoomPercent / 100, nullptr);
    SetViewportOrgEx(dc, x * ZoomPercent / 100, y * ZoomPercent / 100, nullptr);
    PlayMetaFile(dc, metafile);
    if (!RestoreDC(dc, saved)) MessageBoxId(CircuitWindow, IDS_DC_NOT_RESTORED, kUiOk | kUiIconExclamation);
    DeleteMetaFile(metafile);
}

void DrawMetafileEntry(HDC dc, const ObjLib* entry, int x, int y, int mode)
{
    int width = entry->PictureExtX, height = entry->PictureExtY;
    PictureExtentToPixels(dc, MM_ISOTROPIC, &width, LOGPIXELSX);
    PictureExtentToPixels(dc, MM_ISOTROPIC, &height, LOGPIXELSY);
    // In print, position and size take different factors. With 600 dots per inch and a PrintScale
    // of 120, x 50 becomes 250 while a width of 50 stays 50. The PrintScale test also prevents a
    // division by zero.
    if (PrintInProgress && PrintScale > 0) {
        x = int(x * GetDeviceCaps(dc, LOGPIXELSX) / PrintScale);
        y = int(y * GetDeviceCaps(dc, LOGPIXELSY) / PrintScale);
        width = int(width * (120.0 / PrintScale));
        height = int(height * (120.0 / PrintScale));
    }
    switch (mode) {
    case kDrawXorOutline:
    case kDrawHighlight: DrawPictureOutline(dc, x, y, x + width, y + height, mode); break;
    case kDrawErase:
        DrawPaletteRect(dc, x, y, x + width, y + height, ElementColor(kElemCircuitBkgnd));
        break;
    case kDrawNormal: PlayMetafileAt(dc, entry, x, y, width, height); break;
    default: break;
    }
}

}  // namespace

void DrawPictureEntry(HDC dc, const ObjLib* entry, int x, int y, int mode)
{
    // Printing overrides the mode, so a highlighted or erased picture still prints as its image.
    if (PrintInProgress) mode = kDrawNormal;
    switch (entry->PictureForm) {
    case kPictureMetafile: DrawMetafileEntry(dc, entry, x, y, mode); break;
    case kPictureDib:
    case kPictureDibPacked:
        // A negative size is turned into 0 before the cast, which would otherwise make it
        // enormous.
        DrawDibPicture(dc, entry->PictureBits, size_t(entry->PictureSize > 0 ? entry->PictureSize : 0),
                       x, y, mode);
        break;
    default: break;
    }
}

void* CopyGlobalBlock(HGLOBAL block)
{
    const SIZE_T size = block ? GlobalSize(block) : 0;
    // A null or empty block still gets one zero byte, since a movable block of size 0 would have
    // no memory to lock.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1);
    if (!copy) return nullptr;
    void* target = GlobalLock(copy);
    const void* source = size ? GlobalLock(block) : nullptr;
    if (target && source) std::memcpy(target, source, size);
    if (source) GlobalUnlock(block);
    // The copy is returned still locked and belongs to the caller, who can get its handle from the
    // pointer with GlobalHandle.
    return target;
}

namespace {

// The window-free picture bounds measure metafile pictures at the circuit
// window's resolution (the screen's before it exists).
int CircuitWindowDpi(int vertical)
{
    WindowDc dc(CircuitWindow);
    return dc.Get() ? GetDeviceCaps(dc.Get(), vertical ? LOGPIXELSY : LOGPIXELSX) : 96;
}

// Wherever the Windows drawing is linked in, the bounds take the real
// resolution.
const bool kCircuitWindowDpiInstalled = (ScreenDpiSource = CircuitWindowDpi, true);

}  // namespace
