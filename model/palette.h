// The program's fifteen palette colours and its display elements, as plain
// numbers that window-free code can use. Every drawing picks its colours by
// these ids; the pens and brushes made from them are in
// editor/palette_pens_win.h.
#pragma once
#include <cstdint>

// Palette colour ids.
constexpr int kPaletteRed = 10;
constexpr int kPaletteYellow = 11;
constexpr int kPaletteGreen = 12;
constexpr int kPaletteBlue = 13;
constexpr int kPaletteCyan = 14;
constexpr int kPaletteMagenta = 15;
constexpr int kPaletteWhite = 16;
constexpr int kPaletteGray = 17;
constexpr int kPaletteLtGray = 18;
constexpr int kPaletteDkGray = 19;
constexpr int kPaletteBlack = 20;
constexpr int kPaletteLtBlue = 21;
constexpr int kPalettePink = 22;
constexpr int kPaletteOrange = 23;
constexpr int kPaletteBrown = 24;
// Asks the brush selector for the hollow stock brush.
constexpr int kPaletteHollow = 25;
constexpr int kFirstPaletteId = 10;
constexpr int kPaletteCount = 15;

// Pen styles with the values of the Win32 PS_ codes.
constexpr int kPenSolid = 0;
constexpr int kPenDash = 1;
constexpr int kPenDot = 2;
constexpr int kPenDashDot = 3;
constexpr int kPenDashDotDot = 4;

struct PaletteEntry {
    const char* Name;
    uint8_t Red, Green, Blue;
    int MonoStyle;   // the pen style that tells the colour apart in black and white
    int StockBrush;  // a stock brush instead of a solid one (White to Black)
};

// The palette by id - 10.
extern const PaletteEntry PaletteTable[kPaletteCount];

// Whether id is one of the fifteen palette colours.
inline bool IsPaletteId(int id) { return id >= kFirstPaletteId && id < kFirstPaletteId + kPaletteCount; }
// The colour dialog's name of an id: "Unknown" for any other number.
const char* PaletteColorName(int id);
// The colour of an id as a Win32 COLORREF value (0x00BBGGRR) on a colour
// display (colour 1) or a monochrome one (0): there only White is lit, and it
// is 1; ids outside the palette are black.
uint32_t PaletteColorValue(int id, int colorDisplay);

// Display elements: indexes of ElementColors.
constexpr int kElemWire = 0;
constexpr int kElemHigh = 1;
constexpr int kElemLow = 2;
constexpr int kElemThreeState = 3;
constexpr int kElemGrid = 4;
constexpr int kElemSelect = 5;
constexpr int kElemDot = 6;
constexpr int kElemDevice = 7;
constexpr int kElemWaveform = 8;
constexpr int kElemText = 9;
constexpr int kElemSevenSegment = 10;
constexpr int kElemBreakBox = 11;
constexpr int kElemKeyCap = 12;
constexpr int kElemLed = 13;
constexpr int kElemGate = 14;
constexpr int kElemInstrument = 15;
constexpr int kElemSymbol = 16;
constexpr int kElemMacro = 17;
constexpr int kElemAsciiDisp = 18;
constexpr int kElemPin = 19;
constexpr int kElemWaveXCursor = 20;
constexpr int kElemWaveGrid = 21;
constexpr int kElemWaveText = 22;
constexpr int kElemCircuitBkgnd = 23;
constexpr int kElemWaveBkgnd = 24;
constexpr int kElemBusWire = 25;
constexpr int kElemBusNumbers = 26;
constexpr int kElemDeviceText = 27;
constexpr int kElemSound = 28;
constexpr int kElemObject = 29;
constexpr int kElemSymbolText = 30;
constexpr int kElemWaveYCursor = 31;
constexpr int kElemLamp = 32;
constexpr int kElementCount = 33;

// The palette id of display element n (Black for an index outside the table).
int ElementColor(int element);
