/*
 * Settles how a device looks without touching a device context: its mode, colour, lit state and
 * visible texts. Most of this only reads, but ChooseDeviceColour can store a palette id in the
 * device's state word 0, and WriteDisplayContents puts the device's current contents into the pins
 * of its library entry. Since those contents live in the entry and not in the device, they have to
 * be written shortly before that device's pins are drawn. RestoreAsciiDisplayPins belongs after
 * that drawing.
 */
#include "editor/device_drawing.h"

#include <cstring>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "editor/editor_state.h"
#include "editor/symbol_primitives.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/eng_numbers.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

// Null for an entry without pins or an index outside its PinCount, which lets the writers below
// skip a pin the entry lacks.
PinRecord* EntryPin(ObjLib* entry, int index)
{
    return entry->Pins && index >= 0 && index < entry->PinCount ? &entry->Pins[index] : nullptr;
}

void NamePin(ObjLib* entry, int index, const char* name)
{
    if (PinRecord* pin = EntryPin(entry, index)) SetPinName(pin, name);
}

// Direction 'n' ends the pin list: loops such as the one in RestoreAsciiDisplayPins stop at the
// first pin marked so, and the pins behind it are not reached.
void EndPinsAt(ObjLib* entry, int index)
{
    if (PinRecord* pin = EntryPin(entry, index)) pin->Direction = 'n';
}

// Eight characters from the low bytes of state words first to first + 7.
void LowBytes(const ObjList* device, int first, char* text)
{
    for (int i = 0; i < 8; ++i) text[i] = char(StateWord(device, first + i) & 0xff);
    text[8] = 0;
}

// AsciiDisplayContents and RestoreAsciiDisplayPins share this test, so that exactly the rows moved
// by the first are put back by the second.
bool MirroredAndUpright(const ObjList* device)
{
    const int angle = int(device->Orientation & kOrientationAngleMask);
    return (device->Orientation & kOrientationMirrored) && (angle == 90 || angle == 270);
}

void HexKeyContents(ObjLib* entry, const ObjList* device)
{
    PinRecord* pin = EntryPin(entry, 5);
    if (!pin) return;
    const char key = char(StateWord(device, 11) & 0xff);
    // An existing name is changed in place, first character only; SetPinName is needed just when
    // there is no character to overwrite.
    if (pin->PinName && pin->PinName[0]) {
        pin->PinName[0] = key;
    } else {
        const char text[2] = {key, 0};
        SetPinName(pin, text);
    }
}

void AsciiKeyContents(ObjLib* entry, const ObjList* device)
{
    const int code = StateWord(device, 11) & 0xff;
    char text[3] = {char(code), 0, 0};
    // Control codes show as a caret and a character 64 higher: 13 becomes '^' and 77, "^M". Codes
    // from 32 up show as themselves.
    if (code < 32) {
        text[0] = '^';
        text[1] = char(code + 64);
    }
    NamePin(entry, 9, text);
}

void AsciiDisplayContents(ObjLib* entry, const ObjList* device)
{
    static constexpr int kRowY[4] = {-12, 0, 12, 24};
    const int x = MirroredAndUpright(device) ? 100 : 18;
    for (int row = 0; row < 4; ++row) {
        PinRecord* pin = EntryPin(entry, 9 + row);
        if (!pin) break;
        char text[17];
        for (int i = 0; i < 8; ++i) {
            // Eight words make a row, two characters each with the high byte first: row 1 reads
            // words 19 to 26, and 0x4142 gives "AB".
            const int word = StateWord(device, 11 + 8 * row + i);
            text[2 * i] = char((word >> 8) & 0xff);
            text[2 * i + 1] = char(word & 0xff);
        }
        text[16] = 0;
        SetPinName(pin, text);
        pin->X = x;
        pin->Y = kRowY[row];
    }
    EndPinsAt(entry, 13);
}

void BusConnectorContents(ObjLib* entry, const ObjList* device)
{
    char text[9];
    LowBytes(device, 10, text);
    if (PinRecord* pin = EntryPin(entry, 2)) {
        SetPinName(pin, text);
        pin->X = -6;
        pin->Y = 6;
    }
    EndPinsAt(entry, 3);
}

