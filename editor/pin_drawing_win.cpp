/*
 * Draws a single pin: circle, name, number and line. DrawPinLabels first settles which texts show,
 * measures them, and lets GetPinShape turn the widths into offsets from the symbol origin; only
 * then does it choose colours and draw. The order matters, because the shape depends on the
 * measured texts. Contents texts of mirrored symbols take a detour through DrawContentsName, which
 * changes the shared SymbolMirror for one call.
 */
#include "editor/pin_drawing_win.h"

#include <cstring>
#include <optional>

#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/gdi_cache_win.h"
#include "editor/palette_pens_win.h"
#include "editor/symbol_primitives.h"
#include "editor/symbol_primitives_win.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"

namespace {

bool NameShown(const ObjList* device, char direction)
{
    // The name at an 'x' pin shows whatever the settings say. For other pins ShowPinNames beats
    // HidePinNames, which in turn beats the device's own flag.
    if (direction == 'x') return true;
    return ShowPinNames || (!HidePinNames && (device->Flags & kFlagPinNamesShown));
}

bool NumberShown(const ObjList* device, const char* number, char direction)
{
    // An empty number or one that begins with '0' counts as no number, and 'x' pins have none to
    // show. The order of the settings is the same as for names.
    if (direction == 'x' || !number[0] || number[0] == '0') return false;
    return ShowPinNumbers || (!HidePinNumbers && (device->Flags & kFlagPinNumbersShown));
}

// Display devices write their contents at 'x' pins; a mirrored one keeps
// those texts readable and in place by moving the anchor instead.
void DrawContentsName(HDC dc, int kind, int x, int y, const char* name, int length)
{
    // The rest of the symbol is drawn with the same SymbolMirror, so it must be put back after the
    // text.
    const int saved = SymbolMirror;
    const bool upright = SymbolRotation == 0 || SymbolRotation == 180;
    switch (kind) {
    case kKindAsciiDisplay:
        if (upright) {
            x -= 20;
            SymbolMirror = 0;
        } else {
            // Reflects the anchor about the symbol's centre and shifts it by 6: with centre 100, x
            // 120 becomes 74. SymbolMirror stays set in this case.
            x = 2 * SymbolCentreX - 6 - x;
        }
        break;
    case kKindSignalGenerator:
        if (upright) {
            x += 6;
            SymbolMirror = 0;
        } else {
            // The same reflection with a shift of 26: with centre 100, x 120 becomes 54.
            x = 2 * SymbolCentreX - 26 - x;
        }
        break;
    case kKindInputConnector:
        if (upright) x += 8;
        // Connectors drop the mirroring in every rotation, but their anchor moves only when
        // upright.
        SymbolMirror = 0;
        break;
    case kKindOutputConnector:
        if (upright) x -= 2;
        SymbolMirror = 0;
        break;
    default: break;
    }
    SymbolText(dc, x, y, name, length);
    SymbolMirror = saved;
}

}  // namespace

void DrawPinLabels(HDC dc, const ObjList* device, int pinIndex, int x, int y, int mode)
{
    const ObjLib* entry = device ? device->Lib : nullptr;
    const PinRecord* pin = LibPin(entry, pinIndex);
    // Leaves before the DC is touched when the pin has no record or its direction is not drawn.
    if (!pin || !IsDrawnPinDirection(pin->Direction)) return;
    const char direction = pin->Direction;
    char number[16];
    FormatPinNumber(device, pinIndex, number, sizeof number);
    const char* name = pin->PinName ? pin->PinName : "";
    const int nameLength = int(std::strlen(name)), numberLength = int(std::strlen(number));

    // Only texts that are drawn are measured and get a font: the widths place
    // nothing else, and text set-up costs more than drawing a pin.
    const bool drawName = mode != kDrawXorOutline && NameShown(device, direction) && nameLength;
    const bool drawNumber = mode != kDrawXorOutline && NumberShown(device, number, direction);
    // The order of these two matters: selectedFont is destroyed first, so the old font is back in
    // the DC before the drawing font goes.
    std::optional<DrawingFont> font;
    std::optional<SelectedObject> selectedFont;
    if (drawName || drawNumber) {
        font.emplace(LabelFont0);
        selectedFont.emplace(dc, font->Get());
        SetTextAlign(dc, TA_BOTTOM);
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, GetPaletteColor(ElementColor(kElemCircuitBkgnd)));
    }
    // A text that is not drawn counts as width 0 for the pin's shape.
    const int nameWidth = drawName ? LabelTextWidth(dc, LabelFont0, name, nameLength) : 0;
    const int numberWidth = drawNumber ? LabelTextWidth(dc, LabelFont0, number, numberLength) : 0;
    // Rounds the ascent up to an even number: 13 becomes 14 and 12 stays 12.
    const int ascent = (LabelFontMetrics.tmAscent + 1) / 2 * 2;
    PinShape shape;
    GetPinShape(*pin, nameWidth, numberWidth, ascent, &shape);

    int penColour;
    // Highlight and erase set no raster operation and draw with the one already in the DC. The
    // other modes set theirs, and it remains set on return.
    if (mode == kDrawHighlight) {
        penColour = ElementColor(kElemSelect);
        SetTextColor(dc, GetPaletteColor(penColour));
    } else if (mode == kDrawErase) {
        penColour = ElementColor(kElemCircuitBkgnd);
        SetTextColor(dc, GetPaletteColor(penColour));
    } else {
        // The whole name is compared, so only an entry named exactly "+V" gets the LED colour;
        // "+V2" would not.
        penColour = ElementColor(std::strncmp(entry->Name, "+V", kNameSize) == 0 ? kElemLed : kElemPin);
        if (mode == kDrawXorOutline) {
            SetDrawMode(dc, 7);
        } else {
            SetDrawMode(dc, 13);
            SetTextColor(dc, GetPaletteColor(ElementColor(kElemDeviceText)));
        }
    }
    // The brush is selected only for a pin with a circle; otherwise oldBrush stays null and the
    // restore below is skipped.
    int keep, stock = 1;
    HPEN oldPen = SelectPalettePen(dc, penColour, &keep);
    HBRUSH oldBrush = nullptr;
    if (shape.HasCircle) {
        // The circle is filled in the background colour and comes before the texts and the line,
        // which would otherwise be covered where they meet it.
        oldBrush = SelectPaletteBrush(dc, ElementColor(kElemCircuitBkgnd), &stock);
        SymbolEllipse(dc, x + shape.Circle.left, y + shape.Circle.top, x + shape.Circle.right,
                      y + shape.Circle.bottom);
    }
    if (drawName) {
        if (direction == 'x' && SymbolMirror)
            DrawContentsName(dc, entry->Kind, x + shape.NameAnchor.x, y + shape.NameAnchor.y, name, nameLength);
        else
            SymbolText(dc, x + shape.NameAnchor.x, y + shape.NameAnchor.y, name, nameLength);
    }
    if (drawNumber) SymbolText(dc, x + shape.NumberAnchor.x, y + shape.NumberAnchor.y, number, numberLength);
    if (shape.HasLine)
        SymbolLine(dc, x + shape.LineStart.x, y + shape.LineStart.y, x + shape.LineEnd.x,
                   y + shape.LineEnd.y);
    if (oldBrush) RestoreBrush(dc, oldBrush, stock);
    RestorePen(dc, oldPen, keep);
}
