// Window-free global state of the schematic editor.
#pragma once

// The circuit window as the user-interface seam knows it: null until the
// editor has made its window.
extern void* CircuitWindowUi;
// The scroll origin of the circuit window in circuit units: what the window
// shows at its top left. The circuit file keeps it as CircuitScrollX/Y.
extern int& ScrollX;
extern int& ScrollY;

// Set by a contact change that needs the running analog simulation started
// again; read by the click that changed the contact.
extern int RestartSimAfterClick;
// The circuit changed since the last analog run.
extern int ChangedSinceRun;
// Set when switch contacts merged nodes: the next full wire drawing redraws
// every wire and clears it.
extern int WiresNeedFullRedraw;

// ---- Colours, zoom and drawing switches -------------------------------
// Display elements whose colours new display devices take (the full list of
// element indexes is in editor/palette_pens.h).
constexpr int kElementSevenSegment = 10;
constexpr int kElementLed = 13;
constexpr int kElementSound = 28;
constexpr int kElementObject = 29;
constexpr int kElementLamp = 32;
constexpr int kElementCount = 33;
// The palette colour id of every display element; saved with the circuit.
extern int ElementColors[kElementCount];

// The zoom of the circuit window in percent (10 to 2000).
extern int ZoomPercent;
// Pen widths of the palette pens and of bus wires, and the zoom step.
extern int PenWidth;
extern int BusPenWidth;
extern int ScaleStepPercent;
// 0 while a black-and-white copy is drawn: device colours become Black.
extern int DrawInColor;
// LED and lamp state forced by printing or export: 2 lit, 3 unlit, 0 or 24
// the simulated state.
extern int DrawLedState;
// Set while a metafile is rendered: the zoomed DC keeps the metafile's
// mapping.
extern int DrawingToMetafile;
// Set while a print job draws, with the scale it prints at (10000 divided by
// the percent: 100.0 for 100 %).
extern int PrintInProgress;
extern double PrintScale;
// Set while texts are measured on the screen for a clipboard copy.
extern int MeasureTextOnScreen;

// How the current symbol is turned and mirrored, and the centre it turns
// about; set by GetSymbolBounds and read by every symbol routine.
extern int SymbolRotation;
extern int SymbolMirror;
extern int SymbolCentreX;
extern int SymbolCentreY;

// The key device that receives typed keys, or null.
struct ObjList;
extern ObjList* ActiveKeypad;

// Screen resolution (dots per inch across and down) that pictures are
// measured with when no device context is at hand; the Windows editor
// answers from the screen, other builds keep 96.
extern int (*ScreenDpiSource)(int vertical);
