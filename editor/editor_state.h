// Window-free global state of the schematic editor.
#pragma once

// ---- Zoom, grid and drawing switches ----------------------------------
// Pen widths of the palette pens and of bus wires, and the zoom step.
extern int PenWidth;
extern int BusPenWidth;
extern int ScaleStepPercent;
// The program-wide grid spacing and the automatic zoom step (kept in the
// settings file).
extern int GridX, GridY;
extern int AutoScaleStep;
// 0 while a black-and-white copy is drawn: device colours become Black.
extern int DrawInColor;
// LED and lamp state forced by printing or export: 2 lit, 3 unlit, 0 or 24
// the simulated state.
extern int DrawLedState;
// Set while a metafile is rendered: the zoomed DC keeps the metafile's
// mapping.
extern int DrawingToMetafile;
// The scale a print job prints at (10000 divided by the percent: 100.0 for
// 100 %); the job itself sets PrintInProgress (model/model_state.h).
extern double PrintScale;
// Set while texts are measured on the screen for a clipboard copy.
extern int MeasureTextOnScreen;
// Set to 1 by every paint of the circuit window; the device selection
// clears it to learn whether the circuit was painted since.
extern int CircuitPainted;

// The key device that receives typed keys, or null.
struct ObjList;
extern ObjList* ActiveKeypad;

// ---- Editing options and the tool ---------------------------------------
// Program-wide options of editing that FERQUILL.DAT keeps: a click on a pin
// or a free wire end starts a wire (Arrow/Wire), devices move in grid steps,
// a placed device is followed by the next one; how near a click must come
// to a pin or a wire to start a wire there.
extern int ArrowWireTool, SnapToGrid, RepeatOn;
// Wiring options: a click on a connection point ends a wire, a beep and a
// box mark the connection point under the pointer, and routing makes one
// plain elbow instead of steering around the devices.
extern int SingleClickConnect, SoundOn, ShowBox, AutoRouteSimple;
extern int PinHitToleranceX, PinHitToleranceY, WireHitToleranceX, WireHitToleranceY;
// The circuit window's current tool: 0 Arrow, 1 Delete, 2 Wire, 3 Probe,
// 4 Text, 5 Zoom, 9 Help, 10 Name.
constexpr int kToolArrow = 0;
constexpr int kToolDelete = 1;
constexpr int kToolWire = 2;
constexpr int kToolProbe = 3;
constexpr int kToolText = 4;
constexpr int kToolZoom = 5;
constexpr int kToolHelp = 9;
constexpr int kToolNameItem = 10;
extern int CursorTool;
// Set by the bus connection and bus wire number dialogs: 1 after Cancel,
// 0 after OK; the wiring reads it to drop a wire the user cancelled.
extern int BusDialogCancelled;

// ---- Undo, text editing and printing -----------------------------------
// The one-level undo step (kUndoNone: nothing to undo).
extern int UndoState;
// The in-place text editor's window while a text item is edited, else null.
extern void* TextEditWindow;
// The printer's device names after a printer dialog; null while no printer
// is known.
extern void* PrinterDevNames;
