/*
 * Draws one device or bare symbol through GDI in the order DrawObject sets: mode and turning
 * first, then the primitives or the picture, the name, the delay box, the pin labels and last the
 * device's own texts. The steps depend on each other. DrawPrimitives leaves behind a choice of
 * pins to label and, in the library entry, the texts a display device shows, and DrawPins runs
 * after it to use them.
 */
#include "editor/device_drawing_win.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "editor/control_records.h"
#include "editor/device_drawing.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/gdi_cache_win.h"
#include "editor/palette_pens_win.h"
#include "editor/picture_drawing_win.h"
#include "editor/pin_drawing_win.h"
#include "editor/symbol_primitives.h"
#include "editor/symbol_primitives_win.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

// The default colour: what the current colour starts as.
int DefaultColour(const ObjLib* entry, int mode)
{
    if (mode == kDrawHighlight) return entry->Kind == kKindAsciiDisplay ? kPaletteWhite : ElementColor(kElemSelect);
    if (mode == kDrawErase) return ElementColor(kElemCircuitBkgnd);
    return ElementColor(kElemDevice);
}

int TextColourByMode(int mode, int normalElement)
{
    if (mode == kDrawHighlight) return ElementColor(kElemSelect);
    if (mode == kDrawErase) return ElementColor(kElemCircuitBkgnd);
    return ElementColor(normalElement);
}

// Measures in the font already selected in dc or, when MeasureTextOnScreen is set, in LabelFont0
// on the circuit window. Without a usable DC the size stays 0 by 0.
SIZE MeasureText(HDC dc, const char* text, int length)
{
    SIZE size{0, 0};
    HDC measureDc = dc;
    std::optional<WindowDc> screen;
    std::optional<DrawingFont> font;
    if (MeasureTextOnScreen && CircuitWindow) {
        screen.emplace(CircuitWindow);
        measureDc = screen->Get();
        if (measureDc) font.emplace(LabelFont0);
    }
    // Declared last so that it is destroyed first: the selection has to end before the font and
    // the window DC go away.
    SelectedObject selected(measureDc, font ? font->Get() : nullptr);
    if (measureDc) {
        if (IsWin32s)
            GetTextExtentPointA(measureDc, text, length, &size);
        else
            GetTextExtentPoint32A(measureDc, text, length, &size);
    }
    return size;
}

void DrawPrimitives(ObjLib* entry, ObjList* device, int x, int y, int mode,
                    unsigned char* pinPick, bool* pinPickFired, DcShapeDrawing* shapes)
{
    SymbolColours colours;
    colours.Default = DefaultColour(entry, mode);
    colours.Device = ChooseDeviceColour(entry, device);
    colours.KeyCap = (mode == kDrawNormal && device && device == ActiveKeypad)
                         ? ElementColor(kElemSelect)
                         : ElementColor(kElemKeyCap);
    // Only this function's copy of mode changes, and only after the default colour was chosen from
    // the drawing mode. Lit and unlit steer the primitives, while the name, pins and texts keep
    // the mode of DrawObject.
    mode = LitTestMode(entry, device, mode);
    if (!DrawInColor) colours.Device = colours.KeyCap = 0;
    // Kinds without a lit test stay in kDrawNormal and therefore count as lit.
    colours.Lit = mode == kDrawNormal || mode == kDrawLit;

    const bool probe = entry->Kind == kKindTestPoint;
    // The old width is put back after the walk, so that the width of 2 stays with the test point's
    // primitives.
    const int oldWidth = probe ? SetPenWidth(2) : 0;
    PrimitiveRun run{mode, x, y, colours, colours.Default, DcShapeSink(shapes)};
    SymbolWalk walk{&run, device, entry->Primitives, entry->PinCount, pinPick, false, PrintInProgress != 0};
    WalkSymbolChain(&walk);
    *pinPickFired = walk.PinPickFired;
    if (probe) SetPenWidth(oldWidth);
    // This has to be done before DrawPins runs, since the contents are drawn as pin names.
    WriteDisplayContents(entry, device);
}

// The two modes do different work: mode decides whether a name shows at all, nameMode picks its
// colour, so a highlighted device can keep a name in the normal colour.
void DrawName(HDC dc, const ObjLib* entry, const ObjList* device, int x, int y, int mode, int nameMode)
{
    int length = 0;
    const char* name = DeviceNameText(entry, device, mode, &length);
    if (!name || length == 0) return;
    const int width = MeasureText(dc, name, length).cx;
    SetTextColor(dc, GetPaletteColor(TextColourByMode(nameMode, kElemDevice)));
    // The name is centred on RefX: with x 100, RefX 20 and a width of 30 it starts at 105.
    SymbolText(dc, x + entry->RefX - width / 2, y + entry->RefY, name, length);
}

void DrawDelayBox(HDC dc, const ObjList* device, int x, int y, int mode)
{
    if (!device || !ShowPropDelays || mode == kDrawXorOutline || !HasPropDelay(device)) return;
    char text[16];
    // The number shown is one more than the stored Delay, so a Delay of 0 reads "1".
    std::snprintf(text, sizeof text, "%d", device->Delay + 1);
    const int length = int(std::strlen(text));
    const int w = MeasureText(dc, text, length).cx;
    const int h = LabelFontMetrics.tmAscent;
    int stock;
    HBRUSH oldBrush = SelectPaletteBrush(dc, ElementColor(kElemCircuitBkgnd), &stock);
    // The box leaves 2 units around the text: w 10 and h 12 give x - 7 to x + 7 and y - 8 to y +
    // 8. Its background fill covers the symbol beneath, so the text has to be drawn after it.
    RoundRect(dc, x - w / 2 - 2, y - h / 2 - 2, x + w / 2 + 2, y + h / 2 + 2, 6, 6);
    RestoreBrush(dc, oldBrush, stock);
    SetTextColor(dc, GetPaletteColor(TextColourByMode(mode, kElemDevice)));
    TextOutA(dc, x - w / 2, y + h / 2, text, length);
}

