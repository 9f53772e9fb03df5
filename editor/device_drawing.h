// The window-free decisions of device drawing: the colour each device kind
// draws in, when an LED or lamp is lit, what display devices write into the
// pin records of their library entry, and which names and texts show. The
// drawing on a device context is in device_drawing_win.h.
#pragma once
#include <cstdint>

#include "model/records.h"

// The mode a device is drawn in, and the mode its name takes: a probe point
// hidden by its own state while the simulation runs is erased; mode 23 draws
// highlighted with the name in its normal colour.
void ResolveDrawMode(const ObjList* device, const ObjLib* entry, int* mode, int* nameMode);

// The palette colour of a probe point named by its Label-Value text.
int ProbePointColour(const char* label);
// The device colour of colour code 2 by kind; a display's own colour (state
// word 0) is repaired from its element colour when it is no palette id.
int ChooseDeviceColour(const ObjLib* entry, ObjList* device);
// The lit test of LEDs and lamps in mode 0: the forced print or export state,
// else the device's node states; other kinds and modes keep the mode.
int LitTestMode(const ObjLib* entry, const ObjList* device, int mode);

// Writes what a display device shows (key values, ASCII rows, bus names, a
// generator's frequency, a meter's range) into the pin records of its entry.
// Pins and state words the entry or device lacks are left alone.
void WriteDisplayContents(ObjLib* entry, const ObjList* device);
// Puts back the x of the ASCII display's rows after a mirrored, turned one.
void RestoreAsciiDisplayPins(ObjLib* entry, const ObjList* device);

// The device's name as drawn, with its length, or null when none shows
// (mode 1, names hidden, a device without its name flag, a name ending in
// '~' or '-').
const char* DeviceNameText(const ObjLib* entry, const ObjList* device, int mode, int* length);

// Which of a device's three texts show: never while the view hides them all,
// always when the view shows them all (except on probe points, bus
// connectors and a few more kinds, which follow their own flags), else by
// the device's own flag.
bool DescriptionShown(const ObjList* device);
bool DesignationShown(const ObjList* device);
bool LabelShown(const ObjList* device);