void SignalGeneratorContents(ObjLib* entry, const ObjList* device)
{
    const int wave = StateWord(device, 3);
    const int32_t bits = StateWord(device, 17);
    float value;
    // State word 17 holds the bit pattern of a float, so the bytes are copied; a cast would
    // convert the integer's value instead.
    std::memcpy(&value, &bits, sizeof value);
    if (wave == 5 && value == 0.0f) {
        NamePin(entry, 3, "Ext ");
        NamePin(entry, 4, "File");
        return;
    }
    char text[kEngTextSize] = {};
    FormatEngValue(value, text, 0);
    CopyString(text + 7, sizeof text - 7, wave == 4 || wave == 5 ? "s" : "Hz");
    // The text is split over two pins: characters 1 to 3 go to pin 3, and character 6 onward, with
    // the unit at 7, to pin 4. Character 4 would be lost in the cut, so unless it is the decimal
    // point it moves into a blank character 6. This must happen before text[4] becomes the
    // terminator.
    if (text[6] == ' ' && text[4] != '.') text[6] = text[4];
    NamePin(entry, 4, text + 6);
    text[4] = 0;
    NamePin(entry, 3, text + 1);
}

void MultimeterContents(ObjLib* entry, const ObjList* device)
{
    char text[9];
    LowBytes(device, 10, text);
    if (PinRecord* pin = EntryPin(entry, 6)) {
        SetPinName(pin, text);
        pin->X = 0;
    }
    EndPinsAt(entry, 7);
    const int range = StateWord(device, 20);
    char mode[5];
    if (range == 4) {
        CopyString(mode, "OHMS");
    } else {
        const char letter = device->SpiceLetter;
        CopyString(mode, letter == 'V' || letter == 'v' ? "DC A" : "DC V");
        // The ranges patch single characters of the four: from "DC V", range 2 makes "AC V" and
        // range 1 makes "DC~V".
        if (range == 2) mode[0] = 'A';
        if (range == 1) mode[2] = '~';
    }
    NamePin(entry, 5, mode);
}

// A device's own colour: state word 0 when it is a palette id, else the
// element colour, which the device then keeps.
int OwnColour(ObjList* device, int element)
{
    const int colour = ElementColor(element);
    // With no device, or no state word to keep it in, the element colour is returned without being
    // stored.
    if (!device || HeldStateWords(device) < 1) return colour;
    if (IsPaletteId(device->State[0])) return device->State[0];
    device->State[0] = colour;
    return colour;
}

int NodeState(const ObjList* device, int pin) { return NodeStateAt(NowRow, StateWord(device, pin, -1)); }

}  // namespace

void ResolveDrawMode(const ObjList* device, const ObjLib* entry, int* mode, int* nameMode)
{
    // The erase case is tested first, so a test point with state word 10 set is erased in a
    // running simulation whatever mode was asked for, the outline included.
    if (SimRunning && entry && entry->Kind == kKindTestPoint && device && StateWord(device, 10)) {
        *mode = *nameMode = kDrawErase;
    } else if (*mode == kDrawHighlightPlainName) {
        *mode = kDrawHighlight;
        *nameMode = kDrawNormal;
    } else {
        *nameMode = *mode;
    }
}

int ProbePointColour(const char* label)
{
    static constexpr int kByLetter[11] = {kPaletteGreen, kPaletteYellow,  kPaletteCyan,
                                          kPaletteMagenta, kPaletteBlue, kPaletteRed,
                                          kPalettePink, kPaletteOrange, kPaletteBrown,
                                          kPaletteLtBlue, kPaletteWhite};
    if (!label || !label[0]) return ElementColor(kElemDevice);
    // The colours repeat every twelve letters: 'A' and 'M' both give 0, green, while 'L' gives 11
    // and falls to black. A character below 'A' can leave a negative remainder, as '1' does with
    // -4, and that is black too.
    const int r = (int(static_cast<unsigned char>(label[0])) - 'A') % 12;
    const int colour = r >= 0 && r <= 10 ? kByLetter[r] : kPaletteBlack;
    // A colour equal to the waveform background could not be seen on it, so gray takes its place.
    return colour == ElementColor(kElemWaveBkgnd) ? kPaletteGray : colour;
}

int ChooseDeviceColour(const ObjLib* entry, ObjList* device)
{
    const int element = OwnColourElement(entry->Kind);
    if (element != kNoOwnColour) return OwnColour(device, element);
    if (entry->Kind != kKindTestPoint) return ElementColor(kElemSevenSegment);
    if (!device || !device->Strings || !device->LabelText) return ElementColor(kElemDevice);
    return ProbePointColour(GetLabelValue(device));
}

