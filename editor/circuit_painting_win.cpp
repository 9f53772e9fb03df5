/*
 * Paints the circuit back to front on a DC that the caller has mapped. PaintCircuitWindow is the
 * screen's way in: it opens the paint DC, applies the zoom and calls PaintCircuit, which runs the
 * layers one after another, so a later layer covers an earlier one. Circuit coordinates become
 * window units by subtracting CircuitScrollX and CircuitScrollY. Devices that DrawingArea shows to
 * be out of sight are skipped. The print layout supplies the page sizes for page breaks, title
 * boxes and the printed grid.
 */
#include "editor/circuit_painting_win.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "analog/analog_state.h"
#include "editor/circuit_painting.h"
#include "editor/circuit_painting_services.h"
#include "editor/circuit_painting_services_win.h"
#include "editor/probe_labels_win.h"
#include "editor/device_drawing.h"
#include "editor/device_drawing_win.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/gdi_cache_win.h"
#include "editor/palette_pens_win.h"
#include "editor/symbol_primitives.h"
#include "editor/wire_drawing_win.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

constexpr int kCopyPenMode = 13;
constexpr int kSheetInches = 36;

bool Drawable(const ObjList* device)
{
    return device->Level != -1 && !(device->Flags & kFlagDeleted) && device->Lib;
}

// Room around a symbol's bounds for its name, which may be wider.
constexpr int kDeviceMargin = 100;

// Skips a device only when its bounds are known and lie outside the DC's area. Pictures are drawn
// without that test, and so is everything on a DC for which DrawingArea gives no area.
void DrawDeviceAtItsPlace(HDC dc, ObjList* device, int mode)
{
    const int x = device->X - CircuitScrollX, y = device->Y - CircuitScrollY;
    Rect32 area;
    if (device->Kind != kKindPicture && DrawingArea(dc, &area)) {
        Rect32 bounds;
        GetSymbolBounds(device, device->Lib, x, y, &bounds, 1, 1, 1, 1);
        // Inverted bounds say nothing about where the symbol lies, so such a device is drawn
        // rather than skipped.
        if (bounds.left <= bounds.right && !Overlaps(bounds, area, kDeviceMargin)) return;
    }
    DrawObject(dc, device->Lib, device, x, y, mode);
}

// The client rectangle in logical units of the DC's mapping.
RECT LogicalClient(HDC dc)
{
    RECT client;
    CircuitClientRect(&client);
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    // With two pixels to a unit, a client area 800 pixels wide becomes 400 units wide.
    DPtoLP(dc, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A title-box field: at most its record's width, terminated or not.
void TitleField(char* out, size_t size, int field)
{
    const char* text = TitleBlock.Texts[field];
    size_t length = strnlen(text, kTitleTextSize);
    // The size must be at least 1, or size - 1 wraps around; a longer text is cut to leave room
    // for the terminator.
    if (length >= size) length = size - 1;
    std::memcpy(out, text, length);
    out[length] = '\0';
}

int TextWidth(HDC dc, const char* text)
{
    // Starts at zero so that a failed measurement counts as no width.
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

struct TitleLayout {
    int lineHeight, pitch, width, height;
};

// Measures with the font selected in the DC, so the title font must be selected first. A text
// height of 16 gives a pitch of 21 and a box height of 155; the page line, the sixth, then runs
// from 16 + 5 * 21 = 121 to 137 and stays inside the box.
TitleLayout MeasureTitleBox(HDC dc)
{
    static const char* const kWidthFormats[5] = {"Title: %s", "Drawn By: %s", "Start Date: %s", "Last Mod. Date: %s",
                                                 "Comments: %s"};
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The run of blanks sets the least width, so that a box with empty fields does not shrink to
    // its labels.
    int widest = TextWidth(dc, "                                      ");
    for (int field = 0; field < 5; ++field) {
        char value[kTitleTextSize + 1], line[96];
        TitleField(value, sizeof value, field);
        std::snprintf(line, sizeof line, kWidthFormats[field], value);
        const int width = TextWidth(dc, line);
        if (width > widest) widest = width;
    }
    TitleLayout layout;
    layout.lineHeight = metrics.tmHeight;
    layout.pitch = metrics.tmHeight + 5;
    layout.width = widest + 2 * metrics.tmMaxCharWidth;
    layout.height = 10 * metrics.tmHeight - 5;
    return layout;
}

void DrawOneTitleBox(HDC dc, int left, int top, const TitleLayout& box, int page, int total)
{
    static const char* const kLabels[5] = {"Title: ", "Drawn by: ", "Start Date: ", "Last Mod. Date: ",
                                           "Comments: "};
    Rectangle(dc, left, top, left + box.width - 2, top + box.height);
    const int x = left + 10;
    for (int k = 0; k < 5; ++k) {
        const int y = top + box.lineHeight + k * box.pitch;
        char value[kTitleTextSize + 1];
        TitleField(value, sizeof value, k);
        // The label is written without its blank; the field follows the blank.
        const int labelLength = static_cast<int>(std::strlen(kLabels[k])) - 1;
        TextOutA(dc, x, y, kLabels[k], labelLength);
        TextOutA(dc, x + TextWidth(dc, kLabels[k]), y, value, static_cast<int>(std::strlen(value)));
    }
    char pageText[48];
    std::snprintf(pageText, sizeof pageText, "Page Number: %d of %d", page, total);
    TextOutA(dc, x, top + box.lineHeight + 5 * box.pitch, pageText, static_cast<int>(std::strlen(pageText)));
}

}  // namespace

bool DrawingArea(HDC dc, Rect32* area)
{
    const DWORD type = GetObjectType(dc);
    if (type == OBJ_ENHMETADC || type == OBJ_METADC) return false;
    RECT box;
    const int kind = GetClipBox(dc, &box);
    // An empty clip region and a failed call both give false, which makes the device drawing paint
    // everything instead of nothing.
    if (kind != SIMPLEREGION && kind != COMPLEXREGION) return false;
    *area = Rect32{box.left, box.top, box.right, box.bottom};
    return true;
}

void DrawSelectedDevices(HDC dc, int mode)
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* device = static_cast<ObjList*>(n->Item);
        if (device && device->Level != -1 && device->Lib) DrawDeviceAtItsPlace(dc, device, mode);
    }
}