void DrawPins(HDC dc, ObjLib* entry, ObjList* device, int x, int y, int mode,
              const unsigned char* pinPick, bool pinPickFired)
{
    // DrawPinLabels takes a device, so a bare symbol gets a temporary one that carries the entry's
    // flags and kind. Its Orientation has all bits set instead of holding an angle.
    ObjList substitute{};
    const ObjList* pinDevice = device;
    if (!device) {
        substitute.Lib = entry;
        substitute.Orientation = uint32_t(-1);
        substitute.Flags = entry->Flags;
        substitute.Kind = entry->Kind;
        pinDevice = &substitute;
    }
    for (int i = 1; i < entry->PinCount && entry->Pins; ++i) {
        if (entry->Pins[i].Direction == 'n') break;
        // Once the walk has picked pins, only those are labelled. The index is tested first
        // because pinPick has just kPinPickSize places.
        if (pinPickFired && (i >= kPinPickSize || !pinPick[i])) continue;
        DrawPinLabels(dc, pinDevice, i, x, y, mode);
    }
}

void DrawDeviceTexts(HDC dc, const ObjList* device, int mode)
{
    if (mode == kDrawXorOutline || !device || !device->Strings) return;
    const int colour = TextColourByMode(mode, kElemSymbolText);
    // The text rectangles are offsets from the device, whose place is its own position less the
    // scroll, not the x and y given to DrawObject.
    const int ox = device->X - CircuitScrollX, oy = device->Y - CircuitScrollY + 2;
    if (DescriptionShown(device))
        DrawRotatedText(dc, ox + device->DescriptionRect.left, oy + device->DescriptionRect.bottom,
                        DeviceText(device, device->DescriptionText), colour, 0, 0);
    if (DesignationShown(device))
        DrawRotatedText(dc, ox + device->DesignationRect.left, oy + device->DesignationRect.bottom,
                        DeviceText(device, device->DesignationText), colour, 0, 0);
    if (LabelShown(device))
        DrawRotatedText(dc, ox + device->LabelRect.left, oy + device->LabelRect.bottom,
                        DeviceText(device, device->LabelText), colour, 0, 0);
}

}  // namespace

void DrawRotatedText(HDC dc, int x, int y, const char* text, int colour, int angle, int busFlag)
{
    // An angle other than 90, 180 or 270 gets the unturned font.
    const LOGFONTA* font = angle == 90 ? &LabelFont90 : angle == 180 ? &LabelFont180
                           : angle == 270 ? &LabelFont270 : &LabelFont0;
    DrawingFont f(*font);
    SelectedObject selected(dc, f.Get());
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetPaletteColor(ElementColor(kElemCircuitBkgnd)));
    if (busFlag && colour != ElementColor(kElemCircuitBkgnd)) colour = ElementColor(kElemBusNumbers);
    SetTextColor(dc, GetPaletteColor(colour));
    TextOutA(dc, x, y, text, int(std::strlen(text)));
}

void DrawObject(HDC dc, ObjLib* entry, ObjList* device, int x, int y, int mode)
{
    if (!entry) return;
    // Declared at this level so that a DC opened here lasts until DrawObject returns.
    std::optional<CircuitDc> own;
    if (!dc) {
        own.emplace();
        if (!(dc = own->Get())) return;
    }
    unsigned char pinPick[kPinPickSize] = {};
    bool pinPickFired = false;

    int nameMode;
    // This has to come before the drawing steps: it can replace mode, and nameMode has no value
    // until then.
    ResolveDrawMode(device, entry, &mode, &nameMode);
    if (entry->Kind == kKindPicture) {
        SymbolRotation = 0;
        SymbolMirror = 0;
    } else {
        Rect32 ignored;
        // The rectangle is discarded; the call is made for the turning and mirroring it leaves
        // set, which the picture branch above sets to 0 by hand.
        GetSymbolBounds(device, entry, x, y, &ignored, 0, 1, 1, 1);
    }
    // Set anew on each call, so that the 7 of an earlier outline does not carry over into other
    // modes.
    SetDrawMode(dc, 13);
    if (mode == kDrawXorOutline) SetDrawMode(dc, 7);

    DcShapeDrawing shapes{dc, nullptr, 0, false, nullptr, 1, false};
    if (entry->Kind == kKindPicture) {
        // A printed picture is always played, whatever the mode asked.
        if (PrintInProgress) mode = kDrawNormal;
        DrawPictureEntry(dc, entry, x, y, mode);
    } else {
        DrawPrimitives(entry, device, x, y, mode, pinPick, &pinPickFired, &shapes);
    }
    {
        DrawingFont font(LabelFont0);
        SelectedObject selected(dc, font.Get());
        SetTextAlign(dc, TA_BASELINE);
        SetBkMode(dc, TRANSPARENT);
        DrawName(dc, entry, device, x, y, mode, nameMode);
        DrawDelayBox(dc, device, x, y, mode);
        // The pens are released only after the delay box, because RoundRect draws its border with
        // the pen selected in the DC.
        ReleaseShapePens(&shapes);
    }
    DrawPins(dc, entry, device, x, y, mode, pinPick, pinPickFired);
    // This must follow DrawPins, which still needs the moved rows.
    RestoreAsciiDisplayPins(entry, device);
    DrawDeviceTexts(dc, device, mode);
}