int LitTestMode(const ObjLib* entry, const ObjList* device, int mode)
{
    if (mode != kDrawNormal) return mode;
    const int kind = entry->Kind;
    if (!IsLedKind(kind)) return mode;
    // A forced state is returned as the mode itself and skips the node test; 0 and 24 leave the
    // decision to the nodes.
    if (DrawLedState != 0 && DrawLedState != 24) return DrawLedState;
    const int a = NodeState(device, 1), b = NodeState(device, 2);
    bool lit = false;
    // Only exact states 0 and 1 count, so any other node state leaves the device unlit. A logic
    // display looks at its first node alone, an LED needs 1 on the first and 0 on the second, and
    // the remaining kinds light in either direction.
    switch (kind) {
    case kKindLogicDisplay: lit = a == 1; break;
    case kKindLed: lit = a == 1 && b == 0; break;
    default: lit = (a == 1 && b == 0) || (a == 0 && b == 1); break;
    }
    return lit ? kDrawLit : kDrawUnlit;
}

void WriteDisplayContents(ObjLib* entry, const ObjList* device)
{
    if (!entry || !device || HeldStateWords(device) == 0) return;
    switch (entry->Kind) {
    case kKindHexKey: HexKeyContents(entry, device); break;
    case kKindAsciiKey: AsciiKeyContents(entry, device); break;
    case kKindAsciiDisplay: AsciiDisplayContents(entry, device); break;
    case kKindInputConnector:
    case kKindOutputConnector: BusConnectorContents(entry, device); break;
    case kKindSignalGenerator: SignalGeneratorContents(entry, device); break;
    case kKindMultimeter: MultimeterContents(entry, device); break;
    default: break;
    }
}

void RestoreAsciiDisplayPins(ObjLib* entry, const ObjList* device)
{
    if (!entry || !device || entry->Kind != kKindAsciiDisplay || !MirroredAndUpright(device)) return;
    // The rows begin at pin 9, and the walk ends at the 'n' that AsciiDisplayContents put on pin
    // 13. The x of 18 is the one it gives to rows that are not moved.
    for (int i = 9; i < entry->PinCount && entry->Pins; ++i) {
        if (entry->Pins[i].Direction == 'n') break;
        entry->Pins[i].X = 18;
    }
}

const char* DeviceNameText(const ObjLib* entry, const ObjList* device, int mode, int* length)
{
    if (mode == kDrawXorOutline || HideDeviceNames) return nullptr;
    if (device && !(device->Flags & kFlagNameShown)) return nullptr;
    const char* text = entry->Name;
    // The length is bounded by kNameSize because a name that fills its field may have no
    // terminator.
    size_t n = strnlen(entry->Name, kNameSize);
    if (device && (device->Flags & kFlagLabelAsName)) {
        text = GetLabelValue(device);
        n = std::strlen(text);
    } else if (entry->Kind == kKindScope) {
        text = "Analysis";
        n = std::strlen(text);
    }
    // This tests whichever text was chosen above, so a label standing in for the name is hidden by
    // its last character too. An empty text passes and is returned with length 0, while a null
    // return leaves length unset.
    if (n > 0 && (text[n - 1] == '~' || text[n - 1] == '-')) return nullptr;
    *length = int(n);
    return text;
}

namespace {

bool KindShowsDescriptionByOption(int kind)
{
    return kind != kKindTestPoint && kind != kKindGround && kind != kKindProbe && kind != kKindInputConnector &&
           kind != kKindOutputConnector;
}

bool TextShown(const ObjList* d, int32_t offset, int hide, int show, uint32_t flag, bool kindTakesOption)
{
    // Hiding wins over both the view's show option and the device's flag, and offset 0 means the
    // device has no such text. The show option needs a kind that accepts it; the flag works for
    // every kind.
    if (!d || !d->Strings || offset == 0 || hide) return false;
    return (show && kindTakesOption) || (d->Flags & flag);
}

}  // namespace

bool DescriptionShown(const ObjList* d)
{
    return d && TextShown(d, d->DescriptionText, HideDescriptions, ShowDescriptions,
                          kFlagDescriptionShown, KindShowsDescriptionByOption(d->Kind));
}

bool DesignationShown(const ObjList* d)
{
    return d && TextShown(d, d->DesignationText, HideDesignations, ShowDesignations,
                          kFlagDesignationShown, KindShowsDescriptionByOption(d->Kind));
}

bool LabelShown(const ObjList* d)
{
    return d && TextShown(d, d->LabelText, HideDeviceLabels, ShowDeviceLabels, kFlagLabelShown,
                          KindShowsDescriptionByOption(d->Kind));
}