void DrawAllObjects(HDC dc, int mode)
{
    if (!OLHead) return;
    // Picture symbols are devices like any other: they are painted in list
    // order with the rest.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (Drawable(d)) DrawDeviceAtItsPlace(dc, d, mode);
    // A second pass is needed because a device later in the list may have painted over a test
    // point.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (Drawable(d) && d->Kind == kKindTestPoint) DrawDeviceAtItsPlace(dc, d, mode);
    DrawSelectedDevices(dc, kDrawHighlight);
}

void DrawGrid(HDC dc, int printing)
{
    // A step of 0 would keep x or y from advancing, and the loops below would not end.
    if (GridX < 1 || GridY < 1) return;
    RECT limits{0, 0, 0, 0};
    if (printing) {
        int scaleX = 0, scaleY = 0, pageWidth = 0, pageHeight = 0;
        PrintMargins(&scaleX, &scaleY, &pageWidth, &pageHeight);
        limits.right = pageWidth;
        limits.bottom = pageHeight;
    } else {
        if (!GridShown(GridY, ZoomPercent)) return;
        limits = LogicalClient(dc);
    }
    // In this mode a line on white shows the pen's own colour and on black the inverse. Where two
    // grid lines cross, the second restores what was there before the first. The old mode must
    // come back at the end, or the following layers would be drawn this way too.
    const int previousMode = SetROP2(dc, R2_NOTXORPEN);
    // Width 0 makes a line one device pixel wide at any zoom.
    OwnedPen pen(CreatePen(PS_SOLID, 0, GetPaletteColor(ElementColor(kElemGrid))));
    SelectedObject selected(dc, pen.Get());
    int x = FirstGridLine(CircuitScrollX, GridX);
    do {
        MoveToEx(dc, x, limits.bottom, nullptr);
        LineTo(dc, x, 0);
        x += GridX;
    } while (x <= limits.right);
    int y = FirstGridLine(CircuitScrollY, GridY);
    do {
        MoveToEx(dc, limits.right, y, nullptr);
        LineTo(dc, 0, y);
        y += GridY;
    } while (y <= limits.bottom);
    SetROP2(dc, previousMode);
}

void DrawPageBreaks(HDC dc)
{
    int scale = 0, scaleY = 0, pageWidth = 0, pageHeight = 0;
    PrintMargins(&scale, &scaleY, &pageWidth, &pageHeight);
    int across = 0, down = 0;
    // At scale 100 the sheet measures 3600 units; pages of 846 units then give 3600 / 846 = 4
    // breaks across, at 846, 1692, 2538 and 3384 before scrolling.
    SheetPageCounts(scale, pageWidth, pageHeight, &across, &down);
    const int sheet = kSheetInches * scale;
    for (int i = 1; i <= across; ++i) {
        MoveToEx(dc, i * pageWidth - CircuitScrollX, 0, nullptr);
        LineTo(dc, i * pageWidth - CircuitScrollX, sheet);
    }
    for (int j = 1; j <= down; ++j) {
        MoveToEx(dc, 0, j * pageHeight - CircuitScrollY, nullptr);
        LineTo(dc, sheet, j * pageHeight - CircuitScrollY);
    }
}

void DrawTitleBoxAndPage(HDC dc, int printing)
{
    int scale = 0, scaleY = 0, pageWidth = 0, pageHeight = 0;
    PrintMargins(&scale, &scaleY, &pageWidth, &pageHeight);
    int across = 0, down = 0;
    PageCount(&across, &down, pageWidth, pageHeight, 0);
    // PageCount covers only the pages the circuit fills, not the whole sheet, so an empty circuit
    // gets no box. Returning here also leaves the DC untouched.
    const int boxes = TitleBoxesDrawn(TitleBlock.Mode, across, down);
    if (boxes == 0) return;

    int keep = 0;
    HPEN oldPen = SelectPalettePen(dc, kPaletteBlack, &keep);
    SetDrawMode(dc, kCopyPenMode);
    SetTextColor(dc, GetPaletteColor(kPaletteBlack));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    OwnedFont font(CreateFontIndirectA(&TitleBoxFont));
    SelectedObject selected(dc, font.Get());
    TitleLayout box{};
    // When printing, the box is measured on a screen DC, and on the printer's DC only if no screen
    // DC can be had. The font's selection ends with the inner block, before reset gives up the DC
    // it was selected into.
    std::optional<CircuitDc> screen;
    if (printing) screen.emplace();
    if (screen && screen->Get()) {
        SelectedObject onScreen(screen->Get(), font.Get());
        box = MeasureTitleBox(screen->Get());
    } else {
        box = MeasureTitleBox(dc);
    }
    screen.reset();
    // The total counts every page even when just one box is drawn: mode 1 on 3 by 2 pages prints
    // page 1 of 6.
    const int total = across * down;
    int page = 0;
    for (int r = 1; r <= down && page < boxes; ++r) {
        for (int c = 1; c <= across && page < boxes; ++c) {
            ++page;
            // The box sits in the lower right corner of its page: on an unscrolled first page 846
            // wide, a box 300 wide starts at 546.
            DrawOneTitleBox(dc, c * pageWidth - CircuitScrollX - box.width, r * pageHeight - CircuitScrollY - box.height - 2, box,
                            page, total);
        }
    }
    RestorePen(dc, oldPen, keep);
}

void PaintCircuit(HDC dc, int eraseBackground, int printing)
{
    if (!dc) return;
    GdiPaintCache paintObjects;
    const int previousWidth = SetPenWidth(PenWidth);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (eraseBackground) {
        RECT client;
        CircuitClientRect(&client);
        // Turns client pixels into units: 800 pixels at 200 percent are 400 units. A zoom that is
        // not positive counts as 100, which avoids a division by zero.
        const int zoom = ZoomPercent > 0 ? ZoomPercent : 100;
        DrawPaletteRect(dc, 0, 0, client.right * 100 / zoom, client.bottom * 100 / zoom,
                        ElementColor(kElemCircuitBkgnd));
    }
    if (ShowGrid) DrawGrid(dc, printing);
    if (!printing && ShowPageBreaks) DrawPageBreaks(dc);
    if (TitleBlock.Mode != 0) DrawTitleBoxAndPage(dc, printing);
    DrawAllTexts(dc, 0, 0);
    DrawAllObjects(dc, kDrawNormal);
    DrawAllWiresNow(dc);
    // The probe labels come after this, so PenWidth governs the layers only up to the wires.
    SetPenWidth(previousWidth);
    SetCursor(CurrentCursor);
    DrawProbeLabels(dc, CurrentPlotWindow, kProbeLabelDraw);
}

void PaintCircuitWindow(HWND window)
{
    if (!PrintInProgress) {
        CircuitPainted = 1;
        // This must come before the paint DC is opened: BeginPaint clips to the update region, and
        // without it only the newly exposed part would be repainted.
        InvalidateRect(window, nullptr, TRUE);
        PaintDc paint(window);
        SetBkColor(paint.Get(), GetPaletteColor(ElementColor(kElemCircuitBkgnd)));
        ApplyZoomMapping(paint.Get());
        PaintCircuit(paint.Get(), 1, 0);
    }
    POINT mouse;
    RECT client;
    GetCursorPos(&mouse);
    ScreenToClient(window, &mouse);
    GetClientRect(window, &client);
    // The cursor is set only while the pointer is over the client area, so a repaint does not
    // change it over other windows.
    if (PtInRect(&client, mouse)) SetCursor(CurrentCursor);
}
